// The twelve salon tools, their "drop" pictures (what pours out while a tool works), and the
// salon's small furniture: the tool shelf, the progress bar, the grid panels and the frame of
// the target look.

#include <cmath>
#include <functional>
#include <tuple>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/pictures.h"

namespace assetgen {
namespace {

constexpr int S = 120;  // tool button pictures are S x S

void shampoo(cairo_t* cr) {
    // A pump bottle of pink shampoo with bubbles on its label.
    roundRectPath(cr, 52, 8, 16, 26, 4);
    paint(cr, pal::white, {.outline = 3.5, .edge = -0.4});
    roundRectPath(cr, 30, 6, 34, 12, 5);
    paint(cr, pal::white, {.outline = 3.5, .edge = -0.4});
    roundRectPath(cr, 46, 30, 28, 14, 4);
    paint(cr, pal::buttonPurple, {.outline = 3});
    roundRectPath(cr, 30, 42, 60, 72, 20);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::buttonPink, {.outline = 4.5, .light = 0.45, .edge = -0.5});
    gloss(cr, 44, 62, 8, 18, 0.7);
    for (auto [x, y, r] : {std::tuple{60.0, 80.0, 11.0}, {72.0, 92.0, 7.0}, {52.0, 96.0, 6.0}}) {
        circlePath(cr, x, y, r);
        paint(cr, pal::white, {.outline = 2.5, .edge = -0.3});
    }
}

void showerHead(cairo_t* cr) {
    // Pointing right: the salon turns it 93 degrees so that it rains down on the head.
    roundRectPath(cr, 6, 62, 60, 20, 10);
    paint(cr, pal::metal, {.outline = 4, .light = 0.5, .edge = -0.5});
    polyPath(cr, {{60, 60}, {92, 24}, {112, 24}, {112, 110}, {92, 110}, {60, 84}});
    paint(cr, pal::metal, {.outline = 4.5, .light = 0.5, .edge = -0.5});
    roundRectPath(cr, 104, 20, 12, 94, 5);
    paint(cr, pal::buttonBlue, {.outline = 3.5});
    for (int i = 0; i < 6; ++i) {
        circlePath(cr, 110, 30 + i * 15, 2.5);
        fillFlat(cr, shade(pal::buttonBlue, -0.6));
    }
}

void towel(cairo_t* cr) {
    // A fluffy folded towel with stripes.
    roundRectPath(cr, 10, 40, 100, 60, 16);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::skyBlue, {.outline = 4.5, .light = 0.4, .edge = -0.5});
    roundRectPath(cr, 18, 22, 84, 38, 14);
    paint(cr, shade(pal::skyBlue, 0.2), {.outline = 4.5, .light = 0.4, .edge = -0.5});
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, 12, 70 + i * 14, 96, 6);
        fillFlat(cr, withAlpha(pal::white, 0.9));
    }
    for (int i = 0; i < 9; ++i) {
        circlePath(cr, 20 + i * 10, 100, 4);
        fillFlat(cr, shade(pal::skyBlue, -0.1));
    }
}

void dryer(cairo_t* cr) {
    // A hair dryer blowing to the right, handle down.
    roundRectPath(cr, 28, 56, 26, 56, 10);
    paint(cr, pal::buttonPurple, {.outline = 4, .light = 0.35, .edge = -0.5});
    roundRectPath(cr, 34, 70, 14, 10, 3);
    paint(cr, pal::buttonYellow, {.outline = 2.5});
    polyPath(cr, {{70, 34}, {112, 40}, {112, 64}, {70, 70}});
    paint(cr, pal::buttonPurple, {.outline = 4, .light = 0.3, .edge = -0.5});
    circlePath(cr, 46, 50, 34);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::buttonPurple, {.outline = 4.5, .light = 0.4, .edge = -0.5});
    circlePath(cr, 46, 50, 18);
    paint(cr, shade(pal::buttonPurple, 0.5), {.outline = 3});
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * M_PI / 3;
        cairo_move_to(cr, 46, 50);
        cairo_line_to(cr, 46 + 14 * std::cos(a), 50 + 14 * std::sin(a));
    }
    strokeLine(cr, shade(pal::buttonPurple, -0.4), 3.5);
}

void comb(cairo_t* cr) {
    Saved s(cr);
    cairo_translate(cr, 60, 60);
    cairo_rotate(cr, -0.6);
    roundRectPath(cr, -52, -24, 104, 22, 8);
    paint(cr, pal::buttonOrange, {.outline = 4, .light = 0.4, .edge = -0.5});
    for (int i = 0; i < 11; ++i) {
        roundRectPath(cr, -48 + i * 9, -6, 6, 30, 3);
        paint(cr, pal::buttonOrange, {.outline = 3, .light = 0.3, .edge = -0.5});
    }
}

