#include "pictures/hair_styles.h"

#include <cmath>
#include <string>

#include "kit/canvas.h"
#include "kit/shapes.h"

namespace assetgen {
namespace {

void hairPaint(cairo_t* cr, Rgba c) {
    paint(cr, c, {.outline = 4.5, .light = 0.35, .dark = -0.12, .edge = -0.55});
}

void shine(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, Rgba c) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + bend, (y0 + y1) / 2, x1 + bend, (y0 + y1) / 2, x1, y1);
    strokeLine(cr, withAlpha(shade(c, 0.6), 0.85), 4);
}

// A smooth cap over the crown down to the brow line; most styles start from it.
void cap(cairo_t* cr, const Head& h, Rgba c, double brow = 0.45) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, h.cx, h.cy, h.rx * 1.04, M_PI * 1.0, M_PI * 2.0);
    cairo_curve_to(cr, h.cx + h.rx * 0.9, h.cy - h.ry * brow, h.cx + h.rx * 0.4,
                   h.cy - h.ry * (brow + 0.15), h.cx, h.cy - h.ry * brow);
    cairo_curve_to(cr, h.cx - h.rx * 0.4, h.cy - h.ry * (brow + 0.15), h.cx - h.rx * 0.9,
                   h.cy - h.ry * brow, h.cx - h.rx * 1.04, h.cy);
    cairo_close_path(cr);
    hairPaint(cr, c);
}

void bow(cairo_t* cr, double x, double y, double s, Rgba c) {
    polyPath(cr, {{x, y}, {x - s, y - s * 0.6}, {x - s, y + s * 0.6}});
    paint(cr, c, {.outline = 3});
    polyPath(cr, {{x, y}, {x + s, y - s * 0.6}, {x + s, y + s * 0.6}});
    paint(cr, c, {.outline = 3});
    circlePath(cr, x, y, s * 0.3);
    paint(cr, c, {.outline = 3});
}

void style1Puff(cairo_t* cr, const Head& h, Rgba c) {
    blobPath(cr, h.cx, h.cy - h.ry * 0.9, h.rx * 0.95, h.ry * 0.65, 10, 0.2, 0.2);
    hairPaint(cr, c);
    cap(cr, h, c, 0.55);
    shine(cr, h.cx - h.rx * 0.5, h.cy - h.ry * 1.1, h.cx - h.rx * 0.1, h.cy - h.ry * 1.35, -10, c);
}

void style2Mohawk(cairo_t* cr, const Head& h, Rgba c) {
    cap(cr, h, shade(c, -0.1), 0.6);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, h.cx - h.rx * 0.35, h.cy - h.ry * 0.7);
    for (int i = 0; i < 5; ++i) {
        const double x = h.cx + h.rx * (-0.3 + i * 0.15);
        cairo_line_to(cr, x + h.rx * 0.02, h.cy - h.ry * (1.55 + 0.12 * std::sin(i * 1.3)));
        cairo_line_to(cr, x + h.rx * 0.1, h.cy - h.ry * 0.95);
    }
    cairo_line_to(cr, h.cx + h.rx * 0.4, h.cy - h.ry * 0.7);
    cairo_close_path(cr);
    hairPaint(cr, c);
}

void style3Pigtails(cairo_t* cr, const Head& h, Rgba c) {
    for (int s : {-1, 1}) {
        blobPath(cr, h.cx + s * h.rx * 1.15, h.cy - h.ry * 0.15, h.rx * 0.36, h.ry * 0.5, 8, 0.2,
                 s);
        hairPaint(cr, c);
    }
    cap(cr, h, c, 0.5);
    for (int s : {-1, 1})
        bow(cr, h.cx + s * h.rx * 0.95, h.cy - h.ry * 0.55, h.rx * 0.2, pal::buttonPink);
}

void style4Bob(cairo_t* cr, const Head& h, Rgba c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, h.cx - h.rx * 1.12, h.cy + h.ry * 0.55);
    cairo_curve_to(cr, h.cx - h.rx * 1.3, h.cy - h.ry * 1.35, h.cx + h.rx * 1.3, h.cy - h.ry * 1.35,
                   h.cx + h.rx * 1.12, h.cy + h.ry * 0.55);
    cairo_line_to(cr, h.cx + h.rx * 0.82, h.cy + h.ry * 0.55);
    cairo_line_to(cr, h.cx + h.rx * 0.8, h.cy - h.ry * 0.42);
    cairo_line_to(cr, h.cx - h.rx * 0.8, h.cy - h.ry * 0.42);
    cairo_line_to(cr, h.cx - h.rx * 0.82, h.cy + h.ry * 0.55);
    cairo_close_path(cr);
    hairPaint(cr, c);
    shine(cr, h.cx - h.rx * 0.6, h.cy - h.ry * 0.7, h.cx - h.rx * 0.95, h.cy + h.ry * 0.3, -6, c);
}

