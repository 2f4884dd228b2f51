/*
 * Lays a web page with a picture frame and a close cross over a scene, and reports the closing
 * through a stored setting. Creation registers the touch listener and stores false; showpolicyBg
 * then builds the nodes, and a touch on the cross makes close store true and clear the view. The
 * touch handler and the web page both obey the scene's touch lock.
 */
#include "promotion/zumelo_policy.h"

#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/store/settings_store.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kPagePath = "/privacy-policy.html";
constexpr const char* kTapSound = "sounds/selection.mp3";
constexpr const char* kBackPicture = "privecypolicy/backPenal.png";
constexpr const char* kWhitePicture = "privecypolicy/white.png";
constexpr const char* kCrossPicture = "privecypolicy/cross.png";

std::shared_ptr<loom::Sprite> pictureAt(GameContext& game, const char* file, loom::Point at) {
    auto sprite = std::make_shared<loom::Sprite>(game.textures().loadNamed(file));
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

std::string zumeloPolicy::privacyPageUrl(const GameOptions& options) {
    // The two parts are joined as they are, so the server must be given without a trailing slash:
    // the path brings its own.
    return options.privacyServer + kPagePath;
}

std::shared_ptr<zumeloPolicy> zumeloPolicy::createzumeloPolicy(GameContext& game, loom::Menu* menu,
                                                               loom::Node* layer) {
    auto overlay = std::make_shared<zumeloPolicy>(game);
    overlay->sceneLayer_ = layer;
    overlay->listener_ = std::make_shared<loom::TouchListener>();
    overlay->listener_->swallow = true;
    zumeloPolicy* self = overlay.get();
    // The lambda holds a plain pointer on purpose: the overlay owns the listener, so a shared
    // pointer here would form a cycle and neither would ever be freed.
    overlay->listener_->onBegin = [self](const loom::Touch& t) { return self->onTouchBegan(t); };
    game.stage().events().addTouch(overlay->listener_, *overlay);
    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }
    game.settings().setBool(keys::privacyload, false);
    return overlay;
}

void zumeloPolicy::showpolicyBg() {
    auto back = pictureAt(game(), kBackPicture, {480, 320});
    // The z-orders decide the stacking of the pictures, not the order of the calls: the white one
    // at 0 lies under this one at 4, and the cross at 8 is above both.
    add(back, 4);
    backPanel_ = back;

    auto white = pictureAt(game(), kWhitePicture, {480, 320});
    add(white, 0);
    whitePanel_ = white;

    auto page = std::make_shared<loom::WebView>();
    page->loadUrl(privacyPageUrl(game().options()));
    page->setPosition(475.26f, 304.47f);
    page->setContentSize({800, 400});
    page->setScalesPageToFit(true);
    // The page is part of the overlay: it too waits while the lock is closed.
    page->setTouchGate([this] { return isSceneTouchEnable(); });
    add(page, 0);
    webView_ = page;

    auto cross = pictureAt(game(), kCrossPicture, {926.2f, 45.63f});
    cross->setScale(0.72f);
    add(cross, 8);
    cross_ = cross;
}

bool zumeloPolicy::onTouchBegan(const loom::Touch& touch) {
    // Under the exit dialog (the lock closed) the overlay waits like the menu beneath it: its
    // cross would otherwise tell the menu to open the lock while the dialog is still up.
    if (!isSceneTouchEnable()) return false;
    // Every touch that reaches the overlay clicks, also once it has been closed.
    playEffect(kTapSound);
    loom::Sprite* cross = cross_.get();
    // The cross is null until showpolicyBg has run and hidden once close has. In both cases the
    // touch has clicked but goes no further, so close cannot run a second time.
    if (!cross || !cross->visible()) return false;
    if (cross->boundingBox().contains(toNodeSpace(touch.location))) close();
    return false;
}

void zumeloPolicy::close() {
    game().settings().setBool(keys::privacyload, true);
    SendMessageWithParams("showAd");
    if (loom::Sprite* back = backPanel_.get()) back->setVisible(false);
    if (loom::WebView* page = webView_.get()) page->removeFromParent();
    if (loom::Sprite* cross = cross_.get()) cross->setVisible(false);
    if (loom::Sprite* white = whitePanel_.get()) white->setVisible(false);
}

void zumeloPolicy::declareData(DataContracts& out) {
    out.pictures.insert(out.pictures.end(), {kBackPicture, kWhitePicture, kCrossPicture});
    out.sounds.push_back(kTapSound);
}
