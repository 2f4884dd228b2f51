#include "screens/load_ad.h"

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/view.h"
#include "platform/image/texture_cache.h"
#include "platform/store/settings_store.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

// The log lines "i am back form hell", "i am back form another hell" and "i am called ..." are
// the game's own debug lines, kept letter for letter, misspelling included: the trace records
// them, and its readers (the fault tests among them) look for exactly these texts.

namespace {

constexpr const char* kBackgroundPicture = "promotion/Adloading/bg.png";
constexpr const char* kStripPicture = "promotion/Adloading/strip.png";
constexpr const char* kBarPicture = "promotion/Adloading/bar.png";

constexpr int kBackgroundZ = 9;
constexpr int kStripZ = 3;
constexpr int kBarZ = 5;

constexpr double kBarStartDelay = 1.0;
constexpr double kOverlayLinger = 0.2;
// The interstitial is asked for "show" plus this many seconds after the overlay opened.
constexpr double kShowOffset = 5.0;
constexpr double kQuickStep = 0.2;

loom::ValueRef interstitialParams() {
    return loom::makeTextDictionary({{"bundleid", "loadADMob"}});
}

}  // namespace

loom::Point loadAd::barPosition() {
    // The visible area is the whole design area under the stretch policy.
    const loom::Size visible = loom::kDesignSize;
    return {visible.width * 0.5f, visible.height * 0.5f - visible.height * 34 / 100};
}

void loadAd::loadInterAd(loadAd* layer, loom::Menu* menu) {
    sceneLayer_ = layer;
    menu_ = menu;
    showImage();
}

void loadAd::showImage() {
    loadAd* layer = sceneLayer_.get();
    if (!layer) layer = this;
    auto& store = game().settings();
    auto& pictures = game().textures();

    // The full-screen picture over the scene.
    auto background = std::make_shared<loom::Sprite>(pictures.loadNamed(kBackgroundPicture));
    background->setPosition(0, 0);
    background->setAnchor({0, 0});
    layer->add(background, kBackgroundZ);
    background_ = background;

    // The big banner waits until the overlay is over.
    store.setBool(keys::BigBannerload, false);
    setMenuEnabled(false);

    // The Java side hides its banner while the overlay is up.
    const loom::Point at = barPosition();
    store.setBool(keys::isOnLoading, true);
    SendMessageWithParams("hideAd");
    layer->setScaleY(1);

    // The strip and the bar, filling left to right from 0 %.
    auto strip = std::make_shared<loom::Sprite>(pictures.loadNamed(kStripPicture));
    strip->setPosition(at);
    background->add(strip, kStripZ);
    strip_ = strip;
    auto bar = std::make_shared<loom::ProgressBar>(pictures.loadNamed(kBarPicture));
    bar->setPosition(at);
    bar->setMidpoint({0, 0.5f});
    bar->setChangeRate({1, 0});
    bar->setPercentage(0);
    background->add(bar, kBarZ);
    bar_ = bar;

    // The newest overlay's scene is the one the Java side answers.
    NDKHelper& bridge = game().bridge();
    bridge.RemoveSelectorsInGroup("AdSelectors");
    bridge.AddSelector("AdSelectors", "returnFromAD", &loadAd::returnFromAD, layer);
    SendMessageWithParams("requestAdMobInterstitial", interstitialParams());

    // How long the bar takes and when the interstitial is asked for, as the settings say.
    const int useCase = store.getInt(keys::useCase, 2);
    const int load = store.getInt(keys::load, 5);
    const int show = store.getInt(keys::show, 1);
    // The steps run on the layer and the bar but belong to this overlay, which is normally
    // the layer itself; they do nothing once it is gone.
    loom::WeakNode<loadAd> self(this);
    if (useCase == 3) {
        layer->run(loom::sequence({
            loom::wait(kQuickStep),
            loom::call([self] {
                if (loadAd* overlay = self.get()) overlay->requestInterstitial();
            }),
            loom::wait(kQuickStep),
            loom::call([self, &store] {
                store.setBool(keys::isOnLoading, false);
                loom::debugLine("i am back form another hell");
                if (loadAd* overlay = self.get()) overlay->removeOverlay();
            }),
        }));
        return;
    }
    if (useCase != 1 && useCase != 2)
        loom::logf("ad loading: use case %d is not known; running use case 2", useCase);
    bar->run(loom::sequence({
        loom::wait(kBarStartDelay),
        loom::progressTo(load, 100),
        loom::call([&store] {
            store.setBool(keys::isOnLoading, false);
            loom::debugLine("i am back form hell");
        }),
        loom::wait(kOverlayLinger),
        loom::call([self] {
            if (loadAd* overlay = self.get()) overlay->removeOverlay();
        }),
    }));
    layer->run(loom::sequence({
        loom::wait(show + kShowOffset),
        loom::call([self] {
            if (loadAd* overlay = self.get()) overlay->requestInterstitial();
        }),
    }));
}

void loadAd::requestInterstitial() {
    loadAd* layer = sceneLayer_.get();
    if (!layer) layer = this;
    NDKHelper& bridge = game().bridge();
    bridge.RemoveSelectorsInGroup("AdSelectors");
    bridge.AddSelector("AdSelectors", "onCloseReturn", &loadAd::onCloseReturn, layer);
    SendMessageWithParams("loadAdMobInterstitial", interstitialParams());
}

void loadAd::removeOverlay() {
    // The bar running this very step is a child of the background; the stage holds on to
    // every node it steps, so removing it from its own action is safe.
    if (loom::Sprite* background = background_.get()) background->removeFromParent();
    setMenuEnabled(true);
    game().settings().setBool(keys::BigBannerload, true);
}

void loadAd::setMenuEnabled(bool enabled) {
    if (loom::Menu* menu = menu_.get()) menu->setEnabled(enabled);
}

void loadAd::returnFromAD(loom::Node*, const loom::Value*) {
    loom::debugLine("i am called returnFromAD");
}

void loadAd::onCloseReturn(loom::Node*, const loom::Value*) {
    loom::debugLine("i am called onCloseReturn");
    auto& store = game().settings();
    store.setBool(keys::BigBannerload, true);
    store.setBool(keys::isOnLoading, false);
    setMenuEnabled(true);
}

void loadAd::declareData(DataContracts& out) {
    out.pictures.insert(out.pictures.end(), {kBackgroundPicture, kStripPicture, kBarPicture});
}
