/*
 * Passes one DataContracts object through one declare call after another, so that each adds to
 * what is already there, and then removes repeated names from the result. Repeats are removed
 * within one list at a time, so the same picture may still stand under two files, or under a file
 * and in the shared list.
 */
#include "shell/data_contracts.h"

#include <algorithm>

#include "menus/game_play_scene_animal_selection.h"
#include "menus/game_play_scene_hair_style_selection.h"
#include "menus/game_play_scene_selection.h"
#include "menus/main_menu.h"
#include "menus/menu_nodes.h"
#include "promotion/big_banner_promotion.h"
#include "promotion/exit_menu.h"
#include "promotion/main_ad.h"
#include "promotion/more_app_promotion.h"
#include "promotion/zumelo_policy.h"
#include "reward/level_up.h"
#include "salon/salon_data_contract.h"
#include "screens/load_ad.h"
#include "screens/music.h"
#include "shell/splash.h"

namespace {

// Several screens name the same node, sound or picture; each is checked once.
void dropRepeats(std::vector<std::string>& names) {
    // The first copy of a name stays and keeps its place: {a, b, a} becomes {a, b}. A moved-from
    // string is never compared, because the search looks only in seen.
    std::vector<std::string> seen;
    for (std::string& n : names)
        if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(std::move(n));
    names = std::move(seen);
}

}  // namespace

DataContracts allDataContracts() {
    DataContracts out;
    // The screens in the order a player meets them; Policy asks nothing of the data.
    Splash::declareData(out);
    MainMenu::declareData(out);
    mainAd::declareData(out);
    exitMenu::declareData(out);
    zumeloPolicy::declareData(out);
    MoreAppPromotion::declareData(out);
    BigBannerPromotion::declareData(out);
    GamePlaySceneSelection::declareData(out);
    GamePlaySceneAnimalSelection::declareData(out);
    GamePlaySceneHairStyleSelection::declareData(out);
    declareSalonData(out);
    LevelUp::declareData(out);
    loadAd::declareData(out);
    Music::declareData(out);
    menus::declareFingerTrail(out);

    // This has to follow the last declare call, or a name repeated by a later screen would stay.
    for (FileContract& f : out.files) {
        dropRepeats(f.nodes);
        dropRepeats(f.animations);
        dropRepeats(f.pictures);
    }
    dropRepeats(out.pictures);
    dropRepeats(out.sounds);
    dropRepeats(out.particles);
    return out;
}
