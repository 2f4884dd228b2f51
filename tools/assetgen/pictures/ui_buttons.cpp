// The common buttons: round icon buttons, the menu buttons and the title.

#include <cmath>
#include <string>
#include <tuple>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/pictures.h"

namespace assetgen {
namespace {

void round(Output& out, const char* path, int size, Rgba colour, const IconFn& fn) {
    Canvas c(size, size);
    roundButton(c.cr(), size, colour, fn);
    c.save(out, path);
}

// The way on after the finish (camera, done): bigger than the row's other buttons, ringed in
// gold with twinkles, so their pulse is seen at once.
void callToAction(Output& out, const char* path, int size, Rgba colour, const IconFn& fn) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double mid = size / 2.0, r = mid - 4;
    circlePath(cr, mid, mid - 1, r);
    dropShadow(cr, 0, 3, 2);
    paint(cr, pal::buttonYellow, {.outline = 3, .light = 0.5, .dark = -0.2, .edge = -0.5});
    circlePath(cr, mid, mid - 1, r - 6);
    paint(cr, colour, {.outline = 3.5, .light = 0.35, .dark = -0.18, .edge = -0.45});
    circlePath(cr, mid, mid - 1, r - 11);
    strokeLine(cr, withAlpha(pal::white, 0.35), 2.5);
    gloss(cr, mid - r * 0.3, mid - r * 0.42, r * 0.34, r * 0.2, 0.5);
    fn(cr, mid, mid - 1, (r - 6) * 1.15);
    for (auto [dx, dy, k] : {std::tuple{0.72, -0.62, 1.0}, {-0.78, 0.55, 0.7}}) {
        starPath(cr, mid + dx * r, mid + dy * r, 7 * k + 2, 3 * k + 1);
        paint(cr, pal::white, {.outline = 2, .light = 0, .dark = -0.1, .edge = -0.5});
    }
    c.save(out, path);
}

void pill(Output& out, const char* path, int w, int h, Rgba colour, const char* label,
          const IconFn& fn = {}) {
    Canvas c(w, h);
    pillButton(c.cr(), w, h, colour, label, fn);
    c.save(out, path);
}

// A big mode card: a rounded card with a picture in the middle and a label ribbon below.
void modeCard(Output& out, const char* path, Rgba colour, const char* label, bool challenge) {
    const int w = 300, h = 240;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRectPath(cr, 10, 8, w - 20, h - 24, 36);
    dropShadow(cr, 0, 6, 6);
    paint(cr, shade(colour, 0.55), {.outline = 6, .light = 0.4, .dark = -0.05, .edge = -0.5});
    if (challenge) {
        // A trophy: the challenge mode is judged.
        cairo_t* t = cr;
        cairo_move_to(t, 105, 45);
        cairo_line_to(t, 195, 45);
        cairo_curve_to(t, 195, 120, 175, 140, 150, 145);
        cairo_curve_to(t, 125, 140, 105, 120, 105, 45);
        cairo_close_path(t);
        paint(t, pal::buttonYellow, {.outline = 5, .light = 0.5, .dark = -0.15, .edge = -0.5});
        for (int side : {-1, 1}) {
            cairo_new_sub_path(t);
            cairo_arc(t, 150 + side * 50, 75, 18, side > 0 ? -M_PI / 2 : M_PI / 2,
                      side > 0 ? M_PI / 2 : 1.5 * M_PI);
            strokeLine(t, shade(pal::buttonYellow, -0.35), 8);
        }
        roundRectPath(t, 138, 140, 24, 18, 4);
        paint(t, pal::buttonYellow, {.outline = 4});
        roundRectPath(t, 115, 155, 70, 18, 7);
        paint(t, pal::buttonOrange, {.outline = 4});
        icon::star(t, 150, 85, 40);
    } else {
        // A comb and a heart: free styling.
        Saved s(cr);
        cairo_translate(cr, 150, 100);
        cairo_rotate(cr, -0.5);
        roundRectPath(cr, -70, -18, 140, 28, 10);
        paint(cr, pal::buttonPink, {.outline = 5});
        for (int i = 0; i < 10; ++i) {
            roundRectPath(cr, -62 + i * 13.5, 6, 8, 30, 4);
            paint(cr, pal::buttonPink, {.outline = 3.5});
        }
        cairo_identity_matrix(cr);
        heartPath(cr, 205, 62, 46);
        paint(cr, pal::buttonRed, {.outline = 4.5, .light = 0.4});
    }
    roundRectPath(cr, 24, h - 82, w - 48, 58, 29);
    paint(cr, colour, {.outline = 5, .light = 0.35, .dark = -0.18, .edge = -0.5});
    drawText(cr, label, w / 2, h - 54,
             {.size = 32, .outline = shade(colour, -0.6), .outlineWidth = 6, .maxWidth = w - 80});
    c.save(out, path);
}

// "Again": a round arrow going clockwise, most of a circle, its head at its end.
void againArrow(cairo_t* cr, double cx, double cy, double size) {
    const double r = size * 0.38, a0 = -M_PI * 0.12, a1 = M_PI * 1.45;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_path_t* arc = cairo_copy_path(cr);
    strokeLine(cr, withAlpha(pal::ink, 0.55), size * 0.2 + 5);
    cairo_append_path(cr, arc);
    strokeLine(cr, pal::white, size * 0.2);
    cairo_path_destroy(arc);
    // The head at the arc's end, pointing on along it.
    const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
    const double tx = -std::sin(a1), ty = std::cos(a1);  // the way it points
    const double nx = std::cos(a1), ny = std::sin(a1);   // across it
    const double len = size * 0.42, half = size * 0.25;
    polyPath(cr, {{hx + tx * len, hy + ty * len},
                  {hx + nx * half, hy + ny * half},
                  {hx - nx * half, hy - ny * half}});
    cairo_path_t* head = cairo_copy_path(cr);
    strokeLine(cr, withAlpha(pal::ink, 0.55), 5);
    cairo_append_path(cr, head);
    fillFlat(cr, pal::white);
    cairo_path_destroy(head);
}

void title(Output& out) {
    const int w = 560, h = 190;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // A cloud plaque behind the letters.
    blobPath(cr, w / 2, 92, 250, 70, 14, 0.12, 0.2);
    dropShadow(cr, 0, 8, 8);
    paint(cr, pal::cream, {.outline = 6, .light = 0.4, .dark = -0.08, .edge = -0.35});
    // One bouncy letter at a time, each its own colour.
    const std::string word = "Tuftalon";
    const Rgba colours[] = {pal::buttonPink,  pal::buttonOrange, pal::buttonYellow,
                            pal::buttonGreen, pal::buttonBlue,   pal::buttonPurple,
                            pal::buttonPink,  pal::buttonOrange};
    constexpr double kSize = 86, kTrack = 2;
    double width = 0;
    for (char ch : word) width += textAdvance(cr, std::string(1, ch), kSize) + kTrack;
    double x = (w - width) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        const double adv = textAdvance(cr, letter, kSize);
        const double y = 88 + ((i % 2) ? 6 : -6);
        drawText(cr, letter, x + adv / 2, y,
                 {.size = kSize, .fill = colours[i], .outline = pal::ink, .outlineWidth = 9});
        x += adv + kTrack;
    }
    roundRectPath(cr, 150, 140, 260, 40, 20);
    paint(cr, pal::buttonPurple, {.outline = 4});
    drawText(cr, "Pet Hair Salon", w / 2, 160, {.size = 24, .outlineWidth = 5, .maxWidth = 240});
    for (auto [sx, sy, sz] :
         {std::tuple{40.0, 40.0, 34.0}, {525.0, 50.0, 28.0}, {505.0, 150.0, 22.0}})
        icon::star(cr, sx, sy, sz);
    c.save(out, "misc/title.png");
}

}  // namespace

