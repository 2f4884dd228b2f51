/*
 * Draws the hair of a cat, tiger, lion or giraffe at one stage of its care, from tangles through
 * foam, washing and cutting to styling, on a cairo context. For the front hair, drawFrontHair
 * looks up the animal's proportions as a FrontScalp, a builder traces a Shape from them, usually
 * one half mirrored about the head's centre line, and paintShape fills it; foam and rollers have
 * painters of their own. A curtain above 0 chooses the mop builders, 0 the forelock ones. The back
 * hair works from a separate frame and exists for the lion and the giraffe only. Variation comes
 * from integer seeds set in the code.
 */
#include "pictures/hair_stages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "pictures/hair_draw.h"

namespace assetgen {
namespace {

// One hair shape: its outline and the point its strands grow from.
struct Shape {
    Outline outline;
    // Besides going to paintHair, this is the point streaks aims at from each tip, so moving it
    // also turns the tiger's stripes.
    Pt root;
};

// Where the hair of a stage may reach, and how the animal's hair lies, as data.
struct FrontScalp {
    // Positions below are in units of the head's radii from its centre, with v growing downwards:
    // -1 is the top of the head and 0 its middle.
    HeadUnits u;
    double fringe;   // v of the fringe's lowest tips: always clear of the eyes
    double crown;    // v of the long hair's top
    // Also the switch between the two families of builders: everything that tests curtain > 0
    // takes the mop, and the rest takes the forelock.
    double curtain;  // u of the long hair's sides (0: no curtains, a forelock only)
    double hang;     // v where the curtains end
    double chunk;    // how many locks a row has, 1 for the cat (finer for more)
    bool stripes;    // the tiger's hair has dark streaks
};

// The values are filled in by position, in the order the fields are declared, so a new field in
// FrontScalp has to be added to each row here.
FrontScalp scalpOf(Animal a) {
    const HairFrame f = frontHairFrame(a);
    const HeadUnits u{f.head.cx, f.head.cy, f.head.rx, f.head.ry};
    switch (a) {
        case Animal::Cat:
            return {u, -0.47, -1.34, 1.3, 0.7, 1.0, false};
        case Animal::Tiger:
            return {u, -0.47, -1.3, 1.32, 0.62, 0.75, true};
        case Animal::Lion:
            // The two zeros are curtain and hang. With curtain at 0 the code that reads hang is
            // not reached, so its value has no effect for the forelock animals.
            return {u, -0.5, -1.32, 0, 0, 0.9, false};
        case Animal::Giraffe:
            return {u, -0.64, -1.4, 0, 0, 0.9, false};
    }
    // Reached only for a value outside the four cases; it gives a plain forelock, since curtain is
    // 0.
    return {u, -0.5, -1.3, 0, 0, 1, false};
}

// Scales a lock count by chunk, rounds it to the nearest whole number and keeps at least 2. A row
// of 4 stays 4 for the cat and becomes 3 for the tiger (4 * 0.75); a row of 3 gives 2.25 there, so
// 2.
int rowOf(const FrontScalp& s, int n) {
    return std::max(2, static_cast<int>(std::lround(n * s.chunk)));
}

// drawBackHair uses the same source for the giraffe by default, so its forelock and its neck mane
// start from one colour.
Rgba furOf(Animal a) {
    return naturalHair(a);
}

// The tiger's hair carries its stripes: dark streaks following the flow.
void streaks(cairo_t* cr, const Shape& s, Rgba mark) {
    // A cairo clip can only be narrowed until the state is restored, so the guard has to come
    // before the clip; without it, later drawing would be cut to this outline too.
    Saved sv(cr);
    outlinePath(cr, s.outline);
    cairo_clip(cr);
    cairo_new_path(cr);
    int k = 0;
    for (size_t i = 0; i < s.outline.size(); ++i) {
        const HairPt& p = s.outline[i];
        // The test for Tip comes first and short-circuits, so k counts tips alone and every second
        // tip gets a streak, however many other points lie between them.
        if (p.lay != Lay::Tip || (k++ % 2) != 0) continue;
        const double len = std::hypot(s.root.x - p.x, s.root.y - p.y);
        const double a = std::atan2(s.root.y - p.y, s.root.x - p.x);
        // The streak starts 12% of the way from the tip to the root and covers 38% of that
        // distance, so it ends about halfway. k has already been raised and is odd here: 1, 3, 5
        // give bends of 0, -0.2 and 0.2, and then the pattern repeats.
        lockPath(cr, {{p.x + std::cos(a) * len * 0.12, p.y + std::sin(a) * len * 0.12},
                      a,
                      len * 0.38,
                      13,
                      0.2 * ((k % 3) - 1)});
        fillFlat(cr, withAlpha(mark, 0.85));
    }
}

// The stripes go on after the hair because they are laid over its fill; the other way round the
// hair would cover them.
void paintShape(cairo_t* cr, const Shape& s, Rgba colour, Finish f, bool stripes) {
    paintHair(cr, s.outline, s.root, colour, f);
    if (stripes) streaks(cr, s, pal::tigerStripe);
}

// A little curl standing up on the crown of a fresh cut.
void quiff(cairo_t* cr, const HeadUnits& u, double v, Rgba colour) {
    // An angle of -pi/2 points straight up on a canvas whose y grows downwards, and the further
    // -0.35 tips the curl to the left. Length and width are both fractions of ry, so the curl
    // scales with the head.
    paintLock(cr, {u.at(-0.05, v), -M_PI / 2 - 0.35, 0.42 * u.ry, 0.3 * u.ry, 2.4}, colour,
              Finish::Soft);
}

// --- the cat's and the tiger's front hair: a mop with curtains over the cheeks ---

Shape longMop(const FrontScalp& s) {
    // Only the right half is traced, in one continuous walk: from the crown's centre out and down
    // the side, across the curtain's end, up its inner edge, then along the fringe back to u = 0.
    // The mop and forelock builders below share this scheme. Both ends must lie on the centre line
    // for the mirrored half to join without a gap, and points out of order would make the outline
    // cross itself.
    const HeadUnits& u = s.u;
    Outline o = {u.pt(0, s.crown), u.pt(0.48, s.crown + 0.04), u.pt(0.92, s.crown + 0.24),
                 u.pt(1.18, -0.72)};
    // Layered, shaggy ends down the outside: it has not been cut for a long time.
    addTips(o, u.at(1.22, -0.6), u.at(s.curtain + 0.02, 0.3), 3, {1, 0.6}, 0.09 * u.ry, 0.3, 2);
    // The direction {0.1, 1} sends these tips almost straight down, where the row above points
    // outwards. The last argument is the row's seed; each row has its own, so that rows do not
    // repeat one another.
    addTips(o, u.at(s.curtain + 0.04, s.hang - 0.08), u.at(0.86, s.hang), rowOf(s, 4), {0.1, 1},
            0.17 * u.ry, 0.1, 3);
    for (const HairPt& p :
         {u.pt(0.86, s.hang), u.pt(0.88, 0.3), u.pt(0.85, -0.1), u.pt(0.76, -0.42)})
        o.push_back(p);
    // The row's base line is raised by about the length of its tips so that they end near fringe.
    // For the cat the base runs from -0.57 to -0.59, and tips of 0.1 bring it to roughly -0.47.
    // Lengthening the tips means raising the base by as much.
    addTips(o, u.at(0.7, s.fringe - 0.1), u.at(0, s.fringe - 0.12), rowOf(s, 4), {0, 1}, 0.1 * u.ry,
            -0.15, 5);
    o.push_back(u.pt(0, s.fringe - 0.12));
    return {mirrored(o, u.cx), u.at(0, -1.05)};
}

Shape shortCrop(const FrontScalp& s) {
    const HeadUnits& u = s.u;
    // The heights are written out instead of taken from crown and fringe, so the cat and the tiger
    // get the same crop and differ only in the lock count from rowOf. Its tips end near -0.64,
    // well above the long fringe.
    Outline o = {u.pt(0, -1.12), u.pt(0.4, -1.09), u.pt(0.62, -0.97), u.pt(0.68, -0.82)};
    addTips(o, u.at(0.66, -0.76), u.at(0, -0.74), rowOf(s, 3), {0, 1}, 0.1 * u.ry, -0.2, 7);
    o.push_back(u.pt(0, -0.74));
    return {mirrored(o, u.cx), u.at(0, -1.0)};
}

Shape grownWaves(const FrontScalp& s) {
    // Long again, with a middle parting and waves down to below the chin.
    const HeadUnits& u = s.u;
    // The waves come from the width swinging in and out on the way down: 1.26, 1.4, 1.3, 1.44,
    // 1.36. The inner edge below swings likewise between 0.98 and 0.84, so the curtain looks wavy
    // on both sides.
    Outline o = {u.pt(0, s.crown - 0.08), u.pt(0.55, s.crown - 0.04),
                 u.pt(1.0, -1.12),        u.pt(1.26, -0.7),
                 u.pt(1.4, -0.2),         u.pt(1.3, 0.25),
                 u.pt(1.44, 0.62),        u.pt(1.36, 0.95)};
    addTips(o, u.at(1.46, 1.08), u.at(0.92, 1.1), rowOf(s, 4), {0.25, 1}, 0.2 * u.ry, -0.25, 11);
    for (const HairPt& p :
         {u.pt(0.92, 1.1), u.pt(0.98, 0.72), u.pt(0.88, 0.36), u.pt(0.94, 0.0), u.pt(0.84, -0.32),
          u.pt(0.66, -0.6), u.pt(0.36, -0.86), u.pt(0.08, -1.02)})
        o.push_back(p);
    // There is no fringe row here: the inner edge climbs all the way to the parting and leaves the
    // forehead open. The flag makes this point a sharp corner, so the mirrored halves meet in a
    // crease and not in a round arch.
    o.push_back(u.pt(0, -1.05, true));
    return {mirrored(o, u.cx), u.at(0, -1.05)};
}

Shape sleekPanels(const FrontScalp& s) {
    // Straight to the shoulders, blunt ends, straight bangs: nothing waves.
    const HeadUnits& u = s.u;
    // The outer side keeps to nearly one width, 1.2 to 1.22, and the sharp point at its foot stops
    // the curve from rounding the corner before the blunt end begins.
    Outline o = {u.pt(0, s.crown + 0.08), u.pt(0.6, s.crown + 0.12), u.pt(1.02, -0.98),
                 u.pt(1.2, -0.55),        u.pt(1.22, 0.0),           u.pt(1.22, 0.6, true)};
    // Short tips of 0.05 and a lean of 0 keep the edge almost straight. The count is fixed and
    // does not pass through rowOf, so chunk has no influence on the sleek styles.
    addTips(o, u.at(1.23, 1.12), u.at(0.9, 1.14), 5, {0, 1}, 0.05 * u.ry, 0, 13);
    for (const HairPt& p :
         {u.pt(0.9, 1.14, true), u.pt(0.9, 0.6), u.pt(0.9, 0.0), u.pt(0.86, -0.36)})
        o.push_back(p);
    addTips(o, u.at(0.8, s.fringe - 0.06), u.at(0, s.fringe - 0.08), 6, {0, 1}, 0.05 * u.ry, 0, 17);
    o.push_back(u.pt(0, s.fringe - 0.08));
    return {mirrored(o, u.cx), u.at(0, -1.05)};
}

// --- the lion's and the giraffe's front hair: a forelock on the crown ---

Shape longForelock(const FrontScalp& s, double width) {
    const HeadUnits& u = s.u;
    // Width is the forelock's half width in head units, and each u is a fraction of it, so the
    // shape keeps its form at 0.8 for the lion and 0.9 for the giraffe. The heights hang from
    // crown and fringe instead.
    Outline o = {u.pt(0, s.crown), u.pt(width * 0.6, s.crown + 0.04),
                 u.pt(width * 0.95, s.crown + 0.28), u.pt(width, s.fringe - 0.28)};
    addTips(o, u.at(width * 0.98, s.fringe - 0.2), u.at(0, s.fringe - 0.12), rowOf(s, 5), {0, 1},
            0.12 * u.ry, -0.2, 19);
    o.push_back(u.pt(0, s.fringe - 0.12));
    return {mirrored(o, u.cx), u.at(0, s.crown + 0.3)};
}

Shape shortTuft(const FrontScalp& s, double width) {
    const HeadUnits& u = s.u;
    // Every height is measured from crown and none from fringe, so the tuft stays on top of the
    // head. For the lion its lower edge is at -0.8, and tips of 0.1 end near -0.7, clear of the
    // long fringe at -0.5.
    Outline o = {u.pt(0, s.crown + 0.2), u.pt(width * 0.45, s.crown + 0.24),
                 u.pt(width * 0.6, s.crown + 0.4)};
    addTips(o, u.at(width * 0.6, s.crown + 0.46), u.at(0, s.crown + 0.52), 3, {0, 1}, 0.1 * u.ry,
            -0.2, 23);
    o.push_back(u.pt(0, s.crown + 0.52));
    return {mirrored(o, u.cx), u.at(0, s.crown + 0.36)};
}

Shape grownForelock(const FrontScalp& s, double width) {
    // A tall quiff and locks swept down past the temples.
    const HeadUnits& u = s.u;
    Outline o = {u.pt(0, s.crown - 0.16), u.pt(width * 0.65, s.crown - 0.1),
                 u.pt(width * 1.05, s.crown + 0.25), u.pt(width * 1.22, s.fringe - 0.1)};
    // These two side locks start below the fringe line and may do so because they stay outside
    // 0.86 of the width. The row further on closes the middle part and keeps above fringe: for the
    // lion its base rises from -0.74 at the side to -0.66 at the centre.
    addTips(o, u.at(width * 1.28, s.fringe + 0.12), u.at(width * 0.86, s.fringe - 0.02), 2,
            {0.3, 1}, 0.2 * u.ry, 0.2, 29);
    for (const HairPt& p :
         {u.pt(width * 0.86, s.fringe - 0.02), u.pt(width * 0.82, s.fringe - 0.2)})
        o.push_back(p);
    addTips(o, u.at(width * 0.72, s.fringe - 0.24), u.at(0, s.fringe - 0.16), 4, {0, 1},
            0.12 * u.ry, -0.3, 31);
    o.push_back(u.pt(0, s.fringe - 0.16));
    return {mirrored(o, u.cx), u.at(0, s.crown + 0.3)};
}

Shape sleekFringe(const FrontScalp& s, double width) {
    const HeadUnits& u = s.u;
    // The sharp point at the lower side keeps a square corner where the straight fringe starts.
    // Its base is 0.06 above fringe and its tips are 0.05 long, so it ends just short of that
    // line.
    Outline o = {u.pt(0, s.crown + 0.1), u.pt(width * 0.65, s.crown + 0.14),
                 u.pt(width * 1.0, s.crown + 0.4), u.pt(width * 1.04, s.fringe - 0.12, true)};
    addTips(o, u.at(width * 1.04, s.fringe - 0.06), u.at(0, s.fringe - 0.06), 7, {0, 1},
            0.05 * u.ry, 0, 37);
    o.push_back(u.pt(0, s.fringe - 0.06));
    return {mirrored(o, u.cx), u.at(0, s.crown + 0.3)};
}

// What each front stage looks like for each animal's build.
double forelockWidth(Animal a) {
    return a == Animal::Lion ? 0.8 : 0.9;
}

// This and the next three functions are the place where a stage becomes an outline for the
// animal's build. The mop builders need no width, so forelockWidth is asked for only on the other
// branch.
Shape frontLong(Animal a, const FrontScalp& s) {
    return s.curtain > 0 ? longMop(s) : longForelock(s, forelockWidth(a));
}
Shape frontShort(Animal a, const FrontScalp& s) {
    return s.curtain > 0 ? shortCrop(s) : shortTuft(s, forelockWidth(a));
}
Shape frontGrown(Animal a, const FrontScalp& s) {
    return s.curtain > 0 ? grownWaves(s) : grownForelock(s, forelockWidth(a));
}
Shape frontSleek(Animal a, const FrontScalp& s) {
    return s.curtain > 0 ? sleekPanels(s) : sleekFringe(s, forelockWidth(a));
}

// The outline that covers every hair under it: the wet hair's and the foam's.
Shape coverAll(Animal a, const FrontScalp& s, double grow, int seed, bool scallops) {
    const HeadUnits& u = s.u;
    const Pt c = u.at(0, s.curtain > 0 ? -0.3 : s.crown + 0.42);
    // The mop's ellipse is centred lower and made larger because it has to cover the curtains as
    // well; the forelock's reaches just 0.3 past the forelock's half width.
    const double rx = (s.curtain > 0 ? 1.42 : forelockWidth(a) + 0.3) * u.rx + grow,
                 ry = (s.curtain > 0 ? 1.2 : 0.75) * u.ry + grow;
    Outline o;
    // The arc runs from the top of the ellipse to about its rightmost point, a quarter turn;
    // mirroring supplies the other quarter.
    const double a0 = -M_PI / 2, a1 = s.curtain > 0 ? 0.05 : -0.05;
    if (scallops)
        addArcScallops(o, c, rx, ry, a0, a1, 6, 0.12 * u.ry, seed);
    else  // wet: heavy clumps drooping down the crown
        addArcTips(o, c, rx - 0.08 * u.ry, ry - 0.08 * u.ry, a0, a1, 5, 0.1 * u.ry, 0.9, seed);
    if (s.curtain > 0) {
        // Dividing grow by rx turns it into head units, so side falls on the same x as the
        // ellipse's edge, c.x + rx. Without the division the curtain would step away from the arc
        // for any grow other than 0.
        const Pt side = u.at(1.42 + grow / u.rx, s.hang - 0.12), in = u.at(0.84, s.hang + 0.02);
        if (scallops)
            addScallops(o, {c.x + rx, c.y + ry * 0.1}, side, 3, {1, 0}, 0.1 * u.rx, seed + 1);
        else
            o.push_back({c.x + rx * 0.96, c.y - ry * 0.45});
        if (scallops)
            addScallops(o, side, in, 3, {0, 1}, 0.12 * u.ry, seed + 2);
        else
            addTips(o, side, in, rowOf(s, 5), {0.1, 1}, 0.22 * u.ry, 0, seed + 2);
        for (const HairPt& p :
             {HairPt{in.x, in.y}, u.pt(0.84, 0.3), u.pt(0.8, -0.06), u.pt(0.72, -0.38)})
            o.push_back(p);
    } else {
        o.push_back({c.x + rx, c.y + ry * 0.2});
    }
    // Fringe rows use seed + 3, the highest offset here. The callers' seeds 5, 9 and 15 are at
    // least four apart, so no two covers share a row's seed.
    const Pt f0 = u.at(s.curtain > 0 ? 0.66 : forelockWidth(a) + 0.2, s.fringe - 0.1),
             f1 = u.at(0, s.fringe - 0.12);
    if (scallops)
        addScallops(o, f0, f1, 4, {0, 1}, 0.08 * u.ry, seed + 3);
    else
        addTips(o, f0, f1, rowOf(s, 4), {0, 1}, 0.1 * u.ry, 0, seed + 3);
    o.push_back({f1.x, f1.y});
    return {mirrored(o, u.cx), u.at(0, s.curtain > 0 ? -1.05 : s.crown + 0.3)};
}

// --- tangles, lather and rollers, on any outline ---

// Messy locks sticking out every way from an arc of roots, curling at their ends, kept
// inside an ellipse, with stray hairs between them.
void tangles(cairo_t* cr, Pt c, double rootRx, double rootRy, double a0, double a1, int n,
             double length, double width, Rgba colour, Pt envC, double envRx, double envRy,
             int seed) {
    auto inside = [&](Pt p) {
        const double ex = p.x - envC.x, ey = p.y - envC.y;
        // Both radii of the envelope are divisors and must not be 0. Points on the edge count as
        // inside.
        return (ex * ex) / (envRx * envRx) + (ey * ey) / (envRy * envRy) <= 1;
    };
    for (int i = 0; i < n; ++i) {
        const double t = a0 + (a1 - a0) * (i + 0.5) / n;
        const Pt root{c.x + std::cos(t) * rootRx, c.y + std::sin(t) * rootRy};
        const double dev = (jitter(seed + i * 3) - 0.5) * 1.8;
        const double curl =
            (jitter(seed + i * 3 + 1) < 0.5 ? -1 : 1) * (1.4 + 1.6 * jitter(seed + i * 3 + 7));
        double len = length * (0.75 + 0.5 * jitter(seed + i * 3 + 2));
        const double ang = t + dev;
        // Shorten the lock until its tip lies inside the envelope.
        for (int k = 0; k < 8; ++k) {
            // The tip is estimated, not measured: a lock that bends by curl ends roughly in the
            // direction of half that bend, and nearer than its full length, hence curl / 2 and
            // 0.8. Eight cuts of 15% leave at least 27% of the length, so a lock rooted near the
            // edge is still drawn even if it never fits.
            if (inside({root.x + std::cos(ang + curl / 2) * len * 0.8,
                        root.y + std::sin(ang + curl / 2) * len * 0.8}))
                break;
            len *= 0.85;
        }
        paintLock(cr, {root, ang, len, width * (0.75 + 0.5 * jitter(seed + i)), curl},
                  shade(colour, 0.06 + (jitter(seed * 7 + i) - 0.5) * 0.18), Finish::Soft);
    }
    // Stray hairs: thin curly wisps poking out.
    for (int i = 0; i < n; ++i) {
        // Wisps take random places on the arc, unlike the evenly spaced locks, and start 10%
        // further out. They are stroked after all the locks and so lie on top of them.
        const double t = a0 + (a1 - a0) * jitter(seed * 5 + i);
        const Pt root{c.x + std::cos(t) * rootRx * 1.1, c.y + std::sin(t) * rootRy * 1.1};
        const double ang = t + (jitter(seed * 9 + i) - 0.5) * 1.2, len = length * 0.55;
        const double curl = (i % 2 ? 1 : -1) * 3.5;
        cairo_move_to(cr, root.x, root.y);
        double a = ang;
        Pt p = root;
        for (int k = 0; k < 10; ++k) {
            p = {p.x + std::cos(a) * len / 10, p.y + std::sin(a) * len / 10};
            // The turn grows with k, so a wisp starts straight and curls towards its end. Over ten
            // steps it adds up to 3.5 / 10 * 4.5, about 1.6 radians, a quarter turn.
            a += curl / 10 * (k / 10.0);
            // A wisp that would leave the envelope ends at its last point inside; the part already
            // traced is still stroked.
            if (!inside(p)) break;
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeLine(cr, shade(colour, -0.45), 3);
    }
}

// A shaggy mass: an uneven outline of locks sticking out every way, round an arc from A0 to
// A1, closed back along INNER.
Shape shaggy(Pt c, double rx, double ry, double a0, double a1, int n, double len,
             const Outline& inner, int seed) {
    Outline o;
    for (int i = 0; i < n; ++i) {
        // Each slice gives two points: a valley at its start, pulled in to between 0.9 and 1 of
        // the radius, and a tip at its middle.
        const double t0 = a0 + (a1 - a0) * i / n, tm = a0 + (a1 - a0) * (i + 0.5) / n;
        const double k = 0.9 + 0.1 * jitter(seed + i);
        o.push_back({c.x + std::cos(t0) * rx * k, c.y + std::sin(t0) * ry * k, false, Lay::Valley});
        const double l = len * (0.5 + 0.9 * jitter(seed * 3 + i)),
                     flick = (jitter(seed * 5 + i) - 0.5) * 1.4;
        // The tip goes outwards by l and sideways along the tangent (-sin, cos) by flick * l, at
        // most 0.7 of l either way. That sideways part is what makes the locks lean in different
        // directions.
        o.push_back({c.x + std::cos(tm) * (rx + l) - std::sin(tm) * flick * l,
                     c.y + std::sin(tm) * (ry + l) + std::cos(tm) * flick * l, true, Lay::Tip});
    }
    // Inner is appended as it is, so it must start near the angle a1 and run back towards a0; in
    // the opposite order the outline would cross itself.
    o.insert(o.end(), inner.begin(), inner.end());
    return {o, c};
}

// A tangled knot: a little loop of hair.
void knot(cairo_t* cr, Pt p, double r, Rgba colour) {
    cairo_new_sub_path(cr);
    for (int k = 0; k <= 50; ++k) {
        // A spiral of 2.25 turns (4.5 pi) whose radius shrinks from r to 0.4 r, flattened to 0.8
        // in height.
        const double t = k / 50.0, rr = r * (1 - 0.6 * t), a = t * 4.5 * M_PI;
        const double x = p.x + rr * std::cos(a), y = p.y + rr * std::sin(a) * 0.8;
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeLine(cr, shade(colour, -0.5), 9);
    cairo_new_sub_path(cr);
    // The same spiral again, 5 wide over the 9 wide dark one, which leaves a dark rim of 2 on
    // either side. The two loops must stay identical, or the rim slips off the strand.
    for (int k = 0; k <= 50; ++k) {
        const double t = k / 50.0, rr = r * (1 - 0.6 * t), a = t * 4.5 * M_PI;
        const double x = p.x + rr * std::cos(a), y = p.y + rr * std::sin(a) * 0.8;
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    strokeLine(cr, colour, 5);
}

// Lather over the whole outline: bubbles big and small, the biggest round the edge, and a
// few floating loose above.
void lather(cairo_t* cr, const Outline& o, double size, int seed) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : o) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    struct Bubble {
        double x, y, r;
    };
    std::vector<Bubble> bubbles;
    // The outline stays the current path throughout the grid loop because cairo_in_fill tests
    // points against it. Drawing anything inside the loop would replace the path and break the
    // test.
    outlinePath(cr, o);
    const double step = size * 1.15;
    int k = seed * 97;
    int row = 0;
    // Rows lie 0.85 of a step apart and every second one is shifted by half a step, so bubbles sit
    // in the gaps of the row above. For a size of 24 the step is 27.6 and the rows are about 23.5
    // apart.
    for (double y = y0 + step * 0.4; y < y1 + step * 0.3; y += step * 0.85, ++row)
        for (double x = x0 + (row % 2 ? step * 0.5 : 0); x < x1 + step * 0.5; x += step, ++k) {
            const double jx = x + (jitter(k * 2) - 0.5) * step * 0.5,
                         jy = y + (jitter(k * 2 + 1) - 0.5) * step * 0.5;
            // The loop still raises k for a skipped place, so a bubble's jitter depends on its
            // place in the grid and not on how many earlier places were inside.
            if (!cairo_in_fill(cr, jx, jy)) continue;
            bubbles.push_back({jx, jy, size * (0.55 + 0.6 * jitter(k * 5))});
        }
    cairo_new_path(cr);
    // Round the rim, bigger bubbles make the lather's soft edge.
    for (size_t i = 0; i < o.size(); i += 2)
        bubbles.push_back({o[i].x, o[i].y, size * (0.6 + 0.5 * jitter(k + static_cast<int>(i)))});
    for (int i = 0; i < 5; ++i)
        bubbles.push_back({x0 + (x1 - x0) * (0.15 + 0.7 * jitter(seed + i * 9)),
                           y0 - size * (0.8 + 1.6 * jitter(seed + i * 9 + 1)),
                           size * (0.3 + 0.3 * jitter(seed + i * 9 + 2))});
    // Biggest first, so the small bubbles are drawn on top and stay visible. The stable sort keeps
    // bubbles of equal size in the order they were added, which keeps the picture repeatable.
    std::stable_sort(bubbles.begin(), bubbles.end(),
                     [](const Bubble& a, const Bubble& b) { return a.r > b.r; });
    for (const auto& b : bubbles) drawBubble(cr, b.x, b.y, b.r);
}

struct RollerAt {
    double u, v, angle;
    int set;  // 0: curl A, 1: curl B (the cat's)
};

void rollers(cairo_t* cr, const HeadUnits& u, const std::vector<RollerAt>& at, int set, double size,
             Rgba fur) {
    const Rgba colours[] = {pal::buttonPink, pal::buttonBlue, pal::buttonYellow, hex(0xB58CF0)};
    int i = 0;
    for (const auto& r : at) {
        ++i;
        // The count goes up before this test, so a roller's colour follows from its place in the
        // list and is the same whichever set is being drawn. A negative set draws them all.
        if (r.set != set && set >= 0) continue;
        const Pt p = u.at(r.u, r.v);
        drawWoundCurl(cr, p.x, p.y, size, fur);
        drawRoller(cr, p.x, p.y, size * 2.5, size * 0.5, r.angle, colours[i % 4]);
    }
}

// The felines' rollers: along the crown and down both curtains; curl A takes the left of
// the head (the straightener's first pass), curl B the right.
std::vector<RollerAt> felineRollers(bool twoSets) {
    // The roller in the middle of the crown goes with the right side, so two sets split the eleven
    // into 5 and 6. With one set they all carry 0 and appear together.
    const int right = twoSets ? 1 : 0;
    return {{-0.55, -1.22, -0.3, 0},    {0.0, -1.36, 0, right},    {0.55, -1.22, 0.3, right},
            {-1.2, -0.62, 1.2, 0},      {1.2, -0.62, -1.2, right}, {-1.28, -0.05, 1.5, 0},
            {1.28, -0.05, -1.5, right}, {-1.3, 0.5, 1.5, 0},       {1.3, 0.5, -1.5, right},
            {-1.2, 0.98, 1.5, 0},       {1.2, 0.98, -1.5, right}};
}
std::vector<RollerAt> forelockRollers(double width) {
    return {{-width * 0.7, -1.05, -0.4, 0},
            {0, -1.22, 0, 0},
            {width * 0.7, -1.05, 0.4, 0},
            {-width * 0.45, -0.72, -0.1, 0},
            {width * 0.45, -0.72, 0.1, 0}};
}

// Draws a single layer per call: 0 for Rough1, 1 for Rough2 and 2 for Rough3.
void drawFrontRough(cairo_t* cr, Animal a, const FrontScalp& s, int layer, Rgba fur) {
    const HeadUnits& u = s.u;
    const bool mop = s.curtain > 0;
    // The envelope the tangles are kept in. For the mop it is centred at v = -0.3 with a half
    // height of 1.14, so it spans about -1.44 to 0.84.
    const Pt env = u.at(0, mop ? -0.3 : s.crown + 0.42);
    const double envRx = (mop ? 1.38 : forelockWidth(a) + 0.28) * u.rx,
                 envRy = (mop ? 1.14 : 0.7) * u.ry;
    // Mixes the layer and the animal into the seed so that neither two layers nor two animals show
    // the same tangle. The shade below goes from 0 to -0.14 with the layer, which tells
    // overlapping layers apart.
    const int seed = 100 + layer * 41 + static_cast<int>(a) * 7;
    const Rgba c = shade(fur, -0.07 * layer);
    if (mop) {
        switch (layer) {
            case 0:  // the top: locks standing up and out from the crown, a knot or two
                tangles(cr, u.at(0, -0.6), 0.7 * u.rx, 0.5 * u.ry, -M_PI * 0.95, -M_PI * 0.05,
                        rowOf(s, 9), 0.7 * u.ry, 26, c, env, envRx, envRy, seed);
                knot(cr, u.at(-0.45, -1.05), 14, c);
                knot(cr, u.at(0.6, -0.95), 11, c);
                break;
            case 1:  // the sides: locks sticking out over the curtains
                // The offset of 13 either way gives the two sides different seeds, so the left is
                // not a copy of the right.
                for (int side : {-1, 1})
                    tangles(cr, u.at(side * 0.95, -0.1), 0.2 * u.rx, 0.55 * u.ry,
                            side > 0 ? -M_PI * 0.5 : -M_PI * 0.5,
                            side > 0 ? M_PI * 0.45 : M_PI * 1.55, rowOf(s, 5), 0.42 * u.ry, 28, c,
                            env, envRx, envRy, seed + side * 13);
                break;
            default: {  // underneath: a shaggy mass over the crown and down the sides
                // Unlike the half outlines, this inner edge is spelled out for both sides, since
                // shaggy is not mirrored. It goes up the right, across the fringe from right to
                // left and down the left, which continues the arc where shaggy leaves it at the
                // lower right.
                Outline inner = {u.pt(0.9, 0.55), u.pt(0.84, 0.0), u.pt(0.72, -0.4)};
                addTips(inner, u.at(0.66, s.fringe - 0.08), u.at(-0.66, s.fringe - 0.08), 6, {0, 1},
                        0.1 * u.ry, 0.3, seed);
                for (const HairPt& p : {u.pt(-0.72, -0.4), u.pt(-0.84, 0.0), u.pt(-0.9, 0.55)})
                    inner.push_back(p);
                const Shape mass = shaggy(u.at(0, -0.3), 1.18 * u.rx, 1.0 * u.ry, M_PI * 0.68,
                                          M_PI * 2.32, rowOf(s, 16), 0.2 * u.ry, inner, seed);
                paintShape(cr, mass, c, Finish::Soft, s.stripes);
                break;
            }
        }
    } else {
        const Pt crown = u.at(0, s.crown + 0.45);
        const double w = forelockWidth(a);
        switch (layer) {
            case 0:
                tangles(cr, crown, w * 0.5 * u.rx, 0.3 * u.ry, -M_PI * 1.1, M_PI * 0.1, rowOf(s, 8),
                        0.5 * u.ry, 28, c, env, envRx, envRy, seed);
                knot(cr, u.at(-w * 0.4, s.crown + 0.25), 11, c);
                break;
            // Layers 1 and 2 share these measures and differ only through the seed and the shade
            // of c.
            default:
                tangles(cr, crown, w * 0.7 * u.rx, 0.35 * u.ry, -M_PI * 1.0, 0, rowOf(s, 9),
                        0.4 * u.ry, 32, c, env, envRx, envRy, seed);
                break;
        }
    }
}

}  // namespace

// Every listed look returns from its own case, and a value outside the list draws nothing.
void drawFrontHair(cairo_t* cr, Animal a, HairLook look) {
    const FrontScalp s = scalpOf(a);
    const Rgba fur = furOf(a);
    const bool mop = s.curtain > 0;
    switch (look) {
        case HairLook::Rough1:
            return drawFrontRough(cr, a, s, 0, fur);
        case HairLook::Rough2:
            return drawFrontRough(cr, a, s, 1, fur);
        case HairLook::Rough3:
            return drawFrontRough(cr, a, s, 2, fur);
        case HairLook::Foam: {
            // The cover serves only as the region for the bubbles; no hair is painted under them
            // here.
            const Shape cover = coverAll(a, s, 2, 5, true);
            return lather(cr, cover.outline, mop ? 24 : 20, 5 + static_cast<int>(a));
        }
        case HairLook::Wet:
            return paintShape(cr, coverAll(a, s, 0, 9, false), fur, Finish::Wet, s.stripes);
        case HairLook::Fluff:
            return paintShape(cr, coverAll(a, s, 12, 15, true), fur, Finish::Fluffy, s.stripes);
        case HairLook::Long:
            return paintShape(cr, frontLong(a, s), fur, Finish::Soft, s.stripes);
        // Damp uses the very outline of Long, so hair keeps its shape while drying and only the
        // finish changes.
        case HairLook::Damp:
            return paintShape(cr, frontLong(a, s), fur, Finish::Damp, s.stripes);
        case HairLook::Short:
            paintShape(cr, frontShort(a, s), fur, Finish::Soft, s.stripes);
            // The quiff is painted after the crop so that it stands in front of it. On a forelock
            // it sits at crown + 0.28, within the short tuft.
            return quiff(cr, s.u, mop ? -1.02 : s.crown + 0.28, fur);
        case HairLook::Grown:
            return paintShape(cr, frontGrown(a, s), fur, Finish::Soft, s.stripes);
        case HairLook::Sleek:
            return paintShape(cr, frontSleek(a, s), fur, Finish::Sleek, s.stripes);
        case HairLook::Curls1:
        case HairLook::Curls2: {
            const int set = look == HairLook::Curls1 ? 0 : 1;
            const double size = mop ? 24 : 20;
            if (mop)
                rollers(cr, s.u, felineRollers(a == Animal::Cat), set, size, fur);
            else
                rollers(cr, s.u, forelockRollers(forelockWidth(a)), set, size, fur);
            return;
        }
    }
}

// --- the back frames: the lion's mane, the giraffe's neck mane ---

namespace {

// Two helpers build closed outlines round the head's centre: ring for even edges and hanging for
// locks with weight. Both start at the top and go once round, and every size is a fraction of R,
// apart from the widths of locks, bubbles and rollers.
void lionMane(cairo_t* cr, HairLook look, Rgba colour) {
    const HairFrame f = backHairFrame(Animal::Lion);
    const Pt c{f.head.cx, f.head.cy};
    const double R = f.head.rx;  // the mane's natural radius
    auto ring = [&](double rx, double ry, int n, double depth, int seed, bool tips) {
        Outline o;
        if (tips)
            addArcTips(o, c, rx, ry, -M_PI / 2, M_PI * 1.5, n, depth, 0.3, seed);
        else
            addArcScallops(o, c, rx, ry, -M_PI / 2, M_PI * 1.5, n, depth, seed);
        return Shape{o, c};
    };
    // Locks round the ring, each a tongue of hair from one parting to the next. Each leans
    // DROOP of the way from the radius towards straight down (the top lies flat and stands
    // out, the sides and the bottom hang), longest at the bottom; SOFT ones end round.
    auto hanging = [&](double rx, double ry, int n, double len, double droop, bool soft, int seed) {
        Outline o;
        auto at = [&](double t, double l) {
            // The lean is 0.2 of droop at the top, 0.6 at the sides and all of it at the bottom.
            // For a droop of 0.9 a side lock has d = 0.54 and points along (0.46, 0.54), about 50
            // degrees below level.
            const double d = droop * (0.2 + 0.8 * (std::sin(t) + 1) / 2);
            double dx = std::cos(t) * (1 - d), dy = std::sin(t) * (1 - d) + d;
            // The blended direction is shorter than 1, so it is normalised to make l a true
            // length. With droop between 0 and 1 it cannot be zero: at the top d is at most 0.2,
            // which leaves the lock pointing up.
            const double norm = std::hypot(dx, dy);
            return Pt{c.x + std::cos(t) * rx + dx / norm * l,
                      c.y + std::sin(t) * ry + dy / norm * l};
        };
        const double step = 2 * M_PI / n;
        for (int i = 0; i < n; ++i) {
            const double t0 = -M_PI / 2 + step * i, tm = t0 + step / 2;
            // Before jitter the length rises from 0.55 of len at the top to the whole of it at the
            // bottom; jitter adds up to a quarter of len.
            const double l = len * (0.55 + 0.45 * (std::sin(tm) + 1) / 2 + 0.25 * jitter(seed + i));
            const Pt v = at(t0, 0), s1 = at(t0 + step * 0.22, l * 0.55), tip = at(tm, l),
                     s2 = at(t0 + step * 0.78, l * 0.55);
            // Valleys are always sharp, so the partings between locks stay visible even when the
            // tips are round. The two shoulder points, at 22% and 78% of the slice, hold the lock
            // wide up to about half its length.
            o.push_back({v.x, v.y, true, Lay::Valley});
            o.push_back({s1.x, s1.y});
            o.push_back({tip.x, tip.y, !soft, Lay::Tip});
            o.push_back({s2.x, s2.y});
        }
        return Shape{o, c};
    };
    switch (look) {
        case HairLook::Long:  // the lion's own soft mane: big rounded locks all round
            paintHair(cr, ring(R * 0.86, R * 0.84, 16, R * 0.16, 41, false).outline, c, colour,
                      Finish::Soft);
            return;
        case HairLook::Short:  // trimmed: a neat, even ring
            paintHair(cr, ring(R * 0.74, R * 0.72, 22, R * 0.08, 43, false).outline, c, colour,
                      Finish::Soft);
            return;
        case HairLook::Damp:
            // Same numbers and seed as Long, so the two outlines match; a change to one belongs in
            // the other.
            paintHair(cr, ring(R * 0.86, R * 0.84, 16, R * 0.16, 41, false).outline, c, colour,
                      Finish::Damp);
            return;
        case HairLook::Grown:  // long soft locks flowing out and down
            paintHair(cr, hanging(R * 0.88, R * 0.86, 14, R * 0.46, 0.45, true, 47).outline, c,
                      colour, Finish::Soft);
            return;
        case HairLook::Sleek:  // blown out straight and glossy
            paintHair(cr, hanging(R * 0.92, R * 0.9, 18, R * 0.42, 0.9, true, 53).outline, c,
                      colour, Finish::Sleek);
            return;
        case HairLook::Wet:  // dark clumps hanging heavy
            paintHair(cr, hanging(R * 0.9, R * 0.88, 16, R * 0.4, 0.8, false, 59).outline, c,
                      colour, Finish::Wet);
            return;
        case HairLook::Fluff:
            paintHair(cr, ring(R * 1.16, R * 1.14, 18, R * 0.14, 61, false).outline, c, colour,
                      Finish::Fluffy);
            return;
        case HairLook::Foam:
            lather(cr, ring(R * 1.12, R * 1.1, 18, R * 0.12, 67, false).outline, 26, 71);
            return;
        case HairLook::Rough1:
        case HairLook::Rough2:
        case HairLook::Rough3:
            // Tangles all round the mane, in every direction.
            tangles(cr, c, R * 0.72, R * 0.7, -M_PI / 2, M_PI * 1.5, 22, R * 0.45, 46, colour, c,
                    R * 1.3, R * 1.3, 73);
            // The second ring is rooted further out and turned by 0.15 radians, so its shorter
            // locks do not line up with the first ring's. It is painted second and lies on top.
            tangles(cr, c, R * 0.85, R * 0.83, -M_PI / 2 + 0.15, M_PI * 1.5 + 0.15, 14, R * 0.35,
                    36, shade(colour, -0.08), c, R * 1.3, R * 1.3, 79);
            return;
        case HairLook::Curls1:
        case HairLook::Curls2: {
            const Rgba colours[] = {pal::buttonPink, pal::buttonBlue, pal::buttonYellow,
                                    hex(0xB58CF0)};
            for (int i = 0; i < 12; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 6;
                const Pt p{c.x + std::cos(a) * R * 0.98, c.y + std::sin(a) * R * 0.96};
                drawWoundCurl(cr, p.x, p.y, 30, colour);
                // Adding pi/2 sets each roller along the ring instead of pointing outwards. Twelve
                // rollers in four colours repeat exactly three times, so no two neighbours match
                // where the circle closes.
                drawRoller(cr, p.x, p.y, 74, 15, a + M_PI / 2, colours[i % 4]);
            }
            return;
        }
    }
}

void giraffeNeckMane(cairo_t* cr, HairLook look, Rgba colour) {
    const HairFrame f = backHairFrame(Animal::Giraffe);
    // From just under the chin to the shoulders.
    const double x = f.head.cx, top = f.head.cy - f.head.ry * 0.62, bottom = f.head.cy + f.head.ry;
    const double w = f.head.rx;
    // The mane runs down the back of the neck, in tufts of hair that lean back (to the left)
    // and up (LEAN < 0) or down (LEAN > 0); each tuft a tongue of hair from one parting to
    // the next, round at its end unless POINTED.
    auto strip = [&](double width, double lean, int n, double tipLen, bool pointed, int seed) {
        Outline o = {{x + w * 0.15, top - 4}};
        // Down the neck's side, smooth.
        o.push_back({x + w * 0.25, (top + bottom) / 2});
        o.push_back({x + w * 0.3, bottom});
        // Back up along the tufts' ends.
        const double base = x - width * 0.25, step = (bottom - top) / n;
        for (int i = 0; i < n; ++i) {
            const double y0 = bottom - step * i, ym = y0 - step / 2;
            const double l = tipLen * (0.8 + 0.4 * jitter(seed + i));
            o.push_back({base, y0, true, Lay::Valley});
            o.push_back({base - l * 0.55, y0 - step * 0.15 + lean * l * 0.4});
            // Lean is a share of the tuft's own length, so longer tufts rise or fall further. With
            // l = 10 and lean = -0.5 the tip lies 10 to the left of the base and 5 above the
            // middle of its slice.
            o.push_back({base - l, ym + lean * l, pointed, Lay::Tip});
            o.push_back({base - l * 0.5, y0 - step * 0.85 + lean * l * 0.4});
        }
        // The final valley ends the topmost tuft; the outline then closes from here to the first
        // point on the right.
        o.push_back({base, top, true, Lay::Valley});
        return Shape{o, {x + w * 0.4, (top + bottom) / 2}};
    };
    auto paintStrip = [&](const Shape& sh, Finish fin) {
        paintHair(cr, sh.outline, sh.root, colour, fin);
    };
    switch (look) {
        case HairLook::Long:
            paintStrip(strip(w, -0.5, 8, w * 0.9, false, 83), Finish::Soft);
            return;
        case HairLook::Short:
            paintStrip(strip(w * 0.6, -0.6, 11, w * 0.45, false, 89), Finish::Soft);
            return;
        case HairLook::Damp:
            // Close to Long, with the same count and seed, but with a smaller upward lean and
            // shorter tufts, so the damp mane lies lower.
            paintStrip(strip(w, -0.2, 8, w * 0.8, false, 83), Finish::Damp);
            return;
        case HairLook::Grown:
            paintStrip(strip(w * 1.4, 0.35, 7, w * 1.5, false, 97), Finish::Soft);
            return;
        case HairLook::Sleek:
            paintStrip(strip(w * 1.3, 0.9, 12, w * 1.2, false, 101), Finish::Sleek);
            return;
        case HairLook::Wet:
            paintStrip(strip(w * 1.5, 0.8, 6, w * 1.2, true, 103), Finish::Wet);
            return;
        case HairLook::Fluff:
            paintStrip(strip(w * 1.8, -0.3, 7, w * 1.1, false, 107), Finish::Fluffy);
            return;
        case HairLook::Foam:
            lather(cr, strip(w * 1.8, -0.2, 7, w, true, 109).outline, 16, 113);
            return;
        case HairLook::Rough1:
        case HairLook::Rough2:
        case HairLook::Rough3:
            for (int i = 0; i < 9; ++i) {
                const double y = top + (bottom - top) * (i + 0.5) / 9;
                // Pi points left, away from the neck, and each lock may turn up to one radian from
                // it. The locks are painted from top to bottom, so each overlaps the one above.
                const double ang = M_PI + (jitter(127 + i) - 0.5) * 2.0;
                paintLock(cr,
                          {{x + w * 0.15, y},
                           ang,
                           w * (1.3 + 0.8 * jitter(131 + i)),
                           22,
                           (jitter(137 + i) - 0.5) * 3},
                          shade(colour, (jitter(139 + i) - 0.5) * 0.16), Finish::Soft);
            }
            return;
        case HairLook::Curls1:
        case HairLook::Curls2: {
            const Rgba colours[] = {pal::buttonPink, pal::buttonBlue, pal::buttonYellow};
            for (int i = 0; i < 5; ++i) {
                const double y = top + (bottom - top) * (i + 0.5) / 5;
                drawWoundCurl(cr, x - w * 0.2, y, 22, colour);
                drawRoller(cr, x - w * 0.2, y, 56, 11, 0.2, colours[i % 3]);
            }
            return;
        }
    }
}

}  // namespace

// The cat and the tiger match neither test, so a call for them leaves the canvas as it was.
void drawBackHair(cairo_t* cr, Animal a, HairLook look, Rgba colour) {
    if (a == Animal::Lion) lionMane(cr, look, colour);
    if (a == Animal::Giraffe) giraffeNeckMane(cr, look, colour);
}

// The lion's mane has a palette colour of its own, different in source from the one used for its
// forelock.
void drawBackHair(cairo_t* cr, Animal a, HairLook look) {
    drawBackHair(cr, a, look, a == Animal::Lion ? pal::lionMane : naturalHair(a));
}

// Always the sleek style, with the given colour passed through shade first, so the mane is not
// painted in exactly the colour handed in.
void drawColouredMane(cairo_t* cr, Animal a, Rgba c) {
    drawBackHair(cr, a, HairLook::Sleek, shade(c, -0.2));
}

}  // namespace assetgen
