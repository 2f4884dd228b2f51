// The back key while a promotion panel is up: the exit dialog opens over the panel, where
// the player sees it, and a tap on its buttons reaches no panel control beneath; a panel
// closed just before leaves the touch lock to the dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "big_banner_and_more_app_rig.h"
#include "platform/core/draw_tree.h"
#include "platform/core/stage.h"
#include "promotion/big_banner_promotion.h"
#include "promotion/exit_menu.h"
#include "promotion/main_ad.h"
#include "promotion/more_app_promotion.h"
#include "services/settings_keys.h"

namespace {

using panel_test::PanelRig;

// Where NODE comes in the order the screen is drawn (later is on top).
std::ptrdiff_t drawnAt(loom::Node& screenRoot, const loom::Node* node) {
    std::vector<loom::Node*> order;
    loom::collectDrawOrder(screenRoot, order);
    return std::find(order.begin(), order.end(), node) - order.begin();
}

// The centre of one of the dialog's buttons on the screen.
loom::Point dialogButton(exitMenu& dialog, const char* name) {
    return PanelRig::centre(dialog.dialogRoot()->findPath(std::string("text/") + name));
}

TEST(ExitDialogOverPanels, OpensOverThePanelAndItsButtonsReachNothingBeneath) {
    struct Case {
        const char* panel;
        int panelZ;
    };
    for (const Case& c : {Case{"big banner", 4}, Case{"more apps", 5}}) {
        SCOPED_TRACE(c.panel);
        const bool banner = std::string(c.panel) == "big banner";
        PanelRig p([](loom::SettingsStore& s) {
            s.setBool(keys::BigBannerload, true);
            s.setBool("downloadBigBanner", true);
            s.setString("BiggBannerlinkget0", "market://details?id=com.example.banner");
            s.setBool("downloadmoreapps", true);
            for (int i = 0; i < MoreAppPromotion::kTileCount; ++i)
                s.setString("moregamelinkget" + std::to_string(i),
                            "market://details?id=com.example.app" + std::to_string(i));
        });
        // As the scenes do it: the dialog first, on entry, then the panel over it.
        auto dialog = exitMenu::createExitMenu(p.screen->game(), nullptr, p.screen);
        dialog->setGlobalZ(3);
        p.screen->add(dialog, 3);
        std::shared_ptr<loom::Node> panel;
        if (banner)
            panel =
                BigBannerPromotion::createBigBannerPromotion(p.screen->game(), nullptr, p.screen);
        else
            panel = MoreAppPromotion::createMoreAppPromotion(p.screen->game(), nullptr, p.screen);
        p.screen->add(panel, c.panelZ);
        p.seconds(0.5);
        const loom::Node* panelRoot =
            banner ? static_cast<BigBannerPromotion*>(panel.get())->panelRoot()
                   : static_cast<MoreAppPromotion*>(panel.get())->panelRoot();

        p.rig().driver().keyRelease(loom::Key::Back);
        p.seconds(1);
        ASSERT_TRUE(dialog->shown());
        loom::Node& top = *p.screen;
        const loom::Node* panelPicture = panelRoot->child(banner ? "white" : "bg");
        for (const char* part : {"text", "text/yes", "text/no"})
            EXPECT_GT(drawnAt(top, dialog->dialogRoot()->findPath(part)),
                      drawnAt(top, panelPicture))
                << part << " is drawn over the panel";

        const std::size_t clicksBefore = p.clicks();
        const loom::Point no = dialogButton(*dialog, "no");
        p.tap(dialogButton(*dialog, "yes") + loom::Point{0, 60});  // the panel, above "yes"
        p.tap(no);
        EXPECT_FALSE(dialog->shown());
        EXPECT_FALSE(p.rig().driver().stage().finished()) << "\"yes\" was not touched";
        EXPECT_EQ(p.clicks(), clicksBefore) << "the panel did not answer";
        EXPECT_TRUE(p.rig().openedUrls().empty());
        EXPECT_FALSE(p.store().getBool(keys::BigBannerCross));
        EXPECT_FALSE(p.store().getBool(keys::MoreAppClick));

        // Once the dialog has gone, the panel answers the same place again.
        p.seconds(0.6);
        p.tap(no);
        EXPECT_EQ(p.clicks(), clicksBefore + 1);
    }
}

// The cross gives the scene its touches back half a second later. A back key within that
// half second opens the exit dialog, which holds the lock from then on: the panel's late step
// must leave it closed, or the scene answers taps under the dialog.
TEST(ExitDialogOverPanels, APanelClosedJustBeforeTheDialogOpensLeavesTheLockToIt) {
    for (const bool banner : {true, false}) {
        for (const bool mainMenu : {false, true}) {
            SCOPED_TRACE(std::string(banner ? "big banner" : "more apps") +
                         (mainMenu ? " under the main menu's dialog" : " under a scene's dialog"));
            PanelRig p([](loom::SettingsStore& s) { s.setBool(keys::BigBannerload, true); });
            GameContext& game = p.screen->game();
            // The scene's dialog, or the main menu's overlay with its own.
            std::function<bool()> dialogShown;
            if (mainMenu) {
                auto overlay = mainAd::createmainAd(game, nullptr, p.screen);
                p.screen->add(overlay, 30);
                dialogShown = [o = overlay.get()] { return o->exitShown(); };
            } else {
                auto dialog = exitMenu::createExitMenu(game, nullptr, p.screen);
                dialog->setGlobalZ(3);
                p.screen->add(dialog, 3);
                dialogShown = [d = dialog.get()] { return d->shown(); };
            }
            loom::Node* cross = nullptr;
            if (banner) {
                auto panel = BigBannerPromotion::createBigBannerPromotion(game, nullptr, p.screen);
                p.screen->add(panel, 4);
                cross = panel->cross();
            } else {
                auto panel = MoreAppPromotion::createMoreAppPromotion(game, nullptr, p.screen);
                p.screen->add(panel, 5);
                cross = panel->closeButton();
            }
            p.seconds(0.5);
            ASSERT_TRUE(p.store().getBool(keys::touchState, false));

            p.tap(cross);
            p.seconds(0.2);
            p.rig().driver().keyRelease(loom::Key::Back);
            p.seconds(0.1);
            ASSERT_TRUE(dialogShown());
            p.seconds(0.9);
            EXPECT_FALSE(p.store().getBool(keys::touchState, true))
                << "the panel opened the lock under the dialog";

            // The dialog gives the lock back as it closes.
            p.rig().driver().keyRelease(loom::Key::Back);
            p.seconds(0.1);
            ASSERT_FALSE(dialogShown());
            p.seconds(0.5);
            EXPECT_TRUE(p.store().getBool(keys::touchState, false));
        }
    }
}

}  // namespace
