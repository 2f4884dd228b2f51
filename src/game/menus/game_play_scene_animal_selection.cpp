/*
 * Builds the screen of animal cards from one scene file and turns a touch on a card into a salon
 * scene. The constructor looks up the nodes and starts the breathing; the expressions and the
 * arrival sound wait until the entry transition has ended. A card index ties the parts together:
 * it picks the node, the character file, the button and, through the animal's table, the pupil,
 * the stored key and the salon. Touches move the eyes first and reach the buttons only while
 * blocked_ is false, a flag shared with the more-apps helpers.
 */
#include "menus/game_play_scene_animal_selection.h"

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

constexpr const char* kFile = "selection2.csb";
constexpr const char* kSelectionSound = "sounds/selection.mp3";
constexpr const char* kArrivalSound = "sounds/animal-selection.mp3";
constexpr const char* kHomePicture = "home.png";
constexpr const char* kMoreAppsNode = "apppromotionbtn";
constexpr const char* kAnimalNode = "Animal";  // + card + 1
constexpr const char* kButtonNode = "btn";     // + card
constexpr const char* kBreathing = "Breathing";
constexpr const char* kExpression = "MainAni";
constexpr int kExitDialogZ = 3;
constexpr float kExitDialogGlobalZ = 3.0f;

// The animal whose card is CARD (its table says which card it has; every card has one).
const salon::AnimalTable& animalOnCard(int card) {
    // Searches by menuIndex, so the order of salon::animals() need not be the order of the cards.
    for (const salon::AnimalTable* animal : salon::animals())
        if (animal->menuIndex == card) return *animal;
    // Reached when no table claims the card; front() needs the list to hold at least one animal.
    return *salon::animals().front();
}

// Files count from one and cards from zero: card 0 gives MainAnimal1.csb.
std::string characterFile(int i) {
    return "MainAnimal" + std::to_string(i + 1) + ".csb";
}

std::string animalNode(int i) {
    return kAnimalNode + std::to_string(i + 1);
}

// No shift by one here, unlike the animal's node: card 2 has the button btn2 but the node Animal3.
std::string buttonNode(int i) {
    return kButtonNode + std::to_string(i);
}

}  // namespace

loom::ScenePtr GamePlaySceneAnimalSelection::createScene(GameContext& game) {
    return makeScreenScene<GamePlaySceneAnimalSelection>(game, "GamePlaySceneAnimalSelection",
                                                         true);
}

std::shared_ptr<GamePlaySceneAnimalSelection> GamePlaySceneAnimalSelection::create(
    GameContext& game) {
    return std::make_shared<GamePlaySceneAnimalSelection>(game);
}

GamePlaySceneAnimalSelection::GamePlaySceneAnimalSelection(GameContext& game) : loadAd(game) {
    // The previous screen's pictures go; touches are answered from the start.
    game.textures().purge();
    blocked_ = false;
    touchListener_ = menus::listenForTouches(*this);
    std::shared_ptr<loom::Node> root = menus::addCentred(game, *this, kFile, 0);
    root_ = root;
    timeline_ = menus::attachHeld(game, root.get(), kFile);
    moreAppsButton_ = menus::need(root.get(), kMoreAppsNode, kFile);
    // Each animal breathes on one timeline and plays its expression on the other.
    for (int i = 0; i < salon::kAnimalCount; ++i) {
        loom::Node* animal = menus::need(root.get(), animalNode(i), kFile);
        animals_[i] = animal;
        // Two timelines are made from the same character file, so the breathing can go on when the
        // expression starts later.
        breathing_[i] = menus::attachHeld(game, animal, characterFile(i));
        expression_[i] = menus::attachHeld(game, animal, characterFile(i));
        menus::play(breathing_[i], kBreathing, true);
        buttons_[i] = menus::need(root.get(), buttonNode(i), kFile);
    }
    // The pupils that follow the finger, card by card, and where they rest.
    for (int i = 0; i < salon::kAnimalCount; ++i) {
        const char* path = animalOnCard(i).menuEyeLensPath;
        // An animal without a pupil path takes no slot, so a lens index is not a card index: with
        // none for the giraffe on card 2, the tiger on card 3 becomes lens 2.
        if (!path) continue;
        loom::Node* lens = menus::need(animals_[i].get(), path, characterFile(i));
        // A lens that is not found still gets an entry in both lists, because lenses_[k] and
        // lensRest_[k] must describe the same eye.
        lenses_.emplace_back(lens);
        lensRest_.push_back(lens ? lens->position() : loom::Point{});
    }
    LoadButton();
}