void style5TopKnot(cairo_t* cr, const Head& h, Rgba c) {
    circlePath(cr, h.cx, h.cy - h.ry * 1.35, h.rx * 0.42);
    hairPaint(cr, c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, h.cx, h.cy - h.ry * 1.35, h.rx * 0.25, M_PI * 1.1, M_PI * 1.9);
    strokeLine(cr, withAlpha(shade(c, 0.6), 0.9), 4);
    cap(cr, h, c, 0.6);
    roundRectPath(cr, h.cx - h.rx * 0.3, h.cy - h.ry * 1.05, h.rx * 0.6, h.ry * 0.16, h.ry * 0.08);
    paint(cr, pal::buttonYellow, {.outline = 3});
}

void style6Spiky(cairo_t* cr, const Head& h, Rgba c) {
    cairo_new_sub_path(cr);
    const int n = 11;
    for (int i = 0; i <= n; ++i) {
        const double a = M_PI * (1.0 + i / static_cast<double>(n));
        const double rr = (i % 2) ? 1.55 : 1.0;
        const double x = h.cx + std::cos(a) * h.rx * rr * (i % 2 ? 0.95 : 1.04);
        const double y = h.cy + std::sin(a) * h.ry * rr;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, h.cx + h.rx * 0.7, h.cy - h.ry * 0.5);
    cairo_line_to(cr, h.cx - h.rx * 0.7, h.cy - h.ry * 0.5);
    cairo_close_path(cr);
    hairPaint(cr, c);
}

void style7LongWaves(cairo_t* cr, const Head& h, Rgba c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, h.cx, h.cy - h.ry * 1.2);
    cairo_curve_to(cr, h.cx + h.rx * 1.4, h.cy - h.ry * 1.3, h.cx + h.rx * 1.0, h.cy + h.ry * 0.3,
                   h.cx + h.rx * 1.3, h.cy + h.ry * 0.6);
    for (int i = 0; i < 3; ++i) {
        const double y = h.cy + h.ry * (0.6 + i * 0.22);
        cairo_curve_to(cr, h.cx + h.rx * 1.1, y + h.ry * 0.1, h.cx + h.rx * 1.4, y + h.ry * 0.15,
                       h.cx + h.rx * 1.2, y + h.ry * 0.22);
    }
    cairo_line_to(cr, h.cx + h.rx * 0.8, h.cy + h.ry * 1.1);
    cairo_curve_to(cr, h.cx + h.rx * 0.95, h.cy, h.cx + h.rx * 0.7, h.cy - h.ry * 0.5, h.cx,
                   h.cy - h.ry * 0.5);
    cairo_curve_to(cr, h.cx - h.rx * 0.7, h.cy - h.ry * 0.5, h.cx - h.rx * 0.95, h.cy,
                   h.cx - h.rx * 0.8, h.cy + h.ry * 1.1);
    cairo_line_to(cr, h.cx - h.rx * 1.2, h.cy + h.ry * 1.26);
    for (int i = 2; i >= 0; --i) {
        const double y = h.cy + h.ry * (0.6 + i * 0.22);
        cairo_curve_to(cr, h.cx - h.rx * 1.4, y + h.ry * 0.15, h.cx - h.rx * 1.1, y + h.ry * 0.1,
                       h.cx - h.rx * 1.3, y);
    }
    cairo_curve_to(cr, h.cx - h.rx * 1.0, h.cy + h.ry * 0.3, h.cx - h.rx * 1.4, h.cy - h.ry * 1.3,
                   h.cx, h.cy - h.ry * 1.2);
    cairo_close_path(cr);
    hairPaint(cr, c);
    shine(cr, h.cx + h.rx * 0.9, h.cy - h.ry * 0.4, h.cx + h.rx * 1.1, h.cy + h.ry * 0.8, 12, c);
    shine(cr, h.cx - h.rx * 0.9, h.cy - h.ry * 0.4, h.cx - h.rx * 1.1, h.cy + h.ry * 0.8, -12, c);
}

void style8SideSwoop(cairo_t* cr, const Head& h, Rgba c) {
    cap(cr, h, c, 0.62);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, h.cx - h.rx * 1.05, h.cy - h.ry * 0.1);
    cairo_curve_to(cr, h.cx - h.rx * 1.2, h.cy - h.ry * 1.5, h.cx + h.rx * 1.1, h.cy - h.ry * 1.6,
                   h.cx + h.rx * 1.35, h.cy - h.ry * 0.5);
    cairo_curve_to(cr, h.cx + h.rx * 0.9, h.cy - h.ry * 0.8, h.cx + h.rx * 0.2, h.cy - h.ry * 0.7,
                   h.cx - h.rx * 0.4, h.cy - h.ry * 0.38);
    cairo_curve_to(cr, h.cx - h.rx * 0.7, h.cy - h.ry * 0.3, h.cx - h.rx * 0.9, h.cy - h.ry * 0.2,
                   h.cx - h.rx * 1.05, h.cy - h.ry * 0.1);
    cairo_close_path(cr);
    hairPaint(cr, c);
    shine(cr, h.cx - h.rx * 0.6, h.cy - h.ry * 0.9, h.cx + h.rx * 0.7, h.cy - h.ry * 1.05, -20, c);
}

