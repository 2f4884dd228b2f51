// The more-apps panel: its two pages, the close cross, the tiles' links and pictures, and
// that a closed panel stays in its scene.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "big_banner_and_more_app_rig.h"
#include "platform/base/image.h"
#include "promotion/more_app_promotion.h"
#include "promotion_test_rig.h"
#include "services/settings_keys.h"

namespace {

using panel_test::PanelRig;
using panel_test::pictureOf;

constexpr int kTiles = MoreAppPromotion::kTileCount;
constexpr int kFirstPage = 6;  // tiles 0..5; 6..10 are on the second page

std::string link(int i) {
    return "market://details?id=com.example.app" + std::to_string(i);
}

// A panel past its opening animation.
MoreAppPromotion* openPanel(PanelRig& p, loom::Menu* menu = nullptr) {
    auto panel = MoreAppPromotion::createMoreAppPromotion(p.screen->game(), menu, p.screen);
    p.screen->add(panel, 5);
    p.seconds(0.5);
    return panel.get();
}

// Which controls are visible: "crossbtn", "nextbtn", "backbtn", then one letter a tile.
std::string shownControls(const MoreAppPromotion* panel) {
    std::string out;
    for (const loom::Node* n : {panel->closeButton(), panel->nextButton(), panel->backButton()})
        out += n && n->visibleInTree() ? 'x' : '.';
    out += ' ';
    for (int i = 0; i < kTiles; ++i) out += panel->tile(i)->visibleInTree() ? 'T' : '.';
    return out;
}

TEST(MoreApps, IsBuiltFromItsFileOnItsFirstPageAndAsksForItsFeed) {
    PanelRig p;
    auto menu = std::make_shared<loom::Menu>();
    p.screen->add(menu);
    MoreAppPromotion* panel = openPanel(p, menu.get());
    ASSERT_NE(panel->panelRoot(), nullptr);
    EXPECT_EQ(panel->panelRoot()->sourceFile(), "promotion/moreappPromotionland.csb");
    EXPECT_EQ(panel->panelRoot()->globalZ(), 3);
    EXPECT_EQ(panel->panelTimeline()->currentAnimation(), "showScreen");
    for (int i = 0; i < kTiles; ++i) ASSERT_NE(panel->tile(i), nullptr) << i;
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->visible());
    ASSERT_TRUE(p.settleNetwork());
    EXPECT_EQ(p.server.hits("/mobileGameAd2.xml"), 1);
}

TEST(MoreApps, PagesShowTheirTilesAndTheCrossClosesThePanel) {
    PanelRig p;
    MoreAppPromotion* panel = openPanel(p);
    const std::string firstPage = "xx. TTTTTT.....";
    const std::string secondPage = "x.x ......TTTTT";
    EXPECT_EQ(shownControls(panel), firstPage);

    const loom::Point next = PanelRig::centre(panel->nextButton());
    const loom::Point back = PanelRig::centre(panel->backButton());
    p.tap(next);
    p.seconds(0.3);
    EXPECT_EQ(shownControls(panel), secondPage);
    p.tap(next);  // hidden on the second page: stays there
    p.seconds(0.3);
    EXPECT_EQ(shownControls(panel), secondPage);
    p.tap(back);
    p.seconds(0.3);
    EXPECT_EQ(shownControls(panel), firstPage);
    p.tap(back);
    p.seconds(0.3);
    EXPECT_EQ(shownControls(panel), firstPage);
    EXPECT_EQ(p.clicks(), 4u);
    EXPECT_TRUE(p.rig().messageNames().empty());

    p.store().setBool(keys::MoreAppClick, false);
    const double closedAt = p.rig().now();
    p.tap(panel->closeButton());
    // Closed right after, the lock shows the panel's own reopening 0.5 s after the close
    // (while it is closed the panel answers nothing: a dialog is over it).
    p.store().setBool(keys::touchState, false);
    EXPECT_TRUE(p.store().getBool(keys::MoreAppClick));
    EXPECT_EQ(p.rig().messageNames(), std::vector<std::string>{"showAd"});
    EXPECT_EQ(shownControls(panel), "... ...........");
    p.rig().runUntil(closedAt + 0.4);
    EXPECT_FALSE(p.store().getBool(keys::touchState));
    p.rig().runUntil(closedAt + MoreAppPromotion::kSceneTouchDelaySeconds + 0.05);
    EXPECT_TRUE(p.store().getBool(keys::touchState));

    // Closed, it stays in its scene and clicks for every touch, but nothing answers.
    for (loom::Point at : {next, back, PanelRig::centre(panel->closeButton())}) p.tap(at);
    p.seconds(0.3);
    EXPECT_EQ(panel->parent(), p.screen);
    EXPECT_EQ(p.clicks(), 8u);
    EXPECT_EQ(shownControls(panel), "... ...........");
    EXPECT_EQ(p.rig().messageNames().size(), 1u);
}

