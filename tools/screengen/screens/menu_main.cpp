// The main menu's files. "mainMenu.csb" is the title screen: its root sits at the layer's
// origin, unscaled, because the menu tests its buttons' boxes (in the root's space) against
// the touch point in the layer's space. The four animals are the character files
// "MainAnimal0.csb" .. "MainAnimal3.csb", embedded; the menu attaches their timelines itself.
//
// "MainplayBtn.csb", "MainmoreFun.csb" and "Maintitle.csb" only carry timelines, attached to
// the menu's "playBtn", "moreFun" and "title": their tracks key the node itself (path ""),
// never its position, which stays where "mainMenu.csb" put it. At frame 0 the three are at
// scale 0 (no box, nothing a finger can reach) until "inComing" pops them in.
//
// "rateusland.csb" is the rate-us panel, a 960 x 640 root the menu centres at (480, 320) so
// that its space is the layer's. "yes" and "no" are the root's own children and travel with
// the panel; at frame 0 and at the end of "rateusout" all three wait above the screen.
//
// Layout (design units, origin bottom left): nothing the menu tests overlaps anything else it
// tests, the rate-us buttons included (they sit beside the play button, below the panel's
// text). The sound button (480, 50) and the cookies notice along the bottom edge are added by
// the menu.

#include <string>

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

// --- mainMenu.csb ---
struct AnimalPlace {
    double x, y, scale;
};
// Animal0 tiger, Animal1 lion, Animal2 cat, Animal3 giraffe (the art's order), feet on the
// meadow, two each side of the buttons.
constexpr AnimalPlace kAnimals[] = {
    {100, 92, 0.40}, {262, 92, 0.42}, {706, 92, 0.42}, {862, 92, 0.42}};

void buildMainMenu(scenekit::SceneBuilder& b) {
    auto& root = b.root("mainMenu").size(960, 640);
    root.sprite("bg", "misc/menuBg.png").at(480, 320).z(-10);
    for (int i = 0; i < 4; ++i) {
        const AnimalPlace& a = kAnimals[i];
        root.embed("Animal" + std::to_string(i), "MainAnimal" + std::to_string(i) + ".csb")
            .at(a.x, a.y)
            .scale(a.scale)
            .z(1);
    }
    root.sprite("title", "misc/title.png").at(480, 522).scale(0).z(2);
    root.sprite("playBtn", "misc/btnPlay.png").at(480, 290).scale(0).z(2);
    root.sprite("moreFun", "misc/btnMoreFun.png").at(480, 178).scale(0).z(2);
    root.sprite("privacybtn", "misc/btnPrivacy.png").at(58, 588).z(2);
    root.sprite("rateusbtn", "misc/btnRateUs.png").at(902, 588).z(2);
    // Held at frame 0 all the time; nothing to animate on the menu root itself.
    b.animation("Empty", 0, 0);
}

// --- MainplayBtn.csb: entry pop, idle pulse, shrink away ---
void buildPlayButton(scenekit::SceneBuilder& b) {
    b.root("playBtnTimeline");
    b.animation("inComing", 0, 30)
        .key("", Prop::Scale, 0, xy(0, 0), Ease::BackOut)
        .key("", Prop::Scale, 30, xy(1, 1));
    b.animation("ani", 40, 100)
        .key("", Prop::Scale, 40, xy(1, 1), Ease::SineInOut)
        .key("", Prop::Scale, 70, xy(1.08, 1.08), Ease::SineInOut)
        .key("", Prop::Scale, 100, xy(1, 1));
    b.animation("outGoing", 110, 130)
        .key("", Prop::Scale, 110, xy(1, 1), Ease::BackIn)
        .key("", Prop::Scale, 130, xy(0, 0));
}

