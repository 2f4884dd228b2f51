/*
 * Builds the title screen from its scene files and runs it from touches and timed sequences. The
 * constructor loads the menu tree first, then looks up the animals, title and rate-us button
 * inside it, holding the timelines at frame 0 until something plays them. onTouchBegan turns a
 * touch into one point and offers it to the step methods in a fixed order, with the active flags
 * deciding which may answer. Opening the privacy overlay or the more-apps panel clears those
 * flags, and a poll on a settings key restores them through overlayClosed. Play is the way out: it
 * removes the listeners and changes scene.
 */
#include "menus/main_menu.h"

#include <string>

#include "menus/game_play_scene_selection.h"
#include "menus/menu_nodes.h"
#include "platform/app/application.h"
#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/settings_store.h"
#include "promotion/main_ad.h"
#include "promotion/more_app_promotion.h"
#include "promotion/zumelo_policy.h"
#include "screens/screen_scene.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kMenuFile = "mainMenu.csb";
constexpr const char* kPlayFile = "MainplayBtn.csb";
constexpr const char* kMoreFunFile = "MainmoreFun.csb";
constexpr const char* kTitleFile = "Maintitle.csb";
constexpr const char* kRateUsFile = "rateusland.csb";
constexpr const char* kSelectionSound = "sounds/selection.mp3";
constexpr const char* kWelcomeSound = "sounds/welcome.mp3";
// The title's own sound, found bare through the search path.
constexpr const char* kTitleSound = "welcome.mp3";
constexpr const char* kMusic = "bg.mp3";
constexpr const char* kCookiesBarPicture = "privecypolicy/cookiesBg.png";
constexpr const char* kCookiesOkPicture = "privecypolicy/okbtn.png";

// Nodes of the menu file.
constexpr const char* kPrivacyNode = "privacybtn";
constexpr const char* kPlayNode = "playBtn";
constexpr const char* kMoreFunNode = "moreFun";
constexpr const char* kTitleNode = "title";
constexpr const char* kRateUsNode = "rateusbtn";
constexpr const char* kAnimalNode = "Animal";  // + 0 .. 3
// Must equal the size of animals_, animalIdle_ and animalEntry_ in the header, which is 4; a
// larger count would make buildAnimals write past their ends.
constexpr int kAnimals = 4;
// Nodes of the rate-us file.
constexpr const char* kYesNode = "yes";
constexpr const char* kNoNode = "no";

// Animations.
constexpr const char* kInComing = "inComing";
constexpr const char* kIdle = "ani";
constexpr const char* kOutGoing = "outGoing";
constexpr const char* kTouched = "touchani";
constexpr const char* kRateUsShow = "rateusShow";
constexpr const char* kRateUsOut = "rateusout";
constexpr const char* kBreathing = "Breathing";
constexpr const char* kAnimalEntry = "MainAni";

// Each wait counts from the end of the one before: the sound comes at 0.5 s, the buttons at 0.5 +
// 0.4 = 0.9 s, the idle loops at 0.9 + 2.0 = 2.9 s.
constexpr double kWelcomeDelay = 0.5;
constexpr double kButtonsInDelay = 0.4;
constexpr double kButtonsIdleDelay = 2.0;

// The menu tree sits at 0, so these layers all lie over it. The finger trail is placed at 6, over
// the privacy overlay and the more-apps panel but under the promotion overlay at 30.
constexpr int kRateUsZ = 2;
constexpr int kPrivacyZ = 4;
constexpr int kMoreAppsZ = 5;
constexpr int kOverlayZ = 30;

// The two animals whose eyes follow the finger, and where their pupils are.
constexpr const char* kEye1Path = "MainBone/faceBone/lenBone/len";
constexpr const char* kEye2Path = "MainBone/BodyupperBone/faceBone/lenBone/len";

// Animal 2, for example, hangs from node "Animal2" of the menu file and takes its animations from
// "MainAnimal2.csb".
std::string animalFile(int i) {
    return "MainAnimal" + std::to_string(i) + ".csb";
}

std::string animalNode(int i) {
    return kAnimalNode + std::to_string(i);
}

}  // namespace

