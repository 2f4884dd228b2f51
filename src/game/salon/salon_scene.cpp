#include "salon/salon_scene.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "promotion/exit_menu.h"
#include "reward/level_up.h"
#include "salon/salon_data_contract.h"
#include "salon/salon_nodes.h"
#include "salon/salon_panels.h"
#include "salon/salon_timings.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace salon {

using namespace salon_names;

SalonScene::SalonScene(GameContext& game, const AnimalTable& animal)
    : loadAd(game), animal_(animal) {}

SalonScene::~SalonScene() = default;

// Construction proper. It runs once the layer is owned, so that the overlays built here can
// keep a checked reference to it.
bool SalonScene::init() {
    auto& store = game().settings();

    // The previous scene's pictures go.
    game().textures().purge();

    busy_ = false;
    soundLooping_ = false;

    // The salon answers every touch of the scene.
    touchListener_ = std::make_shared<loom::TouchListener>();
    touchListener_->swallow = true;
    touchListener_->onBegin = [this](const loom::Touch& t) { return onTouchBegan(t); };
    touchListener_->onMove = [this](const loom::Touch& t) { onTouchMoved(t); };
    touchListener_->onEnd = [this](const loom::Touch& t) { onTouchEnded(t); };
    touchListener_->onCancel = [this](const loom::Touch& t) { onTouchEnded(t); };
    game().stage().events().addTouch(touchListener_, *this);

    // The animal root covers the design area, so its space is this layer's.
    std::shared_ptr<loom::Node> root =
        loom::loadSceneTree(animal_.animalFile, game().dataSources());
    root->setPosition(kCentre);
    root->setAnchor({0.5f, 0.5f});
    add(root, 0);
    animalRoot_ = root;
    animalTimeline_ = loom::loadTimeline(animal_.animalFile, game().dataSources());
    root->run(animalTimeline_);
    animalTimeline_->holdAt(0);

    lookUpNodes();

    // The target look, shown only when it is the goal.
    targetPicture_ = findChild(root.get(), kTargetPicture);
    targetPictureInner_ = findChild(targetPicture_.get(), kTargetPictureInner);
    challengeMode_ = store.getBool(keys::ModeSelection);
    // No look stored (0, as in the free mode) or a number no card has: the "no look" card,
    // never one the player could take for the goal.
    const int storedStyle = store.getInt(keys::StyleNo);
    const int targetStyle = storedStyle >= 1 && storedStyle <= kGridItems ? storedStyle : 0;
    setPicture(targetPictureInner_.get(), numberedPicture(kTargetLookFolder, targetStyle));
    if (loom::Node* pic = targetPicture_.get(); pic && challengeMode_) pic->setVisible(true);

    LoadButton();
    return true;
}

