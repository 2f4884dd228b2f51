// The big banner: readiness, the close cross, the picture's link, downloaded pictures, and
// that a closed banner stays in its scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "big_banner_and_more_app_rig.h"
#include "platform/base/image.h"
#include "platform/files/file_locator.h"
#include "promotion/big_banner_promotion.h"
#include "promotion/more_app_promotion.h"
#include "promotion_test_rig.h"
#include "services/settings_keys.h"

namespace {

using panel_test::PanelRig;
using panel_test::pictureOf;

// The test with a served feed expects this same link, so the feed built by promotion_test has to
// carry it.
constexpr const char* kLink = "market://details?id=com.example.puppyspa";

// Builds a banner and adds it to the host screen. The screen keeps the panel, also after it is
// closed, which is why handing out a plain pointer works. MENU may be null.
BigBannerPromotion* openBanner(PanelRig& p, loom::Menu* menu = nullptr) {
    auto panel = BigBannerPromotion::createBigBannerPromotion(p.screen->game(), menu, p.screen);
    p.screen->add(panel, 4);
    return panel.get();
}

// A banner whose loading overlay has finished, past its "ShowAdd".
BigBannerPromotion* openReadyBanner(PanelRig& p) {
    // Stored before the banner is built: one that starts without the flag becomes ready at a later
    // poll, up to 2 s on, and the half second below would not be enough.
    p.store().setBool(keys::BigBannerload, true);
    BigBannerPromotion* banner = openBanner(p);
    p.seconds(0.5);
    return banner;
}

// A point on the picture well away from the cross on its corner.
loom::Point onPicture(const BigBannerPromotion* banner) {
    // The picture's content size is 720 by 420, so half of it is 360 by 210. Shown unscaled, a
    // point 200 and 100 off the centre is still 160 and 110 inside the edges.
    loom::Point c = PanelRig::centre(banner->picture());
    return {c.x - 200, c.y - 100};
}

TEST(BigBanner, IsBuiltFromItsFileAndAsksForItsFeed) {
    PanelRig p;
    auto menu = std::make_shared<loom::Menu>();
    p.screen->add(menu);
    // Set to true first, so that reading false further down shows that opening the banner cleared
    // it.
    p.store().setBool(keys::BigBannerCross, true);

    BigBannerPromotion* banner = openBanner(p, menu.get());
    ASSERT_NE(banner->panelRoot(), nullptr);
    EXPECT_EQ(banner->panelRoot()->sourceFile(), "promotion/BigBannerland.csb");
    EXPECT_EQ(banner->panelRoot()->globalZ(), 3);
    EXPECT_EQ(banner->panelTimeline()->currentAnimation(), "ShowAdd");
    ASSERT_NE(banner->cross(), nullptr);
    ASSERT_NE(banner->picture(), nullptr);
    EXPECT_FALSE(p.store().getBool(keys::BigBannerCross, true));
    // The menu handed to the banner is both switched off and hidden while the banner is open.
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->visible());

    // The request is answered outside game time, so the network has to settle before the server's
    // hits are counted.
    ASSERT_TRUE(p.settleNetwork());
    EXPECT_EQ(p.server.hits("/mobileGameAd.xml"), 1);
}

