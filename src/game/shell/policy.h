#pragma once
// The first scene. It shows nothing: building it writes the per-start settings, and 0.4 s
// after it has appeared it gives way to the loading scene.

#include <memory>

#include "platform/core/scene.h"
#include "screens/load_ad.h"

class Policy : public loadAd {
  public:
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<Policy> create(GameContext& game);

    // Empties the texture cache and writes the per-start settings.
    explicit Policy(GameContext& game);
    void onEntryTransitionEnd() override;

    static constexpr double kSecondsBeforeLoading = 0.4;
};
