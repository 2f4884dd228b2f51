/*
 * Draws the cat, tiger and lion in separate parts: head, ears, body, paws, tail and muzzle. Each
 * drawing function asks lookOf for the animal's colours and head radii, then branches on the
 * animal where the shapes differ too. Head and ears are laid out in multiples of the head radii,
 * while the other parts use pixels or a scale of their own. Head and body are painted first, then
 * clipped to their outline so that markings can start outside it and be cut at the edge. No state
 * is kept here between calls, so the parts don't depend on being drawn in a set order.
 */
#include "pictures/animal_feline.h"

#include <cmath>
#include <vector>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "pictures/animal_draw.h"
#include "pictures/hair_draw.h"

namespace assetgen {
namespace {

// What tells the three apart, as data.
struct FelineLook {
    // mark colours the stripes and tail rings, light the muzzle, belly and brows. lookOf fills
    // these by position and six share one type, so reordering them would swap colours without a
    // compile error.
    Rgba fur, mark, light, nose, earInner, tailTip;
    // Half the head's width and height in pixels, the unit for the head and ear coordinates.
    double headRx, headRy;
};

FelineLook lookOf(Animal a) {
    switch (a) {
        case Animal::Cat:
            return {pal::catFur,   hex(0xE07A2E), pal::muzzle, pal::nosePink,
                    hex(0xFFA3BC), hex(0xE07A2E), 118,         100};
        case Animal::Tiger:
            return {pal::tigerFur, pal::tigerStripe, pal::white, hex(0xE8798A),
                    pal::white,    pal::tigerStripe, 122,        100};
        // The lion is the default, so any value other than Cat or Tiger gets its look as well.
        default:
            return {pal::lionFur,  hex(0xB87A3A), hex(0xFFEFC8), hex(0xB9665A),
                    hex(0xC98A4A), hex(0x8A4B1F), 112,           104};
    }
}

constexpr double kX = kFelineHeadW / 2.0, kY = kFelineHeadH / 2.0;

HeadUnits unitsOf(const FelineLook& l) {
    return {kX, kY, l.headRx, l.headRy};
}

// Only the right half is listed, from the crown down to the chin, and mirrored adds the left about
// kX. New points must keep that order. The flag true makes a corner sharp, as on the cheek tufts:
// the cat's point at 1.2 lies 141.6 pixels right of centre (1.2 * 118).
Outline headOutline(Animal a, const FelineLook& l) {
    const HeadUnits u = unitsOf(l);
    if (a == Animal::Cat) {
        // Round with a tuft on each cheek.
        return mirrored({u.pt(0, -1.0), u.pt(0.55, -0.95), u.pt(0.92, -0.62), u.pt(1.02, -0.15),
                         u.pt(1.05, 0.1), u.pt(1.2, 0.27, true), u.pt(1.0, 0.35),
                         u.pt(1.12, 0.5, true), u.pt(0.88, 0.6), u.pt(0.55, 0.9), u.pt(0, 0.98)},
                        kX);
    }
    if (a == Animal::Tiger) {
        // Broad, with white ruffs of fur flaring from the cheeks.
        return mirrored({u.pt(0, -1.0), u.pt(0.6, -0.96), u.pt(0.98, -0.62), u.pt(1.05, -0.12),
                         u.pt(1.24, 0.08, true), u.pt(1.04, 0.22), u.pt(1.22, 0.42, true),
                         u.pt(0.98, 0.54), u.pt(1.05, 0.72, true), u.pt(0.7, 0.84), u.pt(0, 0.95)},
                        kX);
    }
    // The lion: round, a little longer in the jaw.
    return mirrored({u.pt(0, -1.0), u.pt(0.6, -0.93), u.pt(0.95, -0.55), u.pt(1.0, 0.02),
                     u.pt(0.9, 0.5), u.pt(0.55, 0.88), u.pt(0, 0.99)},
                    kX);
}

// A tapered marking (a stripe) from P, pointing along ANGLE.
void stripe(cairo_t* cr, Pt p, double angle, double length, double width, double bend, Rgba c) {
    // Borrows the shape of a lock of hair, filled flat without an outline.
    lockPath(cr, {p, angle, length, width, bend});
    fillFlat(cr, c);
}

// Call this with the clip set to the head. Many stripes start just beyond the edge, at 1.02 or
// more, so that they seem to grow from the outline. Later shapes cover earlier ones.
void markings(cairo_t* cr, Animal a, const FelineLook& l) {
    const HeadUnits u = unitsOf(l);
    // Angles grow clockwise from the right because y points down. For the right side, down - s *
    // 0.35 therefore leans outwards, and the left side mirrors it.
    const double down = M_PI / 2;
    if (a == Animal::Cat) {
        // The tabby's "M" on the forehead and thin stripes on the cheeks.
        for (int i = -1; i <= 1; ++i)
            stripe(cr, u.at(i * 0.2, -1.02), down + i * 0.12, 36 - std::abs(i) * 6, 13, 0, l.mark);
        for (int s : {-1, 1}) {
            stripe(cr, u.at(s * 0.5, -0.98), down - s * 0.35, 30, 11, -s * 0.3, l.mark);
            // Side stripes point inwards: near pi on the right, near 0 on the left. The 0.15 tips
            // both slightly downwards.
            stripe(cr, u.at(s * 1.03, -0.2), s > 0 ? M_PI - 0.15 : 0.15, 34, 10, s * 0.25, l.mark);
            stripe(cr, u.at(s * 1.04, 0.0), s > 0 ? M_PI + 0.05 : -0.05, 26, 9, s * 0.2, l.mark);
        }
    } else if (a == Animal::Tiger) {
        // Bold tapered stripes from the crown and the sides, white brows over the eyes.
        stripe(cr, u.at(0, -1.02), down, 30, 15, 0, l.mark);
        for (int s : {-1, 1}) {
            stripe(cr, u.at(s * 0.3, -1.0), down - s * 0.25, 40, 15, -s * 0.2, l.mark);
            stripe(cr, u.at(s * 0.62, -0.88), down - s * 0.55, 36, 14, -s * 0.3, l.mark);
            stripe(cr, u.at(s * 1.06, -0.42), s > 0 ? M_PI - 0.2 : 0.2, 44, 16, s * 0.3, l.mark);
            // The white ruffs, striped from their points.
            ellipsePath(cr, kX + s * 0.7 * l.headRx, kY + 0.42 * l.headRy, 0.58 * l.headRx,
                        0.42 * l.headRy);
            // Filled before the next two stripes, which belong on top of the ruff.
            fillFlat(cr, l.light);
            stripe(cr, u.at(s * 1.24, 0.08), s > 0 ? M_PI - 0.05 : 0.05, 40, 13, s * 0.2, l.mark);
            stripe(cr, u.at(s * 1.22, 0.42), s > 0 ? M_PI + 0.15 : -0.15, 34, 12, -s * 0.2, l.mark);
            ellipsePath(cr, kX + s * 0.36 * l.headRx, kY - 0.42 * l.headRy, 20, 10);
            fillFlat(cr, withAlpha(l.light, 0.95));
        }
    } else {
        // The lion's lighter brows.
        for (int s : {-1, 1}) {
            ellipsePath(cr, kX + s * 0.36 * l.headRx, kY - 0.42 * l.headRy, 18, 9);
            fillFlat(cr, withAlpha(l.light, 0.8));
        }
    }
    // The pale muzzle and chin.
    for (int s : {-1, 1}) {
        // The two ovals overlap, each reaching 0.14 of a radius past the middle, and the chin
        // joins them in the same colour, so all three read as one patch. They come last to cover
        // stripe ends that reach this far.
        ellipsePath(cr, kX + s * 0.3 * l.headRx, kY + 0.46 * l.headRy, 0.44 * l.headRx,
                    0.36 * l.headRy);
        fillFlat(cr, l.light);
    }
    ellipsePath(cr, kX, kY + 0.74 * l.headRy, 0.34 * l.headRx, 0.24 * l.headRy);
    fillFlat(cr, l.light);
}

}  // namespace

// FelineLook is private to this file, so this is how other code gets the matching fur colour.
Rgba felineFur(Animal a) {
    return lookOf(a).fur;
}

void drawFelineHead(cairo_t* cr, Animal a) {
    const FelineLook l = lookOf(a);
    const Outline o = headOutline(a, l);
    outlinePath(cr, o);
    paint(cr, l.fur, {.outline = 5, .light = 0.28, .edge = -0.5});
    {
        // The block limits the clip to the markings. If it lasted longer, the outline below would
        // lose its outer half.
        Saved s(cr);
        outlinePath(cr, o);
        cairo_clip(cr);
        cairo_new_path(cr);
        markings(cr, a, l);
    }
    // The markings have painted over the inner half of the outline, so it is stroked again.
    outlinePath(cr, o);
    strokeLine(cr, shade(l.fur, -0.5), 5);
    drawBlush(cr, kX, kY + 0.3 * l.headRy, 0.66 * l.headRx, 17);
}

void drawFelineEars(cairo_t* cr, Animal a) {
    const FelineLook l = lookOf(a);
    // The ears' canvas is centred 70 above the head's centre.
    const HeadUnits u{kFelineEarsW / 2.0, kFelineEarsH / 2.0 + 70, l.headRx, l.headRy};
    for (int s : {-1, 1}) {
        if (a == Animal::Cat) {
            // Tall and pointed, pink inside, with a little tuft.
            Outline o = {u.pt(s * 0.3, -0.8),  u.pt(s * 0.62, -1.12), u.pt(s * 0.96, -1.32, true),
                         u.pt(s * 1.06, -0.9), u.pt(s * 1.08, -0.35), u.pt(s * 0.7, -0.45)};
            outlinePath(cr, o);
            paint(cr, l.fur, {.outline = 5, .edge = -0.5});
            Outline in = {u.pt(s * 0.48, -0.8),  u.pt(s * 0.7, -1.05),  u.pt(s * 0.92, -1.2, true),
                          u.pt(s * 0.98, -0.85), u.pt(s * 0.96, -0.52), u.pt(s * 0.7, -0.6)};
            // The inner ear follows the outer one's points in the same order, drawn in a little,
            // which leaves an even rim of fur.
            outlinePath(cr, in);
            fillFlat(cr, l.earInner);
            paintLock(cr, {u.at(s * 0.82, -0.58), -M_PI / 2 - s * 0.5, 26, 10, s * 0.6},
                      shade(l.fur, 0.6), Finish::Soft);
        } else {
            const bool tiger = a == Animal::Tiger;
            const Pt c = u.at(s * (tiger ? 0.8 : 0.78), tiger ? -0.86 : -0.88);
            const double r = tiger ? 36 : 30;
            circlePath(cr, c.x, c.y, r);
            paint(cr, l.fur, {.outline = 5, .edge = -0.5});
            if (tiger) {
                // A tiger's ear: a dark rim over the top, white fur inside.
                cairo_new_sub_path(cr);
                // From 1.08 to 1.92 pi the arc runs over the top. With r = 36 the stroke covers
                // radii 27.5 to 36.5, so it fills the ear's upper rim, and the white circle, set 6
                // lower, stays clear of it.
                cairo_arc(cr, c.x, c.y, r - 4, M_PI * 1.08, M_PI * 1.92);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                strokeLine(cr, l.mark, 9);
                circlePath(cr, c.x, c.y + 6, r * 0.5);
                fillFlat(cr, l.light);
            } else {
                circlePath(cr, c.x, c.y + 4, r * 0.55);
                fillFlat(cr, l.earInner);
            }
        }
    }
}

void drawFelineBody(cairo_t* cr, Animal a) {
    const FelineLook l = lookOf(a);
    const double cx = kFelineBodyW / 2.0;
    const bool tiger = a == Animal::Tiger;
    // Multiplies only the distances from the centre line, so the three differ in width but share
    // one height.
    const double k = tiger ? 1.08 : a == Animal::Cat ? 0.94 : 1.0;  // the tiger is the stoutest
    // Sitting: a pear of a body, the hind legs folded at its sides.
    const Outline o = mirrored({{cx, 14},
                                {cx + 52 * k, 22},
                                {cx + 88 * k, 90},
                                {cx + 104 * k, 160},
                                {cx + 124 * k, 196},
                                {cx + 122 * k, 234},
                                {cx + 70 * k, 242},
                                {cx, 240}},
                               cx);
    outlinePath(cr, o);
    paint(cr, l.fur, {.outline = 5, .light = 0.25, .edge = -0.5});
    // This clip holds until the function returns, so the belly, haunch lines and stripes are all
    // cut to the body.
    Saved s(cr);
    outlinePath(cr, o);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 160, 52 * k, 82);
    fillFlat(cr, l.light);
    for (int side : {-1, 1}) {
        // The haunch's line.
        cairo_new_sub_path(cr);
        // The arc is the upper inner quarter of a circle. cairo_arc runs towards larger angles, so
        // the left side has its own start and end, mirrored about 1.5 pi, instead of negated ones.
        cairo_arc(cr, cx + side * 98 * k, 212, 36, side > 0 ? M_PI * 0.95 : M_PI * 1.55,
                  side > 0 ? M_PI * 1.45 : M_PI * 2.05);
        strokeLine(cr, shade(l.fur, -0.4), 4);
        if (tiger) {
            // Four stripes at y 70, 112, 154 and 196, shortening from 56 to 44. They begin at 128
            // * k, outside the body's widest point of 124 * k, so the clip hides their roots.
            for (int i = 0; i < 4; ++i)
                stripe(cr, {cx + side * 128 * k, 70.0 + i * 42}, side > 0 ? M_PI + 0.12 : -0.12,
                       56 - i * 4, 18, side * 0.25, l.mark);
        } else if (a == Animal::Cat) {
            for (int i = 0; i < 3; ++i)
                stripe(cr, {cx + side * 112 * k, 82.0 + i * 46}, side > 0 ? M_PI + 0.05 : -0.05, 40,
                       12, side * 0.3, l.mark);
        }
    }
}

