// The cookies notice and privacy page pieces (under "privecypolicy/", the game's spelling) and
// the ad-loading overlay ("promotion/Adloading/").

#include <cmath>
#include <string>
#include <utility>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/app_icons.h"
#include "pictures/pictures.h"

namespace assetgen {
namespace {

// Full screen; the web view (800 x 400 centred on (475.26, 304.47), y up) shows through a
// window, because this panel is drawn above it.
void backPanel(Output& out) {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    const double wx = 475.26 - 400, wy = 640 - (304.47 + 200), ww = 800, wh = 400;
    cairo_rectangle(cr, 0, 0, 960, 640);
    fillFlat(cr, hex(0x3A1F2E, 0.45));
    roundRectPath(cr, wx - 30, wy - 80, ww + 60, wh + 110, 40);
    dropShadow(cr, 0, 8, 8);
    paint(cr, pal::panelLilac, {.outline = 6, .light = 0.4, .edge = -0.5});
    roundRectPath(cr, wx - 4, wy - 4, ww + 8, wh + 8, 16);
    strokeLine(cr, shade(pal::panelLilac, -0.3), 5);
    roundRectPath(cr, wx, wy, ww, wh, 14);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawText(cr, "For Parents", 480, wy - 42,
             {.size = 38, .fill = pal::white, .outline = pal::buttonPurple, .outlineWidth = 8});
    c.save(out, "privecypolicy/backPenal.png");
}

// Behind the web view: what shows while the page is on its way.
void whitePanel(Output& out) {
    Canvas c(820, 420);
    cairo_t* cr = c.cr();
    roundRectPath(cr, 2, 2, 816, 416, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 420);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.94, 0.91, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i) {  // three dots: it is coming
        circlePath(cr, 380 + i * 30, 250, 9);
        paint(cr, shade(pal::buttonPurple, 0.35 - i * 0.15), {.outline = 0, .light = 0.4});
    }
    drawText(cr, "Loading the privacy policy...", 410, 195,
             {.size = 26, .fill = hex(0x9C86B8), .outlineWidth = 0});
    c.save(out, "privecypolicy/white.png");
}

// The cookies notice. The menu centres the bar at (480, 39.4) and the OK button at
// (840, 74.94) at 0.72. The bar is 150 high, so it shows from the screen's bottom up to
// y 114 and the OK lies wholly on it; the text stays left of x 620, and the bar's bottom
// right corner (x 640 up, y under 50) holds nothing, because a banner ad may lie there.
void cookiesBar(Output& out) {
    const int w = 960, h = 150;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The screen's y 114 is the picture's row 0: a scalloped top edge just under it.
    cairo_move_to(cr, 0, 14);
    for (int x = 0; x < w; x += 40) cairo_curve_to(cr, x + 12, 2, x + 28, 2, x + 40, 14);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    paint(cr, pal::buttonPurple, {.outline = 0, .light = 0.25, .dark = -0.1});
    cairo_move_to(cr, 0, 14);
    for (int x = 0; x < w; x += 40) cairo_curve_to(cr, x + 12, 2, x + 28, 2, x + 40, 14);
    strokeLine(cr, shade(pal::buttonPurple, 0.5), 4);
    // A cookie on the left, the text beside it (the screen's y 57 is row 57).
    constexpr double kMid = 57;
    circlePath(cr, 52, kMid, 28);
    paint(cr, hex(0xE0A15A), {.outline = 4});
    for (auto [x, y] : {std::pair{42.0, -8.0}, {60.0, -4.0}, {48.0, 10.0}, {64.0, 11.0}}) {
        circlePath(cr, x, kMid + y, 4);
        fillFlat(cr, hex(0x6B3A22));
    }
    drawText(cr, "We use cookies to make", 352, kMid - 16,
             {.size = 25,
              .fill = pal::white,
              .outline = shade(pal::buttonPurple, -0.6),
              .outlineWidth = 4,
              .maxWidth = 500});
    drawText(cr, "the game better for you.", 352, kMid + 16,
             {.size = 25,
              .fill = pal::white,
              .outline = shade(pal::buttonPurple, -0.6),
              .outlineWidth = 4,
              .maxWidth = 500});
    c.save(out, "privecypolicy/cookiesBg.png");
}

void adLoadingBg(Output& out) {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 960, 640);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 640);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.82, 1.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Soft bubbles.
    for (int i = 0; i < 18; ++i) {
        const double x = std::fmod(i * 173.0, 960), y = std::fmod(i * 97.0 + 40, 600),
                     r = 18 + (i * 7) % 40;
        circlePath(cr, x, y, r);
        fillFlat(cr, withAlpha(pal::white, 0.35));
    }
    blobPath(cr, 480, 300, 300, 120, 16, 0.1);
    dropShadow(cr, 0, 8, 8);
    paint(cr, pal::cream, {.outline = 6, .light = 0.4, .edge = -0.35});
    drawText(cr, "Getting the salon ready...", 480, 275,
             {.size = 40,
              .fill = pal::buttonPink,
              .outline = pal::white,
              .outlineWidth = 8,
              .maxWidth = 540});
    drawText(cr, "Please wait a moment", 480, 335,
             {.size = 28,
              .fill = pal::buttonPurple,
              .outline = pal::white,
              .outlineWidth = 6,
              .maxWidth = 500});
    for (int i = 0; i < 3; ++i)
        heartPath(cr, 420 + i * 60, 390, 30), paint(cr, pal::buttonRed, {.outline = 3.5});
    c.save(out, "promotion/Adloading/bg.png");
}