void makeUiButtons(Output& out) {
    // Home and sound stand 70 units apart on the play-mode selection, and the salon puts home,
    // sound, camera and done in a row 80 apart: 66 wide leaves a gap between neighbours.
    constexpr int kRowButton = 66;
    round(out, "misc/home.png", kRowButton, pal::buttonPink, icon::house);
    // Camera (200) and done (280) are the way on after the finish: as big as the row allows
    // (their boxes meet at x = 238; the salon's pulse swells them by a tenth).
    callToAction(out, "misc/done.png", 82, pal::buttonGreen, icon::check);
    callToAction(out, "misc/camera.png", 74, pal::buttonBlue, icon::camera);
    round(out, "misc/soundOn.png", kRowButton, pal::buttonOrange,
          [](cairo_t* cr, double x, double y, double s) { icon::speaker(cr, x, y, s, true); });
    round(out, "misc/soundOff.png", kRowButton, hex(0xA99BB5),
          [](cairo_t* cr, double x, double y, double s) { icon::speaker(cr, x, y, s, false); });
    round(out, "misc/btnCross.png", 76, pal::buttonRed, icon::cross);
    round(out, "misc/btnReplay.png", kRowButton, pal::buttonOrange, againArrow);  // beside home
    round(out, "misc/btnPrivacy.png", 76, pal::buttonBlue, icon::shield);
    round(out, "misc/btnRateUs.png", 76, pal::buttonPurple, icon::star);
    round(out, "misc/btnAppPromotion.png", 76, pal::buttonGreen, icon::grid);
    round(out, "misc/arrowNext.png", 76, pal::buttonOrange,
          [](cairo_t* cr, double x, double y, double s) { icon::arrow(cr, x, y, s, true); });
    round(out, "misc/arrowBack.png", 76, pal::buttonOrange,
          [](cairo_t* cr, double x, double y, double s) { icon::arrow(cr, x, y, s, false); });
    pill(out, "misc/btnPlay.png", 240, 110, pal::buttonGreen, "PLAY", icon::play);
    pill(out, "misc/btnMoreFun.png", 200, 76, pal::buttonPurple, "More Fun", icon::star);
    pill(out, "misc/btnYes.png", 170, 76, pal::buttonGreen, "Yes", icon::check);
    pill(out, "misc/btnNo.png", 170, 76, pal::buttonRed, "No", icon::cross);
    pill(out, "misc/btnOk.png", 150, 72, pal::buttonGreen, "OK");
    pill(out, "misc/btnSave.png", 180, 76, pal::buttonGreen, "Save", icon::download);
    pill(out, "misc/btnLink.png", 260, 60, pal::buttonBlue, "Privacy Policy");
    modeCard(out, "misc/btnChallenge.png", pal::buttonOrange, "Challenge", true);
    modeCard(out, "misc/btnFree.png", pal::buttonBlue, "Free Play", false);
    title(out);
}

}  // namespace assetgen
