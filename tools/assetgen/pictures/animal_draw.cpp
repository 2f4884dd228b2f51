/*
 * Draws the animals' common parts by laying a path, then painting, filling or stroking it, so the
 * order of the calls is the order of the layers. Paired features use one recipe for both sides,
 * with s = -1 for the left and 1 for the right. Whites and lids line up when they are given the
 * same EyePair. A tail gets its outline, its rings and the direction of its tassel from a single
 * Bezier curve, sampled by bezierAt. Settings such as the line cap stay on the context after a
 * call.
 */
#include "pictures/animal_draw.h"

#include <algorithm>
#include <cmath>

#include "kit/canvas.h"
#include "pictures/hair_draw.h"

namespace assetgen {

namespace {

// A few lashes fanning out from the outer top of an eye (side -1 left eye, +1 right).
void lashes(cairo_t* cr, double x, double y, double rx, double ry, int side, int n, Rgba c) {
    for (int i = 0; i < n; ++i) {
        // With y down, -pi/2 points straight up. The first lash on the right eye sits 0.55 rad
        // (about 32 degrees) right of the top and each further one 0.28 more; side mirrors this on
        // the left.
        const double a = -M_PI / 2 + side * (0.55 + 0.28 * i);
        const double bx = x + std::cos(a) * rx, by = y + std::sin(a) * ry;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(a) * 9 + side * 3, by + std::sin(a) * 9 - 2);
    }
    strokeLine(cr, c, 3);
}

}  // namespace

void drawEyeWhites(cairo_t* cr, const EyePair& e, int lashCount) {
    for (int s : {-1, 1}) {
        const double x = e.cx + s * e.gap;
        ellipsePath(cr, x, e.cy, e.rx, e.ry);
        paint(cr, pal::eyeWhite, {.outline = 3.5, .light = 0, .dark = -0.06, .edge = -0.75});
        // The lash line along the top, so the eye reads open and bright whatever the
        // pupil does.
        {
            // The scale squeezes a circular arc to the eye's shape. It has to end before the
            // stroke, or the line would be squeezed too; the path itself outlives the restore.
            Saved sv(cr);
            cairo_translate(cr, x, e.cy);
            cairo_scale(cr, 1, e.ry / e.rx);
            cairo_new_sub_path(cr);
            // Angles from pi to 2 pi run over the top. The two ranges mirror each other about 1.5
            // pi, and each reaches further down on the outer side (0.42 pi from the top, against
            // 0.28).
            cairo_arc(cr, 0, 0, e.rx + 0.5, M_PI * (s < 0 ? 1.08 : 1.22),
                      M_PI * (s < 0 ? 1.78 : 1.92));
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeLine(cr, pal::pupil, 4.5);
        if (lashCount > 0) lashes(cr, x, e.cy, e.rx, e.ry, s, lashCount, pal::pupil);
    }
}

void drawLids(cairo_t* cr, const EyePair& e, Rgba fur, int lashCount) {
    for (int s : {-1, 1}) {
        const double x = e.cx + s * e.gap;
        ellipsePath(cr, x, e.cy, e.rx + 3, e.ry + 3);
        paint(cr, fur, {.outline = 0, .light = 0.2, .dark = -0.05});
        // The closed eye: a lash line smiling along the lid's lower edge.
        cairo_new_sub_path(cr);
        {
            Saved sv(cr);
            cairo_translate(cr, x, e.cy);
            cairo_scale(cr, 1, (e.ry + 1) / (e.rx + 1));
            // Here 0 to pi is the lower half, so the line hangs along the bottom of the lid.
            cairo_arc(cr, 0, 0, e.rx + 1, M_PI * 0.12, M_PI * 0.88);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeLine(cr, pal::pupil, 4.5);
        if (lashCount > 0) {
            for (int i = 0; i < lashCount; ++i) {
                // pi/2 points down; taking s times the step from it turns the lashes outwards on
                // both eyes.
                const double a = M_PI / 2 - s * (0.5 + 0.25 * i);
                const double bx = x + std::cos(a) * (e.rx + 1),
                             by = e.cy + std::sin(a) * (e.ry + 1);
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(a) * 8, by + std::sin(a) * 8);
            }
            strokeLine(cr, pal::pupil, 3);
        }
    }
}

void drawPupils(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        const double x = cx + s * gap;
        circlePath(cr, x, cy, r);
        paint(cr, pal::pupil, {.outline = 0, .light = 0.25, .dark = 0});
        // The sparkles leave out s, so both eyes are lit from the same upper left. With r = 20 the
        // big one has radius 7.2 and sits 6.4 left and 7.2 up.
        circlePath(cr, x - r * 0.32, cy - r * 0.36, r * 0.36);
        fillFlat(cr, pal::white);
        circlePath(cr, x + r * 0.38, cy + r * 0.34, r * 0.16);
        fillFlat(cr, withAlpha(pal::white, 0.85));
    }
}

void drawBlush(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * gap, cy, r, r * 0.6);
        fillFlat(cr, withAlpha(pal::nosePink, 0.45));
    }
}

