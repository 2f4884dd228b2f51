// The desktop host answers as the Java side would, draws its placeholders, and takes the
// touches an interstitial covers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/promotion/ndk/trace_events.h"
#include "host/desktop_host.h"

namespace {

// Drives the desktop host directly, with no game running: JSON messages go in through receive, and
// the replies it sends back are collected and compared as exact text. Time moves only when a test
// calls update, so an interstitial's two seconds are counted in frames rather than waited for.
// What the host would show is read from the quads it appends to a draw list, and what it takes
// from the player from the result of handleTouch. The options decide how an interstitial ends: by
// itself when headless or without ads, by its close button in a window.
constexpr double kFrame = 1.0 / 30;

// The reply sink captures this fixture's address, so a fixture must stay where it was built and
// not be copied or moved. The trace is declared before the host so that it exists first and
// outlives it.
struct HostFixture {
    explicit HostFixture(host::HostOptions options = {}) : host(std::move(options)) {
        host.setReplySink([this](const std::string& json) { answers.push_back(json); });
    }
    tuft_test::TraceEvents trace;
    host::DesktopHost host;
    std::vector<std::string> answers;
};

host::HostOptions headless() {
    host::HostOptions o;
    o.headless = true;
    return o;
}

// Headless stays at its default here, so a test with these options sees what the lack of ads does
// by itself.
host::HostOptions noAds() {
    host::HostOptions o;
    o.noAds = true;
    return o;
}

TEST(DesktopHost, AnswersEachMessageAsTheJavaSideWould) {
    struct Case {
        const char* message;
        std::vector<std::string> answers;
    };
    // The banner request is answered only when it carries parameters, the interstitial request
    // either way. Unknown names, text that is not JSON and a message without a name get no answer.
    const Case cases[] = {
        {R"({"calling_method_name":"loadAdMobBanner"})", {}},
        {R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
         {R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"75"}})"}},
        {R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})",
         {R"({"calling_method_name":"returnFromAD"})"}},
        {R"({"calling_method_name":"requestAdMobInterstitial"})",
         {R"({"calling_method_name":"returnFromAD"})"}},
        {R"({"calling_method_name":"showAd"})", {}},
        {R"({"calling_method_name":"hideAd"})", {}},
        {R"({"calling_method_name":"somethingElse"})", {}},
        {"not json", {}},
        {R"({"calling_method_params":{}})", {}},
    };
    for (const auto& c : cases) {
        // A fresh host for each case, so that no answer or open banner carries over into the next.
        HostFixture f;
        // The banner's answer is its height in pixels: 50 at the default scale, as the test
        // without ads shows, and 50 * 1.5 = 75 here.
        f.host.setSurfaceHeight(960);  // 1.5 pixels a design unit
        f.host.receive(c.message);
        EXPECT_EQ(f.answers, c.answers) << c.message;
    }
}

TEST(DesktopHost, BannerShowsAtTheBottomRightAndFollowsShowAndHide) {
    HostFixture f;
    f.host.receive(R"({"calling_method_name":"showAd"})");
    EXPECT_FALSE(f.host.bannerShown()) << "nothing to show before a banner was loaded";
    // Loading shows the banner at once; no showAd is needed after it.
    f.host.receive(R"({"calling_method_name":"loadAdMobBanner"})");
    EXPECT_TRUE(f.host.bannerShown());

    loom::DrawList list;
    f.host.appendDraw(list);
    // An empty list would let the loops below pass without checking a single corner.
    ASSERT_FALSE(list.quads().empty());
    for (const auto& q : list.quads())
        for (const auto& c : q.corner) {
            EXPECT_GE(c.y, 0);
            EXPECT_LE(c.y, host::DesktopHost::kBannerHeight);
            // Clear of the buttons at the bottom left and centre: home and sound (the main
            // menu's and the play-mode selection's at 480 to 600), camera and done.
            EXPECT_GE(c.x, 640);
            EXPECT_LE(c.x, 960);
        }
    EXPECT_EQ(host::DesktopHost::bannerRect().minY(), 0) << "the bottom edge";

    f.host.receive(R"({"calling_method_name":"hideAd"})");
    EXPECT_FALSE(f.host.bannerShown());
    // appendDraw only adds to the list, so the quads of the shown banner would otherwise still be
    // in it.
    list.clear();
    f.host.appendDraw(list);
    EXPECT_TRUE(list.quads().empty());
    f.host.receive(R"({"calling_method_name":"showAd"})");
    EXPECT_TRUE(f.host.bannerShown());
}

