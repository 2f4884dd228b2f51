// The desktop path: the game's envelopes go to the desktop host as text, and its answers
// come back through the same inbound path as Java's.

#include <gtest/gtest.h>

#include "game/promotion/ndk/bridge_fixture.h"
#include "host/desktop_host.h"
#include "platform/store/settings_store.h"

namespace {

using tuft_test::BridgeTest;

class DesktopBridgeTest : public BridgeTest {
  protected:
    void SetUp() override {
        BridgeTest::SetUp();
        host.connectToNativeChannel();
    }
    void TearDown() override {
        host.disconnect();
        BridgeTest::TearDown();
    }
    // One frame as the runner has it: posted work, the host, then actions.
    void frame() {
        context.gameThread().runPending();
        host.update(1.0 / 30);
        nextUpdate();
    }
    static host::HostOptions headless() {
        host::HostOptions o;
        o.headless = true;
        return o;
    }
    host::DesktopHost host{headless()};
};

TEST_F(DesktopBridgeTest, InterstitialCloseComesBackAsOnCloseReturn) {
    record("AdSelectors", "onCloseReturn");
    SendMessageWithParams("loadAdMobInterstitial",
                          loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    EXPECT_TRUE(host.interstitialShown());
    int frames = 0;
    while (runs.empty() && frames < 200) {
        frame();
        ++frames;
    }
    ASSERT_EQ(runs.size(), 1u);
    // Closed on the 60th host update (2 s), delivered on the next frame's queue run, and run
    // at that frame's action update.
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(
        trace.native("out"),
        std::vector<std::string>{
            R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"});
    EXPECT_EQ(trace.native("in"),
              std::vector<std::string>{R"({"calling_method_name":"onCloseReturn"})"});
}

TEST_F(DesktopBridgeTest, AnswersNeverRunInsideTheSendingCall) {
    record("AdSelectors", "returnFromAD");
    SendMessageWithParams("requestAdMobInterstitial",
                          loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    EXPECT_TRUE(runs.empty());
    frame();
    EXPECT_EQ(runsByName, std::vector<std::string>{"returnFromAD"});
}

TEST_F(DesktopBridgeTest, BannerHeightReportReachesTheSettings) {
    auto& settings = context.settings();
    settings.setInt("adData", 0);
    settings.setBool("scaleY", false);
    host.setSurfaceHeight(1280);
    record("bannerSel", "returnFromBanner");
    SendMessageWithParams("showAd");
    SendMessageWithParams("loadAdMobBanner", loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    frame();
    EXPECT_EQ(settings.getInt("adData"), 100) << "50 design units on a 1280-pixel-high window";
    EXPECT_TRUE(settings.getBool("scaleY"));
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(host.bannerShown());
}

}  // namespace