void GamePlaySceneAnimalSelection::LoadButton() {
    auto home = menus::pictureSprite(game(), kHomePicture, {130, 50});
    add(home, 1);
    homeButton_ = home;
    addSoundButton(210, 50, this);
    fingerTrail_ = menus::makeFingerTrail(game());
    menus::placeFingerTrail(fingerTrail_.get(), *this);
}

void GamePlaySceneAnimalSelection::onEnter() {
    if (auto dialog = exitMenu::createExitMenu(game(), nullptr, this)) {
        dialog->setGlobalZ(kExitDialogGlobalZ);
        add(dialog, kExitDialogZ);
        exitDialog_ = dialog.get();
    }
}

void GamePlaySceneAnimalSelection::onEntryTransitionEnd() {
    playEffect(kArrivalSound);
    // Each expression runs on its own timeline, so the breathing begun in the constructor is not
    // restarted.
    for (auto& expression : expression_) menus::play(expression, kExpression, true);
}

// Hands itself over as the callback, which lets the helper repeat the check after kPollSeconds
// while the panel is still open.
void GamePlaySceneAnimalSelection::moreappCheck() {
    menus::checkMoreAppsClosed(*this, blocked_, kPollSeconds, [this] { moreappCheck(); });
}

// Takes a point in this scene's node space, and gives each lens its own rest position as the
// reference, not the place the last touch left it in.
void GamePlaySceneAnimalSelection::moveEyes(loom::Point p) {
    for (size_t k = 0; k < lenses_.size(); ++k)
        iMover(kEyeRadius, lenses_[k].get(), lensRest_[k], p);
}

bool GamePlaySceneAnimalSelection::onTouchBegan(const loom::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    const loom::Point p = toNodeSpace(touch.location);
    // The eyes follow the finger even while the screen is blocked.
    moveEyes(p);
    // Leaves before any button is tested, so neither Home nor a card can change the scene while
    // the panel is open.
    if (blocked_) return false;
    // The buttons, in this order; a touch may hit more than one.
    if (menus::hit(moreAppsButton_, p))
        menus::openMoreApps(*this, blocked_, [this] { moreappCheck(); });
    if (menus::hit(homeButton_, p)) menus::goHome(*this);
    menus::restartTrail(fingerTrail_.get(), p);
    for (int i = 0; i < salon::kAnimalCount; ++i)
        if (menus::hit(buttons_[i], p)) chooseAnimal(animalOnCard(i));
    return true;
}

// The order matters. The key is stored before the salon is created, so the new scene can already
// read it. Old effects stop before the selection sound starts, or it would be cut off too. The
// stage's listeners go before createScene, because a screen may register its own while it is being
// built, as this one does.
void GamePlaySceneAnimalSelection::chooseAnimal(const salon::AnimalTable& animal) {
    game().settings().setBool(animal.selectKey, true);
    disableSceneTouch();
    stopActions();
    stopAllEffect();
    playEffect(kSelectionSound);
    game().stage().events().removeAll();
    runWithInterScene(animal.createScene(game()));
}

void GamePlaySceneAnimalSelection::onTouchMoved(const loom::Touch& touch) {
    const loom::Point p = toNodeSpace(touch.location);
    moveEyes(p);
    menus::moveTrail(fingerTrail_.get(), p);
}

void GamePlaySceneAnimalSelection::onTouchEnded(const loom::Touch&) {
    menus::stopTrail(fingerTrail_.get());
    // Puts the eyes straight back to rest; an entry whose node is null is passed over.
    for (size_t k = 0; k < lenses_.size(); ++k)
        if (loom::Node* lens = lenses_[k].get()) lens->setPosition(lensRest_[k]);
}

void GamePlaySceneAnimalSelection::onTouchCancelled(const loom::Touch& touch) {
    onTouchEnded(touch);
}

void GamePlaySceneAnimalSelection::declareData(DataContracts& out) {
    // This reference is used again after out.file() has been called for the character files, so it
    // must stay valid across those calls.
    FileContract& file = out.file(kFile);
    file.nodes.push_back(kMoreAppsNode);
    for (int i = 0; i < salon::kAnimalCount; ++i) {
        file.nodes.push_back(animalNode(i));
        file.nodes.push_back(buttonNode(i));
        FileContract& character = out.file(characterFile(i));
        character.animations.push_back(kBreathing);
        character.animations.push_back(kExpression);
    }
    // The pupil's path is relative to its animal, so the animal's node name goes in front to make
    // it a path from the scene's root.
    for (int i = 0; i < salon::kAnimalCount; ++i)
        if (const char* path = animalOnCard(i).menuEyeLensPath)
            file.nodes.push_back(animalNode(i) + "/" + path);
    out.pictures.push_back(kHomePicture);
    out.sounds.insert(out.sounds.end(), {kSelectionSound, kArrivalSound});
}