void handShower(cairo_t* cr) {
    // A hand shower on its hose: a round head on a handle.
    cairo_move_to(cr, 20, 112);
    cairo_curve_to(cr, 10, 80, 40, 90, 46, 78);
    strokeLine(cr, shade(pal::metal, -0.4), 10);
    cairo_move_to(cr, 20, 112);
    cairo_curve_to(cr, 10, 80, 40, 90, 46, 78);
    strokeLine(cr, pal::metal, 5);
    Saved s(cr);
    cairo_translate(cr, 62, 60);
    cairo_rotate(cr, -0.7);
    roundRectPath(cr, -12, 0, 24, 50, 10);
    paint(cr, pal::white, {.outline = 4, .light = 0.2, .edge = -0.45});
    circlePath(cr, 0, -18, 28);
    paint(cr, pal::buttonGreen, {.outline = 4.5, .light = 0.4, .edge = -0.5});
    circlePath(cr, 0, -18, 19);
    paint(cr, pal::metal, {.outline = 3});
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7;
        circlePath(cr, 11 * std::cos(a), -18 + 11 * std::sin(a), 2.2);
    }
    circlePath(cr, 0, -18, 2.2);
    fillFlat(cr, shade(pal::metal, -0.6));
}

void scissors(cairo_t* cr) {
    // Open scissors: two blades crossing at the pivot, two ring handles below.
    const double px = 60, py = 58;
    for (int side : {-1, 1}) {
        // The blade goes up on one side, its handle down on the other, as real scissors cross.
        polyPath(cr, {{px - 7 * side, py + 6},
                      {px + 5 * side, py - 6},
                      {px + 46.0 * side, py - 52},
                      {px + 36.0 * side, py - 50}});
        paint(cr, pal::metal, {.outline = 3.5, .light = 0.6, .edge = -0.55});
        const double hx = px - 26.0 * side, hy = py + 34;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, hx + 6 * side, hy - 10);
        strokeLine(cr, shade(pal::buttonRed, -0.45), 13);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, hx + 6 * side, hy - 10);
        strokeLine(cr, side < 0 ? pal::buttonRed : pal::buttonOrange, 8);
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx, hy, 17, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, hx, hy, 9, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint(cr, side < 0 ? pal::buttonRed : pal::buttonOrange, {.outline = 3.5, .edge = -0.5});
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    circlePath(cr, px, py, 6);
    paint(cr, pal::buttonYellow, {.outline = 2.5});
}

void growthSpray(cairo_t* cr) {
    // A green spray can with a leaf: it makes the hair grow.
    roundRectPath(cr, 46, 8, 26, 18, 5);
    paint(cr, pal::white, {.outline = 3.5, .edge = -0.4});
    roundRectPath(cr, 28, 8, 22, 10, 4);
    paint(cr, pal::white, {.outline = 3, .edge = -0.4});
    roundRectPath(cr, 34, 24, 50, 88, 16);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::buttonGreen, {.outline = 4.5, .light = 0.45, .edge = -0.5});
    gloss(cr, 46, 50, 6, 16, 0.7);
    ellipsePath(cr, 60, 72, 12, 20);
    paint(cr, hex(0xD9FFB0), {.outline = 3});
    cairo_move_to(cr, 60, 56);
    cairo_line_to(cr, 60, 90);
    strokeLine(cr, shade(pal::buttonGreen, -0.4), 2.5);
}

void rollers(cairo_t* cr) {
    // Three hair rollers in a heap.
    const Rgba colours[] = {pal::buttonPink, pal::buttonBlue, pal::buttonYellow};
    // The pink one's end cap, turned outward, needs a few units of room on the left.
    const double xs[] = {44, 84, 62}, ys[] = {76, 76, 40};
    for (int i = 0; i < 3; ++i) {
        Saved s(cr);
        cairo_translate(cr, xs[i], ys[i]);
        cairo_rotate(cr, (i - 1) * 0.3);
        roundRectPath(cr, -30, -16, 60, 32, 14);
        paint(cr, colours[i], {.outline = 4, .light = 0.45, .edge = -0.5});
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, k * 10, -14);
            cairo_line_to(cr, k * 10, 14);
        }
        strokeLine(cr, withAlpha(shade(colours[i], -0.4), 0.8), 2.5);
        ellipsePath(cr, -30, 0, 6, 16);
        paint(cr, shade(colours[i], 0.4), {.outline = 3});
    }
}

