#pragma once
// The twelve hair styles, drawn on any head in any colour, and everything made from them:
// the style and colour layers per animal, the back colour layers, the colour bottles, the
// grid buttons and the twelve target-look cards.

#include <cairo.h>

#include <string>

#include "core/output.h"
#include "pictures/animal_draw.h"
#include "pictures/rig.h"

namespace assetgen {

inline constexpr int kStyles = 12;
inline constexpr int kColours = 12;

// Style number 1..12 on animal A, in its front hair frame.
void drawStyle(cairo_t* cr, Animal a, int style, Rgba colour);
const char* styleName(int style);

// "HairStyle/<animal>hair/<style>/<colour>.png" for colour 1..12.
void makeStylePictures(Output& out, Animal a, int style);
// The back colour layers (giraffe, lion), the bottles, the colour grid swatches.
void makeBackColourPictures(Output& out, Animal a);
void makeBottles(Output& out);
void makeColourGrid(Output& out);
// Style grid buttons per animal: the animal's face wearing each style.
void makeStyleGrid(Output& out, Animal a);
// "HairStyleSelection/<n>.png": look n's animal with its style and colour.
void makeTargetLooks(Output& out);

// For looking at: the animal wearing each style (in colour number = style), and one style
// in all twelve colours.
void makeStylesPreview(Output& out, Animal a, const std::string& path);
void makeColoursPreview(Output& out, Animal a, int style, const std::string& path);

// The animal that look n (1..12) belongs to and its colour number.
Animal lookAnimal(int look);
int lookColour(int look);

}  // namespace assetgen
