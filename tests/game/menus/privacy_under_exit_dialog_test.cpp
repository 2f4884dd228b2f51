// The privacy page and the main menu's exit dialog open together: while the dialog is up,
// nothing beneath it answers (not the page's cross, not the page itself, not Play once the
// menu's 2 s poll has run), and a tap on the dialog's "No" reaches only the dialog.

#include <gtest/gtest.h>

#include "menus/main_menu.h"
#include "menus_test_rig.h"
#include "promotion/main_ad.h"
#include "promotion/zumelo_policy.h"
#include "services/settings_keys.h"

namespace {

using menustest::FreshGame;
using menustest::Game;

constexpr double kButtonsIn = 6.0;  // the menu's buttons have come in (main_menu_test.cpp)

// A node's box on the screen.
loom::Rect worldBox(const loom::Node* node) {
    return node->parent()->toWorld().applyToRect(node->boundingBox());
}

struct PrivacyAndDialog {
    FreshGame fresh{"", [](loom::SettingsStore& s) { s.setBool(keys::cookiesShow, true); }};
    Game& g = fresh.game;
    MainMenu* menu = nullptr;
    zumeloPolicy* policy = nullptr;

    PrivacyAndDialog() {
        g.runUntil(kButtonsIn);
        menu = g.screen<MainMenu>();
        g.tapNode("mainMenu.csb:privacybtn");
        for (const auto& child : menu->children())
            if (auto* p = dynamic_cast<zumeloPolicy*>(child.get())) policy = p;
        g.wait(0.6);
    }
    mainAd* overlay() { return dynamic_cast<mainAd*>(menu->promotionOverlay()); }
    loom::Point cross() {
        loom::Sprite* c = policy->cross();
        return c->parent()->toWorldSpace(c->boundingBox().center());
    }
    void openDialog() {
        g.back();
        g.wait(0.6);
        ASSERT_TRUE(overlay()->exitShown());
    }
    void closeDialogWithNo() {
        g.tapNode("exitMenu.csb:text/no");
        ASSERT_FALSE(overlay()->exitShown());
        g.wait(0.6);
    }
    // Play was tapped: did the game leave for the play-mode selection?
    bool playLeads() {
        g.tapNode("mainMenu.csb:playBtn");
        g.wait(2.5);
        return g.runningScene() == "GamePlaySceneSelection";
    }
};

TEST(PrivacyUnderExitDialog, TheCrossIsQuietAndPlayStaysShutWhileTheDialogIsUp) {
    PrivacyAndDialog s;
    ASSERT_NE(s.policy, nullptr);
    s.openDialog();
    const double tapped = s.g.tap(s.cross());
    EXPECT_FALSE(s.g.store().getBool(keys::privacyload, false)) << "the cross answered";
    EXPECT_TRUE(s.g.messages(tapped).empty())
        << "the cross sent " << s.g.messages(tapped)[0].second;
    EXPECT_TRUE(s.g.effects(tapped).empty()) << "the overlay clicked under the dialog";
    // The menu's poll runs meanwhile and must find nothing to open.
    s.g.wait(2.5);
    EXPECT_FALSE(s.g.store().getBool(keys::touchState, true));
    ASSERT_FALSE(s.playLeads()) << "Play started the game under the dialog";

    // With the dialog gone the cross closes the page, and Play answers after the poll.
    s.closeDialogWithNo();
    s.g.tap(s.cross());
    EXPECT_TRUE(s.g.store().getBool(keys::privacyload, false));
    ASSERT_TRUE(s.g.driver().until([&] { return s.menu->playActive(); }, 2.1));
    s.g.wait(0.6);
    EXPECT_TRUE(s.playLeads());
}

TEST(PrivacyUnderExitDialog, ThePollOpensNoLockUnderADialogOpenedAfterThePageClosed) {
    PrivacyAndDialog s;
    ASSERT_NE(s.policy, nullptr);
    // The page is closed, and before the menu's poll has seen it the dialog comes up.
    s.g.tap(s.cross());
    ASSERT_TRUE(s.g.store().getBool(keys::privacyload, false));
    s.openDialog();
    s.g.wait(2.5);
    EXPECT_FALSE(s.g.store().getBool(keys::touchState, true)) << "the poll opened the lock";
    ASSERT_FALSE(s.playLeads()) << "Play started the game under the dialog";
    // The dialog gives the lock back as it closes, and the menu answers again.
    s.closeDialogWithNo();
    EXPECT_TRUE(s.g.store().getBool(keys::touchState, false));
    EXPECT_TRUE(s.playLeads());
}

TEST(PrivacyUnderExitDialog, TapsOnTheDialogOverThePageReachOnlyTheDialog) {
    PrivacyAndDialog s;
    ASSERT_NE(s.policy, nullptr);
    loom::WebView* page = s.policy->webView();
    ASSERT_NE(page, nullptr);
    const loom::Rect pageBox = worldBox(page);
    s.openDialog();
    ASSERT_TRUE(pageBox.contains(s.g.centreOf("exitMenu.csb:text/no")));

    // "No" closes the dialog and opens nothing.
    s.closeDialogWithNo();
    EXPECT_TRUE(s.g.openedUrls().empty()) << "the page under \"No\" took the tap too";

    // Beside the dialog the page shows, but it waits with the rest of the game.
    s.openDialog();
    const loom::Point besideDialog{pageBox.minX() + 10, pageBox.center().y};
    ASSERT_FALSE(worldBox(s.g.driver().find("exitMenu.csb:text")).contains(besideDialog));
    s.g.tap(besideDialog);
    EXPECT_TRUE(s.g.openedUrls().empty()) << "the page answered under the dialog";

    // Once the dialog has gone, the same tap opens the page.
    s.closeDialogWithNo();
    s.g.tap(besideDialog);
    EXPECT_EQ(s.g.openedUrls().size(), 1u);
}

}  // namespace
