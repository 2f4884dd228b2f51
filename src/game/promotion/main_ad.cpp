#include "promotion/main_ad.h"

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kPanelFile = "mainAd.csb";
constexpr const char* kDialogFile = "exitMenu.csb";

// Nodes of the panel file.
constexpr const char* kAdNode = "ad";
constexpr const char* kAdCrossNode = "ad/cross";
constexpr const char* kNewImgNode = "newImg";
constexpr const char* kNewAppImagesNode = "newImg/newAppImages";
constexpr const char* kPrivacyNode = "privacyBtn";
constexpr const char* kModalCrossNode = "modal/cross";
constexpr const char* kModalLinkNode = "modal/link";
constexpr const char* kModalOkNode = "modal/btnOk";
constexpr const char* kPanelOut = "policyOutGoing";
// Nodes of the exit dialog file.
constexpr const char* kTextNode = "text";
constexpr const char* kYesNode = "text/yes";
constexpr const char* kNoNode = "text/no";
constexpr const char* kDialogIn = "exitIn";
constexpr const char* kDialogOut = "exitOut";
constexpr float kOverlayGlobalZ = 20;
constexpr int kKeyPriority = 3;

// A node the file should have: reported by name when it does not.
loom::Node* expect(loom::Node* parent, const char* path, const char* file) {
    loom::Node* node = parent ? parent->findPath(path) : nullptr;
    if (!node) loom::logf("%s: no node \"%s\"", file, path);
    return node;
}

void hide(loom::Node* node) {
    if (!node) return;
    node->setVisible(false);
    node->setOpacity(0);
}

std::shared_ptr<loom::Node> loadCentred(const loom::DataSources& sources, const char* file,
                                        std::shared_ptr<loom::Timeline>& timeline) {
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(file, sources);
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    root->setGlobalZ(kOverlayGlobalZ);
    timeline = loom::loadTimeline(file, sources);
    root->run(timeline);
    timeline->holdAt(0);
    return root;
}

}  // namespace

std::shared_ptr<mainAd> mainAd::createmainAd(GameContext& game, loom::Menu* menu,
                                             loom::Node* layer) {
    auto overlay = std::make_shared<mainAd>(game);
    mainAd* self = overlay.get();
    auto& store = game.settings();

    // What the overlay knows of the menu beneath and of the downloaded pictures.
    overlay->menu_ = menu;
    overlay->layer_ = layer;
    overlay->adImageDownloaded_ = store.getBool(keys::downloadAdImageComplete);
    overlay->thumbImageDownloaded_ = store.getBool(keys::downloadThumbImageComplete);
    overlay->exitImageDownloaded_ = store.getBool(keys::downloadExitImageComplete);

    // Looks at every touch but claims none, so the menu beneath still gets it.
    overlay->touchListener_ = std::make_shared<loom::TouchListener>();
    overlay->touchListener_->swallow = true;
    overlay->touchListener_->onBegin = [self](const loom::Touch& t) {
        self->onTouchBegan(t);
        return false;
    };
    game.stage().events().addTouch(overlay->touchListener_, *overlay);
    store.setBool(keys::isAdShowing, false);

    overlay->buildPanel();

    // The menu is held off for a moment. The dialog built next lifts this guard at once, so
    // the late step must not open the lock under a dialog the back key has opened since: the
    // menu would answer through it.
    overlay->touchGuard_ = true;
    overlay->disableSceneTouch();
    overlay->run(loom::sequence({
        loom::wait(kCreationGuardSeconds),
        loom::call([self] {
            self->touchGuard_ = false;
            if (!self->exitShown_) self->enableSceneTouch();
        }),
    }));

    // A downloaded exit picture would replace the default dialog; none is ever marked
    // complete, so the default one is built, and building it lifts the guard above.
    if (!overlay->exitImageDownloaded_) overlay->loadDefault2();
    return overlay;
}