TEST(BigBanner, IgnoresTouchesUntilTheOverlayHasFinishedThenClosesOnTheCross) {
    // With a finished download and a good link in the store, a tap on the picture would open
    // something if the banner answered; the silence below is then due to the overlay alone.
    PanelRig p([](loom::SettingsStore& s) {
        s.setBool("downloadBigBanner", true);
        s.setString("BiggBannerlinkget0", kLink);
    });
    p.store().setBool(keys::BigBannerload, false);
    BigBannerPromotion* banner = openBanner(p);
    p.seconds(0.5);

    // Not ready: the cross and the picture do nothing, not even click.
    p.tap(banner->cross());
    p.tap(onPicture(banner));
    // Four more seconds span at least one 2 s poll, which finds the flag still false and must
    // leave the banner unready.
    p.seconds(4);
    p.tap(banner->cross());
    EXPECT_FALSE(banner->ready());
    EXPECT_EQ(p.clicks(), 0u);
    EXPECT_FALSE(p.store().getBool(keys::BigBannerCross));
    EXPECT_TRUE(p.rig().messageNames().empty());

    // The overlay finishes; the next poll, at most 2 s later, makes the banner ready.
    p.store().setBool(keys::BigBannerload, true);
    // Polls are this far apart, so one interval is enough wherever in it the flag was set.
    p.seconds(BigBannerPromotion::kPollSeconds);
    EXPECT_TRUE(banner->ready());

    // Taken just before the tap, so the finger goes down slightly later than this; the 0.05 s
    // added further down covers the difference.
    const double closedAt = p.rig().now();
    p.tap(banner->cross());
    // Closed right after, the lock shows the panel's own reopening 0.5 s after the close
    // (while it is closed the panel answers nothing: a dialog is over it).
    p.store().setBool(keys::touchState, false);
    EXPECT_EQ(p.clicks(), 1u);
    EXPECT_TRUE(p.store().getBool(keys::BigBannerCross));
    EXPECT_EQ(p.rig().messageNames(), std::vector<std::string>{"showAd"});
    EXPECT_TRUE(p.rig().openedUrls().empty()) << "the cross on the picture's corner opens no link";
    EXPECT_EQ(banner->panelTimeline()->currentAnimation(), "Empty");
    EXPECT_FALSE(banner->cross()->visible());
    EXPECT_FALSE(banner->picture()->visible());

    // Scene touches come back 0.5 s after the close.
    p.rig().runUntil(closedAt + 0.4);
    EXPECT_FALSE(p.store().getBool(keys::touchState));
    p.rig().runUntil(closedAt + BigBannerPromotion::kSceneTouchDelaySeconds + 0.05);
    EXPECT_TRUE(p.store().getBool(keys::touchState));

    // Closed, it stays in its scene and clicks, but neither control answers any more.
    p.tap(PanelRig::centre(banner->cross()));
    p.tap(onPicture(banner));
    EXPECT_EQ(banner->parent(), p.screen);
    EXPECT_EQ(p.clicks(), 3u);
    EXPECT_EQ(p.rig().messageNames().size(), 1u);
    EXPECT_TRUE(p.rig().openedUrls().empty());
}

TEST(BigBanner, PictureOpensTheLinkOnlyWhenDownloadedAndOpenable) {
    struct Case {
        bool downloaded;
        const char* link;  // null: never stored
        bool opens;
    };
    // The first row has a good link but no download, the second a download but no link: both are
    // needed. Among stored links the market and https ones open, the file and javascript ones do
    // not.
    const Case cases[] = {
        {false, kLink, false},
        {true, nullptr, false},
        {true, "", false},
        {true, kLink, true},
        {true, "https://example.com/puppy-spa", true},
        {true, "file:///etc/passwd", false},
        {true, "javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        PanelRig p([&](loom::SettingsStore& s) {
            s.setBool("downloadBigBanner", c.downloaded);
            if (c.link) s.setString("BiggBannerlinkget0", c.link);
        });
        BigBannerPromotion* banner = openReadyBanner(p);
        p.tap(onPicture(banner));
        const std::string label = std::string(c.downloaded ? "downloaded, " : "not downloaded, ") +
                                  (c.link ? "\"" + std::string(c.link) + "\"" : "no link");
        // The tap clicks in every row, so a link that is refused is still a tap the banner took.
        EXPECT_EQ(p.clicks(), 1u) << label;
        std::vector<std::string> expected;
        if (c.opens) expected.push_back(c.link);
        EXPECT_EQ(p.rig().openedUrls(), expected) << label;
        // Tapping the picture must not close the banner, whether the link opened or not.
        EXPECT_FALSE(p.store().getBool(keys::BigBannerCross)) << label;
    }
}

TEST(BigBanner, ShowsTheDownloadedPictureOnlyIfItIsAPng) {
    // The size serves as the mark of the downloaded picture: whatever the panel shows otherwise is
    // not 36 by 21.
    const std::string png = promotion_test::makePng(36, 21, 90);
    struct Case {
        bool downloaded;
        const char* content;  // null: no file
        bool shown;
    };
    const Case cases[] = {
        {true, "png", true}, {false, "png", false},  {true, "<html>not a picture</html>", false},
        {true, "", false},   {true, nullptr, false},
    };
    for (const Case& c : cases) {
        // Declared before the rig and therefore destroyed after it, so the folder outlasts the
        // game that reads from it.
        net_test::TempFolder pictures;
        const std::string path = pictures.file("gameName1.png");
        // "png" in the table stands for the real picture bytes and other text is written as it is.
        // A null row writes no file, though its path is stored all the same.
        if (c.content) net_test::writeFile(path, c.content == std::string("png") ? png : c.content);
        PanelRig p([&](loom::SettingsStore& s) {
            s.setBool("downloadBigBanner", c.downloaded);
            s.setString("ImagePathgameName1.png", path);
        });
        BigBannerPromotion* banner = openReadyBanner(p);
        ASSERT_TRUE(p.settleNetwork()) << "the picture is decoded on a worker";
        const std::string label = std::string(c.downloaded ? "downloaded, " : "not downloaded, ") +
                                  (c.content ? "\"" + std::string(c.content) + "\"" : "no file");
        loom::ImageRef shown = pictureOf(banner->picture());
        // A file that is missing or no picture must still leave the banner with some picture to
        // show.
        ASSERT_NE(shown, nullptr) << label;
        // Compares both ways: rows marked false fail if the downloaded picture appears after all.
        EXPECT_EQ(shown->width == 36 && shown->height == 21, c.shown) << label;
        // The picture fills the box the file gave "white", whatever its own size.
        EXPECT_EQ(banner->picture()->contentSize(), (loom::Size{720, 420})) << label;
    }
}

