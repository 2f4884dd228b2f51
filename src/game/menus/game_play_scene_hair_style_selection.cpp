/*
 * Shows the target looks a page at a time and opens the salon that belongs to the chosen one. The
 * constructor finds all cards and arrows once; after that page_ and the nodes' visibility together
 * hold the paging state and must change together. A touch runs through more apps, Home, the arrows
 * and then the cards, where hidden nodes do not answer. Choosing a card writes two settings from
 * the looks() table and creates the salon by its class name.
 */
#include "menus/game_play_scene_hair_style_selection.h"

#include <string>

#include "menus/menu_nodes.h"
#include "menus/selection_steps.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/store/settings_store.h"
#include "promotion/exit_menu.h"
#include "salon/animal_table.h"
#include "screens/screen_scene.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kFile = "selectionHairStyle.csb";
constexpr const char* kSelectionSound = "sounds/selection.mp3";
constexpr const char* kArrivalSound = "sounds/animal-selection.mp3";
constexpr const char* kHomePicture = "home.png";
constexpr const char* kMoreAppsNode = "apppromotionbtn";
constexpr const char* kLookNode = "btn";       // + 0 .. 11
constexpr const char* kArrowNode = "nextbtn";  // + 0 .. 1
constexpr int kArrows = 2;

// The number becomes a std::string before the plus, so this joins text and does not move the
// pointer: "btn" and 11 give btn11.
std::string numbered(const char* prefix, int i) {
    return prefix + std::to_string(i);
}
constexpr int kExitDialogZ = 3;
constexpr float kExitDialogGlobalZ = 3.0f;

}  // namespace

const std::array<TargetLook, GamePlaySceneHairStyleSelection::kLooks>&
GamePlaySceneHairStyleSelection::looks() {
    // The style number is always the card's index plus one; the salons are the animals'.
    const char* const kCat = salon::catTable().className;
    const char* const kTiger = salon::tigerTable().className;
    const char* const kGiraffe = salon::giraffeTable().className;
    const char* const kLion = salon::lionTable().className;
    // Built on the first call and kept, so the className pointers copied into it must stay valid
    // for the whole run. A row's position is its card's number, so rows cannot be reordered
    // freely: btn4 is the fifth row and stores style 5 with colour 3 for the giraffe's salon.
    static const std::array<TargetLook, kLooks> table = {{
        {1, 7, kCat},
        {2, 4, kTiger},
        {3, 1, kGiraffe},
        {4, 2, kCat},
        {5, 3, kGiraffe},
        {6, 7, kLion},
        {7, 6, kCat},
        {8, 11, kTiger},
        {9, 1, kLion},
        {10, 10, kGiraffe},
        {11, 11, kLion},
        {12, 8, kTiger},
    }};
    return table;
}

loom::ScenePtr GamePlaySceneHairStyleSelection::createScene(GameContext& game) {
    return makeScreenScene<GamePlaySceneHairStyleSelection>(game, "GamePlaySceneHairStyleSelection",
                                                            true);
}

std::shared_ptr<GamePlaySceneHairStyleSelection> GamePlaySceneHairStyleSelection::create(
    GameContext& game) {
    return std::make_shared<GamePlaySceneHairStyleSelection>(game);
}

GamePlaySceneHairStyleSelection::GamePlaySceneHairStyleSelection(GameContext& game) : loadAd(game) {
    // The previous screen's pictures are freed.
    game.textures().purge();
    blocked_ = false;
    touchListener_ = menus::listenForTouches(*this);
    std::shared_ptr<loom::Node> root = menus::addCentred(game, *this, kFile, 0);
    root_ = root;
    timeline_ = menus::attachHeld(game, root.get(), kFile);
    // The buttons the touches are tested against.
    moreAppsButton_ = menus::need(root.get(), kMoreAppsNode, kFile);
    // Cards of the hidden pages are looked up as well, since paging later shows them through these
    // references.
    for (int i = 0; i < kLooks; ++i)
        styleButtons_[i] = menus::need(root.get(), numbered(kLookNode, i), kFile);
    for (int i = 0; i < kArrows; ++i)
        arrows_[i] = menus::need(root.get(), numbered(kArrowNode, i), kFile);
    // Has to agree with the page the scene file shows at start, because paging only switches the
    // cards of the page it leaves and the page it enters.
    page_ = 0;
    LoadButton();
}

void GamePlaySceneHairStyleSelection::LoadButton() {
    auto home = menus::pictureSprite(game(), kHomePicture, {130, 50});
    add(home, 1);
    homeButton_ = home;
    addSoundButton(210, 50, this);
    fingerTrail_ = menus::makeFingerTrail(game());
    menus::placeFingerTrail(fingerTrail_.get(), *this);
}

void GamePlaySceneHairStyleSelection::onEnter() {
    setSceneScale(this);
    if (auto dialog = exitMenu::createExitMenu(game(), nullptr, this)) {
        dialog->setGlobalZ(kExitDialogGlobalZ);
        add(dialog, kExitDialogZ);
        exitDialog_ = dialog.get();
    }
}

void GamePlaySceneHairStyleSelection::onEntryTransitionEnd() {
    playEffect(kArrivalSound);
}

