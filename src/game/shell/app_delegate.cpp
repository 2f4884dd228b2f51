#include "shell/app_delegate.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/view.h"
#include "platform/files/file_locator.h"
#include "platform/store/settings_store.h"
#include "services/ndk_helper.h"
#include "services/promotion.h"
#include "services/settings_keys.h"
#include "shell/policy.h"
#include "shell/scene_map.h"

namespace {

constexpr double kFrameInterval = 1.0 / 30.0;
constexpr const char* kViewName = "thisGame";
// Appended after the default search path (the assets root), in this order, so that files
// named bare ("welcome.mp3", "soundOn.png") and with their folder ("sounds/selection.mp3")
// are both found.
constexpr const char* kSearchPaths[] = {"Armatures", "misc", "scenes", "sounds", "promotion"};

}  // namespace

void appendGameSearchPaths(loom::FileLocator& locator) {
    for (const char* dir : kSearchPaths) {
        // Once is what a real start does; launching again over the same locator must not
        // grow the list.
        const std::string tail = std::string("/") + dir + "/";
        auto known = locator.searchFolders();
        bool present = std::any_of(known.begin() + 1, known.end(), [&](const std::string& f) {
            return f.size() >= tail.size() &&
                   f.compare(f.size() - tail.size(), tail.size(), tail) == 0;
        });
        if (!present) locator.appendSearchPath(dir);
    }
}

namespace {

GameOptions withShellScreens(GameOptions options) {
    options.screens = sceneMap();
    return options;
}

}  // namespace

AppDelegate::AppDelegate(loom::Context& context, loom::Size surface, std::string startScreen,
                         GameOptions options)
    : Application(context, surface),
      startScreen_(std::move(startScreen)),
      game_(context, stage(), withShellScreens(std::move(options))) {}

AppDelegate::~AppDelegate() {
    // The scenes end first, while the game they belong to is still whole.
    stage().scenes().shutdown();
}

loom::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    loom::SurfaceAttributes a;
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    return a;
}

bool AppDelegate::launchFinished() {
    loom::Stage& st = stage();
    auto& store = game_.settings();

    // The view: the one there is, or a new one.
    loom::View* view = st.view();
    if (!view) view = &st.createView(kViewName);
    // No statistics, 30 frames a second, the design area stretched to the screen.
    st.setShowStats(false);
    setFrameInterval(kFrameInterval);
    view->setDesignSize(loom::kDesignSize, loom::FitPolicy::Stretch);
    appendGameSearchPaths(game_.files());
    store.setBool(keys::justOnce, true);
    // Building the first scene writes the per-start settings and opens the touch lock.
    loom::ScenePtr first = Policy::createScene(game_);
    // The ad and start flags of the previous run are reset.
    store.setBool(keys::isAdLoaded, false);
    store.setBool(keys::unityAdLoaded, false);
    // The Java side loads its banner.
    SendMessageWithParams("loadAdMobBanner");
    store.setBool(keys::selectionCheck, false);
    store.setBool(keys::Check1, false);
    store.setBool(keys::Check2, false);
    store.setBool(keys::Check3, false);
    store.setBool(keys::Check4, false);
    store.setBool(keys::video10Viewed, false);
    store.setBool(keys::video20Viewed, false);
    store.setBool(keys::video30Viewed, false);
    store.setBool(keys::internetoff, false);
    store.setBool(keys::downloadBigBanner, false);
    store.setBool(keys::downloadmoreapps, false);
    // Both feeds arrive later, on the game thread; nothing here waits for them.
    game_.promotion().callforMoreApps();
    game_.promotion().callForLinks();
    // A run asked to start on one screen opens it instead of the first scene.
    if (!startScreen_.empty()) {
        if (loom::ScenePtr chosen = game_.createSceneByName(startScreen_))
            first = std::move(chosen);
        else
            loom::logf("starting with the first scene instead of \"%s\"", startScreen_.c_str());
    }
    st.scenes().runFirst(std::move(first));
    return true;
}

void AppDelegate::enteredBackground() {
    // Nothing else: no sound is paused and nothing is saved here (the store saves every
    // write at once).
    stage().scenes().stopLoop();
}

void AppDelegate::willEnterForeground() {
    stage().scenes().startLoop();
}

std::unique_ptr<loom::Application> createApplication(loom::Context& context, loom::Size surface,
                                                     const std::string& startScreen,
                                                     GameOptions options) {
    return std::make_unique<AppDelegate>(context, surface, startScreen, std::move(options));
}
