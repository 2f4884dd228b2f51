#include "shell/policy.h"

#include "platform/core/actions.h"
#include "platform/image/texture_cache.h"
#include "platform/store/settings_store.h"
#include "screens/screen_scene.h"
#include "services/settings_keys.h"
#include "shell/splash.h"

loom::ScenePtr Policy::createScene(GameContext& game) {
    return makeScreenScene<Policy>(game, "Policy");
}

std::shared_ptr<Policy> Policy::create(GameContext& game) {
    return std::make_shared<Policy>(game);
}

Policy::Policy(GameContext& game) : loadAd(game) {
    game.textures().purge();
    // Reset at every start, so nothing of these survives from the previous run: above all
    // the music switch and the touch lock.
    auto& store = game.settings();
    store.setBool(keys::scaleY, false);
    store.setInt(keys::adData, 0);
    store.setBool(keys::soundState, true);
    store.setBool(keys::effectState, true);
    store.setBool(keys::firstStart, true);
    store.setBool(keys::touchState, true);
    store.setBool(keys::bannerAllowed, false);
    store.setInt(keys::useCase, 2);
    store.setInt(keys::load, 5);
    store.setInt(keys::show, 1);
}

void Policy::onEntryTransitionEnd() {
    // The loading scene is built only now, so its settings writes follow this scene's.
    run(loom::sequence({
        loom::wait(kSecondsBeforeLoading),
        loom::call([this] { runScene(Splash::createScene(game())); }),
    }));
}
