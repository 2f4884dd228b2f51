/*
 * Builds cartoon outlines as cairo paths and colours them. A caller makes a path, may call
 * dropShadow(), which keeps it, and then ends with paint(), fillFlat() or strokeLine(), which use
 * it up. The context's current path is the state all of them share, so the order of calls matters.
 * gloss() stands apart: it discards the current path and draws its own, so it belongs after the
 * painting.
 */
#include "kit/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/canvas.h"

namespace assetgen {

// Draws a unit circle under a scaled matrix. Saved restores the matrix on return, but cairo keeps
// the path, so a later stroke has an even width instead of one stretched with the ellipse.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Starts apart from any current point, which cairo_arc would otherwise join to the arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    ellipsePath(cr, cx, cy, r, r);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius so that corners can't overlap: a 100 x 20 box with r = 34 gets r = 10 and
    // fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Only the corners are drawn, clockwise from the top right; cairo_arc adds the straight sides
    // by joining each arc to the last point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void polyPath(cairo_t* cr, std::initializer_list<Pt> list, bool smooth) {
    std::vector<Pt> pts(list);
    if (pts.size() < 2) return;
    cairo_new_sub_path(cr);
    if (!smooth) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
        return;
    }
    // Quadratic-like curve through midpoints, with each point as the control point.
    const size_t n = pts.size();
    // Indices wrap, so mid(n - 1) lies between the last point and the first.
    auto mid = [&](size_t i) {
        const Pt& a = pts[i % n];
        const Pt& b = pts[(i + 1) % n];
        return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    Pt m0 = mid(0);
    cairo_move_to(cr, m0.x, m0.y);
    for (size_t i = 1; i <= n; ++i) {
        // Turns a quadratic curve with control point c into the cubic that cairo needs, two thirds
        // of the way from each end to c. From (0,0) to (6,0) with c = (3,3), the control points
        // are (2,2) and (4,2). The last pass has i = n, uses point 0 and ends back at m0.
        const Pt& c = pts[i % n];
        Pt from = mid(i - 1), to = mid(i);
        cairo_curve_to(cr, from.x + (c.x - from.x) * 2 / 3, from.y + (c.y - from.y) * 2 / 3,
                       to.x + (c.x - to.x) * 2 / 3, to.y + (c.y - to.y) * 2 / 3, to.x, to.y);
    }
    cairo_close_path(cr);
}

void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double depth,
              double phase) {
    cairo_new_sub_path(cr);
    // bumps must not be 0, since it divides the full turn.
    const double step = 2 * M_PI / bumps;
    // Pass 0 only moves to the start and pass bumps returns there: 8 bumps take 9 passes and draw
    // 8 curves.
    for (int i = 0; i <= bumps; ++i) {
        double a0 = phase + i * step;
        double x0 = cx + rx * std::cos(a0), y0 = cy + ry * std::sin(a0);
        if (i == 0) {
            cairo_move_to(cr, x0, y0);
            continue;
        }
        double ap = phase + (i - 1) * step;
        double am = (a0 + ap) / 2;
        // A depth of 0.2 puts the control points at 1.2 times the radii, 15% of a step in from
        // each end. The curve itself stays inside them, so the visible bulge is smaller than
        // depth.
        double k = 1 + depth;
        // One bulge between two neighbouring points: control points pushed outward.
        double c1x = cx + rx * k * std::cos(ap + step * 0.15);
        double c1y = cy + ry * k * std::sin(ap + step * 0.15);
        double c2x = cx + rx * k * std::cos(a0 - step * 0.15);
        double c2y = cy + ry * k * std::sin(a0 - step * 0.15);
        (void)am;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, x0, y0);
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. Starting at
        // -90 degrees puts the first tip at the top, as y points down.
        double a = -M_PI / 2 + turn + i * M_PI / 5;
        double r = (i % 2 == 0) ? rOuter : rInner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Goes from the bottom tip up the left side to the notch, then down a mirrored right side.
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.1, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.1, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void paint(cairo_t* cr, Rgba fill, Paint p) {
    double x1, y1, x2, y2;
    // The gradient spans the height of the path itself, so a shape looks the same wherever it is
    // placed. This must be read before the fill clears the path.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    Rgba top = shade(fill, p.light), bottom = shade(fill, p.dark);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, fill.r, fill.g, fill.b, fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    if (p.outline > 0) {
        // The fill keeps the path for the stroke, which comes second so that its inner half covers
        // the edge of the fill.
        cairo_fill_preserve(cr);
        Rgba e = shade(fill, p.edge);
        cairo_set_source_rgba(cr, e.r, e.g, e.b, e.a);
        cairo_set_line_width(cr, p.outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference to the pattern while it needs it; this drops ours.
    cairo_pattern_destroy(g);
}

void fillFlat(cairo_t* cr, Rgba fill) {
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, Rgba colour, double width) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void dropShadow(cairo_t* cr, double dx, double dy, double spread) {
    cairo_path_t* path = cairo_copy_path(cr);
    {
        Saved s(cr);
        cairo_translate(cr, dx, dy);
        // A few widening translucent strokes make a cheap, deterministic soft edge.
        for (int i = 3; i >= 1; --i) {
            // Each pass rebuilds the path under the shifted matrix, which is what moves the
            // shadow. With spread = 6 the strokes are 12, 8 and 4 wide, so the layers pile up
            // darkest towards the shape.
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            cairo_set_source_rgba(cr, pal::shadow.r, pal::shadow.g, pal::shadow.b,
                                  pal::shadow.a / 3);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, spread * i / 1.5);
            cairo_stroke(cr);
        }
    }
    // The shift has been undone by now, so the copy lands on the original outline again.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Saved s(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    // The fade runs over the longer radius. With rx = 40 and ry = 25, the top edge is 62.5% along
    // it and still has 37.5% of alpha.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace assetgen
