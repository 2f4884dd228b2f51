/*
 * Builds one table that pairs class names with the functions that create their scenes, and answers
 * name lookups from it. Fixed rows come first, then one for each entry of salon::animals().
 */
#include "shell/scene_map.h"

#include <string>
#include <vector>

#include "menus/game_play_scene_animal_selection.h"
#include "menus/game_play_scene_hair_style_selection.h"
#include "menus/game_play_scene_selection.h"
#include "menus/main_menu.h"
#include "salon/animal_table.h"
#include "shell/policy.h"
#include "shell/splash.h"

std::span<const SceneMapEntry> sceneMap() {
    // Built on the first call and kept until the program ends, so the returned span stays valid
    // after the function returns.
    static const std::vector<SceneMapEntry> table = [] {
        std::vector<SceneMapEntry> screens = {
            {"Policy", &Policy::createScene},
            {"Splash", &Splash::createScene},
            {"MainMenu", &MainMenu::createScene},
            {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
            {"GamePlaySceneAnimalSelection", &GamePlaySceneAnimalSelection::createScene},
            {"GamePlaySceneHairStyleSelection", &GamePlaySceneHairStyleSelection::createScene},
        };
        // The salons come from their animal tables.
        for (const salon::AnimalTable* animal : salon::animals())
            screens.push_back({animal->className, animal->createScene, animal->sceneNumber});
        return screens;
    }();
    return table;
}

// The whole name must match, including case: "Splash" is known, "splash" is not.
bool isKnownScreen(std::string_view className) {
    for (const SceneMapEntry& entry : sceneMap())
        if (className == entry.className) return true;
    return false;
}
