// The play-mode selection: the start delay, the two modes, and the big banner and more-apps
// panels that block it until they are closed.

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/game_play_scene_selection.h"
#include "menus_test_rig.h"
#include "promotion/big_banner_promotion.h"
#include "services/settings_keys.h"

namespace {

using menustest::FreshGame;
using menustest::Game;

// A banner closed on an earlier visit: this visit starts unblocked.
void bannerClosedBefore(loom::SettingsStore& s) {
    s.setBool(keys::BigBannerCross, true);
}

bool wrote(const Game& g, const std::string& write, double from) {
    // Looks for the whole "key=value" text, so the same key with another value does not count.
    auto w = g.settingWrites(from);
    return std::find(w.begin(), w.end(), write) != w.end();
}

// Runs each card in a game of its own, from a tap that comes too early to the scene change, so one
// card's write cannot pass for the other's.
TEST(ModeSelection, EachModeWritesModeSelectionAndLeadsToItsScene) {
    struct Case {
        const char* card;
        const char* write;
        const char* next;
    };
    for (const Case& c :
         {Case{"selection1.csb:btnback0", "ModeSelection=true", "GamePlaySceneHairStyleSelection"},
          Case{"selection1.csb:btnback1", "ModeSelection=false", "GamePlaySceneAnimalSelection"}}) {
        SCOPED_TRACE(c.card);
        FreshGame fresh("GamePlaySceneSelection", bannerClosedBefore);
        Game& g = fresh.game;
        auto* scene = g.screen<GamePlaySceneSelection>();
        ASSERT_NE(scene, nullptr);
        // Building a banner clears BigBannerCross, yet the scene stays open, because it goes by
        // what the earlier visit left there.
        EXPECT_FALSE(scene->blocked());  // though the new banner is up

        // The cards sleep for 0.5 s after the entry transition.
        g.runUntil(0.3);
        g.tapNode(c.card);
        g.wait(0.1);
        EXPECT_FALSE(scene->challengeEnabled());
        EXPECT_FALSE(wrote(g, "ModeSelection=true", 0) || wrote(g, "ModeSelection=false", 0));

        g.runUntil(0.7);
        EXPECT_TRUE(scene->challengeEnabled() && scene->freeEnabled());
        EXPECT_EQ(scene->timeline()->currentAnimation(), "ButtonAni");
        // The time of this tap is the start for the checks below, which keeps the early tap out of
        // them.
        const double tap = g.tapNode(c.card);
        ASSERT_GT(tap, 0);
        EXPECT_TRUE(wrote(g, c.write, tap));
        EXPECT_FALSE(scene->challengeEnabled() || scene->freeEnabled());
        // Nothing answers during the fade.
        g.tapNode("selection1.csb:btnback0");
        g.tapNode("selection1.csb:btnback1");
        g.wait(0.6);
        EXPECT_EQ(g.runningScene(), c.next);
        // Written before the scene changes.
        double writtenAt = -1;
        for (const auto& e : g.events("setting"))
            if (e.get("key") == "ModeSelection") writtenAt = e.t;
        EXPECT_LT(writtenAt, g.sceneTime(c.next));
        // Counts by the prefix "ModeSelection=", so a write of either value is counted, not just
        // the expected one.
        int modeWrites = 0;
        for (const std::string& w : g.settingWrites(tap))
            if (w.rfind("ModeSelection=", 0) == 0) ++modeWrites;
        EXPECT_EQ(modeWrites, 1);
    }
}

// Starts from a store with no closed banner in it, so the scene opens blocked. The way out has
// three steps: the banner becomes ready, its cross sets the stored flag, and the scene's own poll
// sees the flag.
TEST(ModeSelection, BigBannerBlocksTheCardsUntilItsCrossAndTheNextPoll) {
    FreshGame fresh("GamePlaySceneSelection");
    Game& g = fresh.game;
    auto* scene = g.screen<GamePlaySceneSelection>();
    ASSERT_NE(scene, nullptr);
    BigBannerPromotion* banner = nullptr;
    // The banner is a direct child of the scene and is found by its type.
    for (const auto& child : scene->children())
        if (auto* b = dynamic_cast<BigBannerPromotion*>(child.get())) banner = b;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(scene->blocked());

    // By 2.0 s the cards' 0.5 s sleep is long over, so the banner alone keeps the card quiet.
    g.runUntil(2.0);
    g.tapNode("selection1.csb:btnback1");
    g.wait(0.5);
    EXPECT_EQ(g.runningScene(), "GamePlaySceneSelection");
    EXPECT_FALSE(wrote(g, "ModeSelection=false", 0));

    // The banner answers once the ad-loading overlay is over (6.2 s) and its own poll saw it.
    ASSERT_TRUE(g.driver().until([&] { return banner->ready(); }, 10));
    ASSERT_NE(banner->cross(), nullptr);
    // The cross's box is in its parent's space, so the parent turns the centre into a point on the
    // screen.
    const double closed =
        g.tap(banner->cross()->parent()->toWorldSpace(banner->cross()->boundingBox().center()));
    ASSERT_GT(closed, 0);
    ASSERT_TRUE(g.store().getBool(keys::BigBannerCross, false));
    // The flag is set as soon as the tap returns, but blocked() drops at the scene's next poll, up
    // to 2 s later; 2.1 leaves a little slack.
    ASSERT_TRUE(g.driver().until([&] { return !scene->blocked(); }, 2.1));
    EXPECT_LE(g.now() - closed, 2.0 + 1e-3);

    g.wait(0.6);  // the banner gives scene touches back 0.5 s after its cross
    const double tap = g.tapNode("selection1.csb:btnback1");
    EXPECT_TRUE(wrote(g, "ModeSelection=false", tap));
    g.wait(0.6);
    EXPECT_EQ(g.runningScene(), "GamePlaySceneAnimalSelection");
}

TEST(ModeSelection, MoreAppsPanelBlocksUntilItIsClosedAndAnswersWithin2Seconds) {
    FreshGame fresh("GamePlaySceneSelection", bannerClosedBefore);
    Game& g = fresh.game;
    auto* scene = g.screen<GamePlaySceneSelection>();
    g.runUntil(1.0);
    const double opened = g.tapNode("selection1.csb:apppromotionbtn");
    ASSERT_GT(opened, 0);
    EXPECT_TRUE(scene->blocked());
    // Opening the panel stores false and its cross stores true; the scene's poll waits for that
    // change.
    EXPECT_TRUE(wrote(g, "MoreAppClick=false", opened));
    bool hideAd = false;
    // Other messages may go out with the tap; it is enough that "hideAd" is among them.
    for (const auto& [t, n] : g.messages(opened)) hideAd = hideAd || n == "hideAd";
    EXPECT_TRUE(hideAd);

    // Longer than the 2 s poll, so at least one poll has run with the panel open and must have
    // left the scene blocked.
    g.wait(2.5);
    g.tapNode("selection1.csb:btnback0");
    g.wait(0.1);
    EXPECT_FALSE(wrote(g, "ModeSelection=true", opened));

    const double closed = g.tapNode("promotion/moreappPromotionland.csb:crossbtn");
    ASSERT_GT(closed, 0);
    ASSERT_TRUE(g.store().getBool(keys::MoreAppClick, false));
    ASSERT_TRUE(g.driver().until([&] { return !scene->blocked(); }, 2.1));
    EXPECT_LE(g.now() - closed, 2.0 + 1e-3);
    g.wait(0.6);
    const double tap = g.tapNode("selection1.csb:btnback0");
    EXPECT_TRUE(wrote(g, "ModeSelection=true", tap));
}

}  // namespace
