// The main menu end to end from launch: its timing, Play, the cookies notice across
// restarts, the music switch across restarts, the overlays that block it, rate us, the title
// and the eyes.

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/main_menu.h"
#include "menus_test_rig.h"
#include "promotion/main_ad.h"
#include "promotion/zumelo_policy.h"
#include "services/settings_keys.h"

namespace {

using menustest::FreshGame;
using menustest::Game;
using menustest::sameTime;
using menustest::TempFolder;

// The main menu fades in from 3.9 s and runs from 4.4 s; its buttons have come in by
// 4.4 + 0.9 + 0.5 s, and the title answers from 4.4 + 2.9 s.
constexpr double kMenuRunning = 4.4;
constexpr double kButtonsIn = 6.0;
constexpr double kTitleAnswers = 7.4;

int count(const std::vector<std::string>& v, const std::string& x) {
    return int(std::count(v.begin(), v.end(), x));
}

bool sent(const Game& g, const std::string& name, double at) {
    for (const auto& [t, n] : g.messages(at - 0.05))
        if (n == name && sameTime(t, at)) return true;
    return false;
}

TEST(MainMenu, RunsAbout4Point4SecondsAfterLaunchAndPlayLeadsOn1Point5SecondsAfterTheTap) {
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(5.0);
    EXPECT_TRUE(sameTime(g.sceneTime("MainMenu"), kMenuRunning)) << g.sceneTime("MainMenu");
    ASSERT_NE(g.screen<MainMenu>(), nullptr);

    g.runUntil(kButtonsIn);
    const double tap = g.tapNode("mainMenu.csb:playBtn");
    ASSERT_GT(tap, 0);
    // The ad messages go out at the tap, in this order.
    std::vector<std::string> atTap;
    for (const auto& [t, n] : g.messages(tap))
        if (sameTime(t, tap)) atTap.push_back(n);
    EXPECT_EQ(atTap, (std::vector<std::string>{"showAd", "requestAdMobInterstitial"}));
    EXPECT_FALSE(g.store().getBool(keys::firstLoad, true));

    // Nothing answers meanwhile: not the privacy button, not the back key.
    g.wait(0.3);
    g.tapNode("mainMenu.csb:privacybtn");
    g.back();
    g.wait(0.3);
    for (const auto& child : g.screen<MainMenu>()->children())
        EXPECT_EQ(dynamic_cast<zumeloPolicy*>(child.get()), nullptr);
    for (const auto& [t, n] : g.messages(tap + 0.1)) EXPECT_NE(n, "hideAd") << t;
    EXPECT_TRUE(g.store().getBool(keys::touchState, false));

    // The change starts 1.5 s after the tap (the next scene is built and says "hideAd" as it
    // enters) and the fade ends 0.5 s later.
    g.runUntil(tap + 2.2);
    EXPECT_TRUE(sent(g, "hideAd", tap + 1.5));
    EXPECT_TRUE(sameTime(g.sceneTime("GamePlaySceneSelection"), tap + 2.0))
        << g.sceneTime("GamePlaySceneSelection") << " tap " << tap;
    EXPECT_EQ(count(g.effects(tap + 1.4), "sounds/selection.mp3"), 1);
}

TEST(MainMenu, CookiesNoticeOnAFreshFolderGoesWithOkAndStaysGoneAfterARestart) {
    TempFolder folder;
    {
        Game g(folder.path());
        g.runUntil(kButtonsIn);
        MainMenu* menu = g.screen<MainMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->cookiesShown());
        ASSERT_NE(menu->cookiesBar(), nullptr);
        EXPECT_TRUE(menu->cookiesBar()->visible());
        EXPECT_TRUE(menu->cookiesOk()->visible());

        g.tap({840, 74.94f});
        EXPECT_FALSE(menu->cookiesShown());
        EXPECT_FALSE(menu->cookiesBar()->visible());
        EXPECT_FALSE(menu->cookiesOk()->visible());
        EXPECT_EQ(count(g.settingWrites(kButtonsIn), "cookiesShow=true"), 1);
        // A second tap there is only a tap.
        g.tap({840, 74.94f});
        EXPECT_EQ(count(g.settingWrites(kButtonsIn), "cookiesShow=true"), 1);
    }
    Game again(folder.path());
    again.runUntil(kButtonsIn);
    MainMenu* menu = again.screen<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->cookiesShown());
    EXPECT_EQ(menu->cookiesBar(), nullptr);
    EXPECT_EQ(menu->cookiesOk(), nullptr);
}

