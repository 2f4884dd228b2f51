#pragma once
// Scene files (*.csb) and particle files (*.plist) the generator writes with scenekit.

#include "core/output.h"
#include "pictures/rig.h"

namespace assetgen {

// "Armatures/SpaChCat.csb" and the like: the animal as the salon's "Ch" node embeds it.
const char* characterFile(Animal a);
// The character file of an animal: its bone tree with every part and hair layer, and the
// timeline with "Breathing", "MainAni", "hairAni" and "hairEmpty".
void makeCharacterFile(Output& out, Animal a, RigUse use, const std::string& path);
// "Armatures/MainAnimal0.csb" .. "MainAnimal4.csb": the animals of the main menu (0 to 3)
// and of the animal selection (1 to 4).
void makeMenuAnimals(Output& out);
// The animal that MainAnimal<n> shows.
Animal menuAnimal(int n);

// The particle files under "particles/" and their pictures.
void makeParticles(Output& out);

}  // namespace assetgen
