#pragma once
// The game's sounds: one recipe per file under "sounds/".

#include <string>
#include <vector>

#include "core/output.h"
#include "sound/synth.h"

namespace assetgen {

struct SoundRecipe {
    std::string path;  // relative to the assets root, "sounds/....mp3"
    bool loops;        // played looping by the game: made seamless
    synth::Buffer (*make)();
};

// Every effect the game plays (the background music is separate).
const std::vector<SoundRecipe>& effectRecipes();

// Renders, checks and encodes one recipe into out.
void makeSound(Output& out, const SoundRecipe& recipe);

// The background music: a whole number of bars, rendered circularly so that the last sample
// runs on into the first; at least 30 s.
synth::Buffer renderMusicLoop();
void makeMusic(Output& out);

// Largest jump between neighbouring samples across the loop seam (last -> first), and the
// largest jump anywhere inside the buffer; a seamless loop has the first no larger than
// the second.
struct SeamCheck {
    double seamJump = 0;
    double maxInnerJump = 0;
};
SeamCheck checkSeam(const synth::Buffer& b);

}  // namespace assetgen