void mainAd::buildPanel() {
    std::shared_ptr<loom::Node> root =
        loadCentred(game().dataSources(), kPanelFile, panelTimeline_);
    add(root, 0);
    panelRoot_ = root;

    ad_ = expect(root.get(), kAdNode, kPanelFile);
    adCross_ = expect(root.get(), kAdCrossNode, kPanelFile);
    newImg_ = expect(root.get(), kNewImgNode, kPanelFile);
    newAppImages_ = expect(root.get(), kNewAppImagesNode, kPanelFile);
    privacyBtn_ = expect(root.get(), kPrivacyNode, kPanelFile);
    modalCross_ = expect(root.get(), kModalCrossNode, kPanelFile);
    modalLink_ = expect(root.get(), kModalLinkNode, kPanelFile);
    modalOk_ = expect(root.get(), kModalOkNode, kPanelFile);
    if (loom::Node* link = modalLink_.get())
        link->setPosition(link->position().x + 6, link->position().y);

    if (!adImageDownloaded_) hide(ad_.get());
    if (!thumbImageDownloaded_) hide(newImg_.get());
}

void mainAd::loadDefault2() {
    enableSceneTouch();
    touchGuard_ = false;
    exitShown_ = false;

    // The back key opens and closes the dialog.
    if (!keyListener_) {
        keyListener_ = std::make_shared<loom::KeyListener>();
        keyListener_->onRelease = [this](loom::Key) { onBackKey(); };
        game().stage().events().addKey(keyListener_, kKeyPriority, this);
    }

    // The dialog, held at its first frame, out of reach.
    std::shared_ptr<loom::Node> root =
        loadCentred(game().dataSources(), kDialogFile, exitTimeline_);
    add(root, 0);
    exitRoot_ = root;

    text_ = expect(root.get(), kTextNode, kDialogFile);
    yes_ = expect(root.get(), kYesNode, kDialogFile);
    no_ = expect(root.get(), kNoNode, kDialogFile);
}

void mainAd::onBackKey() {
    if (!exitShown_) {
        if (exitTimeline_) exitTimeline_->play(kDialogIn, false);
        exitShown_ = true;
        // Nothing in the overlay shows the marker again.
        if (loom::Node* privacy = privacyBtn_.get()) privacy->setVisible(false);
        if (panelTimeline_) panelTimeline_->play(kPanelOut, false);
        disableSceneTouch();
        setMenuEnabled(false);
        return;
    }
    closeDialog();
}

void mainAd::onTouchBegan(const loom::Touch& touch) {
    if (touchGuard_) return;
    loom::Node* text = text_.get();
    if (!text) return;
    const loom::Point p = text->toNodeSpace(touch.location);
    if (loom::Node* no = no_.get(); no && no->boundingBox().contains(p)) {
        closeDialog();
        return;
    }
    if (loom::Node* yes = yes_.get(); yes && yes->boundingBox().contains(p)) {
        // Every store write is on disk already; the runner ends the process after this frame.
        game().stage().scenes().stopLoop();
        game().stage().scenes().end(0);
    }
}

void mainAd::closeDialog() {
    exitShown_ = false;
    // A dialog opened again within the delay keeps holding the menu beneath it.
    run(loom::sequence({
        loom::wait(kReopenTouchSeconds),
        loom::call([this] {
            if (exitShown_) return;
            enableSceneTouch();
            setMenuEnabled(true);
        }),
    }));
    if (exitTimeline_) exitTimeline_->play(kDialogOut, false);
}

void mainAd::setMenuEnabled(bool enabled) {
    if (loom::Menu* menu = menu_.get()) menu->setEnabled(enabled);
}

void mainAd::declareData(DataContracts& out) {
    FileContract& panel = out.file(kPanelFile);
    panel.nodes.insert(panel.nodes.end(),
                       {kAdNode, kAdCrossNode, kNewImgNode, kNewAppImagesNode, kPrivacyNode,
                        kModalCrossNode, kModalLinkNode, kModalOkNode});
    panel.animations.push_back(kPanelOut);
    FileContract& dialog = out.file(kDialogFile);
    dialog.nodes.insert(dialog.nodes.end(), {kTextNode, kYesNode, kNoNode});
    dialog.animations.insert(dialog.animations.end(), {kDialogIn, kDialogOut});
}
