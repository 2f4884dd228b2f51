// The list of groups. Each names the source files its output depends on: the drawing kit
// ("kit/") and its own subject file.

#include "core/group.h"
#include "pictures/pictures.h"
#include "sound/sounds.h"

namespace assetgen {

std::vector<Group> allGroups() {
    std::vector<Group> groups;
    auto pictures = [&](std::string name, std::string file, void (*fn)(Output&), int cost = 1) {
        groups.push_back({std::move(name), {"kit/", "pictures/" + file}, fn, cost});
    };
    pictures("ui-buttons", "ui_buttons.cpp", makeUiButtons);
    pictures("ui-panels", "ui_panels.cpp", makeUiPanels);
    pictures("privacy-adloading", "privacy_ads.cpp", makePrivacyAndAdLoading);
    pictures("promotion-panels", "privacy_ads.cpp", makePromotionPanels);
    pictures("backgrounds", "backgrounds.cpp", makeBackgrounds, 3);
    for (const auto& recipe : effectRecipes()) {
        std::string name = recipe.path.substr(std::string("sounds/").size());
        name = "sound-" + name.substr(0, name.size() - 4);
        for (char& ch : name)
            if (ch == '/') ch = '-';
        groups.push_back(
            {name,
             {"sound/synth.h", "sound/synth.cpp", "sound/mp3.cpp", "sound/effects.cpp"},
             [&recipe](Output& out) { makeSound(out, recipe); },
             2});
    }
    groups.push_back({"sound-bg",
                      {"sound/synth.h", "sound/synth.cpp", "sound/mp3.cpp", "sound/music.cpp"},
                      makeMusic,
                      20});
    return groups;
}

}  // namespace assetgen
