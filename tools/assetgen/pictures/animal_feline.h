#pragma once
// The cat's, the lion's and the tiger's own parts: one sitting body plan, each animal with
// its own head shape, ears, markings, muzzle, body and tail. Sizes are the canvases the
// feline rig places (rig_feline.cpp).

#include <cairo.h>

#include "kit/palette.h"
#include "pictures/rig.h"

namespace assetgen {

// Canvas sizes, and where the head's centre lies in the head canvas.
inline constexpr int kFelineHeadW = 320, kFelineHeadH = 260;
inline constexpr int kFelineEarsW = 320, kFelineEarsH = 150;
inline constexpr int kFelineBodyW = 280, kFelineBodyH = 250;
inline constexpr int kFelinePawsW = 220, kFelinePawsH = 64;
inline constexpr int kFelineTailW = 170, kFelineTailH = 240;
inline constexpr int kFelineMuzzleW = 200, kFelineMuzzleH = 110;

// The fur an animal's lids and hair take.
Rgba felineFur(Animal a);

void drawFelineHead(cairo_t* cr, Animal a);
void drawFelineEars(cairo_t* cr, Animal a);
void drawFelineBody(cairo_t* cr, Animal a);
void drawFelinePaws(cairo_t* cr, Animal a);
void drawFelineTail(cairo_t* cr, Animal a);
void drawFelineMuzzle(cairo_t* cr, Animal a);
// Where the tail's root lies in its canvas (the rig hangs it there).
Pt felineTailRoot();

}  // namespace assetgen
