// The twelve salon tools, their "drop" pictures (what pours out while a tool works), and the
// salon's small furniture: the tool shelf, the progress bar, the grid panels and the frame of
// the target look.

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/pictures.h"

namespace assetgen {
namespace {

constexpr int S = 120;  // tool button pictures are S x S

// Where each tool's working point lies is given by the salon file's anchors (salon_layout.h):
// the finger holds a tool there, so the drops, the water, the air and the mist land where
// the finger is, on the head, and the tool itself stays in view beside the finger.

void shampoo(cairo_t* cr) {
    // A pink pump bottle; its spout points left and down, where the drops fall.
    roundRectPath(cr, 55, 22, 12, 22, 3);  // the pump's stem
    paint(cr, pal::white, {.outline = 3.5, .edge = -0.4});
    cairo_move_to(cr, 70, 14);  // the pump head, its spout bent down at the tip
    cairo_line_to(cr, 26, 14);
    cairo_curve_to(cr, 18, 14, 16, 18, 16, 26);
    cairo_line_to(cr, 16, 30);
    cairo_line_to(cr, 24, 30);
    cairo_line_to(cr, 24, 26);
    cairo_curve_to(cr, 24, 23, 25, 22, 28, 22);
    cairo_line_to(cr, 70, 22);
    cairo_close_path(cr);
    paint(cr, pal::white, {.outline = 3.5, .edge = -0.4});
    roundRectPath(cr, 48, 38, 26, 10, 4);  // the cap
    paint(cr, pal::buttonPurple, {.outline = 3});
    roundRectPath(cr, 34, 46, 54, 68, 18);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::buttonPink, {.outline = 4.5, .light = 0.45, .edge = -0.5});
    gloss(cr, 46, 64, 7, 16, 0.7);
    // The label: foam bubbles.
    ellipsePath(cr, 62, 84, 18, 17);
    paint(cr, pal::white, {.outline = 2.5, .light = 0.1, .edge = -0.3});
    for (auto [x, y, r] : {std::tuple{58.0, 86.0, 7.0}, {68.0, 80.0, 5.0}, {67.0, 91.0, 4.0}}) {
        circlePath(cr, x, y, r);
        paint(cr, shade(pal::skyBlue, 0.2), {.outline = 2, .edge = -0.4});
    }
}

void showerHead(cairo_t* cr) {
    // A round rain shower on its pipe, its face to the right with rings of holes: the salon
    // turns it 93 degrees, so the face looks down at the head.
    cairo_move_to(cr, 2, 88);
    cairo_curve_to(cr, 18, 88, 26, 60, 52, 60);
    strokeLine(cr, shade(pal::metal, -0.45), 15);
    cairo_move_to(cr, 2, 88);
    cairo_curve_to(cr, 18, 88, 26, 60, 52, 60);
    strokeLine(cr, pal::metal, 9);
    cairo_move_to(cr, 6, 86);
    cairo_curve_to(cr, 18, 85, 26, 58, 50, 57);
    strokeLine(cr, withAlpha(pal::white, 0.8), 2.5);
    // The head: a dome seen from the side, its wide face turned a little toward us.
    cairo_move_to(cr, 50, 52);
    cairo_curve_to(cr, 52, 28, 68, 15, 86, 15);
    cairo_line_to(cr, 88, 105);
    cairo_curve_to(cr, 68, 105, 52, 92, 50, 68);
    cairo_close_path(cr);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::metal, {.outline = 4.5, .light = 0.55, .edge = -0.55});
    ellipsePath(cr, 87, 60, 15, 45);
    paint(cr, shade(pal::buttonBlue, 0.55), {.outline = 4, .light = 0.3, .edge = -0.55});
    ellipsePath(cr, 87, 60, 10, 36);
    strokeLine(cr, withAlpha(shade(pal::buttonBlue, -0.2), 0.5), 2);
    for (int ring = 0; ring < 3; ++ring) {
        const int holes = ring == 0 ? 1 : 6 * ring;
        for (int i = 0; i < holes; ++i) {
            const double a = i * 2 * M_PI / holes + ring * 0.3;
            circlePath(cr, 87 + ring * 4.0 * std::cos(a), 60 + ring * 14.0 * std::sin(a), 2.6);
            fillFlat(cr, shade(pal::buttonBlue, -0.45));
        }
    }
    gloss(cr, 66, 34, 5, 12, 0.8);
}

