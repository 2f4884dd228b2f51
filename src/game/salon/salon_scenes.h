#pragma once
// The four salon scenes. Each is the one salon of salon_scene.h with its animal's table;
// createScene builds a scene with a physics world (the salon does not use it) holding one
// salon layer.

#include <memory>

#include "platform/core/scene.h"
#include "salon/salon_scene.h"

class GamePlaySceneCatSpa : public salon::SalonScene {
  public:
    GamePlaySceneCatSpa();
    static loom::ScenePtr createScene();
    static std::shared_ptr<GamePlaySceneCatSpa> create();
};

class GamePlaySceneGiraffSpa : public salon::SalonScene {
  public:
    GamePlaySceneGiraffSpa();
    static loom::ScenePtr createScene();
    static std::shared_ptr<GamePlaySceneGiraffSpa> create();
};

class GamePlaySceneLionSpa : public salon::SalonScene {
  public:
    GamePlaySceneLionSpa();
    static loom::ScenePtr createScene();
    static std::shared_ptr<GamePlaySceneLionSpa> create();
};

class GamePlaySceneTigerSpa : public salon::SalonScene {
  public:
    GamePlaySceneTigerSpa();
    static loom::ScenePtr createScene();
    static std::shared_ptr<GamePlaySceneTigerSpa> create();
};
