#pragma once
// Drawing helpers shared by the four animals: eyes, lids, pupils, muzzles, blush, tails and
// patterned fur. Coordinates are a part's own canvas (y down).

#include <cairo.h>

#include <vector>

#include "kit/palette.h"
#include "kit/shapes.h"

namespace assetgen {

// Two eyes centred on (cx +/- gap, cy), each an ellipse of radii rx, ry.
struct EyePair {
    double cx, cy, gap, rx, ry;
};
// The whites, with a lash line along the top of each (LASHES: that many little lashes at the
// outer corner, for the giraffe).
void drawEyeWhites(cairo_t* cr, const EyePair& e, int lashes = 0);
// The lids of a blink: each covers its eye in the fur colour, its lash line curving along
// the bottom, so drawn squashed from the top down they close the eye as real lids do.
void drawLids(cairo_t* cr, const EyePair& e, Rgba fur, int lashes = 0);
// The pupils ("len"): two dark discs with sparkles, centred on (cx +/- gap, cy).
void drawPupils(cairo_t* cr, double cx, double cy, double gap, double r);
// Rosy cheeks.
void drawBlush(cairo_t* cr, double cx, double cy, double gap, double r);

// A tail along a cubic curve (p0, c1, c2, p1), thickness t (thinner towards the end), with
// BANDS rings across it at the fractions given and an optional TUFT at its end.
struct TailCurve {
    Pt p0, c1, c2, p1;
    double thickness;
};
void drawTailCurve(cairo_t* cr, const TailCurve& c, Rgba fur, Rgba mark,
                   const std::vector<double>& bands, bool tuft, Rgba tip);

// Giraffe patches: irregular rounded polygons with light gaps between them, on a jittered
// grid over the box (x, y, w, h); cell is the patches' size. Clip first to the part's shape.
void drawPatches(cairo_t* cr, double x, double y, double w, double h, double cell, Rgba spot,
                 int seed);

// The head's shapes the hair pictures are drawn around, in the hair frame (y down).
struct Head {
    double cx, cy, rx, ry;
};

}  // namespace assetgen