void GamePlaySceneHairStyleSelection::moreappCheck() {
    menus::checkMoreAppsClosed(*this, blocked_, kPollSeconds, [this] { moreappCheck(); });
}

// Page 1 covers cards 4 to 7. The page must be 0 to 2, as page 3 would start at index 12, past the
// end of styleButtons_. Neither page_ nor the arrows change here; the callers do that.
void GamePlaySceneHairStyleSelection::showPage(int page, bool visible) {
    for (int i = page * kLooksPerPage; i < (page + 1) * kLooksPerPage; ++i)
        if (loom::Node* card = styleButtons_[i].get()) card->setVisible(visible);
}

// There is no upper bound check: hiding the forward arrow on page 2 is what keeps page_ from
// reaching 3, since a hidden arrow is not hit.
void GamePlaySceneHairStyleSelection::pageForward() {
    page_ = page_ + 1;
    if (page_ == 1) {
        showPage(0, false);
        showPage(1, true);
        // The back arrow is needed from page 1 on, and the step to page 2 leaves it as it is.
        if (loom::Node* back = arrows_[1].get()) back->setVisible(true);
    } else if (page_ == 2) {
        showPage(1, false);
        showPage(2, true);
        if (loom::Node* forward = arrows_[0].get()) forward->setVisible(false);
    }
}

// Mirrors pageForward: the back arrow is hidden on page 0, which keeps page_ from going below
// zero.
void GamePlaySceneHairStyleSelection::pageBack() {
    page_ = page_ - 1;
    if (page_ == 0) {
        showPage(0, true);
        showPage(1, false);
        if (loom::Node* back = arrows_[1].get()) back->setVisible(false);
    } else if (page_ == 1) {
        showPage(1, true);
        showPage(2, false);
        // Coming from page 2, the forward arrow was hidden and has to return.
        if (loom::Node* forward = arrows_[0].get()) forward->setVisible(true);
    }
}

bool GamePlaySceneHairStyleSelection::onTouchBegan(const loom::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    const loom::Point p = toNodeSpace(touch.location);
    // A blocked screen still claims the touch, so nothing below answers it.
    if (blocked_) return true;
    // The buttons, in this order; a touch may hit more than one.
    if (menus::hit(moreAppsButton_, p))
        menus::openMoreApps(*this, blocked_, [this] { moreappCheck(); });
    if (menus::hit(homeButton_, p)) menus::goHome(*this);
    // The forward arrow is tested first; paging forward shows the back arrow, which then
    // counts for the same touch only if it lies under the finger too (it does not).
    if (menus::hitVisible(arrows_[0], p)) {
        playEffect(kSelectionSound);
        pageForward();
    }
    if (menus::hitVisible(arrows_[1], p)) {
        playEffect(kSelectionSound);
        pageBack();
    }
    // Tested after the arrows, so visibility is that of the page now shown: on page 1 only btn4 to
    // btn7 can answer.
    for (int i = 0; i < kLooks; ++i)
        if (menus::hitVisible(styleButtons_[i], p)) chooseLook(i);
    menus::restartTrail(fingerTrail_.get(), p);
    return true;
}

// Expects i from 0 to 11, the range of the table. Both numbers are stored before the salon is
// created, so it can read them while it is being built.
void GamePlaySceneHairStyleSelection::chooseLook(int i) {
    const TargetLook& look = looks()[i];
    auto& store = game().settings();
    store.setInt(keys::StyleNo, look.styleNo);
    store.setInt(keys::HairColour, look.hairColour);
    stopAllEffect();
    disableSceneTouch();
    // Comes after stopAllEffect, which would otherwise silence it.
    playEffect(kSelectionSound);
    // Done before the salon exists, so that listeners it registers during its construction are not
    // removed with the old ones.
    game().stage().events().removeAll();
    // The salon is found by name, so the className in an animal's table must be one that
    // createSceneByName knows.
    runWithInterScene(game().createSceneByName(look.salon));
}

void GamePlaySceneHairStyleSelection::onTouchMoved(const loom::Touch& touch) {
    menus::moveTrail(fingerTrail_.get(), toNodeSpace(touch.location));
}

void GamePlaySceneHairStyleSelection::onTouchEnded(const loom::Touch&) {
    menus::stopTrail(fingerTrail_.get());
}

// A cancelled touch gets the same cleanup, or the finger trail would be left running.
void GamePlaySceneHairStyleSelection::onTouchCancelled(const loom::Touch& touch) {
    onTouchEnded(touch);
}

void GamePlaySceneHairStyleSelection::declareData(DataContracts& out) {
    FileContract& file = out.file(kFile);
    file.nodes.push_back(kMoreAppsNode);
    // Every card is declared, whichever page it is on, because the constructor asks for them all.
    for (int i = 0; i < kLooks; ++i) file.nodes.push_back(numbered(kLookNode, i));
    for (int i = 0; i < kArrows; ++i) file.nodes.push_back(numbered(kArrowNode, i));
    out.pictures.push_back(kHomePicture);
    out.sounds.insert(out.sounds.end(), {kSelectionSound, kArrivalSound});
}
