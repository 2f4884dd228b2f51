// The list of groups. Each names the source files its output depends on: the drawing kit
// ("kit/") and its own subject file.

#include "core/group.h"
#include "pictures/pictures.h"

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
    return groups;
}

}  // namespace assetgen
