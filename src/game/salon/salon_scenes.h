#pragma once
// The four salon scenes. Each is the one salon of salon_scene.h with its animal's table;
// createScene builds a scene with a physics world (the salon does not use it) holding one
// salon layer.

#include <memory>

#include "platform/core/scene.h"
#include "salon/salon_scene.h"

class GamePlaySceneCatSpa : public salon::SalonScene {
  public:
    explicit GamePlaySceneCatSpa(GameContext& game);
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneCatSpa> create(GameContext& game);
};

class GamePlaySceneGiraffSpa : public salon::SalonScene {
  public:
    explicit GamePlaySceneGiraffSpa(GameContext& game);
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneGiraffSpa> create(GameContext& game);
};

class GamePlaySceneLionSpa : public salon::SalonScene {
  public:
    explicit GamePlaySceneLionSpa(GameContext& game);
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneLionSpa> create(GameContext& game);
};

class GamePlaySceneTigerSpa : public salon::SalonScene {
  public:
    explicit GamePlaySceneTigerSpa(GameContext& game);
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneTigerSpa> create(GameContext& game);
};
