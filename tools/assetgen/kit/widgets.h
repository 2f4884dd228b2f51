#pragma once
// The game's recurring pieces: round icon buttons, pill buttons with a label, panels with a
// title ribbon, and the white icons drawn on them. Each draws into a given box of a canvas.

#include <cairo.h>

#include <functional>
#include <string_view>

#include "kit/palette.h"

namespace assetgen {

// An icon drawn in white with a soft ink outline, centred on (cx, cy), about size across.
using IconFn = std::function<void(cairo_t*, double cx, double cy, double size)>;

namespace icon {
void house(cairo_t* cr, double cx, double cy, double size);
void check(cairo_t* cr, double cx, double cy, double size);
void camera(cairo_t* cr, double cx, double cy, double size);
void speaker(cairo_t* cr, double cx, double cy, double size, bool on);
void cross(cairo_t* cr, double cx, double cy, double size);
void arrow(cairo_t* cr, double cx, double cy, double size, bool right);
void play(cairo_t* cr, double cx, double cy, double size);
void replay(cairo_t* cr, double cx, double cy, double size);
void star(cairo_t* cr, double cx, double cy, double size);
void shield(cairo_t* cr, double cx, double cy, double size);
void grid(cairo_t* cr, double cx, double cy, double size);
void download(cairo_t* cr, double cx, double cy, double size);
}  // namespace icon

// A round glossy button filling a size x size picture (with room for its shadow).
void roundButton(cairo_t* cr, double size, Rgba colour, const IconFn& iconFn);
// A pill button filling w x h, with a bold label (and an optional icon on its left).
void pillButton(cairo_t* cr, double w, double h, Rgba colour, std::string_view label,
                const IconFn& iconFn = {});
// A rounded panel filling w x h with a scalloped title ribbon at the top (title may be empty).
void panel(cairo_t* cr, double w, double h, Rgba body, Rgba ribbon, std::string_view title);

}  // namespace assetgen
