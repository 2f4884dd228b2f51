// The ad-loading overlay: its timeline, the interstitial request and the close report.

#include <gtest/gtest.h>

#include "game/shell/shell_test_rig.h"
#include "platform/jni/native_channel.h"
#include "screens/load_ad.h"
#include "services/settings_keys.h"

namespace {

using shelltest::HostScreen;
using shelltest::Rig;
using shelltest::sameTime;

// When KEY was last written VALUE, or -1.
double writtenAt(const Rig& rig, const std::string& key, const std::string& value) {
    // Runs through all the events without stopping, so a later write replaces an earlier one. The
    // value is compared as text, "true" or "false". A result of -1 matches none of the times
    // expected below, so a write that never happened fails the check.
    double at = -1;
    for (const auto& e : rig.events("setting"))
        if (e.get("key") == key && e.get("value") == value) at = e.t;
    return at;
}

// When the debug log line TEXT was written (the last time), or -1.
double loggedAt(const Rig& rig, const std::string& text) {
    double at = -1;
    for (const auto& e : rig.events("log"))
        if (e.get("text") == text) at = e.t;
    return at;
}

double sentAt(const Rig& rig, const std::string& name) {
    // Gives the first sending, unlike the two helpers above, which give the last.
    for (const auto& m : rig.messages())
        if (m.name == name) return m.t;
    return -1;
}

void storeStartValues(loom::SettingsStore& s) {
    // With these values the bar starts at 1.0 s and takes the 5 s of "load", so it is full at 6.0
    // s; the overlay goes 0.2 s later.
    s.setInt(keys::useCase, 2);
    s.setInt(keys::load, 5);
    s.setInt(keys::show, 1);
}

TEST(AdLoading, RunsTheOverlayOnTheStartValues) {
    Rig rig(shelltest::hostFactory(), storeStartValues);
    auto* screen = rig.screen<HostScreen>();
    screen->loadInterAd(screen, nullptr);

    // At once: the overlay is up and the Java side is asked to hide the banner and load.
    auto sent = rig.messages();
    // No frame has run yet, so both messages must come from the call itself. The size is asserted
    // first because the entries are then read by index.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "hideAd");
    EXPECT_FALSE(sent[0].hasParams);
    EXPECT_EQ(sent[1].name, "requestAdMobInterstitial");
    EXPECT_EQ(sent[1].params, R"({"bundleid":"loadADMob"})");
    EXPECT_TRUE(rig.store().getBool(keys::isOnLoading));
    EXPECT_FALSE(rig.store().getBool(keys::BigBannerload, true));
    // A weak reference lets the test see the node go without keeping it alive. The bar is a plain
    // pointer, so it is read for the last time at 6.0 s, before the overlay is removed at 6.2 s.
    loom::WeakNode<loom::Sprite> background = screen->overlayBackground();
    loom::ProgressBar* bar = screen->overlayBar();
    ASSERT_TRUE(background.alive());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->position(), (loom::Point{480, 640 * 0.16f}));

    rig.runUntil(1.0);
    EXPECT_FLOAT_EQ(bar->percentage(), 0);
    rig.runUntil(3.5);
    // 2.5 s into the bar's 5 s is half way; the tolerance of 1 allows for the frame the check
    // falls on.
    EXPECT_NEAR(bar->percentage(), 50, 1);
    rig.runUntil(6.0);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    rig.runUntil(7.0);
    EXPECT_FALSE(background.alive());

    EXPECT_TRUE(sameTime(sentAt(rig, "loadAdMobInterstitial"), 6.0));
    EXPECT_TRUE(sameTime(writtenAt(rig, "isOnLoading", "false"), 6.0));
    EXPECT_TRUE(sameTime(writtenAt(rig, "BigBannerload", "true"), 6.2));
    EXPECT_TRUE(sameTime(loggedAt(rig, "i am back form hell"), 6.0)) << "as the bar is full";
    for (const auto& m : rig.messages()) {
        if (m.name != "loadAdMobInterstitial") continue;
        EXPECT_EQ(m.params, R"({"bundleid":"loadADMob"})");
    }
}

