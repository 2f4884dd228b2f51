// The twelve styles, drawn for each animal's own head: hair of strands that grows from its
// crown and parts round its ears (the giraffe's ossicones), which come through on top. The
// fringes stop above the eyes on every animal, so the eyes stay open and friendly.

#include "pictures/hair_styles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "pictures/animal_giraffe.h"
#include "pictures/hair_draw.h"

namespace assetgen {
namespace {

// Where a style may grow on an animal's head, as data.
struct Scalp {
    Animal a;
    HeadUnits u;
    double side;      // u of the head's side at the temples
    double fringe;    // v of a fringe's lowest tips: clear of the eyes
    double hairline;  // v where pulled-back hair leaves the forehead
    double hang;      // v long hair falls to
    bool stripes;     // the tiger's hair keeps its stripes whatever the colour
};

Scalp scalpOf(Animal a) {
    const HairFrame f = frontHairFrame(a);
    const HeadUnits u{f.head.cx, f.head.cy, f.head.rx, f.head.ry};
    if (a == Animal::Giraffe) return {a, u, 0.92, -0.66, -0.78, 1.0, false};
    return {a, u, 1.02, -0.5, -0.64, 1.22, a == Animal::Tiger};
}

struct Drawn {
    Outline outline;
    Pt root;
};

void hair(cairo_t* cr, const Scalp& s, const Drawn& d, Rgba c, Finish f = Finish::Soft) {
    paintHair(cr, d.outline, d.root, c, f, 44);
    if (!s.stripes) return;
    // Dark streaks from the top, as a tiger's fur has them, whatever the colour.
    Saved sv(cr);
    outlinePath(cr, d.outline);
    cairo_clip(cr);
    cairo_new_path(cr);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& p : d.outline) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    for (int i = 0; i < 3; ++i) {
        const double x = x0 + (x1 - x0) * (0.25 + 0.25 * i);
        lockPath(cr, {{x, y0 - 4}, M_PI / 2 + (i - 1) * 0.35, (y1 - y0) * 0.42, 16, (i - 1) * 0.3});
        fillFlat(cr, withAlpha(pal::tigerStripe, 0.55));
    }
}

// A shadow the hair casts on the head: it sets the hair apart from fur of its own colour.
void castShadow(cairo_t* cr, const Drawn& d) {
    Saved sv(cr);
    cairo_translate(cr, 0, 5);
    outlinePath(cr, d.outline);
    fillFlat(cr, withAlpha(pal::shadow, 0.55));
}

// The smooth cap of hair over the crown, down to a fringe (FRINGE) or pulled back to the
// hairline; ROOT is where its strands start (the parting, or where it is gathered).
Drawn cap(const Scalp& s, bool fringe, Pt root, double top = -1.3) {
    const HeadUnits& u = s.u;
    Outline o = {u.pt(0, top), u.pt(0.68, top + 0.07), u.pt(s.side * 1.06, -0.78),
                 u.pt(s.side * 1.14, -0.18), u.pt(s.side * 0.92, -0.28)};
    if (fringe) {
        o.push_back(u.pt(s.side * 0.76, s.fringe - 0.06));
        addTips(o, u.at(0.66, s.fringe - 0.12), u.at(0, s.fringe - 0.12), 4, {0.2, 1}, 0.1 * u.ry,
                -0.3, 3);
        o.push_back(u.pt(0, s.fringe - 0.12));
    } else {
        // Pulled back: the forehead shows each side of a little widow's peak.
        o.push_back(u.pt(s.side * 0.74, -0.56));
        o.push_back(u.pt(0.45, s.hairline - 0.2));
        o.push_back(u.pt(0.14, s.hairline - 0.17));
        o.push_back(u.pt(0, s.hairline, true));
    }
    return {mirrored(o, u.cx), root};
}

// A ball of fluffy hair.
Drawn ball(Pt c, double r, int bumps, int seed) {
    Outline o;
    addArcScallops(o, c, r, r, -M_PI / 2, M_PI * 1.5, bumps, r * 0.16, seed);
    return {o, {c.x, c.y + r * 0.6}};
}

void band(cairo_t* cr, Pt p, double w, double h, double angle, Rgba c) {
    Saved sv(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, angle);
    roundRectPath(cr, -w / 2, -h / 2, w, h, h / 2);
    paint(cr, c, {.outline = 3, .light = 0.45, .edge = -0.45});
}

void bow(cairo_t* cr, Pt p, double s, Rgba c) {
    for (int side : {-1, 1}) {
        Outline o = {{p.x, p.y},
                     {p.x + side * s * 0.6, p.y - s * 0.55},
                     {p.x + side * s, p.y - s * 0.4, true},
                     {p.x + side * s * 0.95, p.y + s * 0.4, true},
                     {p.x + side * s * 0.6, p.y + s * 0.5}};
        outlinePath(cr, o);
        paint(cr, c, {.outline = 3, .light = 0.4});
    }
    circlePath(cr, p.x, p.y, s * 0.28);
    paint(cr, shade(c, -0.1), {.outline = 3});
}

// A lock of hair hanging from ROOT: ANGLE and BEND as a Lock, ending in a few tips.
Drawn bunch(Pt root, double angle, double length, double width, double bend, int tips, int seed) {
    constexpr int n = 8;
    std::vector<Pt> c;
    double a = angle;
    Pt p = root;
    for (int i = 0; i <= n; ++i) {
        c.push_back(p);
        p = {p.x + std::cos(a) * length / n, p.y + std::sin(a) * length / n};
        a += bend / n;
    }
    auto side = [&](int i, double k) {
        const double t = i / static_cast<double>(n);
        const double w = width / 2 * (0.55 + 0.9 * std::sin(M_PI * std::min(t * 1.1, 1.0))) * k;
        const Pt d{c[std::min(i + 1, n)].x - c[std::max(i - 1, 0)].x,
                   c[std::min(i + 1, n)].y - c[std::max(i - 1, 0)].y};
        const double l = std::hypot(d.x, d.y);
        return Pt{c[i].x - d.y / l * w, c[i].y + d.x / l * w};
    };
    Outline o;
    for (int i = 0; i < n; ++i) o.push_back({side(i, 1).x, side(i, 1).y});
    const Pt l = side(n, 1), r = side(n, -1);
    addTips(o, l, r, tips, {c[n].x - c[n - 1].x, c[n].y - c[n - 1].y}, width * 0.35, 0.1, seed);
    for (int i = n; i >= 0; --i) o.push_back({side(i, -1).x, side(i, -1).y});
    return {o, root};
}

void spiral(cairo_t* cr, Pt c, double r, Rgba colour) {
    circlePath(cr, c.x, c.y, r);
    paint(cr, colour, {.outline = 3.5, .light = 0.35, .edge = -0.55});
    cairo_new_sub_path(cr);
    for (int k = 0; k <= 24; ++k) {
        const double t = k / 24.0, rr = r * (0.72 - 0.5 * t), a = t * 2.2 * M_PI;
        if (k == 0)
            cairo_move_to(cr, c.x + rr * std::cos(a), c.y + rr * std::sin(a));
        else
            cairo_line_to(cr, c.x + rr * std::cos(a), c.y + rr * std::sin(a));
    }
    strokeLine(cr, withAlpha(shade(colour, -0.45), 0.8), 2.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r * 0.78, M_PI * 1.1, M_PI * 1.45);
    strokeLine(cr, withAlpha(shade(colour, 0.55), 0.8), 2.4);
}

// --- the styles ---

void puff(cairo_t* cr, const Scalp& s, Rgba c) {
    // Everything pulled up into one big fluffy ball on the crown.
    const HeadUnits& u = s.u;
    const Pt top = u.at(0, -1.78);
    const Drawn under = cap(s, false, u.at(0, -1.3));
    castShadow(cr, under);
    hair(cr, s, under, c);
    const Drawn b = ball(top, 0.68 * u.ry, 12, 5);
    castShadow(cr, b);
    hair(cr, s, b, c, Finish::Fluffy);
    band(cr, u.at(0, -1.22), 0.46 * u.rx, 0.16 * u.ry, 0, pal::buttonPink);
}

void mohawk(cairo_t* cr, const Scalp& s, Rgba c) {
    // A tall crest of locks from the brow over the crown, flaring like a flame; the sides
    // are left short.
    const HeadUnits& u = s.u;
    Outline o;
    addArcTips(o, u.at(0, -0.95), 0.44 * u.rx, 0.46 * u.ry, M_PI * 0.98, M_PI * 2.02, 4,
               0.75 * u.ry, 0.4, 7);
    o.push_back(u.pt(0.44, -0.9));
    addTips(o, u.at(0.36, -0.66), u.at(-0.36, -0.66), 3, {0, 1}, 0.1 * u.ry, 0.2, 9);
    o.push_back(u.pt(-0.44, -0.9));
    const Drawn crest{o, u.at(0, -0.8)};
    castShadow(cr, crest);
    hair(cr, s, crest, c);
}

void pigtails(cairo_t* cr, const Scalp& s, Rgba c) {
    const HeadUnits& u = s.u;
    for (int side : {-1, 1}) {
        const Drawn b = bunch(u.at(side * s.side * 1.0, -0.72), M_PI / 2 - side * 1.15, 1.15 * u.ry,
                              0.66 * u.ry, side * 1.0, 4, 11 + side);
        castShadow(cr, b);
        hair(cr, s, b, c);
    }
    const Drawn top = cap(s, true, u.at(0, -1.05));
    castShadow(cr, top);
    hair(cr, s, top, c);
    for (int side : {-1, 1})
        bow(cr, u.at(side * s.side * 1.0, -0.74), 0.26 * u.rx, pal::buttonPink);
}

void bob(cairo_t* cr, const Scalp& s, Rgba c) {
    // Round to the chin, the ends turned under, a straight fringe.
    const HeadUnits& u = s.u;
    const double chin = s.a == Animal::Giraffe ? 0.4 : 0.55;
    Outline o = {u.pt(0, -1.36), u.pt(0.78, -1.28), u.pt(s.side * 1.22, -0.76),
                 u.pt(s.side * 1.34, -0.05), u.pt(s.side * 1.28, chin - 0.05)};
    addTips(o, u.at(s.side * 1.22, chin), u.at(s.side * 0.84, chin + 0.02), 4, {-0.5, 1},
            0.13 * u.ry, -0.3, 13);
    for (const HairPt& p : {u.pt(s.side * 0.84, chin + 0.02), u.pt(s.side * 0.88, 0.25),
                            u.pt(s.side * 0.84, -0.15), u.pt(s.side * 0.74, s.fringe - 0.04)})
        o.push_back(p);
    addTips(o, u.at(0.62, s.fringe - 0.14), u.at(0, s.fringe - 0.12), 4, {0.1, 1}, 0.11 * u.ry,
            -0.2, 15);
    o.push_back(u.pt(0, s.fringe - 0.12));
    const Drawn d{mirrored(o, u.cx), u.at(0, -1.05)};
    castShadow(cr, d);
    hair(cr, s, d, c);
}

void topKnot(cairo_t* cr, const Scalp& s, Rgba c) {
    const HeadUnits& u = s.u;
    const Drawn under = cap(s, false, u.at(0, -1.3));
    castShadow(cr, under);
    hair(cr, s, under, c);
    const Pt bun = u.at(0, -1.62);
    circlePath(cr, bun.x, bun.y, 0.46 * u.ry);
    paint(cr, c, {.outline = 4.5, .light = 0.35, .edge = -0.55});
    // The hair's turns round the bun.
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, bun.x, bun.y, 0.46 * u.ry * (0.8 - 0.22 * i), M_PI * (1.1 + 0.2 * i),
                  M_PI * (2.3 + 0.2 * i));
        strokeLine(cr, withAlpha(shade(c, i % 2 ? 0.5 : -0.4), 0.75), 2.6);
    }
    band(cr, u.at(0, -1.2), 0.46 * u.rx, 0.14 * u.ry, 0, pal::buttonYellow);
    // A little flower pin.
    const Pt f = u.at(0.34, -1.82);
    for (int i = 0; i < 5; ++i) {
        circlePath(cr, f.x + std::cos(i * 1.2566) * 7, f.y + std::sin(i * 1.2566) * 7, 6);
        paint(cr, pal::buttonPink, {.outline = 2});
    }
    circlePath(cr, f.x, f.y, 4.5);
    paint(cr, pal::buttonYellow, {.outline = 2});
}