TEST(MainMenu, MusicSwitchedOffInOneRunIsOnInTheNext) {
    TempFolder folder;
    {
        Game g(folder.path(), "",
               [](loom::SettingsStore& s) { s.setBool(keys::cookiesShow, true); });
        g.runUntil(kButtonsIn);
        ASSERT_EQ(g.events("music").size(), 1u);
        EXPECT_EQ(g.events("music")[0].get("file"), "bg.mp3");
        g.tap({480, 50});
        EXPECT_FALSE(g.store().getBool(keys::soundState, true));
        EXPECT_FALSE(g.screen<MainMenu>()->musicOn());
        ASSERT_FALSE(g.events("music-volume").empty());
        EXPECT_EQ(std::stod(g.events("music-volume").back().get("value")), 0.0);
    }
    Game g(folder.path());
    g.runUntil(kButtonsIn);
    EXPECT_TRUE(g.store().getBool(keys::soundState, false));
    ASSERT_NE(g.screen<MainMenu>(), nullptr);
    EXPECT_TRUE(g.screen<MainMenu>()->musicOn());
    ASSERT_EQ(g.events("music").size(), 1u);
    EXPECT_EQ(std::stod(g.events("music-volume").back().get("value")), 1.0);
}

mainAd* overlayOf(Game& g) {
    MainMenu* menu = g.screen<MainMenu>();
    return menu ? dynamic_cast<mainAd*>(menu->promotionOverlay()) : nullptr;
}

TEST(MainMenu, BackKeyOpensAndClosesItsOwnExitDialogAndNoClosesItToo) {
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    mainAd* overlay = overlayOf(g);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(g.store().getBool(keys::isAdShowing, true));
    EXPECT_TRUE(g.store().getBool(keys::isOnMain, false));
    // The promotion pictures are never marked as downloaded, so they stay hidden.
    loom::Node* ad = g.driver().find("mainAd.csb:ad");
    loom::Node* newImg = g.driver().find("mainAd.csb:newImg");
    ASSERT_TRUE(ad && newImg);
    EXPECT_FALSE(ad->visible());
    EXPECT_FALSE(newImg->visible());

    struct Case {
        const char* how;
    };
    for (const Case& c : {Case{"back"}, Case{"no"}}) {
        SCOPED_TRACE(c.how);
        g.back();
        g.wait(0.6);
        EXPECT_TRUE(overlay->exitShown());
        EXPECT_EQ(overlay->exitTimeline()->currentAnimation(), "exitIn");
        EXPECT_FALSE(g.store().getBool(keys::touchState, true));
        // The menu beneath does not answer while the dialog is up.
        g.tapNode("mainMenu.csb:rateusbtn");
        g.wait(0.6);
        EXPECT_FALSE(g.screen<MainMenu>()->yesActive());

        if (std::string(c.how) == "back")
            g.back();
        else
            g.tapNode("exitMenu.csb:text/no");
        const double closed = g.now() - (std::string(c.how) == "back" ? 1 : 2) / 30.0;
        EXPECT_FALSE(overlay->exitShown());
        EXPECT_EQ(overlay->exitTimeline()->currentAnimation(), "exitOut");
        g.runUntil(closed + 0.4);
        EXPECT_FALSE(g.store().getBool(keys::touchState, true));
        g.runUntil(closed + 0.6);
        EXPECT_TRUE(g.store().getBool(keys::touchState, false));
    }
    EXPECT_FALSE(g.driver().find("mainAd.csb:privacyBtn")->visible());
    EXPECT_FALSE(g.exited());
}

TEST(MainMenu, ExitDialogOpenedEarlyKeepsTheMenuQuietPastTheOverlaysStartGuard) {
    // The overlay's start guard ends 4 s after the menu entered (3.9 s); a dialog opened before
    // that must not find the menu answering beneath it then.
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    g.back();
    ASSERT_TRUE(overlayOf(g)->exitShown());
    g.runUntil(8.5);
    EXPECT_FALSE(g.store().getBool(keys::touchState, true));
    g.tapNode("mainMenu.csb:playBtn");
    g.wait(2.5);
    EXPECT_EQ(g.runningScene(), "MainMenu");
}

TEST(MainMenu, ExitDialogReopenedWithinHalfASecondKeepsTheMenuQuiet) {
    // Closing the dialog gives touches back 0.5 s later; a dialog opened again in between
    // must still hold the menu beneath it.
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    g.back();
    g.wait(0.6);
    g.back();
    g.wait(0.2);
    g.back();
    ASSERT_TRUE(overlayOf(g)->exitShown());
    g.wait(0.6);
    EXPECT_FALSE(g.store().getBool(keys::touchState, true));
    g.tapNode("mainMenu.csb:playBtn");
    g.wait(2.5);
    EXPECT_EQ(g.runningScene(), "MainMenu");
    // Closed for good, the menu answers again.
    g.back();
    g.wait(0.6);
    EXPECT_TRUE(g.store().getBool(keys::touchState, false));
}

