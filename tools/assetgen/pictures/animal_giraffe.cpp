/*
 * Builds the giraffe part by part, each function drawing into its own canvas with plain cairo
 * paths that are then filled and stroked. Head, neck and body keep one layer order: fur, then
 * patches clipped to the shape, then the dark outline, which covers the cut edges of the patches.
 * The body's shapes get this from coat, while head and neck repeat the steps themselves to lay a
 * snout or throat over the patches inside the same clip. The tail's drawn start and the point
 * given to callers both come from giraffeTailRoot.
 */
#include "pictures/animal_giraffe.h"

#include <cmath>

#include "kit/canvas.h"
#include "pictures/animal_draw.h"
#include "pictures/hair_draw.h"

namespace assetgen {
namespace {

const Rgba kFur = pal::giraffeFur, kSpot = pal::giraffeSpot, kHoof = hex(0x7A4A2A);
const Rgba kSnout = hex(0xFFE9BE), kThroat = hex(0xFFF0C8);

// Fills the current path with the coat: fur, patches clipped inside, outline.
void coat(cairo_t* cr, double cell, int seed) {
    // The shape is needed three times, for fill, clip and outline, so a copy is kept to append
    // again after each use.
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    // Must come before the fill, while the shape is still the current path. The box tells
    // drawPatches what to cover: the main body ellipse gives x 40 to 320 and y 38 to 198.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    paint(cr, kFur, {.outline = 0, .light = 0.25});
    {
        // The clip has to end with this block, or the outline below would lose the half of its
        // width that lies outside the shape.
        Saved s(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        cairo_new_path(cr);
        drawPatches(cr, x0, y0, x1 - x0, y1 - y0, cell, kSpot, seed);
    }
    cairo_append_path(cr, path);
    strokeLine(cr, shade(kFur, -0.5), 5);
    // cairo_copy_path hands ownership to the caller, so the copy must be freed here.
    cairo_path_destroy(path);
}

constexpr double kHx = kGiraffeHeadW / 2.0, kHy = kGiraffeHeadH / 2.0;

// Lists the right half only, from crown to chin, with both ends on the axis x = kHx; mirrored
// supplies the left. The point (80, -50) lands at (200, 65) and its twin at (40, 65).
Outline headOutline() {
    auto p = [](double x, double y) { return HairPt{kHx + x, kHy + y}; };
    return mirrored({p(0, -85), p(52, -80), p(80, -50), p(86, -8), p(79, 28), p(86, 58), p(72, 92),
                     p(40, 106), p(0, 110)},
                    kHx);
}

}  // namespace

Rgba giraffeFur() {
    return kFur;
}

void drawGiraffeHead(cairo_t* cr) {
    const Outline o = headOutline();
    outlinePath(cr, o);
    paint(cr, kFur, {.outline = 0, .light = 0.28});
    {
        Saved s(cr);
        outlinePath(cr, o);
        cairo_clip(cr);
        cairo_new_path(cr);
        // Small patches on the brow and cheeks, none on the snout.
        drawPatches(cr, kHx - 90, kHy - 92, 180, 70, 30, kSpot, 3);
        for (int side : {-1, 1}) {
            ellipsePath(cr, kHx + side * 70, kHy + 8, 14, 11);
            fillFlat(cr, kSpot);
        }
        // Painted after the patches so it covers them. It reaches 64 + 50 = 114 below the centre,
        // past the chin at 110, and the clip trims it to the head's edge.
        ellipsePath(cr, kHx, kHy + 64, 78, 50);
        fillFlat(cr, kSnout);
    }
    outlinePath(cr, o);
    strokeLine(cr, shade(kFur, -0.5), 5);
    drawBlush(cr, kHx, kHy + 18, 60, 15);
}

void drawGiraffeHorns(cairo_t* cr) {
    // Two ossicones, each topped with a dark tufted knob.
    const double cx = kGiraffeHornsW / 2.0;
    for (int s : {-1, 1}) {
        const double x = cx + s * 36;
        // The foot is shifted 2 towards the middle, so each horn leans slightly outward: the left
        // one stands on 46 to 66 and narrows to 48 to 60 at the top.
        cairo_move_to(cr, x - s * 2 - 10, 98);
        cairo_curve_to(cr, x - 9, 70, x - 7, 44, x - 6, 30);
        cairo_line_to(cr, x + 6, 30);
        cairo_curve_to(cr, x + 7, 44, x + 9, 70, x - s * 2 + 10, 98);
        cairo_close_path(cr);
        paint(cr, kFur, {.outline = 4, .edge = -0.5});
        Outline knob;
        // The knob is centred at y 24 and drawn after the shaft, hiding the shaft's flat end at y
        // 30.
        addArcScallops(knob, {x, 24}, 13, 12, 0, 2 * M_PI, 9, 4, s + 3);
        outlinePath(cr, knob);
        paint(cr, kHoof, {.outline = 3.5, .light = 0.35, .edge = -0.4});
    }
}

void drawGiraffeEars(cairo_t* cr) {
    const double cx = kGiraffeEarsW / 2.0;
    for (int s : {-1, 1}) {
        Saved sv(cr);
        cairo_translate(cr, cx + s * 112, 54);
        // Cairo's y axis points down, so -s lifts the outer tip on both sides, by about 16
        // degrees.
        cairo_rotate(cr, -s * 0.28);
        // A leaf: pointed at its outer end.
        Outline leaf = {{-s * 52.0, 0},       {-s * 20.0, -20}, {s * 28.0, -18},
                        {s * 56.0, -2, true}, {s * 28.0, 16},   {-s * 20.0, 18}};
        outlinePath(cr, leaf);
        paint(cr, kFur, {.outline = 4.5, .edge = -0.5});
        Outline in = {{-s * 34.0, 0},       {-s * 12.0, -10}, {s * 22.0, -9},
                      {s * 44.0, -1, true}, {s * 22.0, 8},    {-s * 12.0, 9}};
        outlinePath(cr, in);
        fillFlat(cr, pal::nosePink);
    }
}

void drawGiraffeNeck(cairo_t* cr) {
    const double w = kGiraffeNeckW, h = kGiraffeNeckH;
    // Kept as a lambda because fill, clip and final stroke each need the same path laid afresh.
    auto outline = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 32, 0);
        cairo_line_to(cr, 88, 0);
        cairo_curve_to(cr, 92, h * 0.4, 104, h * 0.75, w - 10, h);
        cairo_line_to(cr, 10, h);
        cairo_curve_to(cr, 16, h * 0.75, 28, h * 0.4, 32, 0);
        cairo_close_path(cr);
    };
    outline();
    paint(cr, kFur, {.outline = 0, .light = 0.2});
    {
        Saved s(cr);
        outline();
        cairo_clip(cr);
        cairo_new_path(cr);
        drawPatches(cr, 0, 0, w, h, 40, kSpot, 7);
        // The pale throat down the front.
        cairo_move_to(cr, w / 2 - 12, 0);
        cairo_curve_to(cr, w / 2 - 16, h * 0.5, w / 2 - 22, h * 0.8, w / 2 - 24, h);
        cairo_line_to(cr, w / 2 + 24, h);
        cairo_curve_to(cr, w / 2 + 22, h * 0.8, w / 2 + 16, h * 0.5, w / 2 + 12, 0);
        cairo_close_path(cr);
        // Goes over the patches at 0.9 alpha, so they still show through faintly.
        fillFlat(cr, withAlpha(kThroat, 0.9));
    }
    outline();
    strokeLine(cr, shade(kFur, -0.5), 5);
}