void spikes(cairo_t* cr, const Scalp& s, Rgba c) {
    // Gelled up into spikes all over the crown.
    const HeadUnits& u = s.u;
    Outline o;
    addArcTips(o, u.at(0, -0.45), s.side * 1.08 * u.rx, 0.78 * u.ry, M_PI * 1.04, M_PI * 1.96, 9,
               0.62 * u.ry, 0.3, 17);
    o.push_back(u.pt(s.side * 0.98, -0.4));
    addTips(o, u.at(s.side * 0.8, s.fringe - 0.12), u.at(-s.side * 0.8, s.fringe - 0.12), 5,
            {0.3, 1}, 0.09 * u.ry, -0.4, 19);
    o.push_back(u.pt(-s.side * 0.98, -0.4));
    const Drawn d{o, u.at(0, -0.7)};
    castShadow(cr, d);
    hair(cr, s, d, c);
}

void longWaves(cairo_t* cr, const Scalp& s, Rgba c) {
    // Long, waving down past the shoulders, parted on one side.
    const HeadUnits& u = s.u;
    const double h = s.hang + 0.15;
    auto half = [&](int side) {
        Outline o = {u.pt(side * 0.2, -1.16), u.pt(side * 0.72, -1.1),
                     u.pt(side * s.side * 1.15, -0.7)};
        for (int i = 0; i < 4; ++i) {
            const double v = -0.3 + (h + 0.3) * i / 4.0;
            o.push_back(u.pt(side * s.side * (1.3 + (i % 2 ? 0.1 : -0.02)), v));
        }
        addTips(o, u.at(side * s.side * 1.4, h), u.at(side * s.side * 0.9, h + 0.05), 3,
                {side * 0.3, 1}, 0.16 * u.ry, side * 0.4, 21 + side);
        for (int i = 4; i >= 0; --i) {
            const double v = -0.3 + (h + 0.3) * i / 4.0;
            o.push_back(u.pt(side * s.side * (0.92 + (i % 2 ? 0.08 : 0)), v));
        }
        return o;
    };
    const Drawn left{half(-1), u.at(-0.3, -0.9)}, right{half(1), u.at(0.3, -0.9)};
    castShadow(cr, left);
    castShadow(cr, right);
    hair(cr, s, left, c);
    hair(cr, s, right, c);
    // On top, the crown with a fringe swept from the parting.
    Outline o = {u.pt(-s.side * 0.95, -0.45),
                 u.pt(-s.side * 0.92, -0.85),
                 u.pt(-0.3, -1.16),
                 u.pt(0.35, -1.16),
                 u.pt(s.side * 0.92, -0.85),
                 u.pt(s.side * 0.98, -0.4),
                 u.pt(s.side * 0.7, s.fringe - 0.05, true)};
    addTips(o, u.at(0.5, s.fringe - 0.1), u.at(-0.6, s.fringe - 0.16), 4, {0.5, 1}, 0.1 * u.ry, 0.3,
            23);
    o.push_back(u.pt(-s.side * 0.8, -0.55));
    const Drawn crown{o, u.at(0.3, -1.05)};
    hair(cr, s, crown, c);
}

