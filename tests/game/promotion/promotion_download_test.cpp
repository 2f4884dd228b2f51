/*
 * Drives Promotion against a local HTTP server and checks which settings keys and picture files
 * are left when downloads fail, have nothing to fetch or are cut short. A test shapes the server's
 * answers, starts the big banner's batch with callForLinks or the other one with callforMoreApps,
 * and lets settle pump the game thread until the expected results are in. The arguments of settle
 * are running totals for the rig, feed answers first and then pictures, so they grow when a test
 * starts a second batch.
 */
#include <gtest/gtest.h>

#include "promotion_test_rig.h"

namespace {

using promotion_test::makePng;
using promotion_test::Rig;

TEST(PromotionDownloads, ABadPictureFailsItsBatchAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(tuft_test::TestHttpServer&)> route;  // sets up "/banner/l.png"
    };
    // The landscape picture, stored as gameName1.png. The portrait one stays good in each case, so
    // a batch always has one success and one failure.
    const std::string pic = "/banner/l.png";
    // The 60 bytes of the truncated picture still hold the PNG signature (8) and the header chunk
    // (25), so a look at the header alone would accept it. The 5000 by 2 picture is small in bytes
    // and fails by its width.
    const std::vector<Case> cases = {
        {"not a PNG", [&](auto& s) { s.serve(pic, 200, "<html>sale!</html>", "image/png"); }},
        {"truncated PNG",
         [&](auto& s) { s.serve(pic, 200, makePng(40, 40, 3).substr(0, 60), "image/png"); }},
        {"too large to be a promotion picture",
         [&](auto& s) { s.serve(pic, 200, makePng(5000, 2, 3), "image/png"); }},
        {"redirect to a file address",
         [&](auto& s) { s.redirect(pic, 302, "file:///etc/hostname"); }},
        {"status 404", [&](auto& s) { s.serve(pic, 404, "gone"); }},
        {"over the cap", [&](auto& s) { s.huge(pic, 20 * 1024 * 1024); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.serveGoodFeeds();
        c.route(rig.server);
        net_test::writeFile(rig.folder.file("gameName1.png"), "old picture");
        // A key of the other batch, which this failure must not reset.
        rig.store.setString("rulesloadMoreAppResponce", "more-apps feed");

        rig.promotion->callForLinks();
        // One feed answer and two pictures: the failed one counts as well.
        ASSERT_TRUE(rig.settle(1, 2));
        auto& s = rig.store;
        // The failure resets the batch's keys but touches no finished file: the old picture is not
        // overwritten and the new portrait one stays.
        EXPECT_EQ(rig.file("gameName1.png"), "old picture");
        EXPECT_EQ(rig.file("gameName0.png"), makePng(4, 6, 10)) << "the good picture is kept";
        EXPECT_EQ(s.getString("rulesloadBiggerBannerResponce"), "NULL");
        EXPECT_FALSE(s.getBool("downloadBigBanner"));
        EXPECT_FALSE(s.getBool("downloadComplete1gameName1"));
        EXPECT_FALSE(s.getBool("internetoff"));
        EXPECT_EQ(s.getString("rulesloadMoreAppResponce"), "more-apps feed");
        // The exact listing also shows that the failed download left no partial or temporary file.
        EXPECT_EQ(rig.folder.names(), (std::vector<std::string>{"gameName0.png", "gameName1.png"}));
    }
}

// The first downloader report of the process used to decide the batch by counting: a
// more-apps failure arriving first cleared the big banner's keys.
TEST(PromotionDownloads, AnErrorResetsOnlyTheKeysOfItsOwnBatch) {
    Rig rig;
    rig.serveGoodFeeds();
    // One bad picture out of eleven is enough to fail the batch. The loop below expects even the
    // ten good ones to have lost their completion flags.
    rig.server.serve("/more/4.png", 200, "not a picture");
    rig.store.setString("rulesloadBiggerBannerResponce", "kept");
    rig.store.setBool("downloadBigBanner", false);

    rig.promotion->callforMoreApps();
    ASSERT_TRUE(rig.settle(1, 11));
    auto& s = rig.store;
    EXPECT_EQ(s.getString("rulesloadMoreAppResponce"), "NULL");
    EXPECT_FALSE(s.getBool("downloadmoreapps"));
    EXPECT_EQ(s.getString("rulesloadBiggerBannerResponce"), "kept");
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(s.getBool("downloadCompletemoregameName" + std::to_string(i))) << i;

    // The big banner's batch still completes normally afterwards.
    rig.promotion->callForLinks();
    // Totals so far: 1 + 1 feeds and 11 + 2 pictures.
    ASSERT_TRUE(rig.settle(2, 13));
    // The batch flag may be set by work still queued when the last picture is reported, so it is
    // waited for and not read at once.
    ASSERT_TRUE(
        net_test::pumpUntil(rig.gameThread, [&] { return s.getBool("downloadBigBanner"); }));
    EXPECT_NE(s.getString("rulesloadBiggerBannerResponce"), "NULL");
    EXPECT_FALSE(s.getBool("downloadmoreapps"));
    // The failed more-apps batch left its flag false, so its feed is asked for again.
    int before = rig.server.hits("/mobileGameAd2.xml");
    rig.promotion->callforMoreApps();
    ASSERT_TRUE(rig.settle(3));
    EXPECT_EQ(rig.server.hits("/mobileGameAd2.xml"), before + 1);
}

TEST(PromotionDownloads, FeedWithoutPicturesStartsNoBatch) {
    Rig rig;
    // There are names and a link but no portrait or landscape tag, so the texts are stored while
    // no batch starts.
    rig.server.serve("/mobileGameAd.xml", 200, "<name>A</name><name>B</name><link>L</link>");
    // Starting a batch sets this to true, so it must begin as false for the check below to mean
    // something.
    rig.store.setBool("laodingImages", false);
    rig.promotion->callForLinks();
    ASSERT_TRUE(rig.settle(1));
    rig.gameThread.runPending();
    EXPECT_EQ(rig.store.getString("gameName1"), "B");
    EXPECT_FALSE(rig.store.getBool("laodingImages"));
    EXPECT_FALSE(rig.store.getBool("downloadBigBanner"));
}

TEST(PromotionDownloads, NoCallBackAfterThePromotionIsGone) {
    Rig rig;
    rig.serveGoodFeeds();
    rig.server.stall("/banner/l.png");
    rig.promotion->callForLinks();
    // The portrait picture is finished while the stalled landscape one is still open.
    ASSERT_TRUE(rig.settle(1, 1));
    rig.promotion.reset();  // one picture still in flight
    // Runs whatever was posted before the reset. None of it may reach the destroyed object, and
    // the batch flag must stay false.
    rig.gameThread.runPending();
    EXPECT_FALSE(rig.store.getBool("downloadBigBanner"));
    EXPECT_EQ(rig.folder.names(), (std::vector<std::string>{"gameName0.png"}));
}

// What the process end does to the singleton: a picture still in flight leaves no file.
TEST(PromotionDownloads, StoppingDownloadsLeavesNoUnfinishedFile) {
    Rig rig;
    rig.serveGoodFeeds();
    rig.server.stall("/banner/l.png");
    rig.promotion->callForLinks();
    ASSERT_TRUE(rig.settle(1, 1));
    // Unlike the reset in the test before, this keeps the object alive, so its handlers can still
    // be called afterwards.
    rig.promotion->stopDownloads();
    rig.gameThread.runPending();
    EXPECT_EQ(rig.folder.names(), (std::vector<std::string>{"gameName0.png"}));
    EXPECT_FALSE(rig.store.getBool("downloadBigBanner"));
    rig.promotion->onHttpRequestCompletedBigBanner(nullptr);  // no answer: nothing happens
}

}  // namespace
