#include "promotion/more_app_promotion.h"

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
constexpr const char* kCrossNode = "crossbtn";
constexpr const char* kNextNode = "nextbtn";
constexpr const char* kBackNode = "backbtn";
constexpr const char* kFirstPage = "showScreen";
constexpr const char* kSecondPage = "nextScreen";
constexpr const char* kClosed = "Empty";

std::string tileName(int i) {
    return "exitAd_" + std::to_string(i);
}
std::string picturePathKey(int i) {
    return keys::familyKey(keys::ImagePathPrefix,
                           keys::familyKey(keys::moregameNamePrefix, i) + ".png");
}
std::string linkKey(int i) {
    return keys::familyKey(keys::moregamelinkgetPrefix, i);
}
}  // namespace

std::shared_ptr<MoreAppPromotion> MoreAppPromotion::createMoreAppPromotion(GameContext& game,
                                                                           loom::Menu* menu,
                                                                           loom::Node* layer) {
    auto panel = std::make_shared<MoreAppPromotion>(game);
    panel->build(menu, layer);
    return panel;
}

loom::Node* MoreAppPromotion::tile(int i) const {
    if (i < 0 || i >= kTileCount) return nullptr;
    return tiles_[static_cast<size_t>(i)].get();
}

void MoreAppPromotion::build(loom::Menu* menu, loom::Node* layer) {
    // Looks at every touch but never claims one, so the scene beneath still gets it.
    sceneLayer_ = layer;
    listener_ = std::make_shared<loom::TouchListener>();
    listener_->swallow = true;
    listener_->onBegin = [this](const loom::Touch& t) { return onTouchBegan(t); };
    game().stage().events().addTouch(listener_, *this);

    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }

    // The feed is asked for again; what it downloads shows on the next panel.
    game().promotion().callforMoreApps();

    // The panel opens on its first page.
    std::shared_ptr<loom::Node> root =
        promotion_panel::openPanel(game(), *this, kSceneFile, kFirstPage, &panelTimeline_);
    panelRoot_ = root;

    cross_ = root->child(kCrossNode);
    next_ = root->child(kNextNode);
    back_ = root->child(kBackNode);
    if (!cross_ || !next_ || !back_)
        loom::logf("%s: the panel lacks \"crossbtn\", \"nextbtn\" or \"backbtn\"", kSceneFile);
    for (int i = 0; i < kTileCount; ++i) {
        tiles_[static_cast<size_t>(i)] = root->child(tileName(i));
        if (!tiles_[static_cast<size_t>(i)])
            loom::logf("%s: the panel lacks \"%s\"", kSceneFile, tileName(i).c_str());
    }
    downloaded_ = game().settings().getBool(keys::downloadmoreapps);

    // The tiles show the feed's pictures once they are on disk.
    if (downloaded_) showDownloadedPictures();
}

void MoreAppPromotion::showDownloadedPictures() {
    auto& store = game().settings();
    for (int i = 0; i < kTileCount; ++i) {
        loom::Node* node = tile(i);
        if (!node) continue;
        promotion_panel::showDownloadedPicture(game(), node, store.getString(picturePathKey(i)),
                                               tileName(i));
    }
}

bool MoreAppPromotion::onTouchBegan(const loom::Touch& touch) {
    // A closed touch lock means a dialog (the exit dialog) is over the panel: a tap on its
    // buttons must not turn the page, close the panel or open an app as well.
    if (!isSceneTouchEnable()) return false;
    // Every touch that reaches the panel clicks, also once it has been closed.
    playEffect(kTapSound);
    const loom::Point at = touch.location;
    // One control per touch: the page buttons sit beside the tiles, and a touch that turns
    // the page or closes the panel opens no link.
    if (promotion_panel::controlHit(cross_.get(), at)) {
        close();
        return false;
    }
    if (promotion_panel::controlHit(next_.get(), at)) {
        panelTimeline_->play(kSecondPage, false);
        return false;
    }
    if (promotion_panel::controlHit(back_.get(), at)) {
        panelTimeline_->play(kFirstPage, false);
        return false;
    }
    if (!downloaded_) return false;
    for (int i = 0; i < kTileCount; ++i) {
        if (promotion_panel::controlHit(tile(i), at)) {
            openLink(i);
            return false;
        }
    }
    return false;
}

void MoreAppPromotion::close() {
    game().settings().setBool(keys::MoreAppClick, true);
    SendMessageWithParams("showAd");
    // A back key within the delay opens the exit dialog, which then holds the lock.
    run(loom::sequence({
        loom::wait(kSceneTouchDelaySeconds),
        loom::call([this] {
            if (!promotion_panel::exitDialogOpenOver(sceneLayer_.get())) enableSceneTouch();
        }),
    }));
    panelTimeline_->play(kClosed, false);
}

void MoreAppPromotion::openLink(int tile) {
    const std::string key = linkKey(tile);
    promotion_panel::openPromotedLink(game(), game().settings().getString(key), key);
}

void MoreAppPromotion::declareData(DataContracts& out) {
    FileContract& file = out.file(kSceneFile);
    file.nodes.insert(file.nodes.end(), {kCrossNode, kNextNode, kBackNode});
    for (int i = 0; i < kTileCount; ++i) file.nodes.push_back(tileName(i));
    file.animations.insert(file.animations.end(), {kFirstPage, kSecondPage, kClosed});
    out.sounds.push_back(kTapSound);
}