void towel(cairo_t* cr) {
    // A fluffy bath towel hanging from its loop: soft folds, two stripes and a fringe.
    const Rgba cloth = hex(0xFF9EC4);
    cairo_new_sub_path(cr);  // the hanging loop
    cairo_arc(cr, 60, 14, 8, M_PI, 2 * M_PI);
    strokeLine(cr, shade(cloth, -0.45), 5);
    cairo_move_to(cr, 20, 18);  // the towel, a little wider at the hem, its edges soft
    cairo_curve_to(cr, 40, 14, 80, 14, 100, 18);
    cairo_curve_to(cr, 104, 50, 102, 80, 106, 100);
    cairo_curve_to(cr, 90, 104, 76, 98, 60, 102);
    cairo_curve_to(cr, 44, 106, 30, 98, 14, 102);
    cairo_curve_to(cr, 18, 80, 16, 50, 20, 18);
    cairo_close_path(cr);
    dropShadow(cr, 0, 3, 3);
    paint(cr, cloth, {.outline = 4.5, .light = 0.35, .dark = -0.1, .edge = -0.5});
    // Soft folds hanging down.
    for (double x : {42.0, 62.0, 82.0}) {
        cairo_move_to(cr, x, 24);
        cairo_curve_to(cr, x - 3, 50, x + 3, 70, x - 1, 92);
    }
    strokeLine(cr, withAlpha(shade(cloth, -0.25), 0.5), 3);
    // The hem's two stripes.
    for (auto [y, wide] : {std::pair{76.0, 7.0}, {87.0, 4.0}}) {
        cairo_move_to(cr, 16, y);
        cairo_curve_to(cr, 40, y + 2, 80, y - 2, 104, y + 1);
        strokeLine(cr, pal::white, wide);
    }
    // The fringe.
    for (int i = 0; i < 11; ++i) {
        const double x = 17 + i * 8.6, y = 101 - 2.5 * std::sin(i * 1.3);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1, y + 9);
    }
    strokeLine(cr, shade(cloth, -0.3), 3.5);
    // Terry loops: soft dots over the cloth.
    for (int i = 0; i < 18; ++i) {
        circlePath(cr, 24 + (i * 37) % 74, 26 + (i * 23) % 44, 2.0);
        fillFlat(cr, withAlpha(pal::white, 0.5));
    }
}

