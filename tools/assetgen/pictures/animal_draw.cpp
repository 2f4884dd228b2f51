#include "pictures/animal_draw.h"

#include <cmath>
#include <cstdlib>

#include "kit/canvas.h"
#include "kit/shapes.h"

namespace assetgen {

void drawEyeWhites(cairo_t* cr, double cx, double cy, double gap, double rx, double ry) {
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * gap, cy, rx, ry);
        paint(cr, pal::eyeWhite, {.outline = 4, .light = 0, .dark = -0.06, .edge = -0.75});
    }
}

void drawPupils(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        const double x = cx + s * gap;
        circlePath(cr, x, cy, r);
        paint(cr, pal::pupil, {.outline = 0, .light = 0.25, .dark = 0});
        circlePath(cr, x - r * 0.35, cy - r * 0.38, r * 0.34);
        fillFlat(cr, pal::white);
        circlePath(cr, x + r * 0.35, cy + r * 0.35, r * 0.15);
        fillFlat(cr, withAlpha(pal::white, 0.8));
    }
}

void drawMuzzle(cairo_t* cr, double cx, double cy, double s, Rgba muzzle, Rgba nose,
                bool whiskers) {
    for (int side : {-1, 1}) {
        ellipsePath(cr, cx + side * s * 0.26, cy + s * 0.1, s * 0.3, s * 0.24);
        paint(cr, muzzle, {.outline = 3, .light = 0.2, .edge = -0.3});
    }
    // Smile: a "w" under the nose.
    cairo_move_to(cr, cx - s * 0.26, cy + s * 0.16);
    cairo_curve_to(cr, cx - s * 0.18, cy + s * 0.3, cx - s * 0.02, cy + s * 0.28, cx, cy + s * 0.1);
    cairo_curve_to(cr, cx + s * 0.02, cy + s * 0.28, cx + s * 0.18, cy + s * 0.3, cx + s * 0.26,
                   cy + s * 0.16);
    strokeLine(cr, shade(muzzle, -0.7), 3.5);
    // Nose: a soft rounded triangle.
    cairo_move_to(cr, cx - s * 0.13, cy - s * 0.08);
    cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.14, cx + s * 0.1, cy - s * 0.14, cx + s * 0.13,
                   cy - s * 0.08);
    cairo_curve_to(cr, cx + s * 0.1, cy, cx + s * 0.03, cy + s * 0.08, cx, cy + s * 0.09);
    cairo_curve_to(cr, cx - s * 0.03, cy + s * 0.08, cx - s * 0.1, cy, cx - s * 0.13,
                   cy - s * 0.08);
    cairo_close_path(cr);
    paint(cr, nose, {.outline = 3, .light = 0.4});
    if (whiskers) {
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                const double y = cy + s * (0.02 + i * 0.1);
                cairo_move_to(cr, cx + side * s * 0.45, y);
                cairo_line_to(cr, cx + side * s * 0.9, y - s * 0.08 + i * s * 0.08);
            }
        strokeLine(cr, shade(muzzle, -0.55), 2.5);
    }
}

void drawBlush(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * gap, cy, r, r * 0.6);
        fillFlat(cr, withAlpha(pal::nosePink, 0.45));
    }
}

void drawTail(cairo_t* cr, double x0, double y0, double x1, double y1, double t, Rgba fur, Rgba tip,
              bool tuft) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 1.2, y0, x1 - (x1 - x0) * 0.4, y1 + (y0 - y1) * 0.6, x1,
                   y1);
    cairo_path_t* p = cairo_copy_path(cr);
    strokeLine(cr, shade(fur, -0.45), t + 8);
    cairo_append_path(cr, p);
    strokeLine(cr, fur, t);
    cairo_path_destroy(p);
    circlePath(cr, x1, y1, tuft ? t * 0.9 : t * 0.55);
    if (tuft) blobPath(cr, x1, y1, t * 0.9, t * 1.0, 7, 0.3);
    paint(cr, tip, {.outline = 4});
}

