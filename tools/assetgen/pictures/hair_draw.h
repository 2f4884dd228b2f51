#pragma once
// Hair drawn as hair: smooth outlines that end in lock tips, strand lines that run from the
// roots to the ends, and the finishes a salon gives it (soft, wet, damp, fluffy, sleek).
// Every hair picture of the game (the salon stages, the manes, the styles) is made of these,
// so all of them share one look. Coordinates are a picture's own (y down).

#include <cairo.h>

#include <vector>

#include "kit/palette.h"
#include "kit/shapes.h"

namespace assetgen {

// A point of a hair outline; sharp points are corners (the tips of locks). A valley is
// where two locks part (a lock line starts there), a tip the end of a lock (it catches the
// light).
enum class Lay { Plain, Valley, Tip };
struct HairPt {
    double x = 0, y = 0;
    bool sharp = false;
    Lay lay = Lay::Plain;
};
using Outline = std::vector<HairPt>;

// The closed smooth path through the points, corners at the sharp ones.
void outlinePath(cairo_t* cr, const Outline& o);

// Appends a row of N locks from A towards B (A included, B not): each lock's tip stands out
// LENGTH in the direction OUT, leaning a little sideways (FLICK, a fraction of the length);
// SEED varies the lengths so no two rows look alike.
void addTips(Outline& o, Pt a, Pt b, int n, Pt out, double length, double flick = 0.2, int seed = 0,
             bool soft = false);
// The same, with rounded ends: soft scallops instead of points (fluff, manes, curls).
void addScallops(Outline& o, Pt a, Pt b, int n, Pt out, double depth, int seed = 0);
// Rows of tips or scallops round an ellipse arc (centre, radii) from angle A0 to A1
// (radians, y down), standing out along the radius; SOFT tips end round (flowing locks).
void addArcTips(Outline& o, Pt centre, double rx, double ry, double a0, double a1, int n,
                double length, double flick = 0.2, int seed = 0, bool soft = false);
void addArcScallops(Outline& o, Pt centre, double rx, double ry, double a0, double a1, int n,
                    double depth, int seed = 0);

// A whole outline from its right half (top to bottom, x >= cx): the half, then its mirror
// image about x = cx in reverse order, so the points run round.
Outline mirrored(const Outline& rightHalf, double cx);

// Points mapped from a head's own units (u across, v down, both in radii from its centre).
struct HeadUnits {
    double cx, cy, rx, ry;
    Pt at(double u, double v) const { return {cx + u * rx, cy + v * ry}; }
    HairPt pt(double u, double v, bool sharp = false) const {
        return {cx + u * rx, cy + v * ry, sharp};
    }
};

enum class Finish {
    Soft,    // dry, natural: a gentle shine and lock lines
    Wet,     // darker, clumped, glossy
    Damp,    // a little darker, combed flat: fine parallel lines
    Fluffy,  // lighter and airy: fuzz curls inside
    Sleek,   // straight and glossy: a bright shine band
};

// Paints a hair mass: its fill (the finish's shade of COLOUR) and outline, the lines that
// part its locks (from the valleys between the tips back towards ROOT) and the finish's
// shine, all clipped inside it.
// STRANDS is how far apart the fine strands start along the outline (the twelve styles in
// twelve colours draw them sparser, which keeps their pictures small).
void paintHair(cairo_t* cr, const Outline& o, Pt root, Rgba colour, Finish f, double strands = 30);

// One tapered lock from ROOT, leaving at ANGLE (radians, 0 = right, y down) and turning by
// BEND over its LENGTH; WIDTH at the root. Its end is a soft point.
struct Lock {
    Pt root;
    double angle = 0, length = 0, width = 0, bend = 0;
};
void lockPath(cairo_t* cr, const Lock& l);
void paintLock(cairo_t* cr, const Lock& l, Rgba colour, Finish f);

// Soap bubbles: a round bubble with its rim, a soft shade and a window highlight.
void drawBubble(cairo_t* cr, double x, double y, double r);
// A falling water drop with its highlight.
void drawDrop(cairo_t* cr, double x, double y, double r, Rgba water);
// A hair roller seen from the side (a rounded cylinder with ridges) across (x, y), turned
// by ANGLE (radians).
void drawRoller(cairo_t* cr, double x, double y, double length, double r, double angle, Rgba c);
// A ring of hair wound round a roller (drawn before the roller, so it shows on both ends).
void drawWoundCurl(cairo_t* cr, double x, double y, double r, Rgba colour);

// A tiny pseudo-random number in [0, 1) from a seed: the same every run on every machine.
double jitter(int seed);

}  // namespace assetgen
