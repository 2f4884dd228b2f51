#pragma once
// The screens by class name: how the runner's --start CLASS, the tests and the scene changes
// by name (GameContext::createSceneByName) open one screen. A screen adds its row to the
// table in scene_map.cpp; the salons' rows come from their animal tables (salon::animals()).

#include <span>
#include <string_view>

#include "services/game_context.h"

std::span<const SceneMapEntry> sceneMap();

bool isKnownScreen(std::string_view className);
