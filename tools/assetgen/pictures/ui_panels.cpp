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

// The reward popup's banner: a ribbon arching over the animal's head, its tails folded
// behind, a gold medal on top. The message sits on the band (its middle at (360, 122) of
// the picture, about 500 x 96); the animal stays in view under it.
void rewardRibbon(Output& out) {
    const int w = 720, h = 210;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgba band = pal::buttonPink, tail = shade(pal::buttonPink, -0.25);
    constexpr double kTop = 64, kBand = 104, kLeft = 90, kRight = 630;
    // The band's edges arch: the middle stands higher than the ends.
    auto arch = [](double x) { return 22 * (1 - std::pow((x - 360) / 270, 2)); };
    auto edge = [&](double x, double down) { return kTop + 22 - arch(x) + down; };
    for (int side : {-1, 1}) {  // the tails, set lower, with a notch cut in their ends
        const double x0 = 360 + side * 240, x1 = 360 + side * 350, top = edge(x0, 26);
        cairo_move_to(cr, x0, top);
        cairo_line_to(cr, x1, top + 8);
        cairo_line_to(cr, x1 - side * 26, top + 50);
        cairo_line_to(cr, x1, top + 92);
        cairo_line_to(cr, x0, top + 84);
        cairo_close_path(cr);
        dropShadow(cr, 0, 4, 3);
        paint(cr, tail, {.outline = 5, .light = 0.3, .edge = -0.5});
        cairo_move_to(cr, x0, top + 84);  // the fold, in shade
        cairo_line_to(cr, x0 - side * 28, top + 84);
        cairo_line_to(cr, x0 - side * 28, top + 70);
        cairo_close_path(cr);
        fillFlat(cr, shade(tail, -0.35));
    }
    cairo_move_to(cr, kLeft, edge(kLeft, 0));  // the band
    for (double x = kLeft; x <= kRight; x += 10) cairo_line_to(cr, x, edge(x, 0));
    for (double x = kRight; x >= kLeft; x -= 10) cairo_line_to(cr, x, edge(x, kBand));
    cairo_close_path(cr);
    dropShadow(cr, 0, 6, 5);
    paint(cr, band, {.outline = 6, .light = 0.4, .dark = -0.15, .edge = -0.5});
    for (double inset : {10.0, kBand - 10}) {  // stitches along its edges
        for (double x = kLeft + 12; x <= kRight - 12; x += 4) {
            if (x == kLeft + 12)
                cairo_move_to(cr, x, edge(x, inset));
            else
                cairo_line_to(cr, x, edge(x, inset));
        }
    }
    const double dashes[] = {8, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeLine(cr, withAlpha(pal::white, 0.75), 2.5);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The medal on top, between two little stars.
    circlePath(cr, 360, 34, 28);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::buttonYellow, {.outline = 4.5, .light = 0.5, .edge = -0.5});
    icon::star(cr, 360, 34, 36);
    for (int side : {-1, 1}) icon::star(cr, 360 + side * 68, 36, 26);
    c.save(out, "misc/panelReward.png");
}

// Confetti pieces, drawn white with soft shading so the popup can tint each its own colour.
void confetti(Output& out) {
    {
        Canvas c(16, 26);  // a paper strip, a little twisted
        cairo_move_to(c.cr(), 3, 2);
        cairo_curve_to(c.cr(), 10, 6, 6, 18, 13, 24);
        cairo_line_to(c.cr(), 6, 24);
        cairo_curve_to(c.cr(), 0, 18, 4, 8, 3, 2);
        cairo_close_path(c.cr());
        paint(c.cr(), pal::white, {.outline = 1.5, .light = 0, .dark = -0.25, .edge = -0.35});
        c.save(out, "misc/confettiStrip.png");
    }
    {
        Canvas c(18, 18);  // a dot
        circlePath(c.cr(), 9, 9, 7);
        paint(c.cr(), pal::white, {.outline = 1.5, .light = 0, .dark = -0.25, .edge = -0.35});
        gloss(c.cr(), 7, 6, 2.5, 2, 0.9);
        c.save(out, "misc/confettiDot.png");
    }
    {
        Canvas c(24, 24);  // a little star
        starPath(c.cr(), 12, 12.5, 10.5, 4.5);
        paint(c.cr(), pal::white, {.outline = 1.5, .light = 0, .dark = -0.25, .edge = -0.35});
        c.save(out, "misc/confettiStar.png");
    }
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

// The photo frame (600 x 500): a window for the photo (504 x 336, the screen's shape) and a
// wide bottom border that holds the caption on the left and, right of it, the places of the
// save button and the close cross (snapShot.csb puts them there), so nothing straddles the
// frame's edge, even the cross grown to 1.2 when pressed.
void photoFrame(Output& out) {
    const int w = 600, h = 500;
    constexpr double kWinX = 48, kWinY = 44, kWinW = 504, kWinH = 336, kBorderMid = 435;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRectPath(cr, 10, 8, w - 20, h - 18, 30);
    dropShadow(cr, 0, 8, 8);
    paint(cr, pal::buttonPink, {.outline = 6, .light = 0.4, .edge = -0.5});
    roundRectPath(cr, 22, 20, w - 44, h - 42, 22);
    strokeLine(cr, withAlpha(pal::white, 0.55), 3);
    // Polka dots along the top border.
    for (int i = 0; i < 13; ++i) {
        circlePath(cr, 48 + i * 42, 27, 5);
        fillFlat(cr, withAlpha(pal::white, 0.6));
    }
    // The window: the photo shows through it.
    roundRectPath(cr, kWinX, kWinY, kWinW, kWinH, 14);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    roundRectPath(cr, kWinX, kWinY, kWinW, kWinH, 14);
    strokeLine(cr, pal::white, 6);
    // The caption, on the left of the bottom border.
    icon::star(cr, 44, kBorderMid, 34);
    drawText(
        cr, "Salon Star!", 170, kBorderMid,
        {.size = 40, .outline = shade(pal::buttonPink, -0.6), .outlineWidth = 7, .maxWidth = 220});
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
    rewardRibbon(out);
    confetti(out);
    message(out, "misc/textWellDone.png", "Well Done!", pal::buttonGreen);
    message(out, "misc/textTryAgain.png", "Try Again!", pal::buttonOrange);
    photoFrame(out);
    loadingPieces(out);
}

}  // namespace assetgen
