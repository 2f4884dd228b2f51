/*
 * Draws icons, buttons and titled panels from the shape and text functions. Icons take a centre
 * and a size, so a button can call one through its IconFn without knowing which it is. Buttons and
 * panels instead fill a picture of the given size from the origin, with margins that leave room
 * for outline and shadow. Everything is painted back to front: shadow, body, highlights, then icon
 * or text.
 */
#include "kit/widgets.h"

#include <cmath>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"

namespace assetgen {
namespace {
// With no outline, paint() only fills, and with light at 0 the colour stays flat down to 55% of
// the height before it darkens slightly.
constexpr Paint kIconPaint{.outline = 0, .light = 0, .dark = -0.05, .edge = 0};

// Strokes the current path twice: a wide ink edge under a white line.
void iconStroke(cairo_t* cr, double width) {
    // strokeLine() clears the path, so a copy is needed for the second stroke. The extra 5 units
    // leave 2.5 of ink on each side of the white.
    cairo_path_t* p = cairo_copy_path(cr);
    strokeLine(cr, withAlpha(pal::ink, 0.55), width + 5);
    cairo_append_path(cr, p);
    strokeLine(cr, pal::white, width);
    cairo_path_destroy(p);
}
void iconFill(cairo_t* cr) {
    cairo_path_t* p = cairo_copy_path(cr);
    // The edge is stroked first and the white fill hides its inner half, which leaves 2.5 units of
    // ink outside the shape.
    strokeLine(cr, withAlpha(pal::ink, 0.55), 5);
    cairo_append_path(cr, p);
    paint(cr, pal::white, kIconPaint);
    cairo_path_destroy(p);
}
}  // namespace

namespace icon {
void house(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    polyPath(cr, {{cx, cy - h},
                  {cx + h, cy - h * 0.05},
                  {cx + h * 0.7, cy - h * 0.05},
                  {cx + h * 0.7, cy + h * 0.8},
                  {cx - h * 0.7, cy + h * 0.8},
                  {cx - h * 0.7, cy - h * 0.05},
                  {cx - h, cy - h * 0.05}});
    iconFill(cr);
    // The door ends at 0.8 h below the centre, exactly on the base of the walls.
    roundRectPath(cr, cx - h * 0.2, cy + h * 0.25, h * 0.4, h * 0.55, 3);
    fillFlat(cr, withAlpha(pal::ink, 0.6));
}
void check(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    // An open line; its rounded ends and corner come from the cap and join that Canvas sets.
    cairo_move_to(cr, cx - h * 0.75, cy);
    cairo_line_to(cr, cx - h * 0.2, cy + h * 0.55);
    cairo_line_to(cr, cx + h * 0.8, cy - h * 0.6);
    iconStroke(cr, s * 0.17);
}
void camera(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    // The hump goes first because the body, which starts at -0.5 h, has to cover its lower edge at
    // -0.32 h.
    roundRectPath(cr, cx - h * 0.5, cy - h * 0.72, h * 0.6, h * 0.4, 4);
    iconFill(cr);
    roundRectPath(cr, cx - h, cy - h * 0.5, 2 * h, h * 1.3, h * 0.25);
    iconFill(cr);
    circlePath(cr, cx, cy + h * 0.12, h * 0.45);
    paint(cr, pal::buttonBlue, {.outline = 3, .light = 0.4, .dark = -0.2, .edge = -0.5});
    circlePath(cr, cx, cy + h * 0.12, h * 0.2);
    fillFlat(cr, shade(pal::buttonBlue, -0.5));
    gloss(cr, cx - h * 0.15, cy - h * 0.05, h * 0.15, h * 0.1, 0.9);
}
void speaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    const double h = s / 2;
    polyPath(cr, {{cx - h * 0.9, cy - h * 0.3},
                  {cx - h * 0.45, cy - h * 0.3},
                  {cx + h * 0.05, cy - h * 0.8},
                  {cx + h * 0.05, cy + h * 0.8},
                  {cx - h * 0.45, cy + h * 0.3},
                  {cx - h * 0.9, cy + h * 0.3}});
    iconFill(cr);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            // The two waves have radii 0.65 h and 0.95 h and open about 43 degrees above and below
            // the horizontal.
            cairo_arc(cr, cx + h * 0.05, cy, h * (0.35 + 0.3 * i), -0.75, 0.75);
            iconStroke(cr, s * 0.09);
        }
    } else {
        // Both bars go into one path, so all the ink is laid down before any white and neither
        // bar's edge cuts across the other.
        cairo_move_to(cr, cx + h * 0.35, cy - h * 0.35);
        cairo_line_to(cr, cx + h * 0.95, cy + h * 0.35);
        cairo_move_to(cr, cx + h * 0.95, cy - h * 0.35);
        cairo_line_to(cr, cx + h * 0.35, cy + h * 0.35);
        iconStroke(cr, s * 0.11);
    }
}
void cross(cairo_t* cr, double cx, double cy, double s) {
    const double h = s * 0.36;
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_move_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx - h, cy + h);
    iconStroke(cr, s * 0.18);
}
void arrow(cairo_t* cr, double cx, double cy, double s, bool right) {
    // d mirrors every x offset, so one list of points serves both directions.
    const double h = s / 2, d = right ? 1 : -1;
    polyPath(cr, {{cx - d * h * 0.8, cy - h * 0.28},
                  {cx + d * h * 0.05, cy - h * 0.28},
                  {cx + d * h * 0.05, cy - h * 0.75},
                  {cx + d * h * 0.85, cy},
                  {cx + d * h * 0.05, cy + h * 0.75},
                  {cx + d * h * 0.05, cy + h * 0.28},
                  {cx - d * h * 0.8, cy + h * 0.28}});
    iconFill(cr);
}
void play(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    // Reaches further right than left, because a triangle's weight sits near its flat side; this
    // keeps the centroid within a tenth of h of cx.
    polyPath(cr,
             {{cx - h * 0.55, cy - h * 0.8}, {cx + h * 0.85, cy}, {cx - h * 0.55, cy + h * 0.8}});
    iconFill(cr);
}
void replay(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    cairo_new_sub_path(cr);
    // Runs clockwise on screen from -63 to 261 degrees, leaving a gap of 36 degrees near the top.
    cairo_arc(cr, cx, cy, h * 0.62, -M_PI * 0.35, M_PI * 1.45);
    iconStroke(cr, s * 0.14);
    // The point where the arc starts; the arrowhead is built around it and covers the line's end.
    const double a = -M_PI * 0.35, ex = cx + h * 0.62 * std::cos(a),
                 ey = cy + h * 0.62 * std::sin(a);
    polyPath(cr, {{ex - h * 0.38, ey - h * 0.2},
                  {ex + h * 0.3, ey - h * 0.35},
                  {ex + h * 0.1, ey + h * 0.35}});
    iconFill(cr);
}
void star(cairo_t* cr, double cx, double cy, double s) {
    starPath(cr, cx, cy, s / 2, s / 4.4);
    // The same two steps as iconFill(), spelled out because that one paints white.
    cairo_path_t* p = cairo_copy_path(cr);
    strokeLine(cr, withAlpha(pal::ink, 0.55), 5);
    cairo_append_path(cr, p);
    paint(cr, pal::buttonYellow, {.outline = 0, .light = 0.5, .dark = -0.1, .edge = 0});
    cairo_path_destroy(p);
}
void shield(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h * 0.9);
    cairo_curve_to(cr, cx + h * 0.5, cy - h * 0.6, cx + h * 0.8, cy - h * 0.65, cx + h * 0.8,
                   cy - h * 0.6);
    cairo_curve_to(cr, cx + h * 0.85, cy + h * 0.2, cx + h * 0.4, cy + h * 0.7, cx, cy + h * 0.95);
    cairo_curve_to(cr, cx - h * 0.4, cy + h * 0.7, cx - h * 0.85, cy + h * 0.2, cx - h * 0.8,
                   cy - h * 0.6);
    cairo_curve_to(cr, cx - h * 0.8, cy - h * 0.65, cx - h * 0.5, cy - h * 0.6, cx, cy - h * 0.9);
    cairo_close_path(cr);
    iconFill(cr);
    // White on white: the tick shows through the ink edge that iconStroke() puts around it.
    check(cr, cx, cy, s * 0.5);
}
void grid(cairo_t* cr, double cx, double cy, double s) {
    // g is half the gap between tiles. For s = 50, h = 25, g = 3 and w = 22, so the tiles cover
    // -25 to -3 and 3 to 25.
    const double h = s / 2, g = h * 0.12, w = h - g;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. All four tiles share one path, so a single
        // gradient runs over the whole grid.
        double x = (i % 2) ? cx + g : cx - g - w, y = (i / 2) ? cy + g : cy - g - w;
        roundRectPath(cr, x, y, w, w, w * 0.25);
    }
    iconFill(cr);
}
void download(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    polyPath(cr, {{cx - h * 0.25, cy - h * 0.85},
                  {cx + h * 0.25, cy - h * 0.85},
                  {cx + h * 0.25, cy - h * 0.1},
                  {cx + h * 0.6, cy - h * 0.1},
                  {cx, cy + h * 0.5},
                  {cx - h * 0.6, cy - h * 0.1},
                  {cx - h * 0.25, cy - h * 0.1}});
    iconFill(cr);
    // The tray begins at 0.62 h, just below the arrow's tip at 0.5 h.
    roundRectPath(cr, cx - h * 0.8, cy + h * 0.62, h * 1.6, h * 0.26, h * 0.12);
    iconFill(cr);
}
}  // namespace icon