void SalonScene::lookUpNodes() {
    loom::Node* root = animalRoot_.get();

    // The more-apps button and the background's own timeline.
    appPromotionButton_ = findChild(root, kMoreAppsButton);
    background_ = findChild(root, kBackground);
    backgroundTimeline_ = loom::loadTimeline(animal_.backgroundFile, game().dataSources());
    if (loom::Node* bg = background_.get()) {
        bg->run(backgroundTimeline_);
        backgroundTimeline_->holdAt(0);
    }

    // Two timelines of one file on the animal: one only breathes, the other reacts.
    character_ = findChild(root, kCharacter);
    breathingTimeline_ = loom::loadTimeline(animal_.characterFile, game().dataSources());
    expressionTimeline_ = loom::loadTimeline(animal_.characterFile, game().dataSources());
    if (loom::Node* ch = character_.get()) {
        ch->run(breathingTimeline_);
        ch->run(expressionTimeline_);
        breathingTimeline_->holdAt(0);
        expressionTimeline_->holdAt(0);
        breathingTimeline_->play(kBreathing, true);
    }

    // The eye that follows the finger, and where it rests.
    eyeLens_ = findBelow(character_.get(), animal_.eyeLensPath);
    if (loom::Node* lens = eyeLens_.get()) lensRest_ = lens->position();

    // The hair layers, each under its front or back bone.
    loom::Node* hair = findBelow(character_.get(), animal_.hairBonePath);
    loom::Node* backHair =
        animal_.backHairBoneName ? findChild(hair, animal_.backHairBoneName) : nullptr;
    for (const HairLayerPath& l : animal_.layers)
        hairLayers_[static_cast<int>(l.role)] =
            findChild(l.bone == HairBone::Front ? hair : backHair, l.name);

    // The progress bar, the head box the tools are tested against, and the two grids.
    bar_ = findChild(root, kBar);
    barInner_ = findChild(bar_.get(), kBarInner);
    headBox_ = findChild(root, kHeadBox);
    styleGrid_ = findChild(root, kStyleGrid);
    colourGrid_ = findChild(root, kColourGrid);

    // The tool buttons, all disabled until the tool bar comes in, and the grids' items.
    for (int i = 0; i < kToolCount; ++i) {
        toolButtons_[i] = findChild(root, numbered(kToolButton, i));
        toolEnabled_[i] = false;
        toolHeld_[i] = false;
        styleItems_[i] = findChild(styleGrid_.get(), numbered(kGridItem, i));
        colourItems_[i] = findChild(colourGrid_.get(), numbered(kGridItem, i));
        if (i < kGridPageButtons) {
            stylePageButtons_[i] = findChild(styleGrid_.get(), numbered(kGridPageButton, i));
            colourPageButtons_[i] = findChild(colourGrid_.get(), numbered(kGridPageButton, i));
        }
    }
    towelSteps_ = 0;

    // The treatment starts with the shampoo; the colour bottle's home is fixed.
    currentTool_ = 0;
    dryerRunning_ = false;
    chosenStyle_ = chosenColour_ = 0;
    toolHome_[11] = kColourBottleHome;

    // The drops on the tools that show one while they work.
    for (int i : kToolsWithDrop) toolDrops_[i] = findChild(toolButtons_[i].get(), kToolDrop);

    // The stars that celebrate a chosen style, stopped until then.
    stars_ = dynamic_cast<loom::ParticleEmitter*>(findChild(root, kStars));
    if (loom::ParticleEmitter* stars = stars_.get()) stars->stop();
}

void SalonScene::LoadButton() {
    auto& pictures = game().textures();

    // Camera and done wait at scale 0 (an empty box: never hit) for the end.
    auto camera = std::make_shared<loom::Sprite>(pictures.loadNamed(kCameraPicture));
    camera->setName("camera");  // names for scripts and tools; the salon holds references
    camera->setPosition(kCameraButtonAt);
    camera->setScale(0);
    add(camera, kButtonZ);
    cameraButton_ = camera;
    auto done = std::make_shared<loom::Sprite>(pictures.loadNamed(kDonePicture));
    done->setName("done");
    done->setPosition(kDoneButtonAt);
    done->setScale(0);
    add(done, kButtonZ);
    doneButton_ = done;
    auto home = std::make_shared<loom::Sprite>(pictures.loadNamed(kHomePicture));
    home->setName("home");
    home->setPosition(kHomeButtonAt);
    add(home, kButtonZ);
    homeButton_ = home;

    addSoundButton(kSoundButtonAt, this);

    buildEffects();

    buildPhotoFrame();

    buildRewardPopup();
}

void SalonScene::buildEffects() {
    auto finish = loom::ParticleEmitter::fromFile(kFinishBurst, game().dataSources());
    finish->setPosition(kCentre);
    finish->stop();
    add(finish, kFinishBurstZ);
    finishBurst_ = finish;
    auto trail = loom::ParticleEmitter::fromFile(kFingerTrail, game().dataSources());
    trail->setPosition(kCentre);
    trail->stop();
    add(trail, kTrailZ);
    fingerTrail_ = trail;
    auto spare = loom::ParticleEmitter::fromFile(kSpareBurst, game().dataSources());
    spare->setPosition(kSpareBurstAt);
    spare->stop();
    add(spare, kTrailZ);
    spareBurst_ = spare;
}

