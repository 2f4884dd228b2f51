/*
 * Runs the loading scene, from the settings reset in its constructor to the change to the main
 * menu. The constructor also loads the screen and queues a timed sequence on the scene, which
 * switches the timeline from its loop to its closing animation and finally calls leave. The touch
 * lock taken when the screen is shown is released only in leave, so the sequence must reach its
 * end for touches to work again.
 */
#include "shell/splash.h"

#include "menus/main_menu.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "screens/screen_scene.h"
#include "services/settings_keys.h"

namespace {
constexpr const char* kLoadingFile = "loadingSc.csb";
constexpr const char* kLoadingLoop = "loadingAni";
constexpr const char* kLoadingEnd = "Empty";
}  // namespace

loom::ScenePtr Splash::createScene(GameContext& game) {
    return makeScreenScene<Splash>(game, "Splash");
}

std::shared_ptr<Splash> Splash::create(GameContext& game) {
    return std::make_shared<Splash>(game);
}

Splash::Splash(GameContext& game) : loadAd(game) {
    game.textures().purge();
    auto& store = game.settings();
    store.setString(keys::rulesMetaResponce, keys::kNullText);
    store.setString(keys::rulesExitMetaResponce, keys::kNullText);
    store.setString(keys::exitImagePath, keys::kNullText);
    store.setString(keys::adImagePath, keys::kNullText);
    store.setString(keys::newImagePath, keys::kNullText);
    store.setBool(keys::laodingImages, true);
    store.setBool(keys::downloadAdImageComplete, false);
    store.setBool(keys::downloadExitImageComplete, false);
    store.setBool(keys::downloadThumbImageComplete, false);
    store.setBool(keys::status, false);
    showLoadingScreen();
}

void Splash::showLoadingScreen() {
    disableSceneTouch();
    std::shared_ptr<loom::Node> screen = loom::loadSceneTree(kLoadingFile, game().dataSources());
    // The tree and the timeline come from the same file, and the timeline must be run on that tree
    // before play is called on it. The member keeps it alive for the later steps of the sequence.
    loadingTimeline_ = loom::loadTimeline(kLoadingFile, game().dataSources());
    screen->run(loadingTimeline_);
    add(screen, kLoadingScreenZ);
    loadingScreen_ = screen;
    // Runs from the start of this scene's fade in.
    run(loom::sequence({
        loom::call([this] { loadingTimeline_->play(kLoadingLoop, true); }),
        loom::wait(kLoadingSeconds),
        loom::call([this] { loadingTimeline_->play(kLoadingEnd, false); }),
        loom::wait(kClosingSeconds),
        loom::call([this] { leave(); }),
    }));
}

void Splash::leave() {
    enableSceneTouch();
    // The main menu is built only after this, so listeners it adds while being built are not swept
    // away with the old ones.
    game().stage().events().removeAll();
    runScene(MainMenu::createScene(game()));
}

// Uses the same constants as the play calls, so a renamed animation changes in both places at
// once.
void Splash::declareData(DataContracts& out) {
    out.file(kLoadingFile).animations = {kLoadingLoop, kLoadingEnd};
}