void adLoadingBar(Output& out) {
    {
        Canvas c(480, 50);
        roundRectPath(c.cr(), 4, 4, 472, 42, 21);
        paint(c.cr(), hex(0x6D4C8A), {.outline = 5, .light = -0.1, .dark = 0.1, .edge = -0.4});
        c.save(out, "promotion/Adloading/strip.png");
    }
    {
        // The fill is revealed left to right, so it reads as a candy stripe growing.
        Canvas c(460, 32);
        cairo_t* cr = c.cr();
        roundRectPath(cr, 1, 1, 458, 30, 15);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        paint(cr, pal::buttonGreen, {.outline = 0, .light = 0.4, .dark = -0.15});
        for (int i = -2; i < 30; ++i) {
            polyPath(cr,
                     {{i * 20.0, 32}, {i * 20.0 + 10, 32}, {i * 20.0 + 26, 0}, {i * 20.0 + 16, 0}});
        }
        fillFlat(cr, withAlpha(pal::white, 0.25));
        cairo_restore(cr);
        cairo_new_path(cr);
        c.save(out, "promotion/Adloading/bar.png");
    }
}

}  // namespace

void makePrivacyAndAdLoading(Output& out) {
    backPanel(out);
    whitePanel(out);
    cookiesBar(out);
    {
        Canvas c(100, 100);
        roundButton(c.cr(), 100, pal::buttonRed, icon::cross);
        c.save(out, "privecypolicy/cross.png");
    }
    {
        // At 0.72 round (840, 74.94) the picture spans the screen's y 45 to 105: the pill is
        // drawn in its upper 70 rows, so it shows from y 55 up, clear of a banner ad under 50.
        Canvas c(170, 84);
        pillButton(c.cr(), 170, 70, pal::buttonGreen, "OK", icon::check);
        c.save(out, "privecypolicy/okbtn.png");
    }
    adLoadingBg(out);
    adLoadingBar(out);
}

void makePromotionPanels(Output& out) {
    {
        // The big banner before a feed has brought one: the studio's other games, as icons.
        const int w = 720, h = 420;
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        roundRectPath(cr, 6, 6, w - 12, h - 12, 30);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.85, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.70, 1.0);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        strokeLine(cr, pal::white, 8);
        for (int i = 0; i < 14; ++i) {  // soft bubbles behind
            circlePath(cr, std::fmod(i * 131.0, w - 40) + 20, std::fmod(i * 83.0, h - 40) + 20,
                       10 + (i * 7) % 22);
            fillFlat(cr, withAlpha(pal::white, 0.22));
        }
        drawText(cr, "More Fun Games!", w / 2, 88,
                 {.size = 58, .fill = pal::buttonYellow, .outlineWidth = 9, .maxWidth = w - 80});
        const int shown[] = {0, 1, 2, 4};
        for (int i = 0; i < 4; ++i) {
            const double x = 78 + i * 150;
            drawAppIcon(cr, x, 150, 124, shown[i]);
            drawText(cr, appIconName(shown[i]), x + 62, 300,
                     {.size = 20, .outlineWidth = 5, .maxWidth = 140});
        }
        for (int i = 0; i < 5; ++i) icon::star(cr, 200 + i * 80, 356, 40);
        c.save(out, "promotion/bigBannerDefault.png");
    }
    {
        const int w = 880, h = 580;
        Canvas c(w, h);
        panel(c.cr(), w, h, pal::panelLilac, pal::buttonGreen, "More Apps");
        c.save(out, "promotion/moreAppsPanel.png");
    }
    // The more-apps panel's own tiles, one game each, until a feed brings real ones.
    for (int i = 0; i < kAppIcons; ++i) {
        const int s = 170;
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        roundRectPath(cr, 8, 6, s - 16, s - 18, 30);
        dropShadow(cr, 0, 5, 4);
        paint(cr, pal::white, {.outline = 5, .light = 0.1, .dark = -0.06, .edge = -0.3});
        drawAppIcon(cr, 25, 16, 120, i);
        drawText(cr, appIconName(i), s / 2.0, s - 26,
                 {.size = 20,
                  .fill = shade(pal::buttonPurple, -0.3),
                  .outline = pal::white,
                  .outlineWidth = 4,
                  .maxWidth = s - 28});
        c.save(out, "promotion/appTile" + std::to_string(i) + ".png");
    }
}

}  // namespace assetgen
