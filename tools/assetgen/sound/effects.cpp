// The table of every sound effect the game plays, and the checks each file passes before it
// is written. The recipes themselves are in tool_sounds.cpp and cheer_sounds.cpp.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sound/mp3.h"
#include "sound/recipes.h"
#include "sound/sounds.h"

namespace assetgen {
using synth::Buffer;

namespace {
// Gives each cheer number its own function, since makeSound calls a recipe's make with no
// arguments: colourCheer<3> calls recipe::colourCheer(3).
template <int I>
Buffer colourCheer() {
    return recipe::colourCheer(I);
}
}  // namespace

// The flag in each row is what makeSound reads as loops: a row marked true must render a buffer
// whose end runs on into its start, or making that sound throws. The table is filled on the first
// call and later calls return the same vector, so references to its rows stay good until the
// program exits.
const std::vector<SoundRecipe>& effectRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"sounds/animal-selection.mp3", false, recipe::animalSelection},
        {"sounds/camera.mp3", false, recipe::camera},
        {"sounds/colour-done.mp3", false, recipe::colourDone},
        {"sounds/comb-layersend.mp3", false, recipe::combEnd},
        {"sounds/combing.mp3", true, recipe::combing},
        {"sounds/completion-sound-1.mp3", false, recipe::completionSound1},
        {"sounds/completion.mp3", false, recipe::completion},
        {"sounds/congratulation.mp3", false, recipe::congratulation},
        {"sounds/cuttingend.mp3", false, recipe::cuttingEnd},
        {"sounds/drop.mp3", true, recipe::drop},
        {"sounds/dryer.mp3", true, recipe::dryer},
        {"sounds/dryerend.mp3", false, recipe::dryerEnd},
        {"sounds/game-mode-choose.mp3", false, recipe::gameModeChoose},
        {"sounds/hair-roller.mp3", true, recipe::roller},
        {"sounds/hand-shower.mp3", true, recipe::handShower},
        {"sounds/hand-showerend.mp3", false, recipe::handShowerEnd},
        {"sounds/save.mp3", false, recipe::save},
        {"sounds/scissor.mp3", true, recipe::scissor},
        {"sounds/select-hair-design.mp3", false, recipe::selectHairDesign},
        {"sounds/select-hairs1.mp3", false, recipe::curlsDone},
        {"sounds/selection.mp3", false, recipe::selection},
        {"sounds/shampooend.mp3", false, recipe::shampooEnd},
        {"sounds/shower.mp3", true, recipe::shower},
        {"sounds/showerend.mp3", false, recipe::showerEnd},
        {"sounds/spray-sound.mp3", true, recipe::spray},
        {"sounds/staitner-layersend1.mp3", false, recipe::straightenerEnd1},
        {"sounds/staitner-layersend2.mp3", false, recipe::straightenerEnd2},
        {"sounds/staitner.mp3", true, recipe::straightener},
        {"sounds/startSP.mp3", false, recipe::startSP},
        {"sounds/towel.mp3", false, recipe::towel},
        {"sounds/towelend.mp3", false, recipe::towelEnd},
        {"sounds/try-again.mp3", false, recipe::tryAgain},
        {"sounds/welcome.mp3", false, recipe::welcome},
        {"sounds/when-sparkles-drop.mp3", false, recipe::sparklesDrop},
        {"sounds/while-growend.mp3", false, recipe::growEnd},
        {"sounds/HairColourExp/0.mp3", false, colourCheer<0>},
        {"sounds/HairColourExp/1.mp3", false, colourCheer<1>},
        {"sounds/HairColourExp/2.mp3", false, colourCheer<2>},
        {"sounds/HairColourExp/3.mp3", false, colourCheer<3>},
        {"sounds/HairColourExp/4.mp3", false, colourCheer<4>},
        {"sounds/HairColourExp/5.mp3", false, colourCheer<5>},
    };
    return recipes;
}

// Measures the leap from the last sample back to the first, beside the largest leap between
// neighbours inside the buffer. For 0, 0.1, 0.2, 0.3 the inner maximum is 0.1 and the seam 0.3,
// which makeSound rejects in a loop; for 0, 0.2, 0, -0.2 both are 0.2, and a tie passes.
SeamCheck checkSeam(const Buffer& b) {
    SeamCheck c;
    // One sample has no neighbour and an empty buffer has no front or back to read, so both get
    // the default result.
    if (b.size() < 2) return c;
    for (size_t i = 1; i < b.size(); ++i)
        c.maxInnerJump = std::max(c.maxInnerJump, static_cast<double>(std::fabs(b[i] - b[i - 1])));
    c.seamJump = std::fabs(b.front() - b.back());
    return c;
}

void makeSound(Output& out, const SoundRecipe& recipe) {
    Buffer b = recipe.make();
    if (b.empty()) throw std::runtime_error(recipe.path + ": empty");
    if (recipe.loops) {
        const SeamCheck c = checkSeam(b);
        if (c.seamJump > c.maxInnerJump)
            throw std::runtime_error(recipe.path + ": loop seam clicks");
    }
    // Reached only when the checks above have passed, so a rejected sound is never encoded or
    // handed to out.
    out.write(recipe.path, encodeMp3(b));
}

}  // namespace assetgen
