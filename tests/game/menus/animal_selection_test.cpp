// The animal selection: the four animals and their salons, the eyes of three of them, and the
// more-apps panel blocking it.

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/game_play_scene_animal_selection.h"
#include "menus_test_rig.h"
#include "services/settings_keys.h"

namespace {

using menustest::FreshGame;
using menustest::Game;

constexpr const char* kScreen = "GamePlaySceneAnimalSelection";

// Looks for an exact entry such as "catSelect=true" among the writes since the given time, so the
// same key with another value does not count.
bool wrote(const Game& g, const std::string& write, double from) {
    auto w = g.settingWrites(from);
    return std::find(w.begin(), w.end(), write) != w.end();
}

// Each case taps one animal, checks the order of its first two writes, then taps all four buttons
// during the fade to show that the first choice stands.
TEST(AnimalSelection, EachAnimalSetsItsKeyAndOpensItsSalon) {
    struct Case {
        const char* button;
        const char* write;
        const char* salon;
    };
    const Case cases[] = {
        {"selection2.csb:btn0", "lionSelect=true", "GamePlaySceneLionSpa"},
        {"selection2.csb:btn1", "catSelect=true", "GamePlaySceneCatSpa"},
        {"selection2.csb:btn2", "giraffSelect=true", "GamePlaySceneGiraffSpa"},
        {"selection2.csb:btn3", "tigerSelect=true", "GamePlaySceneTigerSpa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new game per case, so no scene, stored key or recorded write carries over from the
        // animal before.
        FreshGame fresh(kScreen);
        Game& g = fresh.game;
        g.runUntil(0.5);
        // The time of the tap opens the window for the write checks below, leaving out whatever
        // was written during launch.
        const double tap = g.tapNode(c.button);
        ASSERT_GT(tap, 0);
        // The key, then the lock closed (the salon's layer, built at once, opens it again).
        auto writes = g.settingWrites(tap);
        // Must stop the test when it fails, since the next two checks index the list.
        ASSERT_GE(writes.size(), 2u);
        EXPECT_EQ(writes[0], c.write);
        EXPECT_EQ(writes[1], "touchState=false");
        // No other animal answers while the scene fades out.
        for (const Case& other : cases) g.tapNode(other.button);
        g.wait(0.6);
        EXPECT_EQ(g.runningScene(), c.salon);
        // Counts from the first tap, so the extra taps are included: a total of 1 means that
        // neither another animal nor a second tap on the same one wrote a selection.
        int selects = 0;
        for (const std::string& w : g.settingWrites(tap))
            if (w.find("Select=true") != std::string::npos) ++selects;
        EXPECT_EQ(selects, 1);
    }
}

TEST(AnimalSelection, ThreeAnimalsFollowTheFingerAndTheirEyesRestWhenItLifts) {
    FreshGame fresh(kScreen);
    Game& g = fresh.game;
    g.runUntil(0.5);
    auto* scene = g.screen<GamePlaySceneAnimalSelection>();
    ASSERT_NE(scene, nullptr);
    // Checked once here, because the loops below use these three pointers without looking again.
    for (int k = 0; k < 3; ++k) ASSERT_NE(scene->eyeLens(k), nullptr) << k;
    // Reached by its node path, as the fourth animal's eye, to show that it stays still while the
    // other three move.
    loom::Node* giraffeEye =
        g.driver().find("selection2.csb:Animal3/MainBone/BodyBone/faceBone/lenBone/len");
    ASSERT_NE(giraffeEye, nullptr);
    const loom::Point giraffeRest = giraffeEye->position();

    // Above and left of every eye, on no button.
    g.down({40, 600});
    // Both coordinates must differ from rest, which is why the finger is off to the side of the
    // eyes as well as above them.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(scene->eyeLens(k)->position().x, scene->eyeRest(k).x) << k;
        EXPECT_NE(scene->eyeLens(k)->position().y, scene->eyeRest(k).y) << k;
    }
    EXPECT_EQ(giraffeEye->position().x, giraffeRest.x);
    g.up({40, 600});
    for (int k = 0; k < 3; ++k) {
        // Compared exactly: lifting the finger has to put the eye back on its rest position, not
        // merely near it.
        EXPECT_EQ(scene->eyeLens(k)->position().x, scene->eyeRest(k).x) << k;
        EXPECT_EQ(scene->eyeLens(k)->position().y, scene->eyeRest(k).y) << k;
    }

    // With scene touch locked the eyes stay put.
    g.store().setBool(keys::touchState, false);
    g.down({40, 600});
    // The eye was already at rest after the earlier lift, so a difference here could come only
    // from this touch.
    EXPECT_EQ(scene->eyeLens(0)->position().x, scene->eyeRest(0).x);
    g.up({40, 600});
}

// Follows the block through its whole life: the panel opens, a tap on the cat turns its eye but
// selects nothing, the panel closes, and the same tap then works.
TEST(AnimalSelection, WhileBlockedTheEyesTurnButNothingOpensUntilThePanelCloses) {
    FreshGame fresh(kScreen);
    Game& g = fresh.game;
    g.runUntil(0.5);
    auto* scene = g.screen<GamePlaySceneAnimalSelection>();
    const double opened = g.tapNode("selection2.csb:apppromotionbtn");
    ASSERT_GT(opened, 0);
    EXPECT_TRUE(scene->blocked());
    EXPECT_TRUE(wrote(g, "MoreAppClick=false", opened));

    // Not taken, so its end never comes: the eyes stay turned.
    g.wait(0.5);
    const double tap = g.tapNode("selection2.csb:btn1");
    EXPECT_FALSE(wrote(g, "catSelect=true", tap));
    EXPECT_NE(scene->eyeLens(1)->position().x, scene->eyeRest(1).x);
    // Well beyond the 0.6 s that the selection test allows for a salon to open, so a delayed scene
    // change would show.
    g.wait(2.0);
    EXPECT_EQ(g.runningScene(), kScreen);

    const double closed = g.tapNode("promotion/moreappPromotionland.csb:crossbtn");
    ASSERT_GT(closed, 0);
    // Waits slightly longer than the 2.0 s allowed, so the next check, with its 1 ms of slack, can
    // judge the measured time.
    ASSERT_TRUE(g.driver().until([&] { return !scene->blocked(); }, 2.1));
    EXPECT_LE(g.now() - closed, 2.0 + 1e-3);
    g.wait(0.6);
    // The same button as during the block, so the only thing that has changed is that the panel is
    // closed.
    const double again = g.tapNode("selection2.csb:btn1");
    EXPECT_TRUE(wrote(g, "catSelect=true", again));
}

}  // namespace