void dryer(cairo_t* cr) {
    // A hair dryer from the side, its nozzle to the left, its handle down: it blows left,
    // into the fur under the finger.
    roundRectPath(cr, 70, 56, 24, 58, 10);  // the handle
    paint(cr, shade(pal::buttonPurple, -0.1), {.outline = 4, .light = 0.35, .edge = -0.5});
    roundRectPath(cr, 75, 72, 14, 12, 4);
    paint(cr, pal::buttonYellow, {.outline = 2.5});
    cairo_move_to(cr, 24, 36);  // the barrel, narrowing to the nozzle
    cairo_line_to(cr, 80, 24);
    cairo_line_to(cr, 80, 72);
    cairo_line_to(cr, 24, 60);
    cairo_close_path(cr);
    dropShadow(cr, 0, 3, 3);
    paint(cr, pal::buttonPurple, {.outline = 4.5, .light = 0.45, .edge = -0.5});
    roundRectPath(cr, 16, 33, 14, 30, 4);  // the nozzle ring
    paint(cr, shade(pal::buttonPurple, -0.3), {.outline = 3.5, .light = 0.3, .edge = -0.5});
    circlePath(cr, 84, 48, 30);  // the round back with its air grille
    paint(cr, pal::buttonPurple, {.outline = 4.5, .light = 0.45, .edge = -0.5});
    circlePath(cr, 88, 48, 19);
    paint(cr, shade(pal::buttonPurple, 0.55), {.outline = 3});
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, 80 + i * 0.5, 48 + i * 7.0);
        cairo_line_to(cr, 96 + i * 0.5, 48 + i * 7.0);
    }
    strokeLine(cr, shade(pal::buttonPurple, -0.3), 3);
    gloss(cr, 48, 38, 12, 4, 0.7);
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
    // A trigger spray bottle of green grow tonic with a sprout on its label; the nozzle
    // points left, where the mist goes.
    roundRectPath(cr, 18, 19, 16, 12, 3);  // the nozzle
    paint(cr, pal::white, {.outline = 3.5, .edge = -0.45});
    cairo_move_to(cr, 30, 14);  // the trigger head
    cairo_line_to(cr, 80, 12);
    cairo_curve_to(cr, 90, 12, 92, 20, 90, 28);
    cairo_line_to(cr, 84, 44);
    cairo_line_to(cr, 52, 44);
    cairo_line_to(cr, 30, 36);
    cairo_close_path(cr);
    paint(cr, pal::white, {.outline = 4, .light = 0.2, .edge = -0.45});
    cairo_move_to(cr, 40, 36);  // the trigger
    cairo_curve_to(cr, 36, 46, 40, 58, 48, 62);
    strokeLine(cr, shade(pal::buttonYellow, -0.45), 9);
    cairo_move_to(cr, 40, 36);
    cairo_curve_to(cr, 36, 46, 40, 58, 48, 62);
    strokeLine(cr, pal::buttonYellow, 5);
    roundRectPath(cr, 56, 42, 26, 12, 3);  // the collar
    paint(cr, shade(pal::buttonGreen, -0.2), {.outline = 3});
    roundRectPath(cr, 46, 52, 46, 62, 16);  // the bottle
    dropShadow(cr, 0, 3, 3);
    paint(cr, withAlpha(hex(0xDFF7E5), 1), {.outline = 4.5, .light = 0.3, .edge = -0.55});
    cairo_save(cr);  // the tonic inside, two thirds full
    roundRectPath(cr, 46, 52, 46, 62, 16);
    cairo_clip(cr);
    cairo_rectangle(cr, 40, 72, 60, 50);
    paint(cr, pal::buttonGreen, {.outline = 0, .light = 0.35});
    cairo_restore(cr);
    roundRectPath(cr, 46, 52, 46, 62, 16);
    strokeLine(cr, shade(pal::buttonGreen, -0.5), 4.5);
    // The sprout: a stem and two leaves.
    cairo_move_to(cr, 69, 104);
    cairo_line_to(cr, 69, 84);
    strokeLine(cr, shade(pal::buttonGreen, -0.55), 3);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 69, 86);
        cairo_curve_to(cr, 69 + side * 4, 76, 69 + side * 14, 76, 69 + side * 15, 80);
        cairo_curve_to(cr, 69 + side * 12, 88, 69 + side * 4, 90, 69, 86);
        cairo_close_path(cr);
        paint(cr, hex(0xC9F59A), {.outline = 2.5, .edge = -0.6});
    }
    gloss(cr, 54, 64, 4, 9, 0.8);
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