void drawFoam(cairo_t* cr, const Head& h, double spread) {
    // A cloud of lather over the crown, with loose bubbles round its edge.
    cairo_new_sub_path(cr);
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
        const double a = M_PI * (1.0 + i / static_cast<double>(n));
        const double x = h.cx + std::cos(a) * h.rx * 1.05 * spread,
                     y = h.cy + std::sin(a) * h.ry * 1.08;
        if (i == 0) {
            cairo_move_to(cr, x, y);
            continue;
        }
        const double am = a - M_PI / n / 2;
        cairo_curve_to(cr, h.cx + std::cos(am - 0.08) * h.rx * 1.32 * spread,
                       h.cy + std::sin(am - 0.08) * h.ry * 1.32,
                       h.cx + std::cos(am + 0.08) * h.rx * 1.32 * spread,
                       h.cy + std::sin(am + 0.08) * h.ry * 1.32, x, y);
    }
    // The lower edge: soft scallops along the brow, above the eyes.
    for (int i = 0; i < 6; ++i) {
        const double x0 = h.cx + h.rx * 1.05 * spread * (1 - i / 3.0),
                     x1 = h.cx + h.rx * 1.05 * spread * (1 - (i + 1) / 3.0);
        const double y = h.cy - h.ry * (0.42 + 0.12 * (std::abs(2.5 - i) < 1 ? 1 : 0)) +
                         (i == 0 || i == 5 ? h.ry * 0.2 : 0);
        cairo_curve_to(cr, x0, y + h.ry * 0.18, x1, y + h.ry * 0.18, x1, y);
    }
    cairo_close_path(cr);
    paint(cr, pal::foam, {.outline = 3.5, .light = 0.0, .dark = -0.1, .edge = -0.28});
    for (int i = 0; i < 12; ++i) {
        const double a = M_PI * (1.0 + (i + 0.5) / 12.0);
        const double ring = (i % 2) ? 0.7 : 0.9;
        const double x = h.cx + std::cos(a) * h.rx * ring * spread,
                     y = h.cy + std::sin(a) * h.ry * ring - h.ry * 0.1;
        circlePath(cr, x, y, h.rx * (0.06 + 0.03 * (i % 3)));
        strokeLine(cr, withAlpha(hex(0xA9D8F5), 0.9), 2.5);
    }
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (0.95 + 1.1 * i / 6.0);
        const double x = h.cx + std::cos(a) * h.rx * 1.3 * spread,
                     y = h.cy + std::sin(a) * h.ry * 1.3;
        const double r = h.rx * (0.08 + 0.04 * (i % 2));
        circlePath(cr, x, y, r);
        paint(cr, pal::foam, {.outline = 2.5, .light = 0.0, .dark = -0.1, .edge = -0.28});
        circlePath(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
        fillFlat(cr, withAlpha(hex(0xBFE6FF), 0.9));
    }
}

void drawWater(cairo_t* cr, const Head& h, double spread) {
    // A wet sheen over the crown and drops running down.
    cairo_new_sub_path(cr);
    cairo_arc(cr, h.cx, h.cy, h.rx * 0.98 * spread, M_PI * 1.08, M_PI * 1.92);
    cairo_arc_negative(cr, h.cx, h.cy + h.ry * 0.15, h.rx * 0.8 * spread, M_PI * 1.9, M_PI * 1.1);
    cairo_close_path(cr);
    fillFlat(cr, withAlpha(pal::water, 0.35));
    for (int i = 0; i < 11; ++i) {
        const double a = M_PI * (1.0 + i / 10.0);
        const double x = h.cx + std::cos(a) * h.rx * 0.9 * spread;
        const double y = h.cy + std::sin(a) * h.ry * 0.85 + ((i * 13) % 4) * h.ry * 0.08;
        const double r = h.rx * 0.07;
        cairo_move_to(cr, x, y - r * 2.2);
        cairo_curve_to(cr, x + r * 1.2, y - r * 0.4, x + r, y + r, x, y + r);
        cairo_curve_to(cr, x - r, y + r, x - r * 1.2, y - r * 0.4, x, y - r * 2.2);
        cairo_close_path(cr);
        paint(cr, pal::water, {.outline = 2.5, .light = 0.5, .edge = -0.35});
        circlePath(cr, x - r * 0.35, y - r * 0.2, r * 0.25);
        fillFlat(cr, withAlpha(pal::white, 0.9));
    }
}

