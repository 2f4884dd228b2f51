// The way from launch into the salons by both modes, and every home button of the menus.

#include <gtest/gtest.h>

#include "menus/game_play_scene_animal_selection.h"
#include "menus/game_play_scene_hair_style_selection.h"
#include "menus/game_play_scene_selection.h"
#include "menus_test_rig.h"
#include "promotion/big_banner_promotion.h"
#include "services/settings_keys.h"

namespace {

using menustest::FreshGame;
using menustest::Game;

// From launch to a play-mode selection that answers: Play on the main menu, then the big
// banner's cross once the banner is ready, then the scene's next poll.
void reachModeSelection(Game& g) {
    // A failed ASSERT in this helper leaves the helper alone: the calling test runs on and has to
    // stop at its own checks.
    ASSERT_TRUE(g.driver().until([&] { return g.runningScene() == "MainMenu"; }, 5));
    // The menu's buttons are still coming in before this time, and a tap on Play would be too
    // early.
    g.runUntil(6.0);
    ASSERT_GT(g.tapNode("mainMenu.csb:playBtn"), 0);
    ASSERT_TRUE(
        g.driver().until([&] { return g.runningScene() == "GamePlaySceneSelection"; }, 2.5));
    auto* scene = g.screen<GamePlaySceneSelection>();
    BigBannerPromotion* banner = nullptr;
    for (const auto& child : scene->children())
        if (auto* b = dynamic_cast<BigBannerPromotion*>(child.get())) banner = b;
    ASSERT_NE(banner, nullptr);
    // Until the banner is ready its cross ignores taps, so tapping sooner would leave the scene
    // blocked.
    ASSERT_TRUE(g.driver().until([&] { return banner->ready(); }, 10));
    ASSERT_GT(
        g.tap(banner->cross()->parent()->toWorldSpace(banner->cross()->boundingBox().center())), 0);
    ASSERT_TRUE(g.driver().until([&] { return !scene->blocked(); }, 2.1));
    // Outlasts the 0.5 s after which the banner gives scene touches back; without it the caller's
    // first tap would be lost.
    g.wait(0.6);
}

TEST(SceneFlow, FromLaunchThroughTheChallengeModeToTheCatSalon) {
    FreshGame fresh;
    Game& g = fresh.game;
    reachModeSelection(g);
    ASSERT_GT(g.tapNode("selection1.csb:btnback0"), 0);
    ASSERT_TRUE(g.driver().until(
        [&] { return g.runningScene() == "GamePlaySceneHairStyleSelection"; }, 0.6));
    // Read with the opposite value as default, so that a write that never happened fails as well.
    EXPECT_TRUE(g.store().getBool(keys::ModeSelection, false));
    // Cards come four to a page, so btn6 is on page 1 (6 / 4 = 1) and needs one step forward
    // before it answers.
    g.tapNode("selectionHairStyle.csb:nextbtn0");
    ASSERT_GT(g.tapNode("selectionHairStyle.csb:btn6"), 0);
    ASSERT_TRUE(g.driver().until([&] { return g.runningScene() == "GamePlaySceneCatSpa"; }, 0.6));
    EXPECT_EQ(g.store().getInt(keys::StyleNo), 7);
    EXPECT_EQ(g.store().getInt(keys::HairColour), 6);
}

TEST(SceneFlow, FromLaunchThroughTheFreeModeToTheGiraffeSalon) {
    FreshGame fresh;
    Game& g = fresh.game;
    reachModeSelection(g);
    ASSERT_GT(g.tapNode("selection1.csb:btnback1"), 0);
    ASSERT_TRUE(
        g.driver().until([&] { return g.runningScene() == "GamePlaySceneAnimalSelection"; }, 0.6));
    // The default is true here, since false is the value expected; a missing write cannot pass.
    EXPECT_FALSE(g.store().getBool(keys::ModeSelection, true));
    ASSERT_GT(g.tapNode("selection2.csb:btn2"), 0);
    ASSERT_TRUE(
        g.driver().until([&] { return g.runningScene() == "GamePlaySceneGiraffSpa"; }, 0.6));
    EXPECT_TRUE(g.store().getBool(keys::giraffSelect, false));
}

// Opens each screen directly, taps its home button and then another button while the scene fades.
// The second tap must neither change the destination nor store a choice.
TEST(SceneFlow, EveryHomeButtonLeadsWhereTheMapSaysAndNothingAnswersOnTheWay) {
    struct Case {
        const char* from;
        const char* to;
        const char* other;  // a button that must not answer during the fade
    };
    const Case cases[] = {
        {"GamePlaySceneSelection", "MainMenu", "selection1.csb:btnback0"},
        {"GamePlaySceneAnimalSelection", "GamePlaySceneSelection", "selection2.csb:btn0"},
        {"GamePlaySceneHairStyleSelection", "GamePlaySceneSelection",
         "selectionHairStyle.csb:btn0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Without this flag the play-mode selection would start blocked by its banner.
        FreshGame fresh(c.from,
                        [](loom::SettingsStore& s) { s.setBool(keys::BigBannerCross, true); });
        Game& g = fresh.game;
        g.runUntil(0.7);
        loom::Sprite* home = nullptr;
        // screen() gives null unless the running screen has the type asked for, so the line that
        // fits the case fills in the button.
        if (auto* s = g.screen<GamePlaySceneSelection>()) home = s->homeButton();
        if (auto* s = g.screen<GamePlaySceneAnimalSelection>()) home = s->homeButton();
        if (auto* s = g.screen<GamePlaySceneHairStyleSelection>()) home = s->homeButton();
        ASSERT_NE(home, nullptr);
        // position() is in the space of the button's parent and is used as a design point without
        // conversion, so the parent has to lie unscaled at the screen's origin.
        const double tap = g.tap(home->position());
        ASSERT_GT(tap, 0);
        g.tapNode(c.other);
        g.wait(0.6);
        EXPECT_EQ(g.runningScene(), c.to);
        // rfind(prefix, 0) gives 0 when the text starts with the prefix and a non-zero value
        // otherwise. "touchState=false" therefore passes all three terms, while "StyleNo=1" makes
        // the second one 0 and fails.
        for (const std::string& w : g.settingWrites(tap))
            EXPECT_TRUE(w.rfind("ModeSelection", 0) && w.rfind("StyleNo", 0) &&
                        w.rfind("lionSelect", 0))
                << w;
    }
}

}  // namespace
