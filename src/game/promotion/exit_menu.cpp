#include "promotion/exit_menu.h"

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace {
constexpr const char* kDialogFile = "exitMenu.csb";
constexpr const char* kTextNode = "text";
constexpr const char* kYesNode = "yes";  // below "text"
constexpr const char* kNoNode = "no";    // below "text"
constexpr const char* kDialogIn = "exitIn";
constexpr const char* kDialogOut = "exitOut";
constexpr int kKeyPriority = 3;
// The dialog is modal: it draws over the promotion panels and the reward popup that may be
// up when the back key comes (global z 3 and 10), or its buttons would answer unseen.
constexpr float kDialogGlobalZ = 12;

// A global z orders only the node that carries it, so the panel and its buttons get it too.
void setGlobalZTree(loom::Node& node, float z) {
    node.setGlobalZ(z);
    for (const auto& child : node.children()) setGlobalZTree(*child, z);
}
}  // namespace

std::shared_ptr<exitMenu> exitMenu::createExitMenu(GameContext& game, loom::Menu* menu,
                                                   loom::Node* layer) {
    auto dialog = std::make_shared<exitMenu>(game);
    exitMenu* self = dialog.get();
    auto& store = game.settings();

    // What the dialog knows of where it was opened.
    dialog->menu_ = menu;
    dialog->ownerLayer_ = layer;
    dialog->onMain_ = store.getBool(keys::isOnMain);
    dialog->onLoading_ = store.getBool(keys::isOnLoading);
    const bool exitPicture = store.getBool(keys::downloadExitImageComplete);

    // Looks at every touch but never claims one, so the scene beneath still gets it.
    dialog->touchListener_ = std::make_shared<loom::TouchListener>();
    dialog->touchListener_->swallow = true;
    dialog->touchListener_->onBegin = [self](const loom::Touch& t) {
        self->onTouchBegan(t);
        return false;
    };
    game.stage().events().addTouch(dialog->touchListener_, *dialog);

    // The banner may show again; not over the main menu or the loading overlay.
    SendMessageWithParams("showAd");
    if (dialog->onMain_ || dialog->onLoading_) SendMessageWithParams("hideAd");

    // Touches are ignored for a moment after the dialog is made.
    dialog->touchGuard_ = true;
    dialog->run(loom::sequence({
        loom::wait(kCreationGuardSeconds),
        loom::call([self] { self->touchGuard_ = false; }),
    }));

    // A downloaded exit picture would replace the default dialog; none is ever marked
    // complete, so the default one is always built.
    if (!exitPicture) dialog->loadDefault();
    return dialog;
}

void exitMenu::loadDefault() {
    touchGuard_ = false;
    shown_ = false;

    // The back key opens and closes the dialog.
    if (!keyListener_) {
        keyListener_ = std::make_shared<loom::KeyListener>();
        keyListener_->onRelease = [this](loom::Key) { onBackKey(); };
        game().stage().events().addKey(keyListener_, kKeyPriority, this);
    }

    // The dialog, drawn over everything and held at its first frame, out of reach.
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(kDialogFile, game().dataSources());
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    setGlobalZTree(*root, kDialogGlobalZ);
    add(root, 0);
    dialogRoot_ = root;
    dialogTimeline_ = loom::loadTimeline(kDialogFile, game().dataSources());
    root->run(dialogTimeline_);
    dialogTimeline_->holdAt(0);

    text_ = root->child(kTextNode);
    loom::Node* text = text_.get();
    yes_ = text ? text->child(kYesNode) : nullptr;
    no_ = text ? text->child(kNoNode) : nullptr;
    if (!text || !yes_ || !no_)
        loom::logf("%s: the dialog lacks \"text\", \"text/yes\" or \"text/no\"", kDialogFile);
}

void exitMenu::onBackKey() {
    if (!shown_) {
        shown_ = true;
        if (loom::Node* layer = ownerLayer_.get()) layer->setScaleY(1);
        disableSceneTouch();
        dialogTimeline_->play(kDialogIn, false);
        setMenuEnabled(false);
        return;
    }
    SendMessageWithParams("showAd");
    hideDialog();
}

void exitMenu::onTouchBegan(const loom::Touch& touch) {
    if (touchGuard_) return;
    loom::Node* text = text_.get();
    if (!text) return;
    const loom::Point p = text->toNodeSpace(touch.location);
    if (loom::Node* no = no_.get(); no && no->boundingBox().contains(p)) {
        hideDialog();
        return;
    }
    if (loom::Node* yes = yes_.get(); yes && yes->boundingBox().contains(p)) {
        // The store has every write on disk already; the runner ends the process after this
        // frame, with the trace's "exit" event.
        game().stage().scenes().end(0);
    }
}

void exitMenu::hideDialog() {
    shown_ = false;
    // A dialog opened again within the delay keeps holding the scene beneath it.
    run(loom::sequence({
        loom::wait(kReopenTouchSeconds),
        loom::call([this] {
            if (!shown_) enableSceneTouch();
        }),
    }));
    if (dialogTimeline_) dialogTimeline_->play(kDialogOut, false);
    setMenuEnabled(true);
}

void exitMenu::declareData(DataContracts& out) {
    FileContract& file = out.file(kDialogFile);
    const std::string text = kTextNode;
    file.nodes.insert(file.nodes.end(), {text, text + "/" + kYesNode, text + "/" + kNoNode});
    file.animations.insert(file.animations.end(), {kDialogIn, kDialogOut});
}