void SalonScene::buildPhotoFrame() {
    std::shared_ptr<loom::Node> frame = loom::loadSceneTree(kFrameFile, game().dataSources());
    frameRoot_ = frame;
    framePic_ = findBelow(frame.get(), kFramePicture);
    frameTimeline_ = loom::loadTimeline(kFrameFile, game().dataSources());
    frameTimeline_->holdAt(0);
    frameSave_ = findBelow(frame.get(), kFrameSave);
    frameCross_ = findBelow(frame.get(), kFrameCross);
    if (loom::Node* save = frameSave_.get()) save->setGlobalZ(kFrameButtonGlobalZ);
    if (loom::Node* cross = frameCross_.get()) cross->setGlobalZ(kFrameButtonGlobalZ);
    add(frame, kPanelZ);
    frame->run(frameTimeline_);
}

void SalonScene::buildRewardPopup() {
    std::shared_ptr<LevelUp> popup =
        LevelUp::createLevelUp(game(), nullptr, this, animal_.sceneNumber);
    if (!popup) {
        loom::logf("%s: the reward popup could not be made", animal_.className);
        return;
    }
    add(popup, kRewardZ);
    rewardPopup_ = popup.get();
}

LevelUp* SalonScene::rewardPopup() const {
    return dynamic_cast<LevelUp*>(rewardPopup_.get());
}

loom::Node* SalonScene::hairLayer(HairRole role) const {
    return hairLayers_[static_cast<int>(role)].get();
}

void SalonScene::onEnter() {
    if (animal_.showsBannerOnEnter) setSceneScale(this);
    std::shared_ptr<exitMenu> dialog = exitMenu::createExitMenu(game(), nullptr, this);
    if (!dialog) return;
    dialog->setGlobalZ(kExitDialogGlobalZ);
    add(dialog, kPanelZ);
    exitDialog_ = dialog;
}

// The tool bar arrives.
void SalonScene::onEntryTransitionEnd() {
    playEffect(kStartSound);
    run(loom::sequence({
        loom::wait(kToolBarDelay),
        loom::call([this] { animalTimeline_->play(kToolBarIn, false); }),
        loom::wait(kFirstSetArrives),
        loom::call([this] {
            recordHomes(0, 4);
            highlightTool(0);
        }),
    }));
}

void SalonScene::recordHomes(int first, int last) {
    for (int i = first; i <= last; ++i)
        if (loom::Node* b = toolButtons_[i].get()) toolHome_[i] = b->position();
}

void SalonScene::highlightTool(int i) {
    animalTimeline_->play(numbered(kToolHighlight, i), true);
    toolEnabled_[i] = true;
}

loom::Point SalonScene::layerPoint(const loom::Touch& touch) const {
    return toNodeSpace(touch.location);
}

bool SalonScene::onTouchBegan(const loom::Touch& touch) {
    // Nothing answers while the touch lock is closed.
    if (!isSceneTouchEnable()) return false;
    const loom::Point p = layerPoint(touch);
    const loom::Point world = touch.location;
    // The eye follows the finger, even while the salon is busy.
    Animations::iMover(kEyeRadius, eyeLens_.get(), lensRest_, p);
    if (busy_) return false;
    // The fixed buttons. Home leaves, but the checks after it still run, as
    // nothing can be reached once every listener is gone.
    if (hits(appPromotionButton_.get(), world)) openMoreApps();
    if (hits(homeButton_.get(), world)) leaveForHome();
    if (hits(doneButton_.get(), world)) {
        judge();
        return false;
    }
    if (hits(cameraButton_.get(), world)) takePhoto();
    if (touchFrameButtons(world)) return false;
    // The finger trail starts where the finger went down.
    if (loom::ParticleEmitter* trail = fingerTrail_.get()) {
        trail->setPosition(p);
        trail->restart();
    }
    // A tool is picked up, or else the grids are tried.
    if (pickUpTool(world)) return true;
    touchGrids(world);
    return true;
}