// A wavy lock of hair: strands side by side, each a tapered S from its root (top) to its
// curled tip, drawn as runs of overlapping discs.
void wavyLock(cairo_t* cr, double cx, double cy, double size, Rgba hair) {
    constexpr int kSteps = 70, kStrands = 3;
    auto point = [&](int strand, int i, double& px, double& py, double& width) {
        const double t = static_cast<double>(i) / kSteps;
        const double across = (strand - (kStrands - 1) / 2.0) * size * 0.2;
        px = cx + across + size * 0.2 * std::sin(t * 2.2 * M_PI) - size * 0.05;
        py = cy - size * 0.45 + size * 0.85 * t;
        // The tip flicks out to the side.
        if (t > 0.85) px += size * 0.8 * (t - 0.85) * (t - 0.85) * 10;
        width = size * (0.085 - 0.06 * t);
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int strand = 0; strand < kStrands; ++strand)
            for (int i = 0; i <= kSteps; ++i) {
                double px, py, w;
                point(strand, i, px, py, w);
                circlePath(cr, px, py, pass ? w : w + 2.2);
                fillFlat(cr, pass ? shade(hair, strand == 1 ? 0.1 : 0) : shade(hair, -0.55));
            }
    for (int strand = 0; strand < kStrands; ++strand)  // a shine down each strand
        for (int i = 6; i <= kSteps / 2; ++i) {
            double px, py, w;
            point(strand, i, px, py, w);
            circlePath(cr, px - w * 0.4, py, w * 0.25);
            fillFlat(cr, withAlpha(pal::white, 0.5));
        }
}

void styleGridButton(cairo_t* cr) {
    // "Hairstyles": a glossy wavy lock of hair and a comb, on a round button.
    roundButton(cr, S, pal::buttonPurple, [](cairo_t* c, double cx, double cy, double size) {
        const double k = size / 100;
        wavyLock(c, cx - 2 * k, cy - 12 * k, 80 * k, hex(0xD98A45));
        starPath(c, cx + 30 * k, cy - 30 * k, 11 * k, 4 * k);
        paint(c, pal::buttonYellow, {.outline = 2, .light = 0.5, .edge = -0.5});
        // The comb, across the lower left.
        Saved s(c);
        cairo_translate(c, cx + 2 * k, cy + 32 * k);
        cairo_rotate(c, -0.3);
        for (int i = 0; i < 9; ++i)
            roundRectPath(c, -34 * k + i * 7.8 * k, -2 * k, 4.6 * k, 18 * k, 2 * k);
        roundRectPath(c, -38 * k, -13 * k, 76 * k, 15 * k, 6 * k);
        cairo_path_t* path = cairo_copy_path(c);
        strokeLine(c, withAlpha(pal::ink, 0.55), 5);
        cairo_append_path(c, path);
        paint(c, hex(0xFFE066), {.outline = 0, .light = 0.4, .dark = -0.1, .edge = 0});
        cairo_path_destroy(path);
    });
}

// Drops: what pours out of a tool, drawn from the tool's outlet toward its working point.
void shampooDrop(cairo_t* cr) {
    // Drops of pink shampoo falling from the top of the picture, the lowest already foaming.
    for (int i = 0; i < 4; ++i) {
        const double x = 50 + ((i % 2) ? 8 : -6), y = 18 + i * 24, r = 8 - i * 0.5;
        cairo_move_to(cr, x, y - r * 2);
        cairo_curve_to(cr, x + r * 1.2, y - r * 0.4, x + r, y + r, x, y + r);
        cairo_curve_to(cr, x - r, y + r, x - r * 1.2, y - r * 0.4, x, y - r * 2);
        cairo_close_path(cr);
        paint(cr, shade(pal::buttonPink, 0.3), {.outline = 2.5, .light = 0.5, .edge = -0.4});
        gloss(cr, x - r * 0.3, y - r * 0.2, r * 0.25, r * 0.4, 0.9);
    }
    for (auto [x, y, r] : {std::tuple{40.0, 118.0, 7.0}, {56.0, 114.0, 9.0}, {70.0, 120.0, 6.0}}) {
        circlePath(cr, x, y, r);
        paint(cr, pal::white, {.outline = 2, .light = 0.2, .edge = -0.3});
    }
}

