// The style and colour selection: the twelve looks, the pages, and the more-apps panel
// blocking it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "expected_looks.h"
#include "menus/game_play_scene_hair_style_selection.h"
#include "menus_test_rig.h"
#include "services/settings_keys.h"

namespace {

using menustest::FreshGame;
using menustest::Game;

constexpr const char* kScreen = "GamePlaySceneHairStyleSelection";
constexpr const char* kForward = "selectionHairStyle.csb:nextbtn0";
constexpr const char* kBack = "selectionHairStyle.csb:nextbtn1";

std::string card(int i) {
    return "selectionHairStyle.csb:btn" + std::to_string(i);
}

bool wroteKey(const Game& g, const std::string& key, double from) {
    // The "=" is part of the prefix, so a longer key that begins with the same letters does not
    // match.
    for (const std::string& w : g.settingWrites(from))
        if (w.rfind(key + "=", 0) == 0) return true;
    return false;
}

bool visible(Game& g, const std::string& spec) {
    loom::Node* n = g.driver().find(spec);
    // A node that cannot be found counts as hidden, not as a failure.
    return n && n->visible();
}

// Takes each of the twelve looks in a new game and compares the writes, the salon and the values
// left in the store with the shared table of expected looks.
TEST(StyleSelection, EachLookWritesItsStyleAndColourAndOpensItsSalon) {
    const auto& cases = menustest::kExpectedLooks;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(card(i));
        FreshGame fresh(kScreen);
        Game& g = fresh.game;
        g.runUntil(0.3);
        // Four cards to a page: card 3 needs no step (3 / 4 = 0), card 9 needs two (9 / 4 = 2).
        for (int page = 0; page < i / 4; ++page) g.tapNode(kForward);
        const double tap = g.tapNode(card(i));
        ASSERT_GT(tap, 0);
        // The order counts: style and colour are stored before the touch lock closes, and all of
        // it before the salon opens.
        const std::vector<std::string> expected = {
            "StyleNo=" + std::to_string(cases[i].styleNo),
            "HairColour=" + std::to_string(cases[i].hairColour),
            "touchState=false",
        };
        auto writes = g.settingWrites(tap);
        // Keeps the first three writes and lets later ones be. With fewer than three the lists
        // differ in length and the comparison fails.
        writes.resize(std::min(writes.size(), expected.size()));
        EXPECT_EQ(writes, expected);
        // Nothing else answers while the scene fades out.
        g.tapNode(kForward);
        g.wait(0.6);
        EXPECT_EQ(g.runningScene(), cases[i].salon);
        EXPECT_EQ(g.store().getInt(keys::StyleNo), cases[i].styleNo);
        EXPECT_EQ(g.store().getInt(keys::HairColour), cases[i].hairColour);
    }
}

TEST(StyleSelection, ArrowsPageThroughThreePagesShowingOnlyThatPagesCards) {
    FreshGame fresh(kScreen);
    Game& g = fresh.game;
    auto* scene = g.screen<GamePlaySceneHairStyleSelection>();
    ASSERT_NE(scene, nullptr);
    // Draws the screen's state as text: a 1 or 0 for each card, then ">" and "<" for the arrows
    // that show, "-" for a hidden one. Page 0 reads "111100000000 >-".
    auto shown = [&] {
        std::string out;
        for (int i = 0; i < 12; ++i) out += visible(g, card(i)) ? '1' : '0';
        out += visible(g, kForward) ? " >" : " -";
        out += visible(g, kBack) ? "<" : "-";
        return out;
    };
    EXPECT_EQ(shown(), "111100000000 >-");
    g.tapNode(kForward);
    EXPECT_EQ(scene->page(), 1);
    EXPECT_EQ(shown(), "000011110000 ><");
    g.tapNode(kForward);
    EXPECT_EQ(scene->page(), 2);
    EXPECT_EQ(shown(), "000000001111 -<");
    // The hidden forward arrow does not answer.
    g.tap({900, 345});
    EXPECT_EQ(scene->page(), 2);
    g.tapNode(kBack);
    EXPECT_EQ(scene->page(), 1);
    EXPECT_EQ(shown(), "000011110000 ><");
    g.tapNode(kBack);
    EXPECT_EQ(shown(), "111100000000 >-");
    // The hidden back arrow does not answer either.
    g.tap({60, 345});
    EXPECT_EQ(scene->page(), 0);
    // Paging alone must not choose a look at any time in the run.
    EXPECT_FALSE(wroteKey(g, "StyleNo", 0));
}

TEST(StyleSelection, HiddenCardsDoNotAnswerWhereTheyLie) {
    // Pages share places: on page 0, where "btn4" lies only "btn0" answers.
    FreshGame fresh(kScreen);
    Game& g = fresh.game;
    // The lookup finds a node whether it shows or not, so the tap lands on the place that btn4
    // shares with btn0.
    const double tap = g.tap(g.centreOf(card(4)));
    ASSERT_GT(tap, 0);
    EXPECT_EQ(g.settingWrites(tap).front(), "StyleNo=1");
}

TEST(StyleSelection, MoreAppsPanelSilencesEveryButtonAndTheTrailUntilItCloses) {
    FreshGame fresh(kScreen);
    Game& g = fresh.game;
    auto* scene = g.screen<GamePlaySceneHairStyleSelection>();
    g.runUntil(0.3);
    // The time of this tap is the start for the check that no style was stored while the panel was
    // open.
    const double opened = g.tapNode("selectionHairStyle.csb:apppromotionbtn");
    ASSERT_GT(opened, 0);
    EXPECT_TRUE(scene->blocked());
    g.wait(0.3);

    g.tapNode(kForward);
    EXPECT_EQ(scene->page(), 0);
    g.tapNode(card(1));
    EXPECT_FALSE(wroteKey(g, "StyleNo", opened));
    // The finger stays down while the emitter is looked at, because a trail that is quiet after
    // the finger has lifted would prove nothing.
    g.down({480, 560});
    loom::ParticleEmitter* trail = nullptr;
    for (const auto& child : scene->children())
        if (auto* e = dynamic_cast<loom::ParticleEmitter*>(child.get())) trail = e;
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting());
    g.up({480, 560});

    const double closed = g.tapNode("promotion/moreappPromotionland.csb:crossbtn");
    ASSERT_GT(closed, 0);
    // The panel's cross does not free the scene by itself; the scene's poll does, within 2 s of
    // the tap.
    ASSERT_TRUE(g.driver().until([&] { return !scene->blocked(); }, 2.1));
    EXPECT_LE(g.now() - closed, 2.0 + 1e-3);
    // Lets scene touches come back before the arrow is tried again.
    g.wait(0.6);
    g.tapNode(kForward);
    EXPECT_EQ(scene->page(), 1);
}

TEST(StyleSelection, WithSceneTouchLockedNothingIsTaken) {
    FreshGame fresh(kScreen);
    Game& g = fresh.game;
    g.runUntil(0.3);
    // Closes the lock straight in the store, with no panel open, so the lock alone has to silence
    // the arrow and the card.
    g.store().setBool(keys::touchState, false);
    g.tapNode(kForward);
    g.tapNode(card(0));
    EXPECT_EQ(g.screen<GamePlaySceneHairStyleSelection>()->page(), 0);
    EXPECT_EQ(g.runningScene(), kScreen);
    EXPECT_FALSE(wroteKey(g, "StyleNo", 0));
}

}  // namespace