void drawFelinePaws(cairo_t* cr, Animal a) {
    const FelineLook l = lookOf(a);
    const bool tiger = a == Animal::Tiger;
    const Rgba paw = a == Animal::Cat ? pal::muzzle : l.fur;
    const double rx = tiger ? 44 : 40, ry = tiger ? 27 : 24;
    for (int side : {-1, 1}) {
        const double x = kFelinePawsW / 2.0 + side * 46, y = kFelinePawsH / 2.0;
        ellipsePath(cr, x, y, rx, ry);
        paint(cr, paw, {.outline = 4.5, .edge = -0.45});
        // t takes just -1 and 1, giving two lines that split the paw into three toes. Both go into
        // one path for the stroke below.
        for (int t = -1; t <= 1; t += 2) {
            cairo_move_to(cr, x + t * rx * 0.3, y + ry * 0.15);
            cairo_line_to(cr, x + t * rx * 0.3, y + ry * 0.75);
        }
        strokeLine(cr, shade(paw, -0.45), 3);
        if (tiger) stripe(cr, {x - rx * 0.7, y - ry * 0.4}, 0.2, 22, 9, 0.2, l.mark);
    }
}

// All three tails start at this point. Their other control points are fixed numbers, so moving it
// changes the bend of each tail as well as its place.
Pt felineTailRoot() {
    return {25, 200};
}

