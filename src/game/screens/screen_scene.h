#pragma once
// Every screen is one layer in its own scene. The scene carries the screen's class name,
// which the "scene" trace event reports and scripts rely on.

#include <memory>

#include "platform/core/scene.h"
#include "services/game_context.h"

template <class ScreenLayer>
loom::ScenePtr makeScreenScene(GameContext& game, const char* className,
                               bool withPhysicsWorld = false) {
    loom::ScenePtr scene =
        withPhysicsWorld ? loom::Scene::createWithPhysics() : loom::Scene::create();
    scene->setName(className);
    scene->add(ScreenLayer::create(game));
    return scene;
}