loom::ScenePtr MainMenu::createScene(GameContext& game) {
    return makeScreenScene<MainMenu>(game, "MainMenu");
}

std::shared_ptr<MainMenu> MainMenu::create(GameContext& game) {
    return std::make_shared<MainMenu>(game);
}

// The order of the build calls matters: buildAnimals, the title lookup and buildRateUs all search
// below menuRoot_, which buildMenu sets. Run earlier, they would find no parent, log each node as
// missing and leave the references null.
MainMenu::MainMenu(GameContext& game) : loadAd(game) {
    // The previous screen's pictures go; touches are answered from the start.
    game.textures().purge();
    touchListener_ = menus::listenForTouches(*this);
    // Privacy, play and more fun answer at once; the title only once it has come in.
    privacyActive_ = true;
    playActive_ = true;
    moreFunActive_ = true;
    // The cookies notice until the player has acknowledged it once.
    if (!game.settings().getBool(keys::cookiesShow, false)) buildCookiesNotice();
    titleActive_ = false;
    fingerTrail_ = menus::makeFingerTrail(game);
    buildMenu();
    buildAnimals();
    title_ = menus::need(menuRoot_.get(), kTitleNode, kMenuFile);
    titleTimeline_ = menus::attachHeld(game, title_.get(), kTitleFile);
    buildRateUs();
    // The rate-us answers wait for the panel to come in.
    noActive_ = false;
    yesActive_ = false;
}

// The notice is added before the menu tree exists; its z-orders 2 and 3 keep it above the tree,
// which buildMenu adds at 0.
void MainMenu::buildCookiesNotice() {
    auto bar = menus::pictureSprite(game(), kCookiesBarPicture, {480, 39.4f});
    add(bar, 2);
    cookiesBar_ = bar;
    auto ok = menus::pictureSprite(game(), kCookiesOkPicture, {840, 74.94f});
    ok->setScale(0.72f);
    add(ok, 3);
    cookiesOk_ = ok;
    cookiesShown_ = true;
}

void MainMenu::buildMenu() {
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(kMenuFile, game().dataSources());
    add(root, 0);
    menuRoot_ = root;
    menuTimeline_ = menus::attachHeld(game(), root.get(), kMenuFile);

    privacyButton_ = menus::need(root.get(), kPrivacyNode, kMenuFile);
    playButton_ = menus::need(root.get(), kPlayNode, kMenuFile);
    playTimeline_ = menus::attachHeld(game(), playButton_.get(), kPlayFile);
    moreFunButton_ = menus::need(root.get(), kMoreFunNode, kMenuFile);
    moreFunTimeline_ = menus::attachHeld(game(), moreFunButton_.get(), kMoreFunFile);
}

// Each animal gets two separate timelines of the same file, so that "Breathing" can loop from now
// on while "MainAni" is started on the other one when the entry transition ends.
void MainMenu::buildAnimals() {
    for (int i = 0; i < kAnimals; ++i) {
        loom::Node* animal = menus::need(menuRoot_.get(), animalNode(i), kMenuFile);
        animals_[i] = animal;
        animalIdle_[i] = menus::attachHeld(game(), animal, animalFile(i));
        animalEntry_[i] = menus::attachHeld(game(), animal, animalFile(i));
        menus::play(animalIdle_[i], kBreathing, true);
    }
    eye1_ = menus::need(animals_[1].get(), kEye1Path, animalFile(1));
    eye2_ = menus::need(animals_[2].get(), kEye2Path, animalFile(2));
    // The rest positions are taken once, before a finger has moved the pupils; restEyes puts them
    // back here. A missing eye keeps a default rest point, which goes unused because restEyes
    // tests the node first.
    if (loom::Node* e = eye1_.get()) eye1Rest_ = e->position();
    if (loom::Node* e = eye2_.get()) eye2Rest_ = e->position();
}

void MainMenu::buildRateUs() {
    rateUsButton_ = menus::need(menuRoot_.get(), kRateUsNode, kMenuFile);
    std::shared_ptr<loom::Node> panel = menus::addCentred(game(), *this, kRateUsFile, kRateUsZ);
    rateUsPanel_ = panel;
    rateUsTimeline_ = menus::attachHeld(game(), panel.get(), kRateUsFile);
    yesButton_ = menus::need(panel.get(), kYesNode, kRateUsFile);
    noButton_ = menus::need(panel.get(), kNoNode, kRateUsFile);
}

