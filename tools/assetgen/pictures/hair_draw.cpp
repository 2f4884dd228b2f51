/*
 * Builds hair from closed rings of points and paints them with cairo. The add functions append
 * alternating valleys and tips to an Outline, mirrored can complete a half outline, and
 * outlinePath turns the ring into one smooth path. paintHair fills that path, then uses the same
 * points again: valleys start lock lines, tips get glints, and their bounding box places the shine
 * or the curls. Single locks go through lockPath and paintLock, which share the finish table with
 * paintHair. The variation comes from jitter with fixed seeds, so changing a seed formula changes
 * the finished pictures.
 */
#include "pictures/hair_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/canvas.h"

namespace assetgen {

// The cast to unsigned makes the multiplications wrap modulo 2^32, so negative seeds work too. The
// shifts and further multiplications mix the bits, so neighbouring seeds such as i and i + 1 give
// unrelated values.
double jitter(int seed) {
    uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 0x9E3779B9u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // Only the low 24 bits are kept. The largest result is 0xFFFFFF / 0x1000000, just under 1, so
    // a caller scaling by it never quite reaches its upper bound.
    return (x & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Draws one Bezier from each point to the next, including the last back to the first. With fewer
// than three points it adds nothing and leaves the current path as it was.
void outlinePath(cairo_t* cr, const Outline& o) {
    const size_t n = o.size();
    if (n < 3) return;
    // Indexes wrap round the ring. The loop asks for i + n - 1 rather than i - 1 because size_t is
    // unsigned and i - 1 would wrap to a huge number at i = 0.
    auto at = [&](size_t i) -> const HairPt& { return o[i % n]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, o[0].x, o[0].y);
    for (size_t i = 0; i < n; ++i) {
        const HairPt &p0 = at(i + n - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        // Catmull-Rom tangents, none at a corner: the curve runs straight into a tip.
        const double t1x = p1.sharp ? 0 : (p2.x - p0.x) / 6, t1y = p1.sharp ? 0 : (p2.y - p0.y) / 6;
        // A sixth of the distance between a point's two neighbours is the Catmull-Rom tangent in
        // Bezier form: neighbours at x = 0 and x = 60 put the handle 10 away. The same tangent
        // serves both sides of a smooth point, so the curve has no kink there.
        const double t2x = p2.sharp ? 0 : (p3.x - p1.x) / 6, t2y = p2.sharp ? 0 : (p3.y - p1.y) / 6;
        cairo_curve_to(cr, p1.x + t1x, p1.y + t1y, p2.x - t2x, p2.y - t2y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

namespace {

Pt unit(Pt v) {
    // A zero vector stays zero instead of dividing by zero, so coinciding points give no offset
    // rather than NaN coordinates in the path.
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? Pt{v.x / l, v.y / l} : Pt{0, 0};
}

}  // namespace

// Each lock adds two points: a smooth valley on the line A to B and a tip half a step further on.
// With n = 2 from x = 0 to x = 100, the valleys stand at 0 and 50 and the tips above 25 and 75. B
// is left for the next row or point to add, otherwise the outline would hold it twice.
void addTips(Outline& o, Pt a, Pt b, int n, Pt out, double length, double flick, int seed,
             bool soft) {
    const Pt d = unit(out), along = unit({b.x - a.x, b.y - a.y});
    for (int i = 0; i < n; ++i) {
        const double t0 = i / static_cast<double>(n), tm = (i + 0.5) / n;
        o.push_back({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, false, Lay::Valley});
        // Lengths run from 0.75 to just under 1.25 of LENGTH. Seeds are spaced by 31, so rows with
        // neighbouring seeds share no values until a row has more than 31 locks.
        const double len = length * (0.75 + 0.5 * jitter(seed * 31 + i));
        o.push_back({a.x + (b.x - a.x) * tm + d.x * len + along.x * flick * len,
                     a.y + (b.y - a.y) * tm + d.y * len + along.y * flick * len, !soft, Lay::Tip});
    }
}

// Sharpness is the reverse of addTips: the valleys are corners and the outer points are smooth,
// which gives round bumps meeting in creases.
void addScallops(Outline& o, Pt a, Pt b, int n, Pt out, double depth, int seed) {
    const Pt d = unit(out);
    for (int i = 0; i < n; ++i) {
        const double t0 = i / static_cast<double>(n), tm = (i + 0.5) / n;
        o.push_back({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, true, Lay::Valley});
        // Depths vary less than lock lengths, from 0.8 to just under 1.2 of DEPTH, so the bumps
        // stay even.
        const double k = depth * (0.8 + 0.4 * jitter(seed * 17 + i));
        o.push_back(
            {a.x + (b.x - a.x) * tm + d.x * k, a.y + (b.y - a.y) * tm + d.y * k, false, Lay::Tip});
    }
}

void addArcTips(Outline& o, Pt c, double rx, double ry, double a0, double a1, int n, double length,
                double flick, int seed, bool soft) {
    for (int i = 0; i < n; ++i) {
        // The product with the double angle comes first, so i / n is not cut to a whole number. A1
        // itself gets no point, just as B gets none in addTips.
        const double t0 = a0 + (a1 - a0) * i / n, tm = a0 + (a1 - a0) * (i + 0.5) / n;
        o.push_back({c.x + std::cos(t0) * rx, c.y + std::sin(t0) * ry, false, Lay::Valley});
        const double len = length * (0.75 + 0.5 * jitter(seed * 31 + i));
        // (-sin, cos) points towards growing angles. The sign turns it round when the arc runs
        // from a larger angle to a smaller one, so a positive FLICK leans the tips the way the row
        // is walked in both cases.
        const double lean = (a1 > a0 ? 1 : -1) * flick;
        o.push_back({c.x + std::cos(tm) * (rx + len) - std::sin(tm) * lean * len,
                     c.y + std::sin(tm) * (ry + len) + std::cos(tm) * lean * len, !soft, Lay::Tip});
    }
}

// The arc form of addScallops, with creased valleys on the ellipse and round outer points. DEPTH
// is added to both radii, so on a circle the bumps stand straight out from the centre.
void addArcScallops(Outline& o, Pt c, double rx, double ry, double a0, double a1, int n,
                    double depth, int seed) {
    for (int i = 0; i < n; ++i) {
        const double t0 = a0 + (a1 - a0) * i / n, tm = a0 + (a1 - a0) * (i + 0.5) / n;
        o.push_back({c.x + std::cos(t0) * rx, c.y + std::sin(t0) * ry, true, Lay::Valley});
        const double k = depth * (0.8 + 0.4 * jitter(seed * 17 + i));
        o.push_back(
            {c.x + std::cos(tm) * (rx + k), c.y + std::sin(tm) * (ry + k), false, Lay::Tip});
    }
}

Outline mirrored(const Outline& rightHalf, double cx) {
    // The half is copied first and the loop reads from the original, because appending to the
    // vector being walked could invalidate its iterators.
    Outline o = rightHalf;
    for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) {
        if (std::abs(it->x - cx) < 0.5) continue;  // on the axis: already there
        // With cx = 100 a point at x = 140 lands at 60. The sharp and lay values go along, so the
        // mirrored side gets the same corners, lock lines and glints.
        o.push_back({2 * cx - it->x, it->y, it->sharp, it->lay});
    }
    return o;
}

namespace {

struct FinishLook {
    // The sign chooses the method: zero or more goes straight to shade, while a negative value
    // becomes the share mixed in of the colour shaded by -1. For Wet, -0.42 means a share of 0.42.
    double shadeBy;                          // how the fill differs from the hair's colour
    double light;                            // the fill's top-lit gradient
    double lineShade;                        // the lock lines' shade
    double lineAlpha, lineWidth, lineReach;  // how far lines reach towards the root (0..1)
    double shineAlpha;                       // the shine band
};

// The values stand in the field order of FinishLook, so a field added or moved there must be moved
// in every row here.
FinishLook lookOf(Finish f) {
    switch (f) {
        case Finish::Soft:
            return {0, 0.3, -0.42, 0.75, 2.6, 0.42, 0.3};
        case Finish::Wet:
            return {-0.42, 0.2, -0.5, 0.85, 3.4, 0.62, 0.5};
        case Finish::Damp:
            return {-0.32, 0.22, -0.42, 0.7, 2.2, 0.7, 0.5};
        case Finish::Fluffy:
            return {0.1, 0.35, -0.3, 0.55, 2.4, 0.18, 0.0};
        case Finish::Sleek:
            return {0.02, 0.35, -0.35, 0.6, 2.0, 0.78, 0.85};
    }
    return {};
}

// A lock line from P towards ROOT, bowed a little so it follows the hair's flow.
void flowLine(cairo_t* cr, Pt p, Pt root, double reach, double bow) {
    const Pt q{p.x + (root.x - p.x) * reach, p.y + (root.y - p.y) * reach};
    // The normal is at right angles to the line. The bow is scaled by the drawn length, so short
    // and long lines have the same curve, and a negative bow bends to the other side.
    const Pt n = unit({-(root.y - p.y), root.x - p.x});
    const double len = std::hypot(root.x - p.x, root.y - p.y) * reach;
    cairo_move_to(cr, p.x, p.y);
    cairo_curve_to(cr, p.x + (q.x - p.x) * 0.35 + n.x * bow * len,
                   p.y + (q.y - p.y) * 0.35 + n.y * bow * len,
                   p.x + (q.x - p.x) * 0.7 + n.x * bow * len * 0.6,
                   p.y + (q.y - p.y) * 0.7 + n.y * bow * len * 0.6, q.x, q.y);
}

// Places the band from the bounding box of the outline's points, around 30% down from the top, so
// it follows the size of the hair. An alpha of zero, as Fluffy has, draws nothing.
void shineBand(cairo_t* cr, const Outline& o, Rgba colour, double alpha) {
    if (alpha <= 0) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : o) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const double w = x1 - x0, h = y1 - y0, y = y0 + h * 0.3;
    // An arc over the crown: the light catches the top of the hair.
    cairo_move_to(cr, x0 + w * 0.12, y + h * 0.12);
    cairo_curve_to(cr, x0 + w * 0.32, y - h * 0.06, x0 + w * 0.68, y - h * 0.06, x0 + w * 0.88,
                   y + h * 0.12);
    const Rgba light = shade(colour, 0.6);
    // The wide, faint stroke goes first and the narrow, stronger one on top, so the band fades
    // towards its edges. The minimum widths keep it visible on small pictures.
    strokeLine(cr, withAlpha(light, alpha * 0.45), std::max(6.0, h * 0.09));
    cairo_move_to(cr, x0 + w * 0.2, y + h * 0.07);
    cairo_curve_to(cr, x0 + w * 0.36, y - h * 0.03, x0 + w * 0.64, y - h * 0.03, x0 + w * 0.8,
                   y + h * 0.07);
    strokeLine(cr, withAlpha(shade(colour, 0.8), alpha * 0.7), std::max(2.5, h * 0.025));
}

void fuzz(cairo_t* cr, const Outline& o, Rgba colour) {
    // Little curls all over, where they fall inside the hair.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : o) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const double step = 26;
    int k = 0;
    // The grid covers the whole bounding box, including places outside the hair. It relies on the
    // clip set by paintHair to cut those curls away.
    for (double y = y0 + step * 0.7; y < y1; y += step)
        for (double x = x0 + step * 0.5; x < x1; x += step, ++k) {
            // Each curl moves up to 0.4 of a step either way, about 10 units, which hides the
            // grid. The seeds k * 3, k * 3 + 1 and k * 3 + 2 keep x, y and radius independent of
            // each other.
            const double jx = x + (jitter(k * 3) - 0.5) * step * 0.8,
                         jy = y + (jitter(k * 3 + 1) - 0.5) * step * 0.8;
            const double r = 5 + 4 * jitter(k * 3 + 2), a = jitter(k * 7) * 2 * M_PI;
            // Without a new sub-path cairo would join the arc to any current point with a straight
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, jx, jy, r, a, a + M_PI * 1.3);
            strokeLine(cr, withAlpha(k % 2 ? shade(colour, 0.45) : shade(colour, -0.25), 0.55),
                       2.2);
        }
}

// Fine strands all round: from the root towards points spaced along the outline, drawn near
// their ends only and bowing out from the hair's middle, as hair lies over a head.
void strands(cairo_t* cr, const Outline& o, Pt root, Rgba base, Finish f, double apart) {
    // The outline is laid here only to be flattened into short straight pieces, then cleared so
    // that it is not stroked with the first strand.
    outlinePath(cr, o);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    std::vector<Pt> pts;
    // A path element takes header.length entries, the header and its points, so the loop must jump
    // by that amount. A close-path element has no point after its header, hence the type check
    // below.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const auto type = flat->data[i].header.type;
        if (type == CAIRO_PATH_MOVE_TO || type == CAIRO_PATH_LINE_TO)
            pts.push_back({flat->data[i + 1].point.x, flat->data[i + 1].point.y});
    }
    // Freed before the early return, so an outline too small for strands does not leak the copy.
    cairo_path_destroy(flat);
    if (pts.size() < 3) return;
    Pt mid{0, 0};
    for (const auto& p : pts) {
        mid.x += p.x / static_cast<double>(pts.size());
        mid.y += p.y / static_cast<double>(pts.size());
    }
    const bool combed = f == Finish::Sleek || f == Finish::Damp;
    // Combed finishes set their strands closer, 24 apart for the default 30, and start them nearer
    // the root.
    const double spacing = combed ? apart * 0.8 : apart;
    const double from = combed ? 0.45 : 0.62;
    const Rgba dark = withAlpha(shade(base, -0.38), combed ? 0.4 : 0.45);
    const Rgba light = withAlpha(shade(base, 0.5), combed ? 0.5 : 0.4);
    double walked = 0;
    int k = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const Pt a = pts[i - 1], b = pts[i];
        const double seg = std::hypot(b.x - a.x, b.y - a.y);
        walked += seg;
        // Distance adds up over the flattened pieces until a strand is due. The count then
        // restarts at zero and drops the excess, so one piece yields at most one strand and the
        // real gaps are a little wider than the spacing.
        if (walked < spacing) continue;
        walked = 0;
        ++k;
        const Pt m{(root.x + b.x) / 2, (root.y + b.y) / 2};
        // The control point is pushed away from the middle by 30% of its distance, which bows
        // strands on the two sides in opposite directions.
        const Pt c{m.x + (m.x - mid.x) * 0.3, m.y + (m.y - mid.y) * 0.3};
        // The start varies so the inner ends do not form a visible ring: 0.45 to 0.55 along the
        // curve when combed, 0.62 to 0.87 otherwise. All strands stop at 0.97, just short of the
        // outline.
        const double t0 = from + (combed ? 0.1 : 0.25) * jitter(k * 7 + 3);
        for (int j = 0; j <= 12; ++j) {
            const double t = t0 + (0.97 - t0) * j / 12.0, u = 1 - t;
            const double x = u * u * root.x + 2 * u * t * c.x + t * t * b.x,
                         y = u * u * root.y + 2 * u * t * c.y + t * t * b.y;
            if (j == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeLine(cr, k % 2 ? light : dark, f == Finish::Wet ? 2.6 : 2.0);
    }
}

}  // namespace

void paintHair(cairo_t* cr, const Outline& o, Pt root, Rgba colour, Finish f, double apart) {
    const FinishLook look = lookOf(f);
    // paintLock works out its base colour in the same way. Change both together, or single locks
    // will no longer match the mass they lie on.
    const Rgba base = look.shadeBy >= 0 ? shade(colour, look.shadeBy)
                                        : mix(colour, shade(colour, -1), -look.shadeBy);
    outlinePath(cr, o);
    paint(cr, base, {.outline = 4.5, .light = look.light, .dark = -0.14, .edge = -0.55});
    {
        // The clip must come after the fill and its outline, or the outer half of the outline
        // stroke would be cut off. The drops are drawn after this block because they hang below
        // the tips, outside the hair.
        Saved s(cr);
        outlinePath(cr, o);
        cairo_clip(cr);
        cairo_new_path(cr);
        const size_t n = o.size();
        const Rgba line = withAlpha(shade(base, look.lineShade), look.lineAlpha);
        const Rgba glint =
            withAlpha(shade(base, f == Finish::Wet ? 0.75 : 0.45), f == Finish::Wet ? 0.8 : 0.6);
        for (size_t i = 0; i < n; ++i) {
            const HairPt &p = o[i], &prev = o[(i + n - 1) % n], &next = o[(i + 1) % n];
            const int seed = static_cast<int>(i) * 13;
            // Varies the finish's reach by a factor of 0.7 to 1.3, so for Soft the lines run
            // between about 0.29 and 0.55 of the way to the root. Plain points get neither line
            // nor glint.
            const double reach = look.lineReach * (0.7 + 0.6 * jitter(seed));
            if (p.lay == Lay::Valley) {
                // Where two locks part, a line runs back into the hair.
                flowLine(cr, {p.x, p.y}, root, reach, 0.06);
                strokeLine(cr, line, look.lineWidth);
                if (f == Finish::Damp) {
                    // Combed: the teeth leave fine lines beside it.
                    for (double side : {-0.45, 0.45}) {
                        // The extra lines start halfway to the neighbouring point on each side.
                        // The neighbours wrap round the ring, so the first and last points are
                        // treated like the rest.
                        const HairPt& q = side < 0 ? prev : next;
                        flowLine(cr, {p.x + (q.x - p.x) * 0.5, p.y + (q.y - p.y) * 0.5}, root,
                                 reach * 0.9, 0.04);
                        strokeLine(cr, withAlpha(line, look.lineAlpha * 0.6), look.lineWidth * 0.7);
                    }
                }
            } else if (p.lay == Lay::Tip) {
                // Down the middle of each lock, a glint.
                const Pt a{p.x + (root.x - p.x) * 0.12, p.y + (root.y - p.y) * 0.12};
                // The glint starts 12% in from the tip, clear of the outline, and bows against the
                // lock lines because its bow is negative.
                flowLine(cr, a, root, f == Finish::Wet ? 0.22 : 0.3, -0.05);
                strokeLine(cr, glint, f == Finish::Wet ? 3.5 : 2.8);
            }
        }
        if (f == Finish::Fluffy)
            fuzz(cr, o, base);
        else
            strands(cr, o, root, base, f, apart);
        shineBand(cr, o, base, look.shineAlpha);
    }
    if (f == Finish::Wet || f == Finish::Damp) {
        // Drops gather at the ends of the clumps (fewer on damp hair).
        const int every = f == Finish::Wet ? 3 : 5;
        int k = 0;
        // The counter moves on at tips only, since && stops early for other points. Wet hair takes
        // tips 1, 4, 7 and damp hair 1, 6, 11, counted from 0. Tips above the root use up their
        // turn without getting a drop.
        for (const auto& p : o)
            if (p.lay == Lay::Tip && (k++ % every) == 1 && p.y > root.y)
                drawDrop(cr, p.x, p.y + 9, 6, pal::water);
    }
}

// Walks a centre line of eleven points from the root, then lays one side outwards, the tip, and
// the other side back. The path is left for the caller to paint.
void lockPath(cairo_t* cr, const Lock& l) {
    constexpr int n = 10;
    std::vector<Pt> c;
    double a = l.angle;
    Pt p = l.root;
    for (int i = 0; i <= n; ++i) {
        c.push_back(p);
        // The step is taken before the turn, so the lock leaves exactly at its angle. With a bend
        // of 1 the ten steps head from 0 to 0.9 beyond that angle.
        p = {p.x + std::cos(a) * l.length / n, p.y + std::sin(a) * l.length / n};
        a += l.bend / n;
    }
    Outline o;
    for (int i = 0; i < n; ++i) {
        // The half width shrinks with the power 0.7, slower than a straight taper: a lock 40 wide
        // has 20 each side at the root and still about 12 halfway along.
        const double t = i / static_cast<double>(n), w = l.width / 2 * std::pow(1 - t, 0.7);
        const Pt d = unit({c[i + 1].x - c[i].x, c[i + 1].y - c[i].y});
        o.push_back({c[i].x - d.y * w, c[i].y + d.x * w, false});
    }
    o.push_back({c[n].x, c[n].y, true});
    // This side runs from the tip back to the root so the points go round the lock. In root-to-tip
    // order the outline would cross itself.
    for (int i = n - 1; i >= 0; --i) {
        const double t = i / static_cast<double>(n), w = l.width / 2 * std::pow(1 - t, 0.7);
        const Pt d = unit({c[i + 1].x - c[i].x, c[i + 1].y - c[i].y});
        o.push_back({c[i].x + d.y * w, c[i].y - d.x * w, false});
    }
    outlinePath(cr, o);
}

void paintLock(cairo_t* cr, const Lock& l, Rgba colour, Finish f) {
    const FinishLook look = lookOf(f);
    const Rgba base = look.shadeBy >= 0 ? shade(colour, look.shadeBy)
                                        : mix(colour, shade(colour, -1), -look.shadeBy);
    lockPath(cr, l);
    paint(cr, base, {.outline = 4, .light = look.light, .edge = -0.55});
    // A glint along the middle of the lock.
    Lock mid = l;
    mid.root = {l.root.x + std::cos(l.angle) * l.length * 0.15,
                l.root.y + std::sin(l.angle) * l.length * 0.15};
    mid.angle += l.bend * 0.15;
    // Length and bend are halved together, so the glint keeps the curvature of the lock. Starting
    // 15% along, it ends at about 65%.
    mid.length *= 0.5;
    mid.bend *= 0.5;
    cairo_move_to(cr, mid.root.x, mid.root.y);
    // The same step-then-turn walk as in lockPath, in six steps and left open, since the glint is
    // a line and not a shape.
    double a = mid.angle;
    Pt p = mid.root;
    for (int i = 0; i < 6; ++i) {
        p = {p.x + std::cos(a) * mid.length / 6, p.y + std::sin(a) * mid.length / 6};
        a += mid.bend / 6;
        cairo_line_to(cr, p.x, p.y);
    }
    strokeLine(cr, withAlpha(shade(base, 0.45), 0.6), std::max(2.0, l.width * 0.12));
}

void drawBubble(cairo_t* cr, double x, double y, double r) {
    // The small inner circle sits up and to the left of the centre, so the whitest part lies on
    // the same side as the window highlight.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.1, x, y, r);
    // White, not grey: half-built lather over the fur should read as soap, not a smudge.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.99, 0.99, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.94, 1, 1);
    circlePath(cr, x, y, r);
    cairo_set_source(cr, g);
    // The path is preserved so that the rim can stroke the same circle. The pattern can be
    // released straight after, because the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    const Rgba rim = hex(0x78BDF5);
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 1);
    // The limits keep the rim readable at both ends: a radius of 10 would give 1.4 and gets 1.8,
    // and a radius of 30 would give 4.2 and gets 3.2.
    cairo_set_line_width(cr, std::clamp(r * 0.14, 1.8, 3.2));
    cairo_stroke(cr);
    // The window of light, and a little rainbow shimmer on the lower rim.
    ellipsePath(cr, x - r * 0.38, y - r * 0.4, r * 0.26, r * 0.16);
    fillFlat(cr, withAlpha(pal::white, 0.95));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r * 0.72, M_PI * 0.15, M_PI * 0.6);
    strokeLine(cr, withAlpha(hex(0xF4A8D8), 0.55), std::max(1.5, r * 0.1));
}

// (x, y) is not the middle of the shape: the point is 2.1 r above it and the round bottom r below.
// paintHair passes y + 9 with r = 6, so the point starts 3.6 above the lock's tip and overlaps it.
void drawDrop(cairo_t* cr, double x, double y, double r, Rgba water) {
    cairo_move_to(cr, x, y - r * 2.1);
    cairo_curve_to(cr, x + r * 1.2, y - r * 0.4, x + r, y + r, x, y + r);
    cairo_curve_to(cr, x - r, y + r, x - r * 1.2, y - r * 0.4, x, y - r * 2.1);
    cairo_close_path(cr);
    paint(cr, water, {.outline = 2.2, .light = 0.5, .edge = -0.35});
    circlePath(cr, x - r * 0.35, y - r * 0.1, r * 0.28);
    fillFlat(cr, withAlpha(pal::white, 0.9));
}

void drawRoller(cairo_t* cr, double x, double y, double length, double r, double angle, Rgba c) {
    Saved s(cr);
    // Moving before turning makes the roller spin about its own centre. From here on all
    // coordinates are relative to that centre, with the length along x.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    roundRectPath(cr, -length / 2, -r, length, 2 * r, r * 0.7);
    paint(cr, c, {.outline = 3, .light = 0.45, .edge = -0.5});
    // Ridges round the roller and its little end caps.
    for (int i = 1; i < 4; ++i) {
        // Ridges stand at the quarter points, at -20, 0 and 20 for a length of 80. They are
        // collected in one path and stroked together.
        const double rx = -length / 2 + length * i / 4;
        cairo_move_to(cr, rx, -r * 0.75);
        cairo_line_to(cr, rx, r * 0.75);
    }
    strokeLine(cr, withAlpha(shade(c, -0.35), 0.7), 2);
    for (int side : {-1, 1}) {
        // The caps are centred on the ends of the roller, so they stick out 0.3 r beyond its
        // length and cover the rounded corners of the body.
        roundRectPath(cr, side * length / 2 - r * 0.3, -r * 1.1, r * 0.6, r * 2.2, r * 0.3);
        paint(cr, shade(c, -0.15), {.outline = 2.5, .edge = -0.5});
    }
    gloss(cr, -length * 0.15, -r * 0.45, length * 0.25, r * 0.25, 0.6);
}

void drawWoundCurl(cairo_t* cr, double x, double y, double r, Rgba colour) {
    circlePath(cr, x, y, r);
    paint(cr, colour, {.outline = 3.5, .light = 0.3, .edge = -0.55});
    // The hair's turns round the roller.
    cairo_new_sub_path(cr);
    for (int k = 0; k <= 40; ++k) {
        // The spiral starts at the top and makes one and a half turns while its radius falls from
        // 0.82 r to 0.32 r, so it stays inside the rim and leaves the centre open.
        const double t = k / 40.0, rr = r * (0.82 - t * 0.5), a = t * 3 * M_PI - M_PI / 2;
        if (k == 0)
            cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    strokeLine(cr, withAlpha(shade(colour, -0.45), 0.8), 2.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r * 0.8, M_PI * 1.1, M_PI * 1.5);
    strokeLine(cr, withAlpha(shade(colour, 0.5), 0.7), 2.4);
}

}  // namespace assetgen