void waterRain(cairo_t* cr, int w, int h, bool right) {
    // Streams of water fanning out from the outlet: rightwards from the shower's face (the
    // salon turns it so that they fall), else down; drops ride on them.
    const double hW = w, hH = h;
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0 - 0.5;
        if (right) {
            cairo_move_to(cr, 4, hH * 0.5 + t * hH * 0.55);
            cairo_curve_to(cr, hW * 0.4, hH * 0.5 + t * hH * 0.7, hW * 0.7,
                           hH * 0.5 + t * hH * 0.85, hW - 6, hH * 0.5 + t * hH * 0.95);
        } else {
            cairo_move_to(cr, hW * 0.5 + t * hW * 0.45, 4);
            cairo_curve_to(cr, hW * 0.5 + t * hW * 0.6, hH * 0.4, hW * 0.5 + t * hW * 0.75,
                           hH * 0.7, hW * 0.5 + t * hW * 0.9, hH - 6);
        }
    }
    cairo_path_t* streams = cairo_copy_path(cr);
    const double dashes[] = {16, 9};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeLine(cr, withAlpha(shade(pal::water, -0.25), 0.6), 7);
    cairo_append_path(cr, streams);
    strokeLine(cr, withAlpha(shade(pal::water, 0.35), 0.95), 4);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_path_destroy(streams);
    for (int i = 0; i < 9; ++i) {
        const double u = 0.3 + 0.65 * std::fmod(i * 0.37, 1.0), v = std::fmod(i * 0.61, 1.0) - 0.5;
        const double x = right ? u * hW : hW * 0.5 + v * hW * 0.8 * u;
        const double y = right ? hH * 0.5 + v * hH * 0.8 * u : u * hH;
        circlePath(cr, x, y, 3.2);
        paint(cr, shade(pal::water, 0.5), {.outline = 1.5, .light = 0.4, .edge = -0.35});
    }
}

void warmAir(cairo_t* cr, int w, int h) {
    // Warm air blowing left from the nozzle at the right edge, spreading as it goes.
    for (int i = 0; i < 4; ++i) {
        const double t = i / 3.0 - 0.5;
        double x = w - 6.0, y = h * 0.5 + t * 20;
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            const double nx = x - (w - 12.0) / 4, ny = h * 0.5 + t * (28 + 18.0 * (k + 1));
            cairo_curve_to(cr, x - 10, y - 9, nx + 10, ny + 9, nx, ny);
            x = nx, y = ny;
        }
    }
    cairo_path_t* air = cairo_copy_path(cr);
    strokeLine(cr, withAlpha(shade(hex(0xFFB36B), -0.3), 0.5), 8);
    cairo_append_path(cr, air);
    strokeLine(cr, withAlpha(hex(0xFFE2B8), 0.95), 4.5);
    cairo_path_destroy(air);
}

void sparkles(cairo_t* cr, int w, int h, Rgba c) {
    for (int i = 0; i < 6; ++i) {
        const double x = 15 + std::fmod(i * 37.0, w - 30), y = 15 + std::fmod(i * 53.0, h - 30);
        starPath(cr, x, y, 10 - i % 3 * 2, 4);
        paint(cr, c, {.outline = 2, .light = 0.6, .edge = -0.3});
    }
}

void mist(cairo_t* cr, int w, int h, bool rainbow) {
    // Fine mist puffing left from the nozzle at the right edge, widening into a cloud; each
    // droplet catches the light.
    const Rgba tonic[] = {hex(0xB9F0A8), hex(0x8FE07A), hex(0xDDFBD3)};
    for (int i = 0; i < 22; ++i) {
        const double u = std::fmod(i * 0.618, 1.0), v = std::fmod(i * 0.377, 1.0) - 0.5;
        const double x = w - 8 - u * (w - 22), y = h * 0.5 + v * (16 + u * (h - 40));
        const double r = 3 + u * 6 + (i % 3);
        circlePath(cr, x, y, r);
        const Rgba c = rainbow ? hairColour(1 + i % 12) : tonic[i % 3];
        paint(cr, withAlpha(c, 0.55 + 0.3 * (1 - u)), {.outline = 0, .light = 0.45, .dark = -0.1});
    }
}

