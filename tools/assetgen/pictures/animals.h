#pragma once
// The animals' part pictures (from their rigs) and whole-animal previews.

#include <string>

#include "core/output.h"
#include "pictures/rig.h"

namespace assetgen {

void makeAnimalParts(Output& out, Animal a);
// A picture of the whole animal as its character file shows it, for looking at.
// The salon's stages side by side: start, foam, water, combed, cut, curls, style, colour.
void makeStagesPreview(Output& out, Animal a, const std::string& path);
void makeAnimalPreview(Output& out, Animal a, RigUse use, const std::string& path);

}  // namespace assetgen