void straightener(cairo_t* cr) {
    // A flat iron, open a little, with hot plates.
    Saved s(cr);
    cairo_translate(cr, 60, 64);
    cairo_rotate(cr, -0.7);
    for (int side : {-1, 1}) {
        Saved t(cr);
        cairo_rotate(cr, side * 0.1);
        roundRectPath(cr, -10 + side * 2, -56, 20, 100, 9);
        paint(cr, pal::buttonPink, {.outline = 4, .light = 0.35, .edge = -0.5});
        roundRectPath(cr, -6 + side * 2, -54, 12, 38, 4);
        paint(cr, hex(0xFFB36B), {.outline = 2.5});
    }
    circlePath(cr, 0, 40, 9);
    paint(cr, pal::buttonPurple, {.outline = 3});
    cairo_move_to(cr, 0, 49);
    cairo_curve_to(cr, 6, 60, -6, 62, 4, 70);
    strokeLine(cr, shade(pal::metal, -0.3), 4);
}

void styleGridButton(cairo_t* cr) {
    // A round button with four tiny hairdos in a grid.
    roundButton(cr, S, pal::buttonPurple, [](cairo_t* c, double cx, double cy, double size) {
        const double g = size * 0.24;
        const Rgba cols[] = {hairColour(2), hairColour(3), hairColour(7), hairColour(5)};
        for (int i = 0; i < 4; ++i) {
            const double x = cx + ((i % 2) ? g : -g), y = cy + ((i / 2) ? g : -g);
            circlePath(c, x, y + 4, g * 0.7);
            paint(c, pal::catFur, {.outline = 2.5});
            cairo_new_sub_path(c);
            cairo_arc(c, x, y + 2, g * 0.78, M_PI, 2 * M_PI);
            cairo_close_path(c);
            paint(c, cols[i], {.outline = 2.5});
        }
    });
}

// Drops: what pours out of a tool. They fall down the picture unless said otherwise.
void shampooDrop(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
        const double x = 30 + (i % 3) * 20 + (i / 3) * 10, y = 20 + i * 22, r = 8 - i * 0.6;
        cairo_move_to(cr, x, y - r * 2);
        cairo_curve_to(cr, x + r * 1.2, y - r * 0.4, x + r, y + r, x, y + r);
        cairo_curve_to(cr, x - r, y + r, x - r * 1.2, y - r * 0.4, x, y - r * 2);
        cairo_close_path(cr);
        paint(cr, shade(pal::buttonPink, 0.3), {.outline = 2.5, .light = 0.5, .edge = -0.4});
    }
}

void waterRain(cairo_t* cr, int w, int h, bool right) {
    // Streams of water: rightwards for the shower head (turned down in play), else down.
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        if (right) {
            cairo_move_to(cr, 6, h * 0.2 + t * h * 0.6);
            cairo_line_to(cr, w - 10, h * 0.05 + t * h * 0.9);
        } else {
            cairo_move_to(cr, w * 0.3 + t * w * 0.4, 6);
            cairo_line_to(cr, w * 0.1 + t * w * 0.8, h - 10);
        }
    }
    cairo_set_dash(cr, (const double[]){14, 10}, 2, 0);
    strokeLine(cr, withAlpha(pal::water, 0.9), 5);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void warmAir(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        const double y = 30 + i * 30;
        cairo_move_to(cr, 8, y);
        for (int k = 0; k < 4; ++k)
            cairo_curve_to(cr, 20 + k * 25, y - 10, 28 + k * 25, y + 10, 33 + k * 25, y);
    }
    strokeLine(cr, withAlpha(hex(0xFFB36B), 0.9), 5);
}

void sparkles(cairo_t* cr, int w, int h, Rgba c) {
    for (int i = 0; i < 6; ++i) {
        const double x = 15 + std::fmod(i * 37.0, w - 30), y = 15 + std::fmod(i * 53.0, h - 30);
        starPath(cr, x, y, 10 - i % 3 * 2, 4);
        paint(cr, c, {.outline = 2, .light = 0.6, .edge = -0.3});
    }
}

void mist(cairo_t* cr, int w, int h, bool rainbow) {
    for (int i = 0; i < 14; ++i) {
        const double x = 12 + std::fmod(i * 29.0, w - 24), y = 12 + std::fmod(i * 41.0, h - 24);
        circlePath(cr, x, y, 5 + (i % 4) * 2);
        fillFlat(cr, withAlpha(rainbow ? hairColour(1 + i % 12) : hex(0xC8F5C0), 0.75));
    }
}

