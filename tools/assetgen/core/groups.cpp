// The list of groups. Each names the source files its output depends on: the drawing kit
// ("kit/") and its own subject file.

#include "core/group.h"
#include "pictures/animals.h"
#include "pictures/hair_styles.h"
#include "pictures/pictures.h"
#include "scenes/scenes.h"
#include "sound/sounds.h"

namespace assetgen {

// A source left out of a group's list means that editing it does not remake the group's output, so
// the lists must grow with the includes of the drawing code. Names must stay unique across all the
// groups made here.
std::vector<Group> allGroups() {
    std::vector<Group> groups;
    // For groups that depend on the kit and a single picture file; the others are written out in
    // full.
    auto pictures = [&](std::string name, std::string file, void (*fn)(Output&), int cost = 1) {
        groups.push_back({std::move(name), {"kit/", "pictures/" + file}, fn, cost});
    };
    pictures("ui-buttons", "ui_buttons.cpp", makeUiButtons);
    pictures("ui-panels", "ui_panels.cpp", makeUiPanels);
    pictures("privacy-adloading", "privacy_ads.cpp", makePrivacyAndAdLoading);
    // Shares privacy_ads.cpp with the group above, so an edit there makes both run again.
    groups.push_back(
        {"promotion-panels",
         {"kit/", "pictures/privacy_ads.cpp", "pictures/app_icons.h", "pictures/app_icons.cpp"},
         makePromotionPanels,
         1});
    pictures("backgrounds", "backgrounds.cpp", makeBackgrounds, 3);
    pictures("tools", "tools.cpp", makeTools, 2);
    // The animals: their parts, and every hair picture the salon can ask for.
    const std::vector<std::string> animalSources = {"kit/",
                                                    "pictures/rig.h",
                                                    "pictures/rig.cpp",
                                                    "pictures/rig_builder.h",
                                                    "pictures/rig_feline.cpp",
                                                    "pictures/rig_giraffe.cpp",
                                                    "pictures/animal_draw.h",
                                                    "pictures/animal_draw.cpp",
                                                    "pictures/animal_feline.h",
                                                    "pictures/animal_feline.cpp",
                                                    "pictures/animal_giraffe.h",
                                                    "pictures/animal_giraffe.cpp",
                                                    "pictures/hair_draw.h",
                                                    "pictures/hair_draw.cpp",
                                                    "pictures/hair_stages.h",
                                                    "pictures/hair_stages.cpp"};
    // Works on a copy, so the shared list stays as it is for the next group. A file added to
    // animalSources reaches every group built through here.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> s = animalSources;
        s.insert(s.end(), extra.begin(), extra.end());
        return s;
    };
    for (Animal a : kAnimals) {
        const std::string key = animalKey(a);
        // The lambdas in this loop capture a and style by value, because they run after the loop
        // variables are gone.
        groups.push_back({"animal-" + key, with({"pictures/animal_pictures.cpp"}),
                          [a](Output& out) { makeAnimalParts(out, a); }, 3});
        // Styles count from 1 up to and including kStyles. All these groups have the same sources,
        // so an edit to hair_styles.cpp remakes every style of every animal.
        for (int style = 1; style <= kStyles; ++style)
            groups.push_back({"hair-" + key + "-" + std::to_string(style),
                              with({"pictures/hair_styles.cpp"}),
                              [a, style](Output& out) { makeStylePictures(out, a, style); }, 4});
        if (hasBackHair(a))
            groups.push_back({"backhair-" + key, with({"pictures/hair_pictures.cpp"}),
                              [a](Output& out) { makeBackColourPictures(out, a); }, 3});
        // Lists both hair files and the rig renderer, so a change to any of them redraws the grid,
        // as it does for "looks" below.
        groups.push_back({"stylegrid-" + key,
                          with({"pictures/hair_styles.cpp", "pictures/hair_pictures.cpp",
                                "pictures/rig_render.cpp"}),
                          [a](Output& out) { makeStyleGrid(out, a); }, 4});
    }
    // Does not list the animal sources: a change to a rig leaves the bottles and the colour grid
    // alone.
    groups.push_back({"bottles", {"kit/", "pictures/hair_pictures.cpp"}, makeBottles, 1});
    groups.push_back({"colourgrid", {"kit/", "pictures/hair_pictures.cpp"}, makeColourGrid, 1});
    groups.push_back({"looks",
                      with({"pictures/hair_styles.cpp", "pictures/hair_pictures.cpp",
                            "pictures/rig_render.cpp"}),
                      makeTargetLooks, 4});

    // Scene and particle files.
    for (Animal a : kAnimals)
        groups.push_back(
            {std::string("character-") + animalKey(a), with({"scenes/characters.cpp"}),
             [a](Output& out) { makeCharacterFile(out, a, RigUse::Salon, characterFile(a)); }, 1});
    groups.push_back({"menu-animals", with({"scenes/characters.cpp"}), makeMenuAnimals, 1});
    groups.push_back({"particles", {"kit/", "scenes/particles.cpp"}, makeParticles, 1});

    for (const auto& recipe : effectRecipes()) {
        // The front is cut by length, and the last four characters are taken to be a dot and a
        // three-letter ending. "sounds/ui/tap.wav" becomes "ui/tap.wav", then "sound-ui/tap", and
        // at last "sound-ui-tap", since a slash cannot be part of the stamp's file name.
        std::string name = recipe.path.substr(std::string("sounds/").size());
        name = "sound-" + name.substr(0, name.size() - 4);
        for (char& ch : name)
            if (ch == '/') ch = '-';
        // The lambda refers to the recipe and does not copy it, so the list behind effectRecipes()
        // has to outlive the groups.
        groups.push_back({name, {"sound/"}, [&recipe](Output& out) { makeSound(out, recipe); }, 2});
    }
    // By far the highest cost, which puts the music at the front of the run. An effect stored as
    // "bg" directly under "sounds/" would get this same name.
    groups.push_back({"sound-bg", {"sound/"}, makeMusic, 20});
    return groups;
}

}  // namespace assetgen