void sideSwoop(cairo_t* cr, const Scalp& s, Rgba c) {
    // Short all round; a big swoop from one side of the crown sweeps over the brow and
    // curls up at the other side.
    const HeadUnits& u = s.u;
    const Drawn under = cap(s, false, u.at(-0.4, -1.2), -1.18);
    castShadow(cr, under);
    hair(cr, s, under, c);
    const Drawn swoop = bunch(u.at(-0.7, -1.15), -0.5, 1.75 * u.ry, 0.62 * u.ry, 1.85, 3, 25);
    castShadow(cr, swoop);
    hair(cr, s, swoop, c);
}

void curlyHalo(cairo_t* cr, const Scalp& s, Rgba c) {
    // Curls all round the head like a halo.
    const HeadUnits& u = s.u;
    for (int ring = 0; ring < 3; ++ring) {
        const int n = 8 - ring * 2;
        for (int i = 0; i < n; ++i) {
            const double a = M_PI * (0.95 + 1.1 * i / (n - 1));
            const double rr = 1.25 - ring * 0.28;
            const Pt p{u.cx + std::cos(a) * u.rx * rr * s.side,
                       u.cy - u.ry * 0.2 + std::sin(a) * u.ry * rr};
            spiral(cr, p, u.ry * (0.26 - ring * 0.03), shade(c, -0.05 * ring));
        }
    }
    // Small curls along the brow.
    for (int i = 0; i < 5; ++i)
        spiral(cr, u.at(-0.5 + i * 0.25, s.fringe - 0.2 - (i % 2) * 0.06), 0.14 * u.ry, c);
}