void progressFrame(cairo_t* cr) {
    roundRectPath(cr, 4, 4, 312, 40, 20);
    paint(cr, hex(0x6D4C8A), {.outline = 4.5, .light = -0.1, .dark = 0.1, .edge = -0.4});
    roundRectPath(cr, 12, 12, 296, 24, 12);
    fillFlat(cr, hex(0x4A3361));
}

void progressFill(cairo_t* cr) {
    roundRectPath(cr, 0, 0, 296, 24, 12);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    paint(cr, pal::buttonPink, {.outline = 0, .light = 0.45, .dark = -0.15});
    for (int i = -2; i < 22; ++i)
        polyPath(cr, {{i * 16.0, 24}, {i * 16.0 + 8, 24}, {i * 16.0 + 20, 0}, {i * 16.0 + 12, 0}});
    fillFlat(cr, withAlpha(pal::white, 0.3));
    cairo_restore(cr);
    cairo_new_path(cr);
}

void targetFrame(cairo_t* cr, int w, int h) {
    roundRectPath(cr, 6, 6, w - 12, h - 12, 24);
    dropShadow(cr, 0, 4, 4);
    paint(cr, pal::buttonYellow, {.outline = 5, .light = 0.4, .edge = -0.5});
    roundRectPath(cr, 18, 44, w - 36, h - 62, 16);
    fillFlat(cr, pal::white);
    drawText(cr, "Target", w / 2.0, 26,
             {.size = 24, .outline = shade(pal::buttonYellow, -0.65), .outlineWidth = 5});
}

void save(Output& out, const char* path, int w, int h, const std::function<void(cairo_t*)>& fn) {
    Canvas c(w, h);
    fn(c.cr());
    c.save(out, path);
}

}  // namespace

void makeTools(Output& out) {
    save(out, "tools/shampoo.png", S, S, shampoo);
    save(out, "tools/shower.png", S, S, showerHead);
    save(out, "tools/towel.png", S, S, towel);
    save(out, "tools/dryer.png", S, S, dryer);
    save(out, "tools/comb.png", S, S, comb);
    save(out, "tools/handShower.png", S, S, handShower);
    save(out, "tools/scissors.png", S, S, scissors);
    save(out, "tools/spray.png", S, S, growthSpray);
    save(out, "tools/rollers.png", S, S, rollers);
    save(out, "tools/straightener.png", S, S, straightener);
    save(out, "tools/styleGrid.png", S, S, styleGridButton);
    save(out, "tools/shampooDrop.png", 100, 130, shampooDrop);
    save(out, "tools/showerDrop.png", 150, 120, [](cairo_t* cr) { waterRain(cr, 150, 120, true); });
    save(out, "tools/dryerDrop.png", 140, 120, warmAir);
    save(out, "tools/combDrop.png", 120, 120,
         [](cairo_t* cr) { sparkles(cr, 120, 120, pal::buttonYellow); });
    save(out, "tools/sprayDrop.png", 120, 120, [](cairo_t* cr) { mist(cr, 120, 120, false); });
    save(out, "tools/colourDrop.png", 120, 120, [](cairo_t* cr) { mist(cr, 120, 120, true); });
    save(out, "tools/progressBar.png", 320, 48, progressFrame);
    save(out, "tools/progressFill.png", 296, 24, progressFill);
    save(out, "tools/targetFrame.png", 190, 220, [](cairo_t* cr) { targetFrame(cr, 190, 220); });
    save(out, "tools/toolShelf.png", 720, 150, [](cairo_t* cr) {
        roundRectPath(cr, 8, 40, 704, 96, 30);
        dropShadow(cr, 0, 6, 5);
        paint(cr, pal::cream, {.outline = 5, .light = 0.4, .edge = -0.35});
        roundRectPath(cr, 24, 54, 672, 68, 22);
        strokeLine(cr, withAlpha(shade(pal::cream, -0.2), 0.8), 3);
    });
    save(out, "tools/gridPanel.png", 460, 380,
         [](cairo_t* cr) { panel(cr, 460, 380, pal::panelLilac, pal::buttonPurple, ""); });
    save(out, "tools/gridTitleStyle.png", 300, 70, [](cairo_t* cr) {
        drawText(cr, "Pick a Style", 150, 35,
                 {.size = 34, .fill = pal::buttonPurple, .outline = pal::white, .outlineWidth = 8});
    });
    save(out, "tools/gridTitleColour.png", 300, 70, [](cairo_t* cr) {
        drawText(cr, "Pick a Colour", 150, 35,
                 {.size = 34, .fill = pal::buttonPink, .outline = pal::white, .outlineWidth = 8});
    });
}

}  // namespace assetgen
