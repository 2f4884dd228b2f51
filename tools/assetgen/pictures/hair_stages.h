#pragma once
// The hair of every stage of a salon visit, drawn for each animal in its hair frames (the
// front frame on the head, the back frame of the lion's mane and the giraffe's neck). Each
// stage leaves the hair looking different from the stage before, and the layers that cover
// others (the wet and fluffed hair, the foam) reach over everything under them.

#include <cairo.h>

#include "kit/palette.h"
#include "pictures/rig.h"

namespace assetgen {

enum class HairLook {
    Rough1,
    Rough2,
    Rough3,  // the tangles the comb clears (top layer first)
    Foam,    // shampoo lather
    Wet,     // just showered: dark and clumped
    Fluff,   // blow-dried: big and airy
    Long,    // overgrown, combed smooth
    Damp,    // wetted for the cut, combed flat
    Short,   // cut
    Grown,   // grown long again, wavy
    Curls1,
    Curls2,  // in rollers (the second set is the cat's curl B)
    Sleek,   // straightened
};

// The front frame's hair in its natural colour (or in COLOUR when given).
void drawFrontHair(cairo_t* cr, Animal a, HairLook look);
// The back frame's hair (lion and giraffe only); COLOUR for the coloured mane.
void drawBackHair(cairo_t* cr, Animal a, HairLook look, Rgba colour);
void drawBackHair(cairo_t* cr, Animal a, HairLook look);
// The back colour layer in colour C: the straightened mane a shade deeper than the style on
// the head, so the style stands out against a mane of its own colour.
void drawColouredMane(cairo_t* cr, Animal a, Rgba c);

}  // namespace assetgen