void ponytail(cairo_t* cr, const Scalp& s, Rgba c) {
    // Pulled back into a high tail that swings out to one side.
    const HeadUnits& u = s.u;
    const Drawn tail = bunch(u.at(0.62, -1.28), -0.35, 1.7 * u.ry, 0.72 * u.ry, 2.3, 5, 27);
    castShadow(cr, tail);
    hair(cr, s, tail, c);
    const Drawn under = cap(s, false, u.at(0.6, -1.25));
    castShadow(cr, under);
    hair(cr, s, under, c);
    band(cr, u.at(0.66, -1.26), 0.26 * u.rx, 0.3 * u.ry, 0.7, pal::buttonBlue);
}

void heart(cairo_t* cr, const Scalp& s, Rgba c) {
    // A heart of hair standing on the crown.
    const HeadUnits& u = s.u;
    const Drawn under = cap(s, true, u.at(0, -1.05));
    castShadow(cr, under);
    hair(cr, s, under, c);
    const Pt h = u.at(0, -1.72);
    const double size = 1.15 * u.rx;
    Outline o = {{h.x, h.y + size * 0.5, true},          {h.x - size * 0.42, h.y + size * 0.12},
                 {h.x - size * 0.55, h.y - size * 0.22}, {h.x - size * 0.3, h.y - size * 0.45},
                 {h.x, h.y - size * 0.22, true},         {h.x + size * 0.3, h.y - size * 0.45},
                 {h.x + size * 0.55, h.y - size * 0.22}, {h.x + size * 0.42, h.y + size * 0.12}};
    const Drawn d{o, {h.x, h.y + size * 0.45}};
    castShadow(cr, d);
    hair(cr, s, d, c);
    circlePath(cr, h.x - size * 0.22, h.y - size * 0.2, size * 0.08);
    fillFlat(cr, withAlpha(pal::white, 0.6));
}