TEST(AdLoading, TimelineFollowsUseCaseLoadAndShow) {
    struct Case {
        int useCase, load, show;
        double interstitialAt, goneAt;
        const char* logLine;
    };
    // Case 2 with "load" 2 and "show" 0 loses its overlay at 1 + 2 + 0.2 = 3.2 s, and the
    // interstitial is asked for only afterwards, at 5.0 s. With "show" 1 the request comes 0.2 s
    // before the overlay goes. Case 3 does not wait for "load" at all: it asks at 0.2 s and is
    // gone at 0.4 s.
    const Case cases[] = {
        {1, 5, 1, 6.0, 6.2, "i am back form hell"},
        {2, 2, 0, 5.0, 3.2, "i am back form hell"},
        {3, 5, 1, 0.2, 0.4, "i am back form another hell"},
        // No other value is ever stored; one that is runs as use case 2.
        {7, 5, 1, 6.0, 6.2, "i am back form hell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useCase);
        Rig rig(shelltest::hostFactory(), [&](loom::SettingsStore& s) {
            s.setInt(keys::useCase, c.useCase);
            s.setInt(keys::load, c.load);
            s.setInt(keys::show, c.show);
        });
        auto* screen = rig.screen<HostScreen>();
        screen->loadInterAd(screen, nullptr);
        // Past the latest time in the table, 6.2 s, so each case has run to its end before the
        // events are read.
        rig.runUntil(8.0);
        EXPECT_TRUE(sameTime(sentAt(rig, "loadAdMobInterstitial"), c.interstitialAt));
        EXPECT_TRUE(sameTime(writtenAt(rig, "BigBannerload", "true"), c.goneAt));
        EXPECT_EQ(screen->overlayBackground(), nullptr);
        EXPECT_FALSE(rig.store().getBool(keys::isOnLoading, true));
        EXPECT_TRUE(sameTime(loggedAt(rig, c.logLine), writtenAt(rig, "isOnLoading", "false")))
            << "the line marks the end of the loading, with \"isOnLoading\" false";
    }
}

TEST(AdLoading, MenuIsDisabledWhileTheOverlayShows) {
    Rig rig(shelltest::hostFactory(), storeStartValues);
    auto* screen = rig.screen<HostScreen>();
    auto menu = std::make_shared<loom::Menu>();
    screen->add(menu);
    screen->loadInterAd(screen, menu.get());
    EXPECT_FALSE(menu->enabled());
    rig.runUntil(6.1);
    // Loading ended at 6.0 s, but the menu comes back with the overlay's removal at 6.2 s; the
    // checks at 6.1 s and 6.3 s stand on either side of it.
    EXPECT_FALSE(menu->enabled());
    rig.runUntil(6.3);
    EXPECT_TRUE(menu->enabled());
}

TEST(AdLoading, InterstitialCloseIsAnsweredOnTheScene) {
    Rig rig(shelltest::hostFactory(), storeStartValues);
    auto* screen = rig.screen<HostScreen>();
    screen->loadInterAd(screen, nullptr);
    loom::native::deliverInbound(R"({"calling_method_name":"returnFromAD"})");
    rig.driver().frames(2);
    EXPECT_TRUE(rig.driver().logged("i am called returnFromAD"));

    rig.runUntil(6.5);
    // The overlay is gone; the interstitial shows until the Java side says it closed.
    rig.store().setBool(keys::BigBannerload, false);
    // By 6.5 s the overlay's own timeline has already left both flags at the values expected
    // below. Turning them round first means that only the close report can have set them back.
    rig.store().setBool(keys::isOnLoading, true);
    loom::native::deliverInbound(R"({"calling_method_name":"onCloseReturn"})");
    rig.driver().frames(2);
    EXPECT_TRUE(rig.driver().logged("i am called onCloseReturn"));
    EXPECT_TRUE(rig.store().getBool(keys::BigBannerload));
    EXPECT_FALSE(rig.store().getBool(keys::isOnLoading, true));
}

TEST(AdLoading, TheNewestOverlayGetsTheAnswers) {
    Rig rig(shelltest::hostFactory(), storeStartValues);
    auto* first = rig.screen<HostScreen>();
    auto second = HostScreen::create(rig.game());
    // The second screen becomes a child of the first, so the overlays of both run on the one
    // stage.
    first->add(second);
    auto firstMenu = std::make_shared<loom::Menu>();
    auto secondMenu = std::make_shared<loom::Menu>();
    first->add(firstMenu);
    first->add(secondMenu);

    first->loadInterAd(first, firstMenu.get());
    rig.runUntil(1.0);
    second->loadInterAd(second.get(), secondMenu.get());
    // The first asks for its interstitial at 6 s, the second at 7 s, replacing the first's
    // registration.
    rig.runUntil(7.5);
    // By 7.5 s both overlays have ended, at 6.2 s and 7.2 s, and each has enabled its menu. Both
    // are switched off again so that an enabled menu can only come from the close report.
    firstMenu->setEnabled(false);
    secondMenu->setEnabled(false);
    loom::native::deliverInbound(R"({"calling_method_name":"onCloseReturn"})");
    rig.driver().frames(2);
    EXPECT_FALSE(firstMenu->enabled());
    EXPECT_TRUE(secondMenu->enabled());
    // Counts the lines, since a check that the text was logged would also pass if both screens had
    // answered.
    int closes = 0;
    for (const auto& line : rig.driver().logLines()) closes += line == "i am called onCloseReturn";
    EXPECT_EQ(closes, 1);
}

}  // namespace
