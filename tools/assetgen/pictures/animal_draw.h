#pragma once
// Drawing helpers shared by the four animals: eyes, pupils, muzzles, tails, paws, and the
// hair layers' common shapes. Coordinates are a part's own canvas (y down).

#include <cairo.h>

#include "kit/palette.h"

namespace assetgen {

// Two eye whites centred on (cx +/- gap, cy).
void drawEyeWhites(cairo_t* cr, double cx, double cy, double gap, double rx, double ry);
// The pupils ("len"): two dark discs with sparkles, centred on (cx +/- gap, cy).
void drawPupils(cairo_t* cr, double cx, double cy, double gap, double r);
// A muzzle: two cheeks, a nose and a smile; whiskers on request.
void drawMuzzle(cairo_t* cr, double cx, double cy, double s, Rgba muzzle, Rgba nose, bool whiskers);
// Rosy cheeks.
void drawBlush(cairo_t* cr, double cx, double cy, double gap, double r);
// A curved tail from (x0, y0) bending to (x1, y1), thickness t, with an optional tuft.
void drawTail(cairo_t* cr, double x0, double y0, double x1, double y1, double t, Rgba fur, Rgba tip,
              bool tuft);

// Hair layer shapes, on a head centred at (cx, cy) with radii rx, ry.
struct Head {
    double cx, cy, rx, ry;
};
void drawFoam(cairo_t* cr, const Head& h, double spread = 1.0);
void drawWater(cairo_t* cr, const Head& h, double spread = 1.0);
// Messy tufts on the crown; variant 0..2 changes the tufts so stacked layers look fuller.
void drawRoughHair(cairo_t* cr, const Head& h, Rgba fur, int variant);
// Overgrown hair hanging over the crown (before the scissors) and the neat short cut.
void drawLongHair(cairo_t* cr, const Head& h, Rgba fur);
void drawShortHair(cairo_t* cr, const Head& h, Rgba fur);
// Roller curls on the crown; variant 0 or 1.
void drawCurls(cairo_t* cr, const Head& h, Rgba fur, int variant);

}  // namespace assetgen
