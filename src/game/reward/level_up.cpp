/*
 * Plays a timed celebration on a popup that was built in advance, then lets a touch on one of two
 * buttons change the scene. Building loads the tree, holds its timeline at frame 0 and stops the
 * emitters. Showing runs a sequence of actions whose last step sets buttonsActive_, the flag that
 * lets touches through. The first touch that hits a button clears the flag again, shuts down
 * touches and sounds, and starts the next scene.
 */
#include "reward/level_up.h"

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/scenefile/scene_loader.h"

namespace {

constexpr const char* kPopupFile = "levelUpMenu.csb";
constexpr const char* kHomeNode = "home";
constexpr const char* kReplayNode = "replay";
constexpr const char* kPopupNode = "popup";
constexpr const char* kSuccessNode = "Text";  // below "popup"
// This is a path from the root, for findPath, while the success text is a bare name looked up
// below "popup".
constexpr const char* kTryAgainNode = "popup/Text1";
constexpr const char* kHeart0Node = "heart0";
constexpr const char* kHeart1Node = "heart1";
constexpr const char* kStarNode = "star";
constexpr const char* kRewardGiven = "ToyRewardGiven";
constexpr const char* kTextLoop = "TextAni";
constexpr const char* kPopupIn = "inComingRewardRound";
constexpr const char* kSparklesSound = "sounds/when-sparkles-drop.mp3";
constexpr const char* kTapSound = "sounds/selection.mp3";
constexpr int kRootLocalZ = 15;
constexpr float kRootGlobalZ = 10;

// Gives null both for a missing node and for one of another type; the log line tells which it was.
// Later uses skip a null emitter, so the popup still works without that burst.
loom::ParticleEmitter* emitterChild(loom::Node* root, const char* name) {
    loom::Node* node = root->child(name);
    auto* emitter = dynamic_cast<loom::ParticleEmitter*>(node);
    if (!emitter)
        loom::logf("%s: \"%s\" is %s", kPopupFile, name,
                   node ? "not a particle emitter" : "missing");
    return emitter;
}

void restart(const loom::WeakNode<loom::ParticleEmitter>& emitter) {
    if (loom::ParticleEmitter* e = emitter.get()) e->restart();
}

}  // namespace

std::shared_ptr<LevelUp> LevelUp::createLevelUp(GameContext& game, loom::Menu* menu,
                                                loom::Node* layer, int sceneNumber) {
    auto popup = std::make_shared<LevelUp>(game);
    if (!popup->init(menu, layer, sceneNumber)) return nullptr;
    return popup;
}

bool LevelUp::init(loom::Menu* menu, loom::Node* layer, int sceneNumber) {
    // The layer itself cannot fail to set up here.
    ownerLayer_ = layer;
    sceneNumber_ = sceneNumber;

    // Looks at every touch but never claims one.
    touchListener_ = std::make_shared<loom::TouchListener>();
    touchListener_->swallow = true;
    touchListener_->onBegin = [this](const loom::Touch& t) { return onTouchBegan(t); };
    game().stage().events().addTouch(touchListener_, *this);

    // The buttons wait for the celebration.
    buttonsActive_ = false;

    std::shared_ptr<loom::Node> root = loom::loadSceneTree(kPopupFile, game().dataSources());

    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }

    // Centred over the salon, above its panels.
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    root->setScale(1.0f);
    add(root, kRootLocalZ);
    root->setGlobalZ(kRootGlobalZ);
    popupRoot_ = root;

    // Frame 0 keeps the popup out of view and out of reach.
    timeline_ = loom::loadTimeline(kPopupFile, game().dataSources());
    root->run(timeline_);
    timeline_->holdAt(0);

    homeButton_ = root->child(kHomeNode);
    replayButton_ = root->child(kReplayNode);
    loom::Node* popup = root->child(kPopupNode);
    successText_ = popup ? popup->child(kSuccessNode) : nullptr;
    // One log line covers all four nodes, and the setup still succeeds: each later use of these
    // handles checks for null, so a missing button just cannot be hit.
    if (!homeButton_ || !replayButton_ || !popup || !successText_)
        loom::logf("%s: \"home\", \"replay\", \"popup\" or \"popup/Text\" is missing", kPopupFile);
    heart0_ = emitterChild(root.get(), kHeart0Node);
    heart1_ = emitterChild(root.get(), kHeart1Node);
    star_ = emitterChild(root.get(), kStarNode);
    // The bursts stay off until showLevel restarts them one by one.
    for (const auto* emitter : {&heart0_, &heart1_, &star_})
        if (loom::ParticleEmitter* e = emitter->get()) e->stop();
    return true;
}

