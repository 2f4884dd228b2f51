#pragma once
// The giraffe's own parts: a long face with a big soft snout, ossicones, leaf ears, a long
// neck with a pale throat, and a body lying down with its legs folded under it, all in
// the giraffe's patchwork coat. Sizes are the canvases rig_giraffe.cpp places.

#include <cairo.h>

#include "kit/palette.h"
#include "kit/shapes.h"

namespace assetgen {

inline constexpr int kGiraffeHeadW = 240, kGiraffeHeadH = 230;  // head centre (120, 115)
inline constexpr int kGiraffeHornsW = 180, kGiraffeHornsH = 110;
inline constexpr int kGiraffeEarsW = 330, kGiraffeEarsH = 110;
inline constexpr int kGiraffeNeckW = 120, kGiraffeNeckH = 270;
inline constexpr int kGiraffeBodyW = 360, kGiraffeBodyH = 240;
inline constexpr int kGiraffeTailW = 140, kGiraffeTailH = 200;
inline constexpr int kGiraffeMouthW = 160, kGiraffeMouthH = 90;

Rgba giraffeFur();

void drawGiraffeHead(cairo_t* cr);
void drawGiraffeHorns(cairo_t* cr);
void drawGiraffeEars(cairo_t* cr);
void drawGiraffeNeck(cairo_t* cr);
void drawGiraffeBody(cairo_t* cr);
void drawGiraffeTail(cairo_t* cr);
void drawGiraffeMouth(cairo_t* cr);
// Where the tail's root lies in its canvas.
Pt giraffeTailRoot();

}  // namespace assetgen
