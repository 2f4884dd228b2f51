// The three selection screens.
//
// "selection1.csb", the play-mode selection: the scene adds the root as the file places it,
// at the layer's origin. "btnback0" is the challenge card, "btnback1" the free-play card;
// "ButtonAni" is a two-second loop in which the cards breathe in turn. The scene adds its home
// (530, 45) and sound (600, 45) buttons along the bottom edge.
//
// "selection2.csb", the animal selection, and "selectionHairStyle.csb", the style selection:
// a 960 x 640 root the scene centres at (480, 320), so its space is the layer's. The scenes
// add home (130, 50) and sound (210, 50) at the lower left.
//
// In "selection2.csb", "Animal1" .. "Animal4" embed "MainAnimal1.csb" .. "MainAnimal4.csb"
// (lion, cat, giraffe, tiger); "btn0" .. "btn3" are bare boxes over the animals, so the
// player taps the animal itself.
//
// In "selectionHairStyle.csb", "btn0" .. "btn11" are the twelve target-look cards, four to a
// page and the pages sharing places; only page 0 ("btn0" .. "btn3", the forward arrow
// "nextbtn0") is visible at start, and no track touches visibility: the scene pages by
// showing and hiding.

#include <string>

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

// Top left: the big banner's close cross sits at the top right.
constexpr double kPromotionX = 70, kPromotionY = 576;

void buildModeSelection(scenekit::SceneBuilder& b) {
    auto& root = b.root("selection1").size(960, 640);
    root.sprite("bg", "misc/selectionBg.png").at(480, 320).z(-10);
    root.sprite("btnback0", "misc/btnChallenge.png").at(290, 350);
    root.sprite("btnback1", "misc/btnFree.png").at(670, 350);
    root.sprite("apppromotionbtn", "misc/btnAppPromotion.png").at(kPromotionX, kPromotionY);

    auto& ani = b.animation("ButtonAni", 0, 120);
    for (int i = 0; i < 2; ++i) {
        const std::string card = "btnback" + std::to_string(i);
        const int peak = i == 0 ? 30 : 90;  // the cards take turns
        ani.key(card, Prop::Scale, peak - 30, xy(1, 1), Ease::SineInOut)
            .key(card, Prop::Scale, peak, xy(1.06, 1.06), Ease::SineInOut)
            .key(card, Prop::Scale, peak + 30, xy(1, 1));
        if (i == 0) ani.key(card, Prop::Scale, 120, xy(1, 1));
    }
}

// Feet on the floor line; the boxes cover each animal from its feet up.
constexpr double kFloorY = 120;
constexpr double kAnimalScale = 0.58;
constexpr double kAnimalX[] = {150, 385, 605, 825};
constexpr double kBoxW = 210, kBoxH = 330;

void buildAnimalSelection(scenekit::SceneBuilder& b) {
    auto& root = b.root("selection2").size(960, 640);
    root.sprite("bg", "misc/selectionBg.png").at(480, 320).z(-10);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        root.embed("Animal" + n, "MainAnimal" + n + ".csb")
            .at(kAnimalX[i], kFloorY)
            .scale(kAnimalScale);
    }
    for (int i = 0; i < 4; ++i)
        root.node("btn" + std::to_string(i))
            .size(kBoxW, kBoxH)
            .anchor(0.5, 0)
            .at(kAnimalX[i], kFloorY - 10);
    root.sprite("apppromotionbtn", "misc/btnAppPromotion.png").at(kPromotionX, kPromotionY);
}

constexpr double kCardScale = 0.8;  // 176 x 200 on screen
constexpr double kCardX[] = {210, 390, 570, 750};
constexpr double kCardY = 345;

void buildStyleSelection(scenekit::SceneBuilder& b) {
    auto& root = b.root("selectionHairStyle").size(960, 640);
    root.sprite("bg", "misc/selectionBg.png").at(480, 320).z(-10);
    for (int i = 0; i < 12; ++i)
        root.sprite("btn" + std::to_string(i),
                    "HairStyleSelection/" + std::to_string(i + 1) + ".png")
            .at(kCardX[i % 4], kCardY)
            .scale(kCardScale)
            .visible(i < 4);
    root.sprite("nextbtn0", "misc/arrowNext.png").at(900, kCardY);
    root.sprite("nextbtn1", "misc/arrowBack.png").at(60, kCardY).visible(false);
    root.sprite("apppromotionbtn", "misc/btnAppPromotion.png").at(kPromotionX, kPromotionY);
}

}  // namespace

SCREEN_FILE("scenes/selection1.csb", buildModeSelection);
SCREEN_FILE("scenes/selection2.csb", buildAnimalSelection);
SCREEN_FILE("scenes/selectionHairStyle.csb", buildStyleSelection);