TEST(MainMenu, YesInTheExitDialogEndsTheGameWithStatusZero) {
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    // Out of reach while closed.
    EXPECT_GT(g.centreOf("exitMenu.csb:text/yes").y, 640);
    g.back();
    g.wait(0.6);
    ASSERT_GT(g.tapNode("exitMenu.csb:text/yes"), 0);
    ASSERT_TRUE(g.exited());
    auto exits = g.events("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].get("status"), "0");
}

TEST(MainMenu, PrivacyOverlayBlocksPlayUntilThePollSeesItClosed) {
    FreshGame fresh("", [](loom::SettingsStore& s) { s.setBool(keys::cookiesShow, true); });
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    MainMenu* menu = g.screen<MainMenu>();
    const double opened = g.tapNode("mainMenu.csb:privacybtn");
    EXPECT_TRUE(sent(g, "hideAd", opened));
    // The menu closes the touch lock, and building the overlay opens it again, as building
    // any screen or overlay does: the buttons' own flags keep them quiet.
    auto writes = g.settingWrites(opened);
    auto closedAt = std::find(writes.begin(), writes.end(), "touchState=false");
    ASSERT_NE(closedAt, writes.end());
    EXPECT_NE(std::find(closedAt, writes.end(), "touchState=true"), writes.end());
    EXPECT_FALSE(menu->playActive());
    EXPECT_FALSE(menu->privacyActive());
    EXPECT_FALSE(menu->moreFunActive());
    zumeloPolicy* policy = nullptr;
    for (const auto& child : menu->children())
        if (auto* p = dynamic_cast<zumeloPolicy*>(child.get())) policy = p;
    ASSERT_NE(policy, nullptr);

    g.wait(1.0);
    g.tapNode("mainMenu.csb:playBtn");
    g.wait(2.5);
    EXPECT_EQ(g.runningScene(), "MainMenu");

    // The overlay's own cross closes it; the next 2 s poll switches the buttons back on.
    ASSERT_NE(policy->cross(), nullptr);
    g.tap(policy->cross()->parent()->toWorldSpace(policy->cross()->boundingBox().center()));
    const double closed = g.now();
    ASSERT_TRUE(g.store().getBool(keys::privacyload, false));
    ASSERT_TRUE(g.driver().until([&] { return menu->playActive(); }, 2.1));
    EXPECT_LE(g.now() - closed, 2.0 + 1e-6);
    EXPECT_TRUE(menu->privacyActive());
    EXPECT_TRUE(menu->moreFunActive());
    EXPECT_TRUE(g.store().getBool(keys::touchState, false));
    g.wait(0.6);  // the overlay's own touch delay
    g.tapNode("mainMenu.csb:playBtn");
    g.wait(2.1);
    EXPECT_EQ(g.runningScene(), "GamePlaySceneSelection");
}

TEST(MainMenu, MoreFunBlocksPlayUntilThePanelIsClosedAndAnswersWithin2Seconds) {
    FreshGame fresh("", [](loom::SettingsStore& s) { s.setBool(keys::cookiesShow, true); });
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    MainMenu* menu = g.screen<MainMenu>();
    const double opened = g.tapNode("mainMenu.csb:moreFun");
    EXPECT_TRUE(sent(g, "hideAd", opened));
    EXPECT_FALSE(g.store().getBool(keys::MoreAppClick, true));
    EXPECT_FALSE(menu->playActive());

    g.wait(3.0);
    g.tapNode("mainMenu.csb:playBtn");
    g.wait(0.5);
    EXPECT_FALSE(menu->playActive());
    for (const auto& [t, n] : g.messages(opened + 0.1)) EXPECT_NE(n, "requestAdMobInterstitial");

    // The panel's own cross closes it; the next 2 s poll switches the buttons back on.
    const double closed = g.tapNode("promotion/moreappPromotionland.csb:crossbtn");
    ASSERT_GT(closed, 0);
    ASSERT_TRUE(g.store().getBool(keys::MoreAppClick, false));
    ASSERT_TRUE(g.driver().until([&] { return menu->playActive(); }, 2.1));
    EXPECT_LE(g.now() - closed, 2.0 + 1e-3);
    EXPECT_TRUE(menu->privacyActive() && menu->moreFunActive());
    g.wait(0.6);  // the panel's own touch delay
    g.tapNode("mainMenu.csb:playBtn");
    g.wait(2.1);
    EXPECT_EQ(g.runningScene(), "GamePlaySceneSelection");
}

TEST(MainMenu, RateUsAndTitleStayQuietUnderAnOpenMoreAppsPanel) {
    FreshGame fresh("", [](loom::SettingsStore& s) { s.setBool(keys::cookiesShow, true); });
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    MainMenu* menu = g.screen<MainMenu>();
    ASSERT_GT(g.tapNode("mainMenu.csb:moreFun"), 0);
    g.wait(1.0);
    ASSERT_GT(g.tapNode("mainMenu.csb:rateusbtn"), 0);  // under the panel
    g.wait(0.6);
    EXPECT_FALSE(menu->yesActive() || menu->noActive()) << "rate-us opened under the panel";
    EXPECT_GT(g.centreOf("rateusland.csb:yes").y, 640) << "the rate-us panel stays out of view";
    EXPECT_TRUE(g.openedUrls().empty());
}

TEST(MainMenu, RateUsYesOpensTheStoreLinkAndNoOnlyClosesThePanel) {
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    MainMenu* menu = g.screen<MainMenu>();
    // Before the panel is called, its buttons are asleep and out of reach.
    EXPECT_FALSE(menu->yesActive() || menu->noActive());

    ASSERT_GT(g.tapNode("mainMenu.csb:rateusbtn"), 0);
    g.wait(0.4);
    EXPECT_FALSE(menu->yesActive());
    g.wait(0.2);
    EXPECT_TRUE(menu->yesActive() && menu->noActive());
    ASSERT_GT(g.tapNode("rateusland.csb:yes"), 0);
    EXPECT_EQ(g.openedUrls(), std::vector<std::string>{"market://details?id=com.zumelo.tuftalon"});
    EXPECT_FALSE(menu->yesActive());
    EXPECT_TRUE(menu->noActive());  // each button switches off only itself

    g.wait(1.0);
    ASSERT_GT(g.tapNode("mainMenu.csb:rateusbtn"), 0);
    g.wait(0.6);
    ASSERT_GT(g.tapNode("rateusland.csb:no"), 0);
    EXPECT_FALSE(menu->noActive());
    EXPECT_EQ(g.openedUrls().size(), 1u);
    g.wait(1.0);
    // "rateusout" takes the panel away again: a tap where "no" stood reaches nothing of it.
    EXPECT_GT(g.centreOf("rateusland.csb:no").y, 640);
    EXPECT_EQ(g.runningScene(), "MainMenu");
}

TEST(MainMenu, TitleAnswersOnlyAfterTheEntrySequenceAndThenOnceIn2Seconds) {
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    MainMenu* menu = g.screen<MainMenu>();
    EXPECT_FALSE(menu->titleActive());
    g.tapNode("mainMenu.csb:title");
    EXPECT_EQ(count(g.effects(), "welcome.mp3"), 0);

    g.runUntil(kTitleAnswers);
    ASSERT_TRUE(menu->titleActive());
    const double first = g.now();
    g.tapNode("mainMenu.csb:title");
    g.wait(0.5);
    g.tapNode("mainMenu.csb:title");
    EXPECT_EQ(count(g.effects(first), "welcome.mp3"), 1);
    g.runUntil(first + 2.1);
    g.tapNode("mainMenu.csb:title");
    EXPECT_EQ(count(g.effects(first), "welcome.mp3"), 2);
}

TEST(MainMenu, EyesFollowTheFingerAndJumpBackWhenItLifts) {
    FreshGame fresh;
    Game& g = fresh.game;
    g.runUntil(kButtonsIn);
    MainMenu* menu = g.screen<MainMenu>();
    ASSERT_NE(menu->eye(1), nullptr);
    ASSERT_NE(menu->eye(2), nullptr);
    const loom::Point rest1 = menu->eyeRest(1), rest2 = menu->eyeRest(2);

    // Up and to the left of both eyes: both move; nothing else on screen is there.
    g.down({150, 450});
    EXPECT_NE(menu->eye(1)->position().x, rest1.x);
    EXPECT_NE(menu->eye(2)->position().x, rest2.x);
    EXPECT_TRUE(menu->fingerTrail()->emitting());
    g.up({150, 450});
    EXPECT_EQ(menu->eye(1)->position().x, rest1.x);
    EXPECT_EQ(menu->eye(1)->position().y, rest1.y);
    EXPECT_EQ(menu->eye(2)->position().x, rest2.x);
    EXPECT_FALSE(menu->fingerTrail()->emitting());

    // While the promotion overlay is marked as showing, nothing in the menu reacts.
    g.store().setBool(keys::isAdShowing, true);
    g.down({150, 450});
    EXPECT_EQ(menu->eye(1)->position().x, rest1.x);
    EXPECT_FALSE(menu->fingerTrail()->emitting());
    g.up({150, 450});
}

}  // namespace