namespace {
// A ring of pointed tufts along the crown arc from angle a0 to a1 (radians, y down).
void tuftArc(cairo_t* cr, const Head& h, double a0, double a1, int n, double len, double jitter,
             double ring) {
    cairo_new_sub_path(cr);
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        const double bx = h.cx + std::cos(a) * h.rx * ring, by = h.cy + std::sin(a) * h.ry * ring;
        if (i == 0) cairo_move_to(cr, bx, by);
        if (i == n) {
            cairo_line_to(cr, bx, by);
            break;
        }
        const double am = a + (a1 - a0) / n / 2;
        const double wob = std::sin(i * 2.7 + jitter) * 0.35;
        const double tl = len * (1 + wob);
        const double tx = h.cx + std::cos(am + wob * 0.2) * (h.rx * ring + tl);
        const double ty = h.cy + std::sin(am + wob * 0.2) * (h.ry * ring + tl);
        const double an = a0 + (a1 - a0) * (i + 1) / n;
        const double nx = h.cx + std::cos(an) * h.rx * ring, ny = h.cy + std::sin(an) * h.ry * ring;
        cairo_curve_to(cr, bx, by, tx, ty, tx, ty);
        cairo_curve_to(cr, tx, ty, nx, ny, nx, ny);
    }
    // Close along the inside of the crown.
    cairo_arc_negative(cr, h.cx, h.cy + h.ry * 0.25, h.rx * ring * 0.85, a1, a0);
    cairo_close_path(cr);
}
}  // namespace

void drawRoughHair(cairo_t* cr, const Head& h, Rgba fur, int variant) {
    const double a0 = M_PI * (1.05 + 0.06 * variant), a1 = M_PI * (1.95 - 0.05 * variant);
    tuftArc(cr, h, a0, a1, 9 + variant * 2, h.rx * (0.42 - variant * 0.07), variant * 1.7,
            0.92 - variant * 0.06);
    paint(cr, shade(fur, -0.08 * variant), {.outline = 4, .light = 0.25, .edge = -0.5});
    // Stray strands.
    for (int i = 0; i < 5; ++i) {
        const double a = a0 + (a1 - a0) * (i + 0.5) / 5;
        const double x = h.cx + std::cos(a) * h.rx * 0.8, y = h.cy + std::sin(a) * h.ry * 0.8;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 20, x - 12, y - 30, x + 4 * (variant + 1), y - 45);
    }
    strokeLine(cr, shade(fur, -0.45), 3);
}

void drawLongHair(cairo_t* cr, const Head& h, Rgba fur) {
    // Hair grown far too long: a shaggy mop over the crown and curtains hanging down the
    // sides past the cheeks; the brow stays clear so the eyes show.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, h.cx - h.rx * 0.75, h.cy - h.ry * 0.5);
    cairo_curve_to(cr, h.cx - h.rx * 0.9, h.cy - h.ry * 0.1, h.cx - h.rx * 0.85, h.cy + h.ry * 0.4,
                   h.cx - h.rx * 0.95, h.cy + h.ry * 0.85);
    for (int i = 0; i < 3; ++i) {  // ragged ends on the left
        const double x = h.cx - h.rx * (0.95 + 0.12 * i), y = h.cy + h.ry * (0.85 - 0.05 * i);
        cairo_line_to(cr, x - h.rx * 0.06, y + h.ry * 0.15);
        cairo_line_to(cr, x - h.rx * 0.1, y - h.ry * 0.05);
    }
    cairo_curve_to(cr, h.cx - h.rx * 1.45, h.cy - h.ry * 0.2, h.cx - h.rx * 1.2, h.cy - h.ry * 1.35,
                   h.cx, h.cy - h.ry * 1.3);
    cairo_curve_to(cr, h.cx + h.rx * 1.2, h.cy - h.ry * 1.35, h.cx + h.rx * 1.45, h.cy - h.ry * 0.2,
                   h.cx + h.rx * 1.25, h.cy + h.ry * 0.75);
    for (int i = 2; i >= 0; --i) {  // and on the right
        const double x = h.cx + h.rx * (0.95 + 0.12 * i), y = h.cy + h.ry * (0.85 - 0.05 * i);
        cairo_line_to(cr, x + h.rx * 0.06, y + h.ry * 0.15);
        cairo_line_to(cr, x - h.rx * 0.02, y - h.ry * 0.02);
    }
    cairo_curve_to(cr, h.cx + h.rx * 0.85, h.cy + h.ry * 0.4, h.cx + h.rx * 0.9, h.cy - h.ry * 0.1,
                   h.cx + h.rx * 0.75, h.cy - h.ry * 0.5);
    // The fringe: a row of ragged locks across the brow.
    for (int i = 0; i < 6; ++i) {
        const double x0 = h.cx + h.rx * (0.75 - 1.5 * i / 6.0),
                     x1 = h.cx + h.rx * (0.75 - 1.5 * (i + 1) / 6.0);
        const double tip = h.cy - h.ry * (0.38 + ((i % 2) ? 0.08 : 0));
        cairo_curve_to(cr, x0, h.cy - h.ry * 0.5, (x0 + x1) / 2, tip, (x0 + x1) / 2, tip);
        cairo_curve_to(cr, (x0 + x1) / 2, tip, x1, h.cy - h.ry * 0.5, x1, h.cy - h.ry * 0.5);
    }
    cairo_close_path(cr);
    paint(cr, fur, {.outline = 4.5, .light = 0.3, .edge = -0.5});
    for (int i = 0; i < 5; ++i) {
        const double x = h.cx + h.rx * (-0.6 + i * 0.3);
        cairo_move_to(cr, x, h.cy - h.ry * 1.1);
        cairo_curve_to(cr, x + 8, h.cy - h.ry * 0.9, x - 8, h.cy - h.ry * 0.75, x,
                       h.cy - h.ry * 0.6);
    }
    strokeLine(cr, withAlpha(shade(fur, 0.5), 0.8), 3);
}