void style9Afro(cairo_t* cr, const Head& h, Rgba c) {
    // Many little curls making a big halo.
    for (int ring = 0; ring < 3; ++ring) {
        const int n = 9 + ring * 2;
        for (int i = 0; i < n; ++i) {
            const double a = M_PI * (0.92 + 1.16 * i / (n - 1));
            const double rr = 1.25 - ring * 0.2;
            const double x = h.cx + std::cos(a) * h.rx * rr,
                         y = h.cy - h.ry * 0.15 + std::sin(a) * h.ry * rr;
            circlePath(cr, x, y, h.rx * (0.22 - ring * 0.02));
            hairPaint(cr, shade(c, -0.06 * ring));
        }
    }
}

void style10Ponytail(cairo_t* cr, const Head& h, Rgba c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, h.cx + h.rx * 0.8, h.cy - h.ry * 0.9);
    cairo_curve_to(cr, h.cx + h.rx * 1.9, h.cy - h.ry * 1.1, h.cx + h.rx * 1.6, h.cy + h.ry * 0.4,
                   h.cx + h.rx * 1.25, h.cy + h.ry * 0.9);
    cairo_curve_to(cr, h.cx + h.rx * 1.35, h.cy + h.ry * 0.2, h.cx + h.rx * 1.3, h.cy - h.ry * 0.5,
                   h.cx + h.rx * 0.85, h.cy - h.ry * 0.55);
    cairo_close_path(cr);
    hairPaint(cr, c);
    cap(cr, h, c, 0.5);
    circlePath(cr, h.cx + h.rx * 0.9, h.cy - h.ry * 0.78, h.rx * 0.13);
    paint(cr, pal::buttonBlue, {.outline = 3});
}

void style11Heart(cairo_t* cr, const Head& h, Rgba c) {
    cap(cr, h, c, 0.55);
    heartPath(cr, h.cx, h.cy - h.ry * 1.3, h.rx * 1.05);
    hairPaint(cr, c);
    heartPath(cr, h.cx - h.rx * 0.12, h.cy - h.ry * 1.38, h.rx * 0.35);
    fillFlat(cr, withAlpha(shade(c, 0.6), 0.6));
}

void braid(cairo_t* cr, double x, double y, double len, double w, Rgba c) {
    for (int i = 0; i < 5; ++i) {
        const double yy = y + i * len / 5;
        ellipsePath(cr, x + ((i % 2) ? w * 0.12 : -w * 0.12), yy, w * 0.55, len / 8);
        hairPaint(cr, c);
    }
    circlePath(cr, x, y + len - len / 10, w * 0.3);
    paint(cr, pal::buttonYellow, {.outline = 3});
}

void style12Braids(cairo_t* cr, const Head& h, Rgba c) {
    for (int s : {-1, 1})
        braid(cr, h.cx + s * h.rx * 1.0, h.cy - h.ry * 0.1, h.ry * 1.3, h.rx * 0.4, c);
    cap(cr, h, c, 0.48);
    cairo_move_to(cr, h.cx, h.cy - h.ry * 1.02);
    cairo_line_to(cr, h.cx, h.cy - h.ry * 0.6);
    strokeLine(cr, shade(c, -0.45), 3.5);
}

constexpr const char* kNames[kStyles] = {"puff",       "mohawk",   "pigtails",   "bob",
                                         "top knot",   "spikes",   "long waves", "side swoop",
                                         "curly halo", "ponytail", "heart",      "braids"};

}  // namespace

const char* styleName(int style) {
    return kNames[(style - 1) % kStyles];
}

void drawStyle(cairo_t* cr, Animal a, int style, Rgba c) {
    const Head h = frontHairFrame(a).head;
    switch (style) {
        case 1:
            return style1Puff(cr, h, c);
        case 2:
            return style2Mohawk(cr, h, c);
        case 3:
            return style3Pigtails(cr, h, c);
        case 4:
            return style4Bob(cr, h, c);
        case 5:
            return style5TopKnot(cr, h, c);
        case 6:
            return style6Spiky(cr, h, c);
        case 7:
            return style7LongWaves(cr, h, c);
        case 8:
            return style8SideSwoop(cr, h, c);
        case 9:
            return style9Afro(cr, h, c);
        case 10:
            return style10Ponytail(cr, h, c);
        case 11:
            return style11Heart(cr, h, c);
        default:
            return style12Braids(cr, h, c);
    }
}

}  // namespace assetgen
