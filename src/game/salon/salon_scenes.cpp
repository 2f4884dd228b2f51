#include "salon/salon_scenes.h"

#include "screens/screen_scene.h"

namespace {

// The layer is owned before it is built, so that what it builds may keep a checked
// reference to it.
template <class Salon>
std::shared_ptr<Salon> makeSalon() {
    auto salon = std::make_shared<Salon>();
    if (!salon->init()) return nullptr;
    return salon;
}

}  // namespace

GamePlaySceneCatSpa::GamePlaySceneCatSpa() : SalonScene(salon::catTable()) {}
loom::ScenePtr GamePlaySceneCatSpa::createScene() {
    return makeScreenScene<GamePlaySceneCatSpa>("GamePlaySceneCatSpa", true);
}
std::shared_ptr<GamePlaySceneCatSpa> GamePlaySceneCatSpa::create() {
    return makeSalon<GamePlaySceneCatSpa>();
}

GamePlaySceneGiraffSpa::GamePlaySceneGiraffSpa() : SalonScene(salon::giraffeTable()) {}
loom::ScenePtr GamePlaySceneGiraffSpa::createScene() {
    return makeScreenScene<GamePlaySceneGiraffSpa>("GamePlaySceneGiraffSpa", true);
}
std::shared_ptr<GamePlaySceneGiraffSpa> GamePlaySceneGiraffSpa::create() {
    return makeSalon<GamePlaySceneGiraffSpa>();
}

GamePlaySceneLionSpa::GamePlaySceneLionSpa() : SalonScene(salon::lionTable()) {}
loom::ScenePtr GamePlaySceneLionSpa::createScene() {
    return makeScreenScene<GamePlaySceneLionSpa>("GamePlaySceneLionSpa", true);
}
std::shared_ptr<GamePlaySceneLionSpa> GamePlaySceneLionSpa::create() {
    return makeSalon<GamePlaySceneLionSpa>();
}

GamePlaySceneTigerSpa::GamePlaySceneTigerSpa() : SalonScene(salon::tigerTable()) {}
loom::ScenePtr GamePlaySceneTigerSpa::createScene() {
    return makeScreenScene<GamePlaySceneTigerSpa>("GamePlaySceneTigerSpa", true);
}
std::shared_ptr<GamePlaySceneTigerSpa> GamePlaySceneTigerSpa::create() {
    return makeSalon<GamePlaySceneTigerSpa>();
}