TEST(MoreApps, TilesOpenTheirLinksOnlyWhenDownloaded) {
    for (bool downloaded : {false, true}) {
        PanelRig p([&](loom::SettingsStore& s) {
            s.setBool("downloadmoreapps", downloaded);
            for (int i = 0; i < kTiles; ++i)
                s.setString("moregamelinkget" + std::to_string(i), link(i));
            s.setString("moregamelinkget2", "");                    // empty: opens nothing
            s.setString("moregamelinkget3", "file:///etc/passwd");  // refused
            s.setString("moregamelinkget4", "javascript:alert(1)");
        });
        MoreAppPromotion* panel = openPanel(p);
        for (int i = 0; i < kFirstPage; ++i) p.tap(panel->tile(i));
        // The second page's tiles lie hidden on the first page's places.
        p.tap(panel->nextButton());
        p.seconds(0.3);
        p.tap(panel->tile(7));
        p.tap(panel->tile(10));
        p.tap(panel->backButton());
        p.seconds(0.3);
        p.tap(PanelRig::centre(panel->tile(7)));  // back on tile 1's place

        std::vector<std::string> expected;
        if (downloaded) expected = {link(0), link(1), link(5), link(7), link(10), link(1)};
        EXPECT_EQ(p.rig().openedUrls(), expected) << (downloaded ? "downloaded" : "not downloaded");
    }
}

TEST(MoreApps, TilesShowDownloadedPicturesThatArePngs) {
    net_test::TempFolder pictures;
    const std::string good = pictures.file("moregameName0.png");
    net_test::writeFile(good, promotion_test::makePng(40, 30, 77));
    net_test::writeFile(pictures.file("moregameName1.png"), "GIF89a not a png");
    // Each tile's own picture (the scene file gives every tile its own), as the first pass,
    // with nothing downloaded, shows them.
    std::vector<std::vector<std::uint8_t>> own(kTiles);
    for (bool downloaded : {false, true}) {
        PanelRig p([&](loom::SettingsStore& s) {
            s.setBool("downloadmoreapps", downloaded);
            s.setString("ImagePathmoregameName0.png", good);
            s.setString("ImagePathmoregameName1.png", pictures.file("moregameName1.png"));
            s.setString("ImagePathmoregameName2.png", pictures.file("absent.png"));
            // 3..10 never stored.
        });
        MoreAppPromotion* panel = openPanel(p);
        ASSERT_TRUE(p.settleNetwork()) << "the pictures are decoded on a worker";
        for (int i = 0; i < kTiles; ++i) {
            const bool shown = downloaded && i == 0;
            loom::ImageRef image = pictureOf(panel->tile(i));
            ASSERT_NE(image, nullptr) << i;
            // The scene file's own pictures are handed out while a worker still decodes them.
            image->waitReady();
            EXPECT_EQ(image->width == 40 && image->height == 30, shown) << "tile " << i;
            if (!downloaded) own[i] = image->pixels;
            if (!shown) {
                EXPECT_TRUE(image->pixels == own[i]) << "tile " << i << " keeps the file's picture";
            }
            EXPECT_EQ(panel->tile(i)->contentSize(), (loom::Size{170, 170})) << "tile " << i;
        }
    }
}

TEST(MoreApps, AFeedDownloadedWhileOnePanelWasOpenFillsTheNextPanel) {
    PanelRig p;
    p.server.serve("/mobileGameAd2.xml", 200, promotion_test::moreAppsFeed(p.server.baseUrl(), 11));
    for (int i = 0; i < kTiles; ++i)
        p.server.serve("/more/" + std::to_string(i) + ".png", 200,
                       promotion_test::makePng(5 + i, 5, static_cast<unsigned char>(30 + i)),
                       "image/png");

    MoreAppPromotion* first = openPanel(p);
    ASSERT_TRUE(p.settleNetwork());
    ASSERT_TRUE(p.store().getBool(keys::downloadmoreapps));
    p.tap(first->tile(0));
    EXPECT_TRUE(p.rig().openedUrls().empty()) << "built before the pictures were in";
    p.tap(first->closeButton());
    p.seconds(0.3);

    // Opening it again adds a new panel over the closed one.
    MoreAppPromotion* second = openPanel(p);
    ASSERT_TRUE(second->downloaded());
    ASSERT_TRUE(p.settleNetwork());
    for (int i = 0; i < kTiles; ++i) {
        loom::ImageRef image = pictureOf(second->tile(i));
        ASSERT_NE(image, nullptr) << i;
        EXPECT_EQ(image->width, 5 + i) << "tile " << i;
    }
    p.tap(second->tile(4));
    EXPECT_EQ(p.rig().openedUrls(), std::vector<std::string>{link(4)});
    EXPECT_EQ(p.server.hits("/mobileGameAd2.xml"), 1) << "no new request once the pictures are in";
}

}  // namespace
