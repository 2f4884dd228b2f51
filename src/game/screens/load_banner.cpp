/*
 * Tells the Java side on scene entry that its banner may show, then requests one if no height is
 * stored yet, banners are allowed and a layer was given.
 */
#include "screens/load_banner.h"

#include "platform/store/settings_store.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

void loadBanner::setSceneScale(loadBanner* layer) {
    auto& store = game().settings();
    const bool heightKnown = store.getBool(keys::scaleY);
    const bool allowed = store.getBool(keys::bannerAllowed);
    SendMessageWithParams("showAd");
    if (!heightKnown && allowed && layer) {
        bannerLayer_ = layer;
        setScale();
    }
}

void loadBanner::setScale() {
    SendMessageWithParams("loadAdMobBanner", loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    NDKHelper& bridge = game().bridge();
    // Clearing the group first leaves a single receiver for the reply.
    bridge.RemoveSelectorsInGroup("bannerSel");
    loadBanner* layer = bannerLayer_.get();
    // Falls back to this object when no layer was remembered or it has gone.
    bridge.AddSelector("bannerSel", "returnFromBanner", &loadBanner::returnFromBanner,
                       layer ? layer : this);
}

void loadBanner::returnFromBanner(loom::Node*, const loom::Value*) {}
