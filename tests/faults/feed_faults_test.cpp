// The promotion feed server misbehaving, seen from the whole game: the game is launched with
// --feed-url pointing at a test server on 127.0.0.1 after an earlier run with a good server
// left its pictures and keys. Whatever the server does, the game plays on to the salon, the
// pictures on disk stay as they were, and the log names what went wrong.

#include <gtest/gtest.h>

#include "fault_fixture.h"
#include "game_process.h"
#include "support/http_server.h"

namespace faults {
namespace {

using tuft_test::TestHttpServer;

const char* const kBigBannerFeed = "/mobileGameAd.xml";
const char* const kMoreAppsFeed = "/mobileGameAd2.xml";

std::string bigBannerFeed(const TestHttpServer& s) {
    return "<ads><name>Paws</name><name>Whiskers</name><portrait>" + s.url("/p.png") +
           "</portrait><landscape>" + s.url("/l.png") +
           "</landscape><link>market://details?id=com.example.paws</link></ads>";
}

std::string moreAppsFeed(const TestHttpServer& s) {
    std::string f = "<apps>";
    for (int i = 0; i < 11; ++i) {
        std::string n = std::to_string(i);
        f += "<name>App" + n + "</name><image>" + s.url("/m" + n + ".png") +
             "</image><link>market://details?id=com.example.app" + n + "</link>";
    }
    return f + "</apps>";
}

// Keys the feed client keeps from one launch to the next.
const char* const kKeptKeys[] = {"gameName0",
                                 "gameName1",
                                 "BiggBannerlinkget0",
                                 "moregameName3",
                                 "moregamelinkget10",
                                 "ImagePathgameName0.png",
                                 "ImagePathmoregameName5.png"};

// Pictures the good run downloaded.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names = {"gameName0.png", "gameName1.png"};
    for (int i = 0; i < 11; ++i) names.push_back("moregameName" + std::to_string(i) + ".png");
    return names;
}

struct Earlier {
    std::map<std::string, std::string> pictures;  // name to bytes
    std::map<std::string, std::string> settings;
};

// A first launch against a good server, so that there is something to lose.
Earlier goodRun(const TempFolder& folder) {
    Earlier e;
    TestHttpServer good;
    good.serve(kBigBannerFeed, 200, bigBannerFeed(good), "text/xml");
    good.serve(kMoreAppsFeed, 200, moreAppsFeed(good), "text/xml");
    good.serve("/p.png", 200, pngOf(8, 12, 200, 40, 40), "image/png");
    good.serve("/l.png", 200, pngOf(12, 8, 40, 200, 40), "image/png");
    for (int i = 0; i < 11; ++i)
        good.serve("/m" + std::to_string(i) + ".png", 200, pngOf(4, 4, 10, 10, 20 * i),
                   "image/png");
    GameRun run = gameRun(folder.path(), scripts::toMainMenu(), {"--feed-url", good.baseUrl()});
    GameResult r = runGame(run);
    EXPECT_EQ(r.status, 0) << r.err;
    // Every key the feed client writes is one the store keeps.
    EXPECT_FALSE(r.said("is not one of the game's keys")) << r.err;
    for (const auto& name : pictureNames()) {
        e.pictures[name] = fileBytes(folder / "data/" + name);
        EXPECT_TRUE(isWholePng(folder / "data/" + name)) << name << " after the good run";
    }
    e.settings = storedSettings(folder / "data/settings.db");
    for (const char* k : kKeptKeys) EXPECT_TRUE(e.settings.count(k)) << k << " after the good run";
    return e;
}

struct Fault {
    const char* name;
    // Sets up the faulty server's routes.
    void (*routes)(TestHttpServer&);
    // What the log must say.
    const char* says;
};

void feedsServedWith(TestHttpServer& s, void (*pictures)(TestHttpServer&, const std::string&)) {
    s.serve(kBigBannerFeed, 200, bigBannerFeed(s), "text/xml");
    s.serve(kMoreAppsFeed, 200, moreAppsFeed(s), "text/xml");
    pictures(s, "/p.png");
    pictures(s, "/l.png");
    for (int i = 0; i < 11; ++i) pictures(s, "/m" + std::to_string(i) + ".png");
}

const Fault kFaults[] = {
    {"feeds reset the connection",
     [](TestHttpServer& s) {
         s.reset(kBigBannerFeed);
         s.reset(kMoreAppsFeed);
     },
     "promotion: big-banner feed not loaded (status 0)"},
    {"feeds are 20 MB without a length",
     [](TestHttpServer& s) {
         s.huge(kBigBannerFeed, 20u << 20, false);
         s.huge(kMoreAppsFeed, 20u << 20, false);
     },
     "body over 1048576 bytes"},
    {"feeds redirect to file://",
     [](TestHttpServer& s) {
         s.redirect(kBigBannerFeed, 302, "file:///etc/passwd");
         s.redirect(kMoreAppsFeed, 301, "ftp://127.0.0.1/mobileGameAd2.xml");
     },
     "promotion: more-apps feed not loaded (status 0)"},
    {"pictures are broken PNGs",
     [](TestHttpServer& s) {
         feedsServedWith(s, [](TestHttpServer& s, const std::string& path) {
             std::string png = pngOf(8, 8, 1, 2, 3);
             png.resize(png.size() - 20);  // cut inside the picture data
             s.serve(path, 200, png, "image/png");
         });
     },
     "damaged PNG picture"},
    {"pictures are 20 MB",
     [](TestHttpServer& s) {
         feedsServedWith(s, [](TestHttpServer& s, const std::string& path) {
             s.huge(path, 20u << 20, path == "/p.png");
         });
     },
     "over 8388608 bytes"},
    {"pictures redirect to file://",
     [](TestHttpServer& s) {
         feedsServedWith(s, [](TestHttpServer& s, const std::string& path) {
             s.redirect(path, 307, "file:///etc/hostname");
         });
     },
     "promotion: batch portrait1 failed"},
    {"pictures reset the connection",
     [](TestHttpServer& s) {
         feedsServedWith(s, [](TestHttpServer& s, const std::string& path) { s.reset(path); });
     },
     "promotion: batch moreappsimages failed"},
};

TEST(FeedFaults, TheGamePlaysOnAndKeepsWhatAnEarlierRunDownloaded) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        Earlier before = goodRun(folder);
        TestHttpServer bad;
        fault.routes(bad);
        GameRun run =
            gameRun(folder.path(), scripts::toCatSalonByChallenge(), {"--feed-url", bad.baseUrl()});
        GameResult r = runGame(run);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.reached("GamePlaySceneCatSpa")) << "the game did not play on";
        EXPECT_TRUE(r.said(fault.says)) << "stderr: " << r.err;
        EXPECT_GT(bad.totalRequests(), 0);
        for (const auto& [name, bytes] : before.pictures)
            EXPECT_EQ(fileBytes(folder / "data/" + name), bytes) << name << " changed";
        EXPECT_TRUE(filesStartingWith(folder / "data", "gameName0.png.").empty())
            << "a temporary file was left behind";
        auto after = storedSettings(folder / "data/settings.db");
        for (const char* k : kKeptKeys) EXPECT_EQ(after[k], before.settings[k]) << k;
    }
}

// A server that takes the request and never answers holds no frame back and no exit: the
// run plays to the main menu and ends when its script does, with nothing changed.
TEST(FeedFaults, AStalledServerHoldsNothingUp) {
    TempFolder folder;
    Earlier before = goodRun(folder);
    TestHttpServer bad;
    feedsServedWith(bad, [](TestHttpServer& s, const std::string& path) { s.stall(path); });
    GameRun run = gameRun(folder.path(), scripts::toMainMenu(), {"--feed-url", bad.baseUrl()});
    GameResult r = runGame(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.reached("MainMenu"));
    EXPECT_TRUE(r.traced(R"("ev":"exit","status":0)"));
    EXPECT_GT(bad.totalRequests(), 2) << "the pictures were never asked for";
    for (const auto& [name, bytes] : before.pictures)
        EXPECT_EQ(fileBytes(folder / "data/" + name), bytes) << name << " changed";
    auto after = storedSettings(folder / "data/settings.db");
    for (const char* k : kKeptKeys) EXPECT_EQ(after[k], before.settings[k]) << k;
}

}  // namespace
}  // namespace faults
