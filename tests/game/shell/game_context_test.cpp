// Each game lives in its own context: two games in one process, side by side or one after
// the other, see nothing of each other's settings, call-back registry or promotion client.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "game/shell/shell_test_rig.h"
#include "platform/app/context.h"
#include "platform/core/layer.h"
#include "platform/net/http_client.h"
#include "services/game_context.h"
#include "services/ndk_helper.h"
#include "services/promotion.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kFeed =
    "<app><name>Banner App</name><name>Second</name><portrait>http://127.0.0.1:9/p.png"
    "</portrait><landscape>http://127.0.0.1:9/l.png</landscape>"
    "<link>market://details?id=com.example</link></app>";

// One game as the runner makes it, not launched: its own platform context and application.
struct Game {
    loom::Context platform;
    std::unique_ptr<loom::Application> app = createApplication(platform, loom::kDesignSize);
    GameContext& game() { return static_cast<AppDelegate&>(*app).game(); }
};

// A running scene node for call-backs to be registered on.
std::shared_ptr<loom::Layer> runningLayer() {
    auto layer = std::make_shared<loom::Layer>();
    layer->enterTree();
    return layer;
}

TEST(GameContext, TwoGamesSideBySideShareNoSettingsRegistryOrPromotionState) {
    Game a, b;
    auto layer = runningLayer();

    a.game().settings().setBool(keys::cookiesShow, true);
    a.game().bridge().AddSelector(
        "AdSelectors", "onCloseReturn", [](loom::Node*, const loom::Value*) {}, layer.get());
    loom::HttpResponse answer{"http://127.0.0.1:9/mobileGameAd.xml", "Get Response", 200, kFeed,
                              ""};
    a.game().promotion().onHttpRequestCompletedBigBanner(&answer);

    ASSERT_TRUE(a.game().settings().getBool(keys::cookiesShow));
    ASSERT_EQ(a.game().bridge().selectorList().size(), 1u);
    ASSERT_EQ(a.game().promotion().bigBannerNames.size(), 2u);
    EXPECT_FALSE(b.game().settings().getBool(keys::cookiesShow));
    EXPECT_TRUE(b.game().bridge().selectorList().empty());
    EXPECT_NE(&b.game().promotion(), &a.game().promotion());
    EXPECT_TRUE(b.game().promotion().bigBannerNames.empty());
    EXPECT_EQ(b.game().settings().getString("gameName0"), "");
    EXPECT_EQ(a.game().settings().getString("gameName0"), "Banner App");
}

TEST(GameContext, AGameStartedAfterAnotherFindsNothingItLeftBehind) {
    std::minstd_rand fresh{1};
    const auto firstDraw = fresh();
    {
        // A launch onto the play-mode selection: its ad call-backs registered, the feeds asked
        // for, settings written, random numbers drawn.
        shelltest::Rig first([](loom::Context& context) {
            return createApplication(context, loom::kDesignSize, "GamePlaySceneSelection");
        });
        first.runUntil(2);
        ASSERT_FALSE(first.game().bridge().selectorList().empty());
        first.game().random()();
        first.store().setBool(keys::cookiesShow, true);
    }
    shelltest::Rig second(shelltest::hostFactory());
    EXPECT_TRUE(second.game().bridge().selectorList().empty());
    EXPECT_TRUE(second.game().promotion().bigBannerNames.empty());
    EXPECT_FALSE(second.store().getBool(keys::cookiesShow)) << "its own settings file";
    EXPECT_EQ(second.game().random()(), firstDraw) << "the random numbers start afresh";
    EXPECT_EQ(second.game().files().searchFolders().size(), 6u)
        << "the assets root and the game's five folders, once";
}

}  // namespace