void roundButton(cairo_t* cr, double size, Rgba colour, const IconFn& iconFn) {
    // The margin of 7 holds the outline and shadow. For size = 100 the circle ends at 48 + 43 =
    // 91, and the shadow, 4 lower with a stroke reaching 4 further, ends at 99.
    const double c = size / 2, r = size / 2 - 7;
    circlePath(cr, c, c - 2, r);
    dropShadow(cr, 0, 4, 4);
    paint(cr, colour, {.outline = 4.5, .light = 0.35, .dark = -0.18, .edge = -0.45});
    circlePath(cr, c, c - 2, r - 6);
    strokeLine(cr, withAlpha(pal::white, 0.35), 2.5);
    gloss(cr, c - r * 0.35, c - r * 0.45, r * 0.4, r * 0.25, 0.5);
    // An empty iconFn leaves the button plain.
    if (iconFn) iconFn(cr, c, c - 2, r * 1.1);
}

void pillButton(cairo_t* cr, double w, double h, Rgba colour, std::string_view label,
                const IconFn& iconFn) {
    const double m = 7;
    roundRectPath(cr, m, m - 2, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    dropShadow(cr, 0, 4, 4);
    paint(cr, colour, {.outline = 4.5, .light = 0.35, .dark = -0.18, .edge = -0.45});
    gloss(cr, w * 0.3, h * 0.3, w * 0.22, h * 0.12, 0.45);
    // Half of h is kept free for the rounded ends. For w = 200 and h = 60, the text gets 156 units
    // around x = 100; with an icon it gets 126 around x = 115, so it starts at 52, clear of the
    // icon's end near 48.
    double textCx = w / 2, textW = w - 2 * m - h * 0.5;
    if (iconFn) {
        const double isz = (h - 2 * m) * 0.6;
        iconFn(cr, m + h * 0.45, h / 2 - 2, isz);
        textCx += h * 0.25;
        textW -= h * 0.5;
    }
    // textW has to stay above 0, since drawText() takes 0 or less as no limit.
    drawText(cr, label, textCx, h / 2 - 2,
             {.size = (h - 2 * m) * 0.5,
              .fill = pal::white,
              .outline = shade(colour, -0.55),
              .outlineWidth = 5,
              .maxWidth = textW});
}

void panel(cairo_t* cr, double w, double h, Rgba body, Rgba ribbon, std::string_view title) {
    // With a title the body starts at 34, so the ribbon, from 4 to 66, straddles its top edge.
    const double m = 10, top = title.empty() ? m : 34;
    roundRectPath(cr, m, top, w - 2 * m, h - top - m - 4, 34);
    dropShadow(cr, 0, 6, 6);
    paint(cr, body, {.outline = 6, .light = 0.45, .dark = -0.05, .edge = -0.5});
    roundRectPath(cr, m + 14, top + 14, w - 2 * m - 28, h - top - m - 32, 24);
    strokeLine(cr, withAlpha(pal::white, 0.7), 3);
    if (title.empty()) return;
    // Allows 26 units per byte of the title, up to 70% of the panel: four letters want 164, but a
    // panel 200 wide gives 140. Longer titles are shrunk by maxWidth below.
    const double rw = std::min(w * 0.7, 60 + 26.0 * title.size()), rh = 62;
    roundRectPath(cr, (w - rw) / 2, 4, rw, rh, rh / 2);
    dropShadow(cr, 0, 4, 3);
    paint(cr, ribbon, {.outline = 5, .light = 0.35, .dark = -0.15, .edge = -0.5});
    drawText(cr, title, w / 2, 4 + rh / 2,
             {.size = 32,
              .fill = pal::white,
              .outline = shade(ribbon, -0.6),
              .outlineWidth = 6,
              .maxWidth = rw - 30});
}

}  // namespace assetgen