// Runs at every entry, so a new promotion overlay is made each time and promotionOverlay_ then
// refers to the latest one. The trail is made once in the constructor and only placed here.
void MainMenu::onEnter() {
    auto& store = game().settings();
    // Music, the sound button and the finger trail.
    playbackGroundMusic(kMusic);
    addSoundButton(480, 50, this);
    menus::placeFingerTrail(fingerTrail_.get(), *this);
    // Banners may be asked for from now on.
    store.setBool(keys::bannerAllowed, true);
    // The promotion overlay with its exit dialog, over everything.
    std::shared_ptr<mainAd> overlay = mainAd::createmainAd(game(), nullptr, this);
    promotionOverlay_ = overlay.get();
    // onTouchBegan refuses touches while this key is true, so a value left over from an earlier
    // screen would leave the menu dead.
    store.setBool(keys::isAdShowing, false);
    store.setBool(keys::isOnMain, true);
    setScaleY(1.0f);
    add(overlay, kOverlayZ);
}

// The sequence runs on this node, so the stopActions in playStep cancels whatever part of it is
// still to come.
void MainMenu::onEntryTransitionEnd() {
    for (auto& entry : animalEntry_) menus::play(entry, kAnimalEntry, true);
    run(loom::sequence({
        loom::wait(kWelcomeDelay),
        loom::call([this] { playEffect(kWelcomeSound); }),
        loom::wait(kButtonsInDelay),
        loom::call([this] {
            menus::play(moreFunTimeline_, kInComing, false);
            menus::play(titleTimeline_, kInComing, false);
            menus::play(playTimeline_, kInComing, false);
        }),
        loom::wait(kButtonsIdleDelay),
        loom::call([this] {
            menus::play(playTimeline_, kIdle, true);
            menus::play(moreFunTimeline_, kIdle, true);
            menus::play(titleTimeline_, kIdle, true);
            titleActive_ = true;
        }),
    }));
}

// Both pupils get the same finger point, each with its own rest position and the common radius
// kEyeRadius.
void MainMenu::moveEyes(loom::Point p) {
    iMover(kEyeRadius, eye1_.get(), eye1Rest_, p);
    iMover(kEyeRadius, eye2_.get(), eye2Rest_, p);
}

void MainMenu::restEyes() {
    if (loom::Node* e = eye1_.get()) e->setPosition(eye1Rest_);
    if (loom::Node* e = eye2_.get()) e->setPosition(eye2Rest_);
}

// The flags a step changes already count for the steps after it in the same touch. A tap on
// privacy clears all three button flags, so moreFunStep and playStep return at their first test,
// the title and rate-us block is skipped, and the touch is still claimed.
bool MainMenu::onTouchBegan(const loom::Touch& touch) {
    // Nothing answers while the touch lock is closed or the promotion overlay is up.
    if (!isSceneTouchEnable() || game().settings().getBool(keys::isAdShowing, false)) return false;
    const loom::Point p = toNodeSpace(touch.location);
    moveEyes(p);
    menus::restartTrail(fingerTrail_.get(), p);
    // The buttons, in this order; several may fire for one touch.
    cookiesStep(p);
    privacyStep(p);
    moreFunStep(p);
    if (playStep(p)) return false;
    // The privacy overlay and the more-apps panel let touches through without claiming them:
    // while one is open (both its openers switched off), the title and the rate-us panel
    // beneath it must not answer a tap the player meant for the overlay.
    if (privacyActive_ || moreFunActive_) {
        titleStep(p);
        rateUsStep(p);
        yesStep(p);
        noStep(p);
    }
    return true;
}

