#pragma once
// Outlined cartoon shapes. The path functions only build a path; paint() fills the current
// path with a soft top-lit gradient of the colour and strokes it with a darker shade of the
// same colour, which is the look of everything in the game.

#include <cairo.h>

#include <initializer_list>

#include "kit/palette.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed polygon, or with round > 0 a smooth closed curve through the points' midpoints.
void polyPath(cairo_t* cr, std::initializer_list<Pt> pts, bool smooth = false);
// A scalloped ellipse (clouds, foam, curls, manes): bumps bulges of relative depth 0..1.
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double depth,
              double phase = 0);
// A five-pointed star and a heart, centred.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);

struct Paint {
    double outline = 4.0;  // stroke width; 0 for none
    double light = 0.30;   // how much lighter the top of the gradient is
    double dark = -0.12;   // and the bottom
    double edge = -0.45;   // outline shade
};

// Fills the current path with the soft gradient and strokes it; clears the path.
void paint(cairo_t* cr, Rgba fill, Paint p = {});
// Fills the current path with one flat colour; clears the path.
void fillFlat(cairo_t* cr, Rgba fill);
// Strokes the current path; clears the path.
void strokeLine(cairo_t* cr, Rgba colour, double width);
// A soft drop shadow under the current path (offset dx, dy), keeping the path for painting.
void dropShadow(cairo_t* cr, double dx = 0, double dy = 6, double spread = 6);
// The shiny white highlight in the top left of a round shape.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

}  // namespace assetgen