// --- MainmoreFun.csb: entry pop, idle wobble ---
void buildMoreFunButton(scenekit::SceneBuilder& b) {
    b.root("moreFunTimeline");
    b.animation("inComing", 0, 30)
        .key("", Prop::Scale, 0, xy(0, 0), Ease::BackOut)
        .key("", Prop::Scale, 30, xy(1, 1));
    b.animation("ani", 40, 160)
        .key("", Prop::Rotation, 40, 0.0, Ease::SineInOut)
        .key("", Prop::Rotation, 70, -4.0, Ease::SineInOut)
        .key("", Prop::Rotation, 130, 4.0, Ease::SineInOut)
        .key("", Prop::Rotation, 160, 0.0);
}

// --- Maintitle.csb: entry drop, idle sway, a wiggle when tapped ---
void buildTitle(scenekit::SceneBuilder& b) {
    b.root("titleTimeline");
    b.animation("inComing", 0, 36)
        .key("", Prop::Scale, 0, xy(0, 0), Ease::BackOut)
        .key("", Prop::Scale, 36, xy(1, 1));
    b.animation("ani", 40, 160)
        .key("", Prop::Scale, 40, xy(1, 1), Ease::SineInOut)
        .key("", Prop::Scale, 100, xy(1.03, 1.03), Ease::SineInOut)
        .key("", Prop::Scale, 160, xy(1, 1));
    auto& touch = b.animation("touchani", 170, 206);
    const double wiggle[] = {0, -6, 6, -4, 3, 0};
    for (int i = 0; i < 6; ++i)
        touch.key("", Prop::Rotation, 170 + i * 7, wiggle[i], Ease::SineInOut);
    touch.key("", Prop::Rotation, 206, 0.0)
        .key("", Prop::Scale, 170, xy(1, 1), Ease::QuadOut)
        .key("", Prop::Scale, 185, xy(1.1, 1.1), Ease::QuadIn)
        .key("", Prop::Scale, 206, xy(1, 1));
}

// --- rateusland.csb ---
constexpr double kPanelShownY = 330;
constexpr double kAway = 800;  // added to every y: the lowest edge is then above 640
constexpr double kButtonY = 205;
constexpr double kYesX = 280, kNoX = 680;
constexpr double kButtonScale = 0.8;
constexpr int kShowEnd = 30;  // 0.5 s
constexpr int kOutStart = 40, kOutEnd = 64;

void keyAll(scenekit::AnimationBuilder& a, int frame, double dy, Ease ease) {
    a.key("panel", Prop::Position, frame, xy(480, kPanelShownY + dy), ease)
        .key("yes", Prop::Position, frame, xy(kYesX, kButtonY + dy), ease)
        .key("no", Prop::Position, frame, xy(kNoX, kButtonY + dy), ease);
}

void buildRateUs(scenekit::SceneBuilder& b) {
    auto& root = b.root("rateusland").size(960, 640);
    root.sprite("panel", "misc/panelRateUs.png").at(480, kPanelShownY + kAway);
    root.sprite("yes", "misc/btnYes.png").at(kYesX, kButtonY + kAway).scale(kButtonScale);
    root.sprite("no", "misc/btnNo.png").at(kNoX, kButtonY + kAway).scale(kButtonScale);
    auto& show = b.animation("rateusShow", 0, kShowEnd);
    keyAll(show, 0, kAway, Ease::BackOut);
    keyAll(show, kShowEnd, 0, Ease::Linear);
    auto& out = b.animation("rateusout", kOutStart, kOutEnd);
    keyAll(out, kOutStart, 0, Ease::BackIn);
    keyAll(out, kOutEnd, kAway, Ease::Linear);
}

}  // namespace

SCREEN_FILE("scenes/mainMenu.csb", buildMainMenu);
SCREEN_FILE("scenes/MainplayBtn.csb", buildPlayButton);
SCREEN_FILE("scenes/MainmoreFun.csb", buildMoreFunButton);
SCREEN_FILE("scenes/Maintitle.csb", buildTitle);
SCREEN_FILE("scenes/rateusland.csb", buildRateUs);