void MainMenu::cookiesStep(loom::Point p) {
    // menus::hit does not look at visibility, so once the notice is hidden it is cookiesShown_
    // that stops its button from answering. The stored key keeps the constructor from building the
    // notice again.
    if (!cookiesShown_ || !menus::hit(cookiesOk_, p)) return;
    if (loom::Sprite* bar = cookiesBar_.get()) bar->setVisible(false);
    if (loom::Sprite* ok = cookiesOk_.get()) ok->setVisible(false);
    game().settings().setBool(keys::cookiesShow, true);
    cookiesShown_ = false;
}

// Closes the touch lock as well as clearing the button flags; overlayClosed undoes both once the
// poll started at the end sees the overlay closed.
void MainMenu::privacyStep(loom::Point p) {
    if (!privacyActive_ || !menus::hit(privacyButton_, p)) return;
    stopAllEffect();
    disableSceneTouch();
    moreFunActive_ = false;
    playActive_ = false;
    playEffect(kSelectionSound);
    SendMessageWithParams("hideAd");
    // Cleared before the poll starts: a true left from an earlier visit would make privacyload
    // take the overlay for closed at once.
    game().settings().setBool(keys::privacyload, false);
    std::shared_ptr<zumeloPolicy> policy = zumeloPolicy::createzumeloPolicy(game(), nullptr, this);
    if (policy) {
        add(policy, kPrivacyZ);
        policy->showpolicyBg();
    }
    privacyActive_ = false;
    privacyload();
}

// Works like privacyStep with its own key and poll, but does not close the touch lock itself, so
// here the three cleared flags are what keep the buttons, the title and the rate-us panel from
// answering.
void MainMenu::moreFunStep(loom::Point p) {
    if (!moreFunActive_ || !menus::hit(moreFunButton_, p)) return;
    stopAllEffect();
    playEffect(kSelectionSound);
    SendMessageWithParams("hideAd");
    moreFunActive_ = false;
    playActive_ = false;
    privacyActive_ = false;
    game().settings().setBool(keys::MoreAppClick, false);
    if (auto panel = MoreAppPromotion::createMoreAppPromotion(game(), nullptr, this))
        add(panel, kMoreAppsZ);
    morefunload();
}

// Returns true only when play was hit, and onTouchBegan then ends the touch without trying the
// title or the rate-us panel.
bool MainMenu::playStep(loom::Point p) {
    if (!playActive_ || !menus::hit(playButton_, p)) return false;
    stopAllEffect();
    playEffect(kSelectionSound);
    menus::play(playTimeline_, kOutGoing, false);
    game().settings().setBool(keys::firstLoad, false);
    // From now on nothing in this scene reacts to touches or keys.
    game().stage().events().removeAll();
    // Must come before the run below, or it would cancel the scene change too. It also drops a
    // pending entry sequence: with a tap 0.7 s after the transition, the step due at 0.9 s would
    // otherwise play "inComing" over the "outGoing" just started.
    stopActions();
    stopAllEffect();
    SendMessageWithParams("showAd");
    SendMessageWithParams("requestAdMobInterstitial");
    run(loom::sequence({
        loom::wait(kPlayLeadSeconds),
        loom::call([this] {
            playEffect(kSelectionSound);
            runScene(GamePlaySceneSelection::createScene(game()));
        }),
    }));
    return true;
}

// The flag stays off for kTitleRestSeconds, so further taps within those 2 s neither restart the
// animation nor repeat the sound.
void MainMenu::titleStep(loom::Point p) {
    if (!titleActive_ || !menus::hit(title_, p)) return;
    titleActive_ = false;
    playEffect(kTitleSound);
    menus::play(titleTimeline_, kTouched, false);
    if (loom::Node* title = title_.get()) {
        title->run(loom::sequence({
            loom::wait(kTitleRestSeconds),
            loom::call([this] { titleActive_ = true; }),
        }));
    }
}

// The answers are switched on by a delayed call rather than here, because yesStep and noStep run
// right after this step with the same point; set at once, the tap that opens the panel could also
// answer it.
void MainMenu::rateUsStep(loom::Point p) {
    if (!menus::hit(rateUsButton_, p)) return;
    menus::play(rateUsTimeline_, kRateUsShow, false);
    run(loom::sequence({
        loom::wait(kRateUsAnswerSeconds),
        loom::call([this] {
            noActive_ = true;
            yesActive_ = true;
        }),
    }));
}

