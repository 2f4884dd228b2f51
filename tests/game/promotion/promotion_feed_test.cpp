/*
 * Runs Promotion's two feed requests against a local HTTP server and follows each answer into the
 * settings store and the picture folder. A good feed is stored whole under one key and split into
 * numbered keys, then its pictures are downloaded and flagged one by one, and a final flag marks
 * the batch as complete. That flag decides whether a later call asks the server again. A bad
 * answer must leave the keys and files as they were, which the tests prove by seeding old values
 * first.
 */
#include <gtest/gtest.h>

#include "promotion_test_rig.h"

namespace {

using promotion_test::makePng;
using promotion_test::Rig;

TEST(PromotionFeeds, BothFeedsAreStoredKeyByKeyAndThePicturesDownloaded) {
    Rig rig;
    rig.serveGoodFeeds();
    rig.promotion->callforMoreApps();
    rig.promotion->callForLinks();
    // Two feeds and 13 pictures: 2 for the big banner and 11 for the other batch.
    ASSERT_TRUE(rig.settle(2, 13));
    auto& s = rig.store;
    const std::string folder = rig.folder.path() + "/";

    // The feed text is kept whole, exactly as it was served, next to the values cut out of it.
    EXPECT_EQ(s.getString("rulesloadBiggerBannerResponce"),
              promotion_test::bigBannerFeed(rig.server.url("/banner/p.png"),
                                            rig.server.url("/banner/l.png")));
    EXPECT_EQ(s.getString("gameName0"), "Puppy Spa");
    EXPECT_EQ(s.getString("gameName1"), "Kitty Cafe");
    EXPECT_EQ(s.getString("BiggBannerlinkget0"), "market://details?id=com.example.puppyspa");
    EXPECT_EQ(s.getString("ImagePathgameName0.png"), folder + "gameName0.png");
    EXPECT_EQ(s.getString("ImagePathgameName1.png"), folder + "gameName1.png");
    // Index 0 is the portrait picture (4 by 6) and index 1 the landscape one (6 by 4), whatever
    // order the downloads finish in.
    EXPECT_EQ(rig.file("gameName0.png"), makePng(4, 6, 10));
    EXPECT_EQ(rig.file("gameName1.png"), makePng(6, 4, 20));
    EXPECT_TRUE(s.getBool("downloadComplete1gameName0"));
    EXPECT_TRUE(s.getBool("downloadComplete1gameName1"));
    EXPECT_TRUE(s.getBool("downloadBigBanner"));

    EXPECT_EQ(s.getString("rulesloadMoreAppResponce"),
              promotion_test::moreAppsFeed(rig.server.baseUrl(), 11));
    // One index ties name, link, path, flag and file together. The picture made for 4 uses 30 + 4
    // = 34, so a file saved under another index would not match.
    for (int i = 0; i < 11; ++i) {
        std::string n = std::to_string(i);
        EXPECT_EQ(s.getString("moregameName" + n), "App " + n);
        EXPECT_EQ(s.getString("moregamelinkget" + n), "market://details?id=com.example.app" + n);
        EXPECT_EQ(s.getString("ImagePathmoregameName" + n + ".png"),
                  folder + "moregameName" + n + ".png");
        EXPECT_TRUE(s.getBool("downloadCompletemoregameName" + n)) << n;
        EXPECT_EQ(rig.file("moregameName" + n + ".png"),
                  makePng(3, 3, static_cast<unsigned char>(30 + i)));
    }
    EXPECT_TRUE(s.getBool("downloadmoreapps"));
    EXPECT_TRUE(s.getBool("internetoff"));
    EXPECT_TRUE(s.getBool("laodingImages"));
    EXPECT_EQ(rig.promotion->moreAppImages.size(), 11u);
    // One entry for the whole feed, kept as text and not as a bool.
    EXPECT_EQ(rig.promotion->bigBannerShowAds, (std::vector<std::string>{"true"}));
    EXPECT_EQ(rig.folder.names().size(), 13u) << "no temporary files stay behind";
}

TEST(PromotionFeeds, NoSecondRequestOnceABatchHasCompleted) {
    Rig rig;
    rig.serveGoodFeeds();
    rig.promotion->callforMoreApps();
    rig.promotion->callForLinks();
    ASSERT_TRUE(rig.settle(2, 13));
    // Counts feed and picture requests together, so a repeated download would show up as well as a
    // repeated feed.
    int before = rig.server.totalRequests();
    rig.promotion->callforMoreApps();
    rig.promotion->callForLinks();
    // Gives anything the two calls might have queued a chance to run before the counts are
    // compared.
    rig.gameThread.runPending();
    EXPECT_EQ(rig.server.totalRequests(), before);
    EXPECT_EQ(rig.events("http"), 2u);
}

TEST(PromotionFeeds, SameAddressForPortraitAndLandscapeIsOneDownloadIntoTheLaterName) {
    Rig rig;
    rig.server.serve(
        "/mobileGameAd.xml", 200,
        promotion_test::bigBannerFeed(rig.server.url("/one.png"), rig.server.url("/one.png")));
    rig.server.serve("/one.png", 200, makePng(2, 2, 99), "image/png");
    rig.promotion->callForLinks();
    // Two feed entries with one address make a single picture, so waiting for two would never
    // succeed.
    ASSERT_TRUE(rig.settle(1, 1));
    ASSERT_TRUE(net_test::pumpUntil(rig.gameThread,
                                    [&] { return rig.store.getBool("downloadBigBanner"); }));
    EXPECT_EQ(rig.server.hits("/one.png"), 1);
    // The file exists only under the landscape name, yet both completion flags are set. If the
    // portrait flag stayed false, the batch could not be told as complete for both entries.
    EXPECT_EQ(rig.folder.names(), (std::vector<std::string>{"gameName1.png"}));
    EXPECT_TRUE(rig.store.getBool("downloadComplete1gameName0"));
    EXPECT_TRUE(rig.store.getBool("downloadComplete1gameName1"));
}

// What a bad feed answer must leave alone: the keys of the last good answer.
void seedOldFeedKeys(loom::SettingsStore& s) {
    s.setString("rulesloadBiggerBannerResponce", "old feed");
    s.setString("gameName0", "old name");
    s.setString("BiggBannerlinkget0", "old link");
    s.setBool("laodingImages", false);
}

// Pairs with seedOldFeedKeys: its texts have to match the ones set there.
void expectOldFeedKeys(const loom::SettingsStore& s) {
    EXPECT_EQ(s.getString("rulesloadBiggerBannerResponce"), "old feed");
    EXPECT_EQ(s.getString("gameName0"), "old name");
    EXPECT_EQ(s.getString("BiggBannerlinkget0"), "old link");
    EXPECT_FALSE(s.getBool("laodingImages")) << "no batch may start";
    EXPECT_FALSE(s.getBool("downloadBigBanner"));
}

TEST(PromotionFeeds, BadFeedAnswersChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(tuft_test::TestHttpServer&)> route;
    };
    const std::string feed = "/mobileGameAd.xml";
    // The 404 case sets up no route, so the server's answer for an unknown path is what gets
    // tested. The garbage has a zero byte inside, hence the explicit length of 14, without which
    // the string would end before it.
    const std::vector<Case> cases = {
        {"status 404", [](auto&) {}},
        {"status 500", [&](auto& s) { s.serve(feed, 500, "<name>error</name>"); }},
        {"never answers", [&](auto& s) { s.stall(feed); }},
        {"reset", [&](auto& s) { s.reset(feed); }},
        {"garbage", [&](auto& s) { s.serve(feed, 200, std::string("\x89\x01garbage<<>\0z", 14)); }},
        {"over the cap", [&](auto& s) { s.huge(feed, 20 * 1024 * 1024, false); }},
        {"redirect to a file address",
         [&](auto& s) { s.redirect(feed, 302, "file:///etc/passwd"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        c.route(rig.server);
        seedOldFeedKeys(rig.store);
        // An old picture is there too, so that the folder can be shown to be untouched as well as
        // the keys.
        net_test::writeFile(rig.folder.file("gameName1.png"), "old picture");
        rig.promotion->callForLinks();
        // Every case ends as one finished request, including the one that never answers, which the
        // client has to give up on by itself.
        ASSERT_TRUE(rig.settle(1));
        rig.gameThread.runPending();
        expectOldFeedKeys(rig.store);
        EXPECT_EQ(rig.file("gameName1.png"), "old picture");
        EXPECT_EQ(rig.folder.names(), (std::vector<std::string>{"gameName1.png"}));
    }
}

TEST(PromotionFeeds, ConnectionRefusedChangesNothingAndAsksAgainNextTime) {
    tuft_test::TestHttpServer unused;
    loom::SettingsStore store;
    loom::GameThreadQueue gameThread;
    loom::HttpClient http{gameThread};
    net_test::TempFolder folder;
    net_test::TraceRecorder trace;
    // Declared after the store, client and queue that it points to, so it is destroyed before
    // them.
    Promotion promotion(
        {&store, &http, &gameThread, folder.path(), tuft_test::TestHttpServer::refusedUrl("")});
    seedOldFeedKeys(store);
    promotion.callForLinks();
    // A refused connection is traced as an "http" event like an answered one, so the events count
    // attempts. The second wait expects 2 in total.
    ASSERT_TRUE(
        net_test::pumpUntil(gameThread, [&] { return trace.withEvent("http").size() == 1; }));
    expectOldFeedKeys(store);
    promotion.callForLinks();  // the flag stayed false: the next panel asks again
    ASSERT_TRUE(
        net_test::pumpUntil(gameThread, [&] { return trace.withEvent("http").size() == 2; }));
    EXPECT_EQ(http.connectTimeout(), 4);
}

TEST(PromotionFeeds, ShortFeedsStoreAndDownloadOnlyWhatIsThere) {
    Rig rig;
    // One name and only a landscape picture. The name goes to index 0, while the picture goes to
    // gameName1.png, because the picture's number comes from its orientation and not from its
    // position in the feed.
    rig.server.serve("/mobileGameAd.xml", 200,
                     "<name>Only</name><landscape>" + rig.server.url("/l.png") + "</landscape>");
    rig.server.serve("/l.png", 200, makePng(5, 3, 1), "image/png");
    rig.server.serve("/mobileGameAd2.xml", 200,
                     promotion_test::moreAppsFeed(rig.server.baseUrl(), 3));
    for (int i = 0; i < 3; ++i)
        rig.server.serve("/more/" + std::to_string(i) + ".png", 200, makePng(2, 2, 7), "image/png");
    auto& s = rig.store;
    // These keys lie past the end of the short feeds: the banner feed has no second name and no
    // link, and the other one stops at index 2. They must be neither cleared nor overwritten.
    s.setString("gameName1", "kept");
    s.setString("BiggBannerlinkget0", "kept link");
    s.setString("moregameName5", "kept 5");
    s.setString("moregamelinkget10", "kept link 10");
    s.setBool("downloadCompletemoregameName7", false);

    rig.promotion->callForLinks();
    rig.promotion->callforMoreApps();
    // Two feeds and 1 + 3 pictures.
    ASSERT_TRUE(rig.settle(2, 4));
    // Both batches complete although they are short, so completion depends on the pictures the
    // feed listed and not on a fixed 2 or 11.
    ASSERT_TRUE(net_test::pumpUntil(rig.gameThread, [&] {
        return s.getBool("downloadBigBanner") && s.getBool("downloadmoreapps");
    }));

    EXPECT_EQ(s.getString("gameName0"), "Only");
    EXPECT_EQ(s.getString("gameName1"), "kept");
    EXPECT_EQ(s.getString("BiggBannerlinkget0"), "kept link");
    EXPECT_EQ(rig.file("gameName1.png"), makePng(5, 3, 1));
    EXPECT_EQ(s.getString("moregameName2"), "App 2");
    EXPECT_EQ(s.getString("moregameName5"), "kept 5");
    EXPECT_EQ(s.getString("moregamelinkget10"), "kept link 10");
    // Index 7 was not in the feed, so finishing the batch must not mark it as downloaded.
    EXPECT_FALSE(s.getBool("downloadCompletemoregameName7"));
    EXPECT_EQ(rig.folder.names(),
              (std::vector<std::string>{"gameName1.png", "moregameName0.png", "moregameName1.png",
                                        "moregameName2.png"}));
}

}  // namespace
