#pragma once
// Every sound effect's recipe, by what the player hears. effects.cpp maps them to their
// files; tool_sounds.cpp holds the salon tools', cheer_sounds.cpp the rest.

#include "sound/synth.h"

namespace assetgen::recipe {

using synth::Buffer;

// Working loops and stage ends.
Buffer drop();
Buffer shampooEnd();
Buffer shower();
Buffer showerEnd();
Buffer handShower();
Buffer handShowerEnd();
Buffer towel();
Buffer towelEnd();
Buffer dryer();
Buffer dryerEnd();
Buffer combing();
Buffer combEnd();
Buffer scissor();
Buffer cuttingEnd();
Buffer spray();
Buffer growEnd();
Buffer roller();
Buffer curlsDone();
Buffer straightener();
Buffer straightenerEnd1();
Buffer straightenerEnd2();

// The camera, the results, the menus and the colour bottle's cheers.
Buffer camera();
Buffer completion();
Buffer completionSound1();
Buffer congratulation();
Buffer tryAgain();
Buffer sparklesDrop();
Buffer save();
Buffer selection();
Buffer colourDone();
Buffer selectHairDesign();
Buffer welcome();
Buffer gameModeChoose();
Buffer animalSelection();
Buffer startSP();
Buffer colourCheer(int i);

}  // namespace assetgen::recipe