TEST(BigBanner, AFeedDownloadedWhileOneBannerWasOpenFillsTheNextBanner) {
    PanelRig p;
    // Served before the first banner opens, because opening it is what sends the request.
    p.server.serve("/mobileGameAd.xml", 200,
                   promotion_test::bigBannerFeed(p.server.url("/p.png"), p.server.url("/l.png")));
    // The two pictures differ in size, 4 by 6 and 12 by 7, so the size on the banner tells which
    // of them it took.
    p.server.serve("/p.png", 200, promotion_test::makePng(4, 6, 10), "image/png");
    p.server.serve("/l.png", 200, promotion_test::makePng(12, 7, 20), "image/png");

    BigBannerPromotion* first = openReadyBanner(p);
    EXPECT_FALSE(first->downloaded());
    ASSERT_TRUE(p.settleNetwork());
    ASSERT_TRUE(p.store().getBool(keys::downloadBigBanner));
    // The first banner took its copy of the flag when it was built.
    p.tap(onPicture(first));
    EXPECT_TRUE(p.rig().openedUrls().empty());
    // The first banner stays in the screen, at the same place as the next one. Closing it makes
    // sure that the link opened below comes from the second.
    p.tap(first->cross());

    BigBannerPromotion* second = openReadyBanner(p);
    ASSERT_TRUE(second->downloaded());
    // The stored picture is decoded off the game thread, so it may not show until the work has
    // settled.
    ASSERT_TRUE(p.settleNetwork());
    loom::ImageRef shown = pictureOf(second->picture());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 12);
    EXPECT_EQ(shown->height, 7);
    p.tap(onPicture(second));
    EXPECT_EQ(p.rig().openedUrls(), std::vector<std::string>{kLink});
    // The single hit is the first banner's request; the second finds its pictures in the store and
    // does not ask again.
    EXPECT_EQ(p.server.hits("/mobileGameAd.xml"), 1) << "no new request once the pictures are in";
}

TEST(PromotionPanels, WithoutTheirSceneFilesSayWhatIsMissingAndKeepRunning) {
    // With the downloads and the overlay marked as done, nothing but the missing scene files can
    // keep the panels from answering.
    PanelRig p([](loom::SettingsStore& s) {
        s.setBool("downloadBigBanner", true);
        s.setBool("downloadmoreapps", true);
        s.setBool("BigBannerload", true);
    });
    net_test::TempFolder emptyAssets;
    // Switched after the rig has started, so the host screen is already up and the panels are what
    // looks in the empty folder.
    p.rig().context().files().setAssetsRoot(emptyAssets.path());
    auto banner = BigBannerPromotion::createBigBannerPromotion(p.screen->game(), nullptr, p.screen);
    p.screen->add(banner, 4);
    auto moreApps = MoreAppPromotion::createMoreAppPromotion(p.screen->game(), nullptr, p.screen);
    p.screen->add(moreApps, 5);
    // Taps on the left, in the middle and on the right must do nothing at all, as there are no
    // controls to take them.
    for (float x : {100.f, 480.f, 850.f}) p.tap({x, 300});
    p.seconds(3);

    EXPECT_TRUE(p.rig().driver().logged(
        "promotion/BigBannerland.csb: the panel lacks \"cross\" or \"white\""));
    EXPECT_TRUE(p.rig().driver().logged(
        "promotion/moreappPromotionland.csb: the panel lacks \"exitAd_10\""));
    // Readiness depends on the overlay's flag, not on the panel's nodes, so the banner gets there
    // without its file.
    EXPECT_TRUE(banner->ready());
    EXPECT_TRUE(p.rig().openedUrls().empty());
    EXPECT_TRUE(p.rig().messageNames().empty());
}

}  // namespace
