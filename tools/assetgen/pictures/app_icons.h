#pragma once
// The app icons the promotion panels show before a feed has brought real ones: eleven
// friendly animal faces, each on its own colour, standing for the studio's other games.

#include <cairo.h>

namespace assetgen {

inline constexpr int kAppIcons = 11;

// The game icon WHICH (0..10) in the box (x, y, size, size).
void drawAppIcon(cairo_t* cr, double x, double y, double size, int which);
// Its short name ("Puppy Spa", ...).
const char* appIconName(int which);

}  // namespace assetgen