// Opens the store link and sends the panel out; yesActive_ is cleared so that a second tap does
// not open the link again.
void MainMenu::yesStep(loom::Point p) {
    if (!yesActive_ || !menus::hit(yesButton_, p)) return;
    game().openUrl(kStoreLink);
    menus::play(rateUsTimeline_, kRateUsOut, false);
    yesActive_ = false;
}

void MainMenu::noStep(loom::Point p) {
    if (!noActive_ || !menus::hit(noButton_, p)) return;
    menus::play(rateUsTimeline_, kRateUsOut, false);
    noActive_ = false;
}

void MainMenu::onTouchMoved(const loom::Touch& touch) {
    const loom::Point p = toNodeSpace(touch.location);
    menus::moveTrail(fingerTrail_.get(), p);
    moveEyes(p);
}

void MainMenu::onTouchEnded(const loom::Touch&) {
    menus::stopTrail(fingerTrail_.get());
    restEyes();
}

void MainMenu::onTouchCancelled(const loom::Touch& touch) {
    onTouchEnded(touch);
}

// Checks once and, while the key is false or absent, schedules itself again after kPollSeconds. An
// overlay that sets the key 0.5 s after a check is therefore noticed 1.5 s later. The chain is an
// action of this node and ends when its actions are stopped.
void MainMenu::privacyload() {
    if (game().settings().getBool(keys::privacyload, false)) {
        overlayClosed();
        return;
    }
    run(loom::sequence({
        loom::wait(kPollSeconds),
        loom::call([this] { privacyload(); }),
    }));
}

// The same self-renewing check as privacyload, on the key that moreFunStep clears before opening
// the panel.
void MainMenu::morefunload() {
    if (game().settings().getBool(keys::MoreAppClick, false)) {
        overlayClosed();
        return;
    }
    run(loom::sequence({
        loom::wait(kPollSeconds),
        loom::call([this] { morefunload(); }),
    }));
}

// Shared by both polls. It restores all three flags together because either opener clears all
// three, whichever button was tapped.
void MainMenu::overlayClosed() {
    // An exit dialog opened since the overlay closed holds the lock, and gives it back itself
    // when it closes; opening it here would let the menu answer under the dialog.
    auto* overlay = dynamic_cast<mainAd*>(promotionOverlay_.get());
    if (!overlay || !overlay->exitShown()) enableSceneTouch();
    moreFunActive_ = true;
    playActive_ = true;
    privacyActive_ = true;
}

void MainMenu::declareData(DataContracts& out) {
    // This reference is used again after the loop has asked for the animal files, so it relies on
    // out.file leaving earlier entries in place.
    FileContract& menu = out.file(kMenuFile);
    for (const char* n : {kPrivacyNode, kPlayNode, kMoreFunNode, kTitleNode, kRateUsNode})
        menu.nodes.push_back(n);
    for (int i = 0; i < kAnimals; ++i) {
        menu.nodes.push_back(animalNode(i));
        FileContract& animal = out.file(animalFile(i));
        animal.animations.push_back(kBreathing);
        animal.animations.push_back(kAnimalEntry);
    }
    // The pupils are declared by their full path from the menu root,
    // "Animal1/MainBone/faceBone/lenBone/len" for the first, whereas buildAnimals looks them up
    // from the animal node.
    menu.nodes.push_back(animalNode(1) + "/" + kEye1Path);
    menu.nodes.push_back(animalNode(2) + "/" + kEye2Path);
    out.file(kPlayFile).animations = {kInComing, kIdle, kOutGoing};
    out.file(kMoreFunFile).animations = {kInComing, kIdle};
    out.file(kTitleFile).animations = {kInComing, kIdle, kTouched};
    FileContract& rate = out.file(kRateUsFile);
    rate.nodes = {kYesNode, kNoNode};
    rate.animations = {kRateUsShow, kRateUsOut};
    out.pictures.push_back(kCookiesBarPicture);
    out.pictures.push_back(kCookiesOkPicture);
    out.sounds.insert(out.sounds.end(), {kSelectionSound, kWelcomeSound, kTitleSound, kMusic});
}
