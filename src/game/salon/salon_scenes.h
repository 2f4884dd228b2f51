#pragma once
// The four salon scenes. Each is the one salon of salon_scene.h with its animal's table, and
// nothing more than its name and createScene (SalonScreen): createScene builds a scene with a
// physics world (the salon does not use it) holding one salon layer, under the class name the
// table gives.
//
// A fifth animal's class is one more of these, beside its table (animal_table.h):
//   class GamePlaySceneZebraSpa final
//       : public salon::SalonScreen<GamePlaySceneZebraSpa, salon::zebraTable> {
//     public:
//       using SalonScreen::SalonScreen;
//   };

#include <memory>

#include "platform/core/scene.h"
#include "salon/salon_scene.h"
#include "screens/screen_scene.h"

namespace salon {

template <class Screen, const AnimalTable& (*Table)()>
class SalonScreen : public SalonScene {
  public:
    explicit SalonScreen(GameContext& game) : SalonScene(game, Table()) {}

    static loom::ScenePtr createScene(GameContext& game) {
        return makeScreenScene<Screen>(game, Table().className, true);
    }
    // The layer is owned before it is built, so that what it builds may keep a checked
    // reference to it.
    static std::shared_ptr<Screen> create(GameContext& game) {
        auto salon = std::make_shared<Screen>(game);
        if (!salon->init()) return nullptr;
        return salon;
    }
};

}  // namespace salon

class GamePlaySceneCatSpa final : public salon::SalonScreen<GamePlaySceneCatSpa, salon::catTable> {
  public:
    using SalonScreen::SalonScreen;
};

class GamePlaySceneGiraffSpa final
    : public salon::SalonScreen<GamePlaySceneGiraffSpa, salon::giraffeTable> {
  public:
    using SalonScreen::SalonScreen;
};

class GamePlaySceneLionSpa final
    : public salon::SalonScreen<GamePlaySceneLionSpa, salon::lionTable> {
  public:
    using SalonScreen::SalonScreen;
};

class GamePlaySceneTigerSpa final
    : public salon::SalonScreen<GamePlaySceneTigerSpa, salon::tigerTable> {
  public:
    using SalonScreen::SalonScreen;
};
