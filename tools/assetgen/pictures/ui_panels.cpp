// Panels: rate us, exit dialog, reward popup with its two messages, the photo frame and the
// loading screen's pieces.

#include <cmath>
#include <tuple>
#include <utility>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/pictures.h"

namespace assetgen {
namespace {

void ratePanel(Output& out) {
    const int w = 560, h = 380;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    panel(cr, w, h, pal::panelLilac, pal::buttonPurple, "Rate Us!");
    drawText(cr, "Do you love Tuftalon?", w / 2, 120,
             {.size = 30,
              .fill = pal::buttonPurple,
              .outline = pal::white,
              .outlineWidth = 6,
              .maxWidth = w - 80});
    for (int i = 0; i < 5; ++i) icon::star(cr, 130 + i * 75, 195, 62);
    drawText(cr, "Give us five stars!", w / 2, 262,
             {.size = 24,
              .fill = shade(pal::buttonPurple, -0.3),
              .outline = pal::white,
              .outlineWidth = 5,
              .maxWidth = w - 80});
    c.save(out, "misc/panelRateUs.png");
}

void exitPanel(Output& out) {
    const int w = 540, h = 330;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    panel(cr, w, h, pal::cream, pal::buttonPink, "Leaving?");
    drawText(cr, "Do you want to leave", w / 2, 125,
             {.size = 30,
              .fill = pal::buttonPink,
              .outline = pal::white,
              .outlineWidth = 6,
              .maxWidth = w - 80});
    drawText(cr, "the game?", w / 2, 170,
             {.size = 30,
              .fill = pal::buttonPink,
              .outline = pal::white,
              .outlineWidth = 6,
              .maxWidth = w - 80});
    c.save(out, "misc/panelExit.png");
}

void rewardPanel(Output& out) {
    const int w = 600, h = 430;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Sun rays behind the panel.
    {
        Saved s(cr);
        cairo_translate(cr, w / 2, h / 2);
        for (int i = 0; i < 16; ++i) {
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 300, i * M_PI / 8, i * M_PI / 8 + M_PI / 16);
            cairo_close_path(cr);
        }
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 50, 0, 0, 300);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.5, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.5, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_translate(cr, 40, 40);
    panel(cr, w - 80, h - 80, pal::panelLilac, pal::buttonOrange, "Salon Result");
    cairo_identity_matrix(cr);
    for (auto [x, y, s] : {std::tuple{70.0, 70.0, 50.0}, {530.0, 80.0, 44.0}, {545.0, 360.0, 36.0}})
        icon::star(cr, x, y, s);
    c.save(out, "misc/panelReward.png");
}

void message(Output& out, const char* path, const char* text, Rgba colour) {
    const int w = 460, h = 110;
    Canvas c(w, h);
    drawText(c.cr(), text, w / 2, h / 2,
             {.size = 64,
              .fill = colour,
              .outline = pal::white,
              .outlineWidth = 12,
              .maxWidth = w - 20});
    drawText(c.cr(), text, w / 2, h / 2,
             {.size = 64,
              .fill = colour,
              .outline = shade(colour, -0.6),
              .outlineWidth = 4,
              .maxWidth = w - 20});
    c.save(out, path);
}

// A photo frame with a transparent window: the photo sits under it as "pic".
void photoFrame(Output& out) {
    const int w = 560, h = 430;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRectPath(cr, 12, 10, w - 24, h - 26, 30);
    dropShadow(cr, 0, 8, 8);
    paint(cr, pal::buttonPink, {.outline = 6, .light = 0.4, .edge = -0.5});
    // Scallops round the edge.
    for (int i = 0; i < 14; ++i) {
        circlePath(cr, 40 + i * 37, 22, 9);
        circlePath(cr, 40 + i * 37, h - 30, 9);
    }
    fillFlat(cr, withAlpha(pal::white, 0.6));
    // Cut the window: the photo shows through.
    roundRectPath(cr, 45, 50, w - 90, h - 120, 14);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    roundRectPath(cr, 45, 50, w - 90, h - 120, 14);
    strokeLine(cr, pal::white, 6);
    drawText(cr, "Salon Star!", w / 2, h - 45,
             {.size = 30, .outline = shade(pal::buttonPink, -0.6), .outlineWidth = 6});
    icon::star(cr, 40, 40, 46);
    icon::star(cr, w - 40, 40, 46);
    c.save(out, "misc/photoFrame.png");
}

void loadingPieces(Output& out) {
    {
        const int w = 420, h = 100;
        Canvas c(w, h);
        drawText(c.cr(), "Loading...", w / 2, h / 2,
                 {.size = 58, .fill = pal::buttonPink, .outline = pal::white, .outlineWidth = 10});
        drawText(c.cr(), "Loading...", w / 2, h / 2,
                 {.size = 58,
                  .fill = pal::buttonPink,
                  .outline = shade(pal::buttonPink, -0.6),
                  .outlineWidth = 3});
        c.save(out, "misc/loadingText.png");
    }
    {
        // A paw print: the loading loop bounces three of them.
        const int s = 90;
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        ellipsePath(cr, 45, 58, 22, 18);
        paint(cr, pal::buttonPurple, {.outline = 4});
        for (auto [x, y] : {std::pair{20.0, 34.0}, {36.0, 20.0}, {54.0, 20.0}, {70.0, 34.0}}) {
            ellipsePath(cr, x, y, 9, 11);
            paint(cr, pal::buttonPurple, {.outline = 4});
        }
        c.save(out, "misc/loadingPaw.png");
    }
}

}  // namespace

void makeUiPanels(Output& out) {
    ratePanel(out);
    exitPanel(out);
    rewardPanel(out);
    message(out, "misc/textWellDone.png", "Well Done!", pal::buttonGreen);
    message(out, "misc/textTryAgain.png", "Try Again!", pal::buttonOrange);
    photoFrame(out);
    loadingPieces(out);
}

}  // namespace assetgen
