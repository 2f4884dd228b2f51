#pragma once
// Bold cartoon lettering (DejaVu Sans Bold through cairo's toy text API): a fill with a thick
// soft outline, so it reads at 960 x 640 on any background.

#include <cairo.h>

#include <string_view>

#include "kit/palette.h"

namespace assetgen {

struct TextStyle {
    double size = 32;  // font size in design units
    Rgba fill = pal::white;
    Rgba outline = pal::ink;
    double outlineWidth = 6;  // 0 for none
    double maxWidth = 0;      // > 0: shrink the size until the text fits
};

// Frees the font caches of cairo and fontconfig (call once, when no drawing is left), so
// that leak checkers see a clean exit.
void releaseFonts();

// How far the pen moves over text at a font size (for laying out letters one by one).
double textAdvance(cairo_t* cr, std::string_view text, double size);

// Draws text centred on (cx, cy).
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);

}  // namespace assetgen