// Whether a tool was picked up to be dragged (the style grid button only opens its grid).
bool SalonScene::pickUpTool(loom::Point world) {
    for (int i = 0; i < kToolCount; ++i) {
        if (!toolEnabled_[i] || !hits(toolButtons_[i].get(), world)) continue;
        playEffect(kTapSound);
        animalTimeline_->pause();
        if (i == kStyleGridTool) {
            openStyleGrid();
            return false;
        }
        animalTimeline_->play(numbered(kToolHeld, i), false);
        currentTool_ = i;
        if (loom::Node* button = toolButtons_[i].get()) {
            if (i == 0) button->setRotation(kShampooHeldRotation);
            if (i == 1) button->setRotation(kShowerHeldRotation);
        }
        toolHeld_[i] = true;
        return true;
    }
    return false;
}

void SalonScene::onTouchMoved(const loom::Touch& touch) {
    const loom::Point p = layerPoint(touch);
    Animations::iMover(kEyeRadius, eyeLens_.get(), lensRest_, p);
    if (loom::ParticleEmitter* trail = fingerTrail_.get()) trail->setPosition(p);
    toolMoved(touch.location);
}

// The tool is put back.
void SalonScene::onTouchEnded(const loom::Touch& /*touch*/) {
    if (loom::ParticleEmitter* trail = fingerTrail_.get()) trail->stop();
    soundLooping_ = false;
    if (loom::Node* lens = eyeLens_.get()) lens->setPosition(lensRest_);
    // A finished or one-touch tool has been let go already.
    const int tool = currentTool_;
    if (!toolHeld_[tool]) return;
    // The salon is busy until the tool is home again.
    busy_ = true;
    stopAllEffect();
    toolHeld_[tool] = false;
    expressionTimeline_->play(kHairStill, false);
    loom::Node* button = toolButtons_[tool].get();
    if (button && (tool == 0 || tool == 1)) button->setRotation(0);
    dryerRunning_ = false;
    hideAllDrops();
    // The tool flies home and is highlighted again once it is there.
    if (button) button->run(loom::moveTo(kFlyHome, toolHome_[tool]));
    run(loom::sequence({
        loom::wait(kPutBackRest),
        loom::call([this, tool] {
            busy_ = false;
            animalTimeline_->play(numbered(kToolHighlight, tool), true);
        }),
    }));
}

void SalonScene::openMoreApps() {
    busy_ = true;
    stopAllEffect();
    playEffect(kTapSound);
    SendMessageWithParams("hideAd");
    game().settings().setBool(keys::MoreAppClick, false);
    moreappCheck();
    if (std::shared_ptr<loom::Node> panel = makeMoreAppsPanel(game(), this)) add(panel, kPanelZ);
}

void SalonScene::leaveForHome() {
    disableSceneTouch();
    stopActions();
    stopAllEffect();
    playEffect(kTapSound);
    game().stage().events().removeAll();
    runWithInterScene(game().createSceneByName("GamePlaySceneSelection"));
}

void SalonScene::moreappCheck() {
    if (game().settings().getBool(keys::MoreAppClick)) {
        busy_ = false;
        return;
    }
    run(loom::sequence({
        loom::wait(kPanelPoll),
        loom::call([this] { moreappCheck(); }),
    }));
}

void SalonScene::loadBigBanner() {
    busy_ = true;
    if (game().settings().getBool(keys::BigBannerCross)) {
        busy_ = false;
        return;
    }
    run(loom::sequence({
        loom::wait(kPanelPoll),
        loom::call([this] { loadBigBanner(); }),
    }));
}

}  // namespace salon
