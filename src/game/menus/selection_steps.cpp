/*
 * Holds the steps for opening the more-apps panel, waiting for it to close and going home. The
 * first two work as a pair on the screen's own blocked flag and the MoreAppClick setting: one sets
 * the flag and clears the key, the other clears the flag once the key reads true.
 */
#include "menus/selection_steps.h"

#include <utility>

#include "menus/game_play_scene_selection.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/store/settings_store.h"
#include "promotion/more_app_promotion.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace menus {
namespace {

constexpr const char* kSelectionSound = "sounds/selection.mp3";
constexpr int kMoreAppsZ = 5;

}  // namespace

void openMoreApps(loadAd& screen, bool& blocked, const std::function<void()>& wait) {
    blocked = true;
    screen.stopAllEffect();
    screen.playEffect(kSelectionSound);
    SendMessageWithParams("hideAd");
    // Must precede wait(), which may read the key at once; an old true would unblock the screen
    // with the panel just opening.
    screen.game().settings().setBool(keys::MoreAppClick, false);
    wait();
    if (auto panel = MoreAppPromotion::createMoreAppPromotion(screen.game(), nullptr, &screen))
        screen.add(panel, kMoreAppsZ);
}

// Does one check only. To keep polling, again must lead back here; it is moved into the delayed
// action, so each round needs a fresh function.
void checkMoreAppsClosed(loadAd& screen, bool& blocked, double poll, std::function<void()> again) {
    if (screen.game().settings().getBool(keys::MoreAppClick, false)) {
        blocked = false;
        return;
    }
    screen.run(loom::sequence({
        loom::wait(poll),
        loom::call(std::move(again)),
    }));
}

void goHome(loadAd& screen) {
    screen.disableSceneTouch();
    screen.stopActions();
    screen.stopAllEffect();
    screen.playEffect(kSelectionSound);
    // Done before the next scene is created: a screen that registers its listener while being
    // built, as MainMenu does, would otherwise lose it here.
    screen.game().stage().events().removeAll();
    screen.runWithInterScene(GamePlaySceneSelection::createScene(screen.game()));
}

}  // namespace menus
