#include "promotion/big_banner_promotion.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "promotion/panel_parts.h"
#include "services/ndk_helper.h"
#include "services/promotion.h"
#include "services/settings_keys.h"

namespace {
constexpr const char* kTapSound = "sounds/selection.mp3";
constexpr const char* kCrossNode = "cross";
constexpr const char* kWhiteNode = "white";
constexpr const char* kShow = "ShowAdd";
constexpr const char* kClosed = "Empty";

// The landscape picture and the link of the big-banner feed's first app.
const std::string kPicturePathKey =
    keys::familyKey(keys::ImagePathPrefix, keys::familyKey(keys::gameNamePrefix, 1) + ".png");
const std::string kLinkKey = keys::familyKey(keys::BiggBannerlinkgetPrefix, 0);
}  // namespace

std::shared_ptr<BigBannerPromotion> BigBannerPromotion::createBigBannerPromotion(
    GameContext& game, loom::Menu* menu, loom::Node* layer) {
    auto panel = std::make_shared<BigBannerPromotion>(game);
    panel->build(menu, layer);
    return panel;
}

void BigBannerPromotion::build(loom::Menu* menu, loom::Node* layer) {
    auto& store = game().settings();

    // Looks at every touch but never claims one, so the scene beneath still gets it.
    sceneLayer_ = layer;
    listener_ = std::make_shared<loom::TouchListener>();
    listener_->swallow = true;
    listener_->onBegin = [this](const loom::Touch& t) { return onTouchBegan(t); };
    game().stage().events().addTouch(listener_, *this);
    ready_ = false;

    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }

    // The feed is asked for again; what it downloads shows on the next panel.
    game().promotion().callForLinks();

    store.setBool(keys::BigBannerCross, false);

    std::shared_ptr<loom::Node> root =
        promotion_panel::openPanel(game(), *this, kSceneFile, kShow, &panelTimeline_);
    panelRoot_ = root;

    // The picture is shown only once the feed's pictures are on disk.
    cross_ = root->child(kCrossNode);
    white_ = root->child(kWhiteNode);
    if (!cross_ || !white_) loom::logf("%s: the panel lacks \"cross\" or \"white\"", kSceneFile);
    downloaded_ = store.getBool(keys::downloadBigBanner);

    if (downloaded_) showDownloadedPicture();

    // Touches wait until the ad-loading overlay is over.
    returnfromAdCheck();
}

void BigBannerPromotion::showDownloadedPicture() {
    promotion_panel::showDownloadedPicture(game(), white_.get(),
                                           game().settings().getString(kPicturePathKey), "white");
}

void BigBannerPromotion::returnfromAdCheck() {
    if (game().settings().getBool(keys::BigBannerload)) {
        ready_ = true;
        return;
    }
    run(loom::sequence({
        loom::wait(kPollSeconds),
        loom::call([this] { returnfromAdCheck(); }),
    }));
}

bool BigBannerPromotion::onTouchBegan(const loom::Touch& touch) {
    if (!ready_) return false;
    // A closed touch lock means a dialog (the exit dialog) is over the panel: a tap on its
    // buttons must not open the promoted app as well.
    if (!isSceneTouchEnable()) return false;
    // Every touch that reaches a ready panel clicks, also once it has been closed.
    playEffect(kTapSound);
    // The cross sits on the picture's corner: a touch that closes the panel opens no link.
    if (promotion_panel::controlHit(cross_.get(), touch.location)) {
        close();
        return false;
    }
    if (promotion_panel::controlHit(white_.get(), touch.location) && downloaded_) openLink();
    return false;
}

void BigBannerPromotion::close() {
    game().settings().setBool(keys::BigBannerCross, true);
    SendMessageWithParams("showAd");
    // A back key within the delay opens the exit dialog, which then holds the lock.
    run(loom::sequence({
        loom::wait(kSceneTouchDelaySeconds),
        loom::call([this] {
            if (!promotion_panel::exitDialogOpenOver(sceneLayer_.get())) enableSceneTouch();
        }),
    }));
    if (panelTimeline_) panelTimeline_->play(kClosed, false);
}

void BigBannerPromotion::openLink() {
    promotion_panel::openPromotedLink(game(), game().settings().getString(kLinkKey), kLinkKey);
}

void BigBannerPromotion::declareData(DataContracts& out) {
    FileContract& file = out.file(kSceneFile);
    file.nodes.insert(file.nodes.end(), {kCrossNode, kWhiteNode});
    file.animations.insert(file.animations.end(), {kShow, kClosed});
    out.sounds.push_back(kTapSound);
}