TEST(DesktopHost, HeadlessInterstitialClosesItselfAfterTwoSecondsOfGameTime) {
    HostFixture f(headless());
    f.host.receive(
        R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})");
    ASSERT_TRUE(f.host.interstitialShown());
    // 59 frames are about 1.97 s; the single update further down completes the 2 s.
    for (int i = 0; i < 59; ++i) f.host.update(kFrame);
    EXPECT_TRUE(f.host.interstitialShown()) << "closed before 2 s";
    EXPECT_TRUE(f.answers.empty());
    f.host.update(kFrame);
    EXPECT_FALSE(f.host.interstitialShown());
    EXPECT_EQ(f.answers, std::vector<std::string>{R"({"calling_method_name":"onCloseReturn"})"});
    // Three more seconds, longer than the whole wait, would bring out a timer that fires again.
    for (int i = 0; i < 90; ++i) f.host.update(kFrame);
    EXPECT_EQ(f.answers.size(), 1u) << "one close, one answer";
}

TEST(DesktopHost, WindowInterstitialWaitsForItsCloseButtonAndCoversTheGame) {
    HostFixture f;
    f.host.receive(R"({"calling_method_name":"loadAdMobInterstitial"})");
    // Ten seconds, five times what closes a headless interstitial.
    for (int i = 0; i < 300; ++i) f.host.update(kFrame);
    EXPECT_TRUE(f.host.interstitialShown()) << "a window's interstitial waits for the player";

    loom::DrawList list;
    f.host.appendDraw(list);
    ASSERT_FALSE(list.quads().empty());
    // The first quad lies under the rest, and its opposite corners span the whole 960 by 640
    // design area.
    const auto& cover = list.quads().front();
    EXPECT_EQ(cover.corner[0], loom::Point(0, 0));
    EXPECT_EQ(cover.corner[2], loom::Point(960, 640));

    loom::Point close = host::DesktopHost::closeButtonRect().center();
    loom::Point elsewhere{480, 320};
    using P = host::TouchPhase;
    // A true result means the host kept the touch from the game. Closing takes a press that both
    // begins and ends on the button, so each failed attempt below breaks one part of that.
    EXPECT_TRUE(f.host.handleTouch(P::Down, elsewhere)) << "the game under it is not touchable";
    EXPECT_TRUE(f.host.handleTouch(P::Up, close)) << "a press that began elsewhere";
    EXPECT_TRUE(f.host.interstitialShown());
    EXPECT_TRUE(f.host.handleTouch(P::Down, close));
    // The cancel forgets the press, so the Up after it has no Down to complete.
    EXPECT_TRUE(f.host.handleTouch(P::Cancel, close));
    EXPECT_TRUE(f.host.handleTouch(P::Up, close));
    EXPECT_TRUE(f.host.interstitialShown()) << "a cancelled press";
    EXPECT_TRUE(f.host.handleTouch(P::Down, close));
    EXPECT_TRUE(f.host.handleTouch(P::Up, close));
    EXPECT_FALSE(f.host.interstitialShown());
    EXPECT_EQ(f.answers, std::vector<std::string>{R"({"calling_method_name":"onCloseReturn"})"});
    EXPECT_FALSE(f.host.handleTouch(P::Down, close)) << "closed: touches go to the game again";
}

TEST(DesktopHost, SecondInterstitialWhileOneIsOpenIsIgnored) {
    HostFixture f(headless());
    f.host.receive(R"({"calling_method_name":"loadAdMobInterstitial"})");
    for (int i = 0; i < 30; ++i) f.host.update(kFrame);
    f.host.receive(R"({"calling_method_name":"loadAdMobInterstitial"})");
    // Now 2 s after the first request but only 1 s after the second: a restarted timer would still
    // hold the interstitial open.
    for (int i = 0; i < 30; ++i) f.host.update(kFrame);
    EXPECT_FALSE(f.host.interstitialShown()) << "the open one keeps its own 2 s";
    EXPECT_EQ(f.answers.size(), 1u);
}

TEST(DesktopHost, WithoutAdsNothingIsDrawnButEveryAnswerComes) {
    HostFixture f(noAds());
    f.host.receive(
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");
    f.host.receive(R"({"calling_method_name":"requestAdMobInterstitial"})");
    f.host.receive(R"({"calling_method_name":"loadAdMobInterstitial"})");
    loom::DrawList list;
    f.host.appendDraw(list);
    EXPECT_TRUE(list.quads().empty());
    EXPECT_FALSE(f.host.handleTouch(host::TouchPhase::Down, {480, 320}))
        << "an interstitial nobody sees must not eat touches";
    // The interstitial still runs its 2 s unseen, so a game waiting for onCloseReturn is not left
    // hanging.
    for (int i = 0; i < 60; ++i) f.host.update(kFrame);
    EXPECT_EQ(
        f.answers,
        (std::vector<std::string>{
            R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"50"}})",
            R"({"calling_method_name":"returnFromAD"})",
            R"({"calling_method_name":"onCloseReturn"})"}))
        << "even in a window, nobody can close an interstitial that is not drawn";
}

}  // namespace
