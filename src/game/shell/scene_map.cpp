#include "shell/scene_map.h"

#include <string>

#include "menus/game_play_scene_animal_selection.h"
#include "menus/game_play_scene_hair_style_selection.h"
#include "menus/game_play_scene_selection.h"
#include "menus/main_menu.h"
#include "salon/salon_scenes.h"
#include "shell/policy.h"
#include "shell/splash.h"

std::span<const SceneMapEntry> sceneMap() {
    static const SceneMapEntry table[] = {
        {"Policy", &Policy::createScene},
        {"Splash", &Splash::createScene},
        {"MainMenu", &MainMenu::createScene},
        {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
        {"GamePlaySceneAnimalSelection", &GamePlaySceneAnimalSelection::createScene},
        {"GamePlaySceneHairStyleSelection", &GamePlaySceneHairStyleSelection::createScene},
        {"GamePlaySceneCatSpa", &GamePlaySceneCatSpa::createScene},
        {"GamePlaySceneGiraffSpa", &GamePlaySceneGiraffSpa::createScene},
        {"GamePlaySceneLionSpa", &GamePlaySceneLionSpa::createScene},
        {"GamePlaySceneTigerSpa", &GamePlaySceneTigerSpa::createScene},
    };
    return table;
}

bool isKnownScreen(std::string_view className) {
    for (const SceneMapEntry& entry : sceneMap())
        if (className == entry.className) return true;
    return false;
}