void drawFelineTail(cairo_t* cr, Animal a) {
    const FelineLook l = lookOf(a);
    const Pt r = felineTailRoot();
    // The tip colour has two uses: without a tuft it covers the last 14 percent of the tail, with
    // one it colours the tassel. The lion passes no bands, so its mark colour goes unused here.
    switch (a) {
        case Animal::Cat:
            // Slender, curling up, with tabby rings and a darker tip.
            drawTailCurve(cr, {r, {110, 206}, {156, 120}, {112, 30}, 24}, l.fur, l.mark,
                          {0.3, 0.48, 0.66}, false, l.tailTip);
            break;
        case Animal::Tiger:
            // Thick, ringed all along, a black tip.
            drawTailCurve(cr, {r, {116, 210}, {160, 130}, {118, 36}, 32}, l.fur, l.mark,
                          {0.22, 0.38, 0.54, 0.7}, false, l.tailTip);
            break;
        default:
            // Thin and plain, ending in a dark tassel.
            drawTailCurve(cr, {r, {112, 206}, {150, 130}, {116, 46}, 18}, l.fur, l.mark, {}, true,
                          l.tailTip);
            break;
    }
}

void drawFelineMuzzle(cairo_t* cr, Animal a) {
    const FelineLook l = lookOf(a);
    const double cx = kFelineMuzzleW / 2.0, cy = 48;
    const bool tiger = a == Animal::Tiger, lion = a == Animal::Lion;
    // The unit for nearly everything below, so changing it resizes the whole muzzle about (cx,
    // cy); line widths and the whisker spots' radius stay fixed.
    const double s = tiger ? 86 : lion ? 84 : 76;
    for (int side : {-1, 1}) {
        ellipsePath(cr, cx + side * s * 0.25, cy + s * 0.12, s * 0.3, s * 0.24);
        paint(cr, l.light, {.outline = 3, .light = 0.2, .edge = -0.3});
        if (a != Animal::Cat) {
            // Whisker spots.
            for (int i = 0; i < 3; ++i) {
                // The i % 2 drops the middle spot a little. On the tiger the spots lie about 15,
                // 24 and 33 pixels from the centre.
                circlePath(cr, cx + side * s * (0.18 + 0.1 * i), cy + s * (0.08 + 0.05 * (i % 2)),
                           2.4);
                fillFlat(cr, shade(l.light, -0.55));
            }
        }
    }
    // Smile: a "w" under the nose.
    cairo_move_to(cr, cx - s * 0.26, cy + s * 0.17);
    // Two mirrored curves meet at the centre, 0.1 * s below cy. The nose is painted afterwards and
    // ends at 0.09 * s, so the smile seems to hang from it.
    cairo_curve_to(cr, cx - s * 0.18, cy + s * 0.31, cx - s * 0.02, cy + s * 0.29, cx,
                   cy + s * 0.1);
    cairo_curve_to(cr, cx + s * 0.02, cy + s * 0.29, cx + s * 0.18, cy + s * 0.31, cx + s * 0.26,
                   cy + s * 0.17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeLine(cr, shade(l.light, -0.7), 3.5);
    // The nose: the cat's small and pink, the big cats' broad.
    const double nw = tiger || lion ? 0.17 : 0.12;
    cairo_move_to(cr, cx - s * nw, cy - s * 0.08);
    // The path goes over the top to the right corner, narrows to a point at the bottom and returns
    // up the left. Half its width is about 9 pixels on the cat and 15 on the tiger.
    cairo_curve_to(cr, cx - s * nw * 0.8, cy - s * 0.15, cx + s * nw * 0.8, cy - s * 0.15,
                   cx + s * nw, cy - s * 0.08);
    cairo_curve_to(cr, cx + s * nw * 0.8, cy, cx + s * 0.03, cy + s * 0.08, cx, cy + s * 0.09);
    cairo_curve_to(cr, cx - s * 0.03, cy + s * 0.08, cx - s * nw * 0.8, cy, cx - s * nw,
                   cy - s * 0.08);
    cairo_close_path(cr);
    paint(cr, l.nose, {.outline = 3, .light = 0.4});
    gloss(cr, cx - s * 0.04, cy - s * 0.08, s * 0.05, s * 0.025, 0.8);
    // Whiskers.
    const double reach = a == Animal::Cat ? 0.95 : 0.8;
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            const double y = cy + s * (0.04 + i * 0.1);
            cairo_move_to(cr, cx + side * s * 0.42, y);
            cairo_curve_to(cr, cx + side * s * 0.6, y - s * 0.04, cx + side * s * 0.8,
                           y - s * 0.06 + i * s * 0.04, cx + side * s * reach,
                           y - s * 0.1 + i * s * 0.09);
        }
    // All six whiskers are stroked as one path, so the see-through colour doesn't darken where
    // lines touch.
    strokeLine(cr, withAlpha(shade(l.light, -0.6), 0.85), 2.2);
}

}  // namespace assetgen