void drawGiraffeBody(cairo_t* cr) {
    // Lying down: the haunches at the sides, the body, the forelegs folded in front.
    const double cx = kGiraffeBodyW / 2.0;
    // Layers run back to front: haunches, trunk, then forelegs. Adding s to the seed gives the two
    // sides different seed values.
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * 122, 140, 58, 62);
        coat(cr, 36, 11 + s);
    }
    ellipsePath(cr, cx, 118, 140, 80);
    coat(cr, 44, 13);
    for (int s : {-1, 1}) {
        // The upper leg down to the knee, then the shin folded back in under the chest.
        const Pt hip{cx + s * 74, 150}, knee{cx + s * 104, 198}, hoof{cx + s * 34, 214};
        cairo_move_to(cr, hip.x - 18, hip.y);
        cairo_line_to(cr, hip.x + 18, hip.y);
        cairo_line_to(cr, knee.x + s * 18, knee.y);
        cairo_line_to(cr, knee.x - s * 18, knee.y);
        cairo_close_path(cr);
        coat(cr, 30, 17 + s);
        cairo_move_to(cr, knee.x, knee.y - 15);
        cairo_line_to(cr, hoof.x, hoof.y - 13);
        cairo_line_to(cr, hoof.x, hoof.y + 13);
        cairo_line_to(cr, knee.x, knee.y + 15);
        cairo_close_path(cr);
        coat(cr, 30, 19 + s);
        // The disc hides the seam where the upper leg and shin meet, so it must follow both.
        circlePath(cr, knee.x, knee.y, 19);
        paint(cr, shade(kFur, -0.05), {.outline = 4.5, .edge = -0.5});
        roundRectPath(cr, hoof.x - 16, hoof.y - 14, 32, 28, 10);
        paint(cr, kHoof, {.outline = 4, .light = 0.35, .edge = -0.4});
    }
}

Pt giraffeTailRoot() {
    return {20, 170};
}

void drawGiraffeTail(cairo_t* cr) {
    drawTailCurve(cr, {giraffeTailRoot(), {80, 178}, {116, 120}, {96, 44}, 13}, kFur, kSpot, {},
                  true, kHoof);
}

void drawGiraffeMouth(cairo_t* cr) {
    const double cx = kGiraffeMouthW / 2.0;
    for (int s : {-1, 1}) {
        Saved sv(cr);
        cairo_translate(cr, cx + s * 26, 26);
        // Both nostrils tilt with their outer ends lower.
        cairo_rotate(cr, s * 0.35);
        ellipsePath(cr, 0, 0, 9, 6);
        fillFlat(cr, shade(kSpot, -0.35));
    }
    cairo_move_to(cr, cx - 34, 52);
    cairo_curve_to(cr, cx - 18, 70, cx + 18, 70, cx + 34, 52);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeLine(cr, shade(kSpot, -0.5), 4.5);
}

}  // namespace assetgen
