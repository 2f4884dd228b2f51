/*
 * Lets the player choose between the challenge and the free mode, and opens the matching selection
 * screen. The constructor loads the scene with both cards switched off; onEnter adds the banner,
 * Home and the exit dialog, and the cards start to answer only some time after the entry
 * transition. Two kinds of state hold touches back: blocked_ covers the whole screen while a panel
 * is open, and the two enabled flags cover the cards alone. Leaving clears listeners, actions and
 * effects before the next scene is created.
 */
#include "menus/game_play_scene_selection.h"

#include "menus/game_play_scene_animal_selection.h"
#include "menus/game_play_scene_hair_style_selection.h"
#include "menus/main_menu.h"
#include "menus/menu_nodes.h"
#include "menus/selection_steps.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "promotion/big_banner_promotion.h"
#include "promotion/exit_menu.h"
#include "promotion/more_app_promotion.h"
#include "screens/screen_scene.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kFile = "selection1.csb";
constexpr const char* kSelectionSound = "sounds/selection.mp3";
constexpr const char* kModeSound = "sounds/game-mode-choose.mp3";
constexpr const char* kHomePicture = "home.png";
constexpr const char* kMoreAppsNode = "apppromotionbtn";
constexpr const char* kChallengeNode = "btnback0";
constexpr const char* kFreeNode = "btnback1";
constexpr const char* kCardsAnimation = "ButtonAni";
constexpr int kBigBannerZ = 4;
constexpr int kMoreAppsZ = 5;
constexpr int kExitDialogZ = 3;
constexpr float kExitDialogGlobalZ = 3.0f;

}  // namespace

loom::ScenePtr GamePlaySceneSelection::createScene(GameContext& game) {
    return makeScreenScene<GamePlaySceneSelection>(game, "GamePlaySceneSelection");
}

std::shared_ptr<GamePlaySceneSelection> GamePlaySceneSelection::create(GameContext& game) {
    return std::make_shared<GamePlaySceneSelection>(game);
}

GamePlaySceneSelection::GamePlaySceneSelection(GameContext& game) : loadAd(game) {
    // The previous screen's pictures go.
    game.textures().purge();
    touchListener_ = menus::listenForTouches(*this);
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(kFile, game.dataSources());
    add(root, 0);
    root_ = root;
    // Only attached here; the cards' animation is started after the entry transition.
    timeline_ = menus::attachHeld(game, root.get(), kFile);
    // The buttons the touches are tested against; the cards wait for their animation.
    moreAppsButton_ = menus::need(root.get(), kMoreAppsNode, kFile);
    challengeButton_ = menus::need(root.get(), kChallengeNode, kFile);
    freeButton_ = menus::need(root.get(), kFreeNode, kFile);
    // Off until the delayed step in onEntryTransitionEnd, so a card cannot be chosen before its
    // animation runs.
    challengeEnabled_ = false;
    freeEnabled_ = false;
    fingerTrail_ = menus::makeFingerTrail(game);
}

void GamePlaySceneSelection::onEnter() {
    addSoundButton(600, 45, this);
    // An interstitial before the cards, then the big banner, which blocks the screen until closed.
    loadInterAd(this, nullptr);
    // The first check runs before the panel exists: a banner closed on an earlier visit
    // leaves this visit unblocked.
    loadBigBanner();
    // No banner may come back, in which case nothing is added; blocked_ still depends on the
    // stored flag alone.
    if (auto banner = BigBannerPromotion::createBigBannerPromotion(game(), nullptr, this))
        add(banner, kBigBannerZ);
    menus::placeFingerTrail(fingerTrail_.get(), *this);
    // Home and the exit dialog.
    auto home = menus::pictureSprite(game(), kHomePicture, {530, 45});
    add(home, 1);
    homeButton_ = home;
    if (auto dialog = exitMenu::createExitMenu(game(), nullptr, this)) {
        dialog->setGlobalZ(kExitDialogGlobalZ);
        add(dialog, kExitDialogZ);
        exitDialog_ = dialog.get();
    }
}

void GamePlaySceneSelection::onEntryTransitionEnd() {
    stopAllEffect();
    // Runs as an action of this scene, so the stopActions call made on leaving also drops this
    // step if it is still waiting.
    run(loom::sequence({
        loom::wait(kCardsDelaySeconds),
        loom::call([this] {
            playEffect(kModeSound);
            menus::play(timeline_, kCardsAnimation, true);
            // Switched on in the same step as the sound and the animation, so the cards answer
            // from the moment they start to move.
            challengeEnabled_ = true;
            freeEnabled_ = true;
        }),
    }));
}