void braids(cairo_t* cr, const Scalp& s, Rgba c) {
    const HeadUnits& u = s.u;
    for (int side : {-1, 1}) {
        // Plaits of overlapping knots from below the ear to past the shoulder.
        const double x = side * s.side * 1.08, v0 = -0.35, v1 = s.hang;
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            const double v = v0 + (v1 - v0) * i / n;
            const Pt p = u.at(x + side * 0.04 * (i % 2 ? 1 : -1), v);
            Saved sv(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_rotate(cr, (i % 2 ? 0.45 : -0.45));
            ellipsePath(cr, 0, 0, 0.2 * u.ry, 0.15 * u.ry);
            paint(cr, c, {.outline = 3.5, .light = 0.35, .edge = -0.55});
            cairo_move_to(cr, -0.12 * u.ry, -0.02 * u.ry);
            cairo_curve_to(cr, -0.04 * u.ry, 0.06 * u.ry, 0.04 * u.ry, 0.06 * u.ry, 0.12 * u.ry,
                           -0.02 * u.ry);
            strokeLine(cr, withAlpha(shade(c, 0.5), 0.7), 2.4);
        }
        const Drawn end = bunch(u.at(x, v1 + 0.02), M_PI / 2, 0.3 * u.ry, 0.28 * u.ry, 0, 3, 29);
        hair(cr, s, end, c);
        band(cr, u.at(x, v1 + 0.02), 0.28 * u.ry, 0.1 * u.ry, 0, pal::buttonYellow);
    }
    const Drawn top = cap(s, true, u.at(0, -1.05));
    castShadow(cr, top);
    hair(cr, s, top, c);
    // The middle parting.
    cairo_move_to(cr, u.cx, u.cy - 1.1 * u.ry);
    cairo_line_to(cr, u.cx, u.cy - 0.78 * u.ry);
    strokeLine(cr, shade(c, -0.45), 3.5);
}

// The giraffe's ossicones come up through its hair, drawn where its head has them (100 above
// the head's centre). The felines' ears stand behind the hair, as their own does.
void ossiconesThrough(cairo_t* cr, Animal a) {
    if (a != Animal::Giraffe) return;
    const HairFrame f = frontHairFrame(a);
    Saved sv(cr);
    cairo_translate(cr, f.head.cx - kGiraffeHornsW / 2.0, f.head.cy - 100 - kGiraffeHornsH / 2.0);
    drawGiraffeHorns(cr);
}

constexpr const char* kNames[kStyles] = {"puff",       "mohawk",   "pigtails",   "bob",
                                         "top knot",   "spikes",   "long waves", "side swoop",
                                         "curly halo", "ponytail", "heart",      "braids"};

}  // namespace

const char* styleName(int style) {
    return kNames[(style - 1) % kStyles];
}

void drawStyle(cairo_t* cr, Animal a, int style, Rgba c) {
    const Scalp s = scalpOf(a);
    switch (style) {
        case 1:
            puff(cr, s, c);
            break;
        case 2:
            mohawk(cr, s, c);
            break;
        case 3:
            pigtails(cr, s, c);
            break;
        case 4:
            bob(cr, s, c);
            break;
        case 5:
            topKnot(cr, s, c);
            break;
        case 6:
            spikes(cr, s, c);
            break;
        case 7:
            longWaves(cr, s, c);
            break;
        case 8:
            sideSwoop(cr, s, c);
            break;
        case 9:
            curlyHalo(cr, s, c);
            break;
        case 10:
            ponytail(cr, s, c);
            break;
        case 11:
            heart(cr, s, c);
            break;
        default:
            braids(cr, s, c);
            break;
    }
    ossiconesThrough(cr, a);
}

}  // namespace assetgen
