#pragma once
// The screens by class name: how the runner's --start CLASS and the tests open one screen.
// Each screen's issue adds its row to the table in scene_map.cpp.

#include <string_view>
#include <vector>

#include "platform/core/scene.h"

using SceneFactory = loom::ScenePtr (*)();

struct SceneMapEntry {
    const char* className;
    SceneFactory createScene;
};

const std::vector<SceneMapEntry>& sceneMap();

// A new scene of CLASS_NAME, or null (logged) when no screen has that name.
loom::ScenePtr createSceneByName(std::string_view className);
bool isKnownScreen(std::string_view className);