// Blocks the screen, then looks at the stored flag and calls itself again after kPollSeconds until
// the flag is true. A missing flag reads as false and keeps the screen blocked. Closing the banner
// just after a check therefore frees the screen only at the next one, up to kPollSeconds later.
void GamePlaySceneSelection::loadBigBanner() {
    blocked_ = true;
    if (game().settings().getBool(keys::BigBannerCross, false)) {
        blocked_ = false;
        return;
    }
    run(loom::sequence({
        loom::wait(kPollSeconds),
        loom::call([this] { loadBigBanner(); }),
    }));
}

void GamePlaySceneSelection::moreappCheck() {
    menus::checkMoreAppsClosed(*this, blocked_, kPollSeconds, [this] { moreappCheck(); });
}

bool GamePlaySceneSelection::onTouchBegan(const loom::Touch& touch) {
    // A blocked screen leaves the touch unclaimed here, whereas the hair style screen claims it.
    if (!isSceneTouchEnable() || blocked_) return false;
    const loom::Point p = toNodeSpace(touch.location);
    menus::restartTrail(fingerTrail_.get(), p);
    // More apps: the handler goes on after opening the panel.
    if (menus::hit(moreAppsButton_, p)) {
        blocked_ = true;
        stopAllEffect();
        playEffect(kSelectionSound);
        // Cleared before the first check below, or a true left from an earlier panel would count
        // as this one being closed.
        game().settings().setBool(keys::MoreAppClick, false);
        SendMessageWithParams("hideAd");
        moreappCheck();
        if (auto panel = MoreAppPromotion::createMoreAppPromotion(game(), nullptr, this))
            add(panel, kMoreAppsZ);
    }
    // Home, challenge and free play leave the screen; the touch ends unclaimed.
    if (menus::hit(homeButton_, p)) {
        // The old listeners go before MainMenu::createScene runs, so that any the menu registers
        // while being built are kept.
        game().stage().events().removeAll();
        // Ends the waiting steps that captured this scene, among them the banner check and the
        // delayed start of the cards.
        stopActions();
        stopAllEffect();
        playEffect(kSelectionSound);
        runScene(MainMenu::createScene(game()));
        return false;
    }
    if (challengeEnabled_ && menus::hit(challengeButton_, p)) {
        // Called before the next scene is created, so the stored mode is already right when that
        // scene is built.
        chooseMode(true);
        runScene(GamePlaySceneHairStyleSelection::createScene(game()));
        return false;
    }
    if (freeEnabled_ && menus::hit(freeButton_, p)) {
        chooseMode(false);
        runScene(GamePlaySceneAnimalSelection::createScene(game()));
        return false;
    }
    return true;
}

// Stores true for the challenge and false for free play, then shuts this screen down; the caller
// opens the next one. Both cards are switched off, whichever was hit, so a further touch cannot
// open a second scene.
void GamePlaySceneSelection::chooseMode(bool challenge) {
    game().settings().setBool(keys::ModeSelection, challenge);
    challengeEnabled_ = false;
    freeEnabled_ = false;
    game().stage().events().removeAll();
    stopActions();
    // Has to come before the selection sound, which it would otherwise stop.
    stopAllEffect();
    playEffect(kSelectionSound);
}

void GamePlaySceneSelection::onTouchMoved(const loom::Touch& touch) {
    menus::moveTrail(fingerTrail_.get(), toNodeSpace(touch.location));
}

void GamePlaySceneSelection::onTouchEnded(const loom::Touch&) {
    menus::stopTrail(fingerTrail_.get());
}

// Treated as a normal end, so the trail does not go on after the system takes the touch away.
void GamePlaySceneSelection::onTouchCancelled(const loom::Touch& touch) {
    onTouchEnded(touch);
}

// Uses the same constants as the constructor and the handlers, so a renamed node, animation or
// sound changes here too. Home is listed as a picture because it is a sprite made in code, not a
// node of the scene file.
void GamePlaySceneSelection::declareData(DataContracts& out) {
    FileContract& file = out.file(kFile);
    file.nodes.insert(file.nodes.end(), {kMoreAppsNode, kChallengeNode, kFreeNode});
    file.animations.push_back(kCardsAnimation);
    out.pictures.push_back(kHomePicture);
    out.sounds.insert(out.sounds.end(), {kSelectionSound, kModeSound});
}