// Each wait counts from the step before it. The first heart therefore bursts 0.33 s after the
// start, the second at 0.48 s and the star at 1.48 s, which is also when the buttons begin to
// answer.
void LevelUp::showLevel() {
    run(loom::sequence({
        loom::call([this] {
            playEffect(kSparklesSound, false);
            timeline_->play(kRewardGiven, false);
        }),
        loom::wait(kFirstHeartDelay),
        loom::call([this] { restart(heart0_); }),
        loom::wait(kSecondHeartDelay),
        loom::call([this] { restart(heart1_); }),
        loom::wait(kStarDelay),
        loom::call([this] {
            restart(star_);
            timeline_->play(kTextLoop, true);
            buttonsActive_ = true;
        }),
    }));
}

// Only visibility changes, and nothing here switches it back: once called, this popup keeps the
// try-again message.
void LevelUp::returncapture() {
    if (loom::Node* text = successText_.get()) text->setVisible(false);
    loom::Node* root = popupRoot_.get();
    if (loom::Node* tryAgain = root ? root->findPath(kTryAgainNode) : nullptr)
        tryAgain->setVisible(true);
    else
        loom::logf("%s: \"popup/Text1\" is missing", kPopupFile);
}

// On an unknown number the current scene simply stays. By the time leave calls this, it has
// disabled touches and removed the listeners, and nothing here restores them, so the number given
// at creation must belong to a salon.
void LevelUp::runSceneNumber(int n) {
    loom::ScenePtr salon = game().createSalonScene(n);
    if (!salon) {
        loom::logf("LevelUp: no salon has scene number %d", n);
        return;
    }
    runScene(std::move(salon));
}

bool LevelUp::onTouchBegan(const loom::Touch& touch) {
    if (!buttonsActive_) return false;
    // A closed touch lock means the exit dialog is over the popup: its "no" must not replay.
    if (!isSceneTouchEnable()) return false;
    loom::Node* root = popupRoot_.get();
    if (!root) return false;
    // The buttons' boxes are in the root's space; the root covers the popup exactly, so this
    // is the popup's own space as well.
    const loom::Point p = root->toNodeSpace(touch.location);
    // Home is tested first, so a point inside both boxes leads home. A touch outside both changes
    // nothing, and the buttons stay active.
    if (loom::Node* home = homeButton_.get(); home && home->boundingBox().contains(p))
        leave(Exit::Home);
    else if (loom::Node* replay = replayButton_.get(); replay && replay->boundingBox().contains(p))
        leave(Exit::Replay);
    return false;
}

void LevelUp::leave(Exit exit) {
    // Once is enough: nothing may answer while the scene fades out.
    buttonsActive_ = false;
    disableSceneTouch();
    timeline_->play(kPopupIn, false);
    if (loom::Node* owner = ownerLayer_.get()) owner->stopActions();
    // Effects are stopped before the tap sound starts; in the opposite order the tap would be
    // silenced too.
    stopAllEffect();
    playEffect(kTapSound, false);
    // This clears the whole stage's listeners, not just the popup's. It comes before the next
    // scene is created, since listeners registered during that creation would otherwise be removed
    // as well.
    game().stage().events().removeAll();
    if (exit == Exit::Home)
        runScene(game().createSceneByName("GamePlaySceneSelection"));
    else
        runSceneNumber(sceneNumber_);
}

void LevelUp::declareData(DataContracts& out) {
    FileContract& file = out.file(kPopupFile);
    const std::string popup = kPopupNode;
    // The success text is declared with its full path, "popup/Text", although init reaches it in
    // two steps.
    file.nodes.insert(file.nodes.end(), {kHomeNode, kReplayNode, popup, popup + "/" + kSuccessNode,
                                         kTryAgainNode, kHeart0Node, kHeart1Node, kStarNode});
    file.animations.insert(file.animations.end(), {kRewardGiven, kTextLoop, kPopupIn});
    out.sounds.insert(out.sounds.end(), {kSparklesSound, kTapSound});
}
