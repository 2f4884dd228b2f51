/*
 * Gives each of the four animals its entry points into the shared salon. A constructor passes the
 * animal's table to SalonScene, createScene hands the class and its scene name to makeScreenScene,
 * and create goes through makeSalon, which constructs the layer and then runs init().
 */
#include "salon/salon_scenes.h"

#include "screens/screen_scene.h"

namespace {

// The layer is owned before it is built, so that what it builds may keep a checked
// reference to it.
template <class Salon>
std::shared_ptr<Salon> makeSalon(GameContext& game) {
    auto salon = std::make_shared<Salon>(game);
    // On failure the only owning pointer made here goes out of scope, so the partly built salon is
    // destroyed and the caller gets null.
    if (!salon->init()) return nullptr;
    return salon;
}

}  // namespace

// SalonScene keeps a reference to the table, not a copy, so the table must outlive the scene.
GamePlaySceneCatSpa::GamePlaySceneCatSpa(GameContext& game) : SalonScene(game, salon::catTable()) {}
loom::ScenePtr GamePlaySceneCatSpa::createScene(GameContext& game) {
    return makeScreenScene<GamePlaySceneCatSpa>(game, "GamePlaySceneCatSpa", true);
}
std::shared_ptr<GamePlaySceneCatSpa> GamePlaySceneCatSpa::create(GameContext& game) {
    return makeSalon<GamePlaySceneCatSpa>(game);
}

GamePlaySceneGiraffSpa::GamePlaySceneGiraffSpa(GameContext& game)
    : SalonScene(game, salon::giraffeTable()) {}
loom::ScenePtr GamePlaySceneGiraffSpa::createScene(GameContext& game) {
    // The name is a literal, so renaming the class does not change it.
    return makeScreenScene<GamePlaySceneGiraffSpa>(game, "GamePlaySceneGiraffSpa", true);
}
std::shared_ptr<GamePlaySceneGiraffSpa> GamePlaySceneGiraffSpa::create(GameContext& game) {
    return makeSalon<GamePlaySceneGiraffSpa>(game);
}

GamePlaySceneLionSpa::GamePlaySceneLionSpa(GameContext& game)
    : SalonScene(game, salon::lionTable()) {}
loom::ScenePtr GamePlaySceneLionSpa::createScene(GameContext& game) {
    return makeScreenScene<GamePlaySceneLionSpa>(game, "GamePlaySceneLionSpa", true);
}
std::shared_ptr<GamePlaySceneLionSpa> GamePlaySceneLionSpa::create(GameContext& game) {
    return makeSalon<GamePlaySceneLionSpa>(game);
}

GamePlaySceneTigerSpa::GamePlaySceneTigerSpa(GameContext& game)
    : SalonScene(game, salon::tigerTable()) {}
loom::ScenePtr GamePlaySceneTigerSpa::createScene(GameContext& game) {
    return makeScreenScene<GamePlaySceneTigerSpa>(game, "GamePlaySceneTigerSpa", true);
}
std::shared_ptr<GamePlaySceneTigerSpa> GamePlaySceneTigerSpa::create(GameContext& game) {
    return makeSalon<GamePlaySceneTigerSpa>(game);
}