// A soft golden glow with four twinkles, drawn behind the tool that is next.
void glow(cairo_t* cr, int size) {
    const double c = size / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, size * 0.18, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.35, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.78, 0.18, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.15, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, c, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2, r = c * 0.78;
        starPath(cr, c + r * std::cos(a), c + r * std::sin(a), 14, 4.5, a);
        paint(cr, pal::white, {.outline = 2.5, .light = 0, .dark = -0.1, .edge = -0.45});
    }
}

// A cartoon hand in a white glove, its index finger pointing up and left; the fingertip
// is at (14, 12) of its 100 x 100.
void hintHand(cairo_t* cr) {
    Saved s(cr);
    cairo_translate(cr, 56, 58);
    cairo_rotate(cr, -0.75);
    // The pointing finger, then the fist with its folded fingers and thumb.
    roundRectPath(cr, -9, -58, 18, 50, 9);
    cairo_path_t* finger = cairo_copy_path(cr);
    cairo_new_path(cr);
    roundRectPath(cr, -24, -16, 50, 44, 16);
    dropShadow(cr, 2, 4, 3);
    paint(cr, pal::white, {.outline = 4.5, .light = 0.05, .dark = -0.12, .edge = -0.75});
    cairo_append_path(cr, finger);
    cairo_path_destroy(finger);
    paint(cr, pal::white, {.outline = 4.5, .light = 0.05, .dark = -0.12, .edge = -0.75});
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 9, -8 + i * 11.0);
        cairo_line_to(cr, 22, -8 + i * 11.0);
    }
    strokeLine(cr, withAlpha(pal::ink, 0.45), 2.5);
    ellipsePath(cr, -24, 6, 9, 14);  // the thumb
    paint(cr, pal::white, {.outline = 4, .light = 0.05, .dark = -0.12, .edge = -0.75});
    roundRectPath(cr, -20, 24, 42, 12, 5);  // the cuff
    paint(cr, hex(0xFFD9E4), {.outline = 4, .edge = -0.6});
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
    save(out, "tools/dryerDrop.png", 140, 120, [](cairo_t* cr) { warmAir(cr, 140, 120); });
    save(out, "tools/combDrop.png", 120, 120,
         [](cairo_t* cr) { sparkles(cr, 120, 120, pal::buttonYellow); });
    save(out, "tools/sprayDrop.png", 120, 120, [](cairo_t* cr) { mist(cr, 120, 120, false); });
    save(out, "tools/colourDrop.png", 120, 120, [](cairo_t* cr) { mist(cr, 120, 120, true); });
    save(out, "tools/glow.png", 170, 170, [](cairo_t* cr) { glow(cr, 170); });
    save(out, "tools/hintHand.png", 100, 100, hintHand);
    save(out, "tools/progressBar.png", 320, 48, progressFrame);
    save(out, "tools/progressFill.png", 296, 24, progressFill);
    save(out, "tools/targetFrame.png", 190, 220, [](cairo_t* cr) { targetFrame(cr, 190, 220); });
    // The counter the tools lie on: a wide vanity shelf with a soft shadow under it (the salon
    // file places it so that it ends 52 units over the screen's bottom edge).
    save(out, "tools/toolShelf.png", 720, 110, [](cairo_t* cr) {
        roundRectPath(cr, 8, 8, 704, 92, 26);
        dropShadow(cr, 0, 6, 5);
        paint(cr, pal::cream, {.outline = 5, .light = 0.4, .edge = -0.35});
        roundRectPath(cr, 12, 10, 696, 26, 13);  // the top, catching the light
        fillFlat(cr, withAlpha(pal::white, 0.55));
        roundRectPath(cr, 26, 46, 668, 40, 16);  // the front panel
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