void drawShortHair(cairo_t* cr, const Head& h, Rgba fur) {
    // A neat short crop: a little fringe of three soft locks and a quiff on the crown.
    for (int i = -1; i <= 1; ++i) {
        const double x = h.cx + i * h.rx * 0.32, y = h.cy - h.ry * (0.78 - 0.06 * std::abs(i));
        Saved s(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.35);
        cairo_move_to(cr, -h.rx * 0.2, -h.ry * 0.18);
        cairo_curve_to(cr, -h.rx * 0.22, h.ry * 0.12, h.rx * 0.05, h.ry * 0.22, h.rx * 0.16,
                       h.ry * 0.18);
        cairo_curve_to(cr, h.rx * 0.05, h.ry * 0.05, h.rx * 0.22, -h.ry * 0.12, h.rx * 0.2,
                       -h.ry * 0.2);
        cairo_close_path(cr);
        paint(cr, fur, {.outline = 4, .light = 0.3, .edge = -0.5});
    }
    cairo_move_to(cr, h.cx - h.rx * 0.18, h.cy - h.ry * 0.92);
    cairo_curve_to(cr, h.cx - h.rx * 0.25, h.cy - h.ry * 1.3, h.cx + h.rx * 0.3, h.cy - h.ry * 1.35,
                   h.cx + h.rx * 0.22, h.cy - h.ry * 1.08);
    cairo_curve_to(cr, h.cx + h.rx * 0.1, h.cy - h.ry * 1.15, h.cx, h.cy - h.ry * 1.02,
                   h.cx - h.rx * 0.18, h.cy - h.ry * 0.92);
    cairo_close_path(cr);
    paint(cr, fur, {.outline = 4, .light = 0.3, .edge = -0.5});
}

void drawCurls(cairo_t* cr, const Head& h, Rgba fur, int variant) {
    // Curlers: spiral curls round the crown, each with a pink roller through it.
    const int n = variant == 0 ? 7 : 6;
    for (int i = 0; i < n; ++i) {
        const double a = M_PI * (1.08 + 0.84 * (i + (variant ? 0.5 : 0)) / (n - (variant ? 0 : 1)));
        const double ring = variant ? 0.78 : 0.98;
        const double x = h.cx + std::cos(a) * h.rx * ring, y = h.cy + std::sin(a) * h.ry * ring;
        const double r = h.rx * 0.17;
        circlePath(cr, x, y, r);
        paint(cr, fur, {.outline = 3.5, .light = 0.3, .edge = -0.5});
        cairo_new_sub_path(cr);
        for (int k = 0; k < 60; ++k) {
            const double t = k / 59.0, rr = r * 0.8 * (1 - t * 0.8), aa = t * 4 * M_PI;
            if (k == 0)
                cairo_move_to(cr, x + rr * std::cos(aa), y + rr * std::sin(aa));
            else
                cairo_line_to(cr, x + rr * std::cos(aa), y + rr * std::sin(aa));
        }
        strokeLine(cr, shade(fur, -0.45), 2.5);
        roundRectPath(cr, x - r * 0.45, y - r * 1.15, r * 0.9, r * 0.45, r * 0.2);
        paint(cr, variant ? pal::buttonBlue : pal::buttonPink, {.outline = 2.5});
    }
}

}  // namespace assetgen