namespace {

Pt bezierAt(const TailCurve& c, double t) {
    const double u = 1 - t;
    return {
        u * u * u * c.p0.x + 3 * u * u * t * c.c1.x + 3 * u * t * t * c.c2.x + t * t * t * c.p1.x,
        u * u * u * c.p0.y + 3 * u * u * t * c.c1.y + 3 * u * t * t * c.c2.y + t * t * t * c.p1.y};
}

// The tail's outline: its centre curve widened by a thickness that thins towards the end.
Outline tailOutline(const TailCurve& c, double grow) {
    constexpr int n = 24;
    Outline left, right;
    for (int i = 0; i <= n; ++i) {
        const double t = i / static_cast<double>(n);
        // The direction comes from points just before and after t, held within 0 to 1 at the ends.
        // The curve needs some length there, because dx and dy are divided by it.
        const Pt p = bezierAt(c, t), q = bezierAt(c, std::min(1.0, t + 0.01)),
                 o = bezierAt(c, std::max(0.0, t - 0.01));
        double dx = q.x - o.x, dy = q.y - o.y;
        const double l = std::hypot(dx, dy);
        dx /= l;
        dy /= l;
        // Half the width at t: a thickness of 24 gives 12 at the root and 7.8 at the tip, plus
        // grow on each side.
        const double w = (c.thickness * (1 - 0.35 * t)) / 2 + grow;
        left.push_back({p.x - dy * w, p.y + dx * w});
        right.push_back({p.x + dy * w, p.y - dx * w});
    }
    Outline o = left;
    o.back().sharp = false;
    // The right side is added backwards, tip to root, so the outline runs round the tail without
    // crossing itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it) o.push_back(*it);
    return o;
}

}  // namespace

void drawTailCurve(cairo_t* cr, const TailCurve& c, Rgba fur, Rgba mark,
                   const std::vector<double>& bands, bool tuft, Rgba tip) {
    const Outline o = tailOutline(c, 0);
    outlinePath(cr, o);
    paint(cr, fur, {.outline = 4.5, .light = 0.3, .edge = -0.5});
    {
        // Rings across the tail itself, clipped to it, so they wrap round it.
        Saved s(cr);
        outlinePath(cr, o);
        cairo_clip(cr);
        cairo_new_path(cr);
        // Butt caps keep a ring to its own length; round ones would add half of the very wide
        // stroke at both ends.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        for (double b : bands) {
            // A ring is a short piece of the centre line, stroked wider than the tail and trimmed
            // by the clip. A band at 0.3 covers 0.265 to 0.335.
            const double t0 = std::max(0.0, b - 0.035), t1 = std::min(1.0, b + 0.035);
            for (int k = 0; k <= 6; ++k) {
                const Pt p = bezierAt(c, t0 + (t1 - t0) * k / 6);
                if (k == 0)
                    cairo_move_to(cr, p.x, p.y);
                else
                    cairo_line_to(cr, p.x, p.y);
            }
            strokeLine(cr, mark, c.thickness * 1.4);
        }
        // The tip, in its own colour.
        if (!tuft) {
            for (int k = 0; k <= 6; ++k) {
                const Pt p = bezierAt(c, 0.86 + 0.14 * k / 6);
                if (k == 0)
                    cairo_move_to(cr, p.x, p.y);
                else
                    cairo_line_to(cr, p.x, p.y);
            }
            strokeLine(cr, tip, c.thickness * 1.4);
        }
    }
    // Stroked again because the rings and tip have covered the inner half of the outline.
    outlinePath(cr, o);
    strokeLine(cr, shade(fur, -0.5), 4.5);
    if (tuft) {
        // A tassel of hair at the end.
        const Pt e = c.p1, b = bezierAt(c, 0.95);
        const double a = std::atan2(e.y - b.y, e.x - b.x), w = c.thickness;
        // Five locks fan out to 0.64 rad on either side of the tail's direction, the middle one
        // longest. They start a little inside the tail, which hides the join.
        for (int i = -2; i <= 2; ++i)
            paintLock(cr,
                      {{e.x - std::cos(a) * w * 0.4, e.y - std::sin(a) * w * 0.4},
                       a + i * 0.32,
                       w * (1.5 - 0.12 * std::abs(i)),
                       w * 0.75,
                       i * 0.25},
                      tip, Finish::Soft);
    }
}

void drawPatches(cairo_t* cr, double x, double y, double w, double h, double cell, Rgba spot,
                 int seed) {
    // Rows offset by half a cell, as a giraffe's coat: big patches, narrow light lines.
    int k = seed * 101;
    // About the sine of 60 degrees: with every other row shifted by half a cell, neighbouring
    // patches lie about equally far apart.
    const double rowH = cell * 0.87;
    int row = 0;
    // Rows and columns start before the box and run past it, so no bare strip is left at its
    // edges.
    for (double cy = y - rowH * 0.5; cy < y + h + rowH; cy += rowH, ++row) {
        const double off = (row % 2) ? cell * 0.5 : 0;
        for (double cx = x - cell + off; cx < x + w + cell; cx += cell, ++k) {
            const double jx = cx + (jitter(k * 5) - 0.5) * cell * 0.25,
                         jy = cy + (jitter(k * 5 + 1) - 0.5) * cell * 0.25;
            const double r = cell * 0.42;
            Outline o;
            for (int i = 0; i < 6; ++i) {
                // This jitter doesn't depend on i, so it turns the whole hexagon; the one below
                // changes each corner's distance.
                const double a = M_PI / 6 + i * M_PI / 3 + (jitter(k * 5 + 2) - 0.5) * 0.4;
                const double rr = r * (0.85 + 0.3 * jitter(k * 11 + i));
                o.push_back({jx + std::cos(a) * rr, jy + std::sin(a) * rr * 0.95});
            }
            outlinePath(cr, o);
            fillFlat(cr, spot);
        }
    }
}

}  // namespace assetgen
