/*
 * Runs batches of downloads against a local HTTP server and checks the files on disk as well as
 * the reports. Each test starts a batch and then pumps the game thread's queue, because the
 * callbacks run only from there. A file that succeeds is reported on its own, and the batch ends
 * with one further success or with one error that lists the failed units. The tests also hold the
 * downloader to leaving old files untouched on failure and no temporary files behind.
 */
#include "platform/net/downloader.h"
#include "platform/net/net_activity.h"

#include <gtest/gtest.h>

#include "net_test_support.h"
#include "support/http_server.h"

namespace {

using net_test::pumpUntil;
using net_test::readFile;
using net_test::TempFolder;
using tuft_test::TestHttpServer;

loom::DownloaderOptions inFolder(const std::string& path) {
    loom::DownloaderOptions options;
    options.folder = path;
    return options;
}

// Everything a downloader reported, in order.
struct Reports {
    // For a file, the id repeats the address. For a finished batch, the address is empty and the
    // id is the batch's own.
    struct Success {
        std::string url, path, id;
    };
    std::vector<Success> successes;
    std::vector<loom::DownloadError> errors;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;

    void attach(loom::Downloader& d) {
        d.setSuccessCallback(
            [this](const std::string& url, const std::string& path, const std::string& id) {
                successes.push_back({url, path, id});
            });
        d.setErrorCallback([this](const loom::DownloadError& e) { errors.push_back(e); });
        d.setProgressCallback([this](std::int64_t total, std::int64_t done, const std::string&,
                                     const std::string&) { progress.emplace_back(total, done); });
    }
    // A batch ends in either list, so both are searched. File reports cannot match by accident,
    // since their id is a full address and not a batch id.
    bool batchEnded(const std::string& batchId) const {
        for (auto& s : successes)
            if (s.id == batchId) return true;
        for (auto& e : errors)
            if (e.batchId == batchId) return true;
        return false;
    }
};

// The member order matters: the downloader is built from the folder's path and the queue, so both
// must be declared before it.
struct Fixture {
    TestHttpServer server;
    TempFolder folder;
    loom::GameThreadQueue gameThread;
    loom::Downloader downloader{gameThread, inFolder(folder.path())};
    Reports reports;
    Fixture() {
        reports.attach(downloader);
        downloader.setTimeout(2);
    }
    void runBatch(const std::vector<loom::DownloadUnit>& units, const std::string& id) {
        downloader.startBatch(units, id);
        // A failed ASSERT leaves only this helper, not the calling test, so the test's own checks
        // still run after a timeout.
        ASSERT_TRUE(pumpUntil(gameThread, [&] { return reports.batchEnded(id); })) << id;
    }
};

TEST(Downloader, BatchWritesEveryFileAndReportsEachAndTheBatch) {
    Fixture f;
    f.server.serve("/a.png", 200, "AAAA");
    f.server.serve("/b.png", 200, "BB");
    net_test::TraceRecorder trace;
    f.runBatch({{f.server.url("/a.png"), "gameName0.png", ""},
                {f.server.url("/b.png"), "gameName1.png", ""}},
               "portrait1");
    // Transfers count until their completion has run on the game thread, so the end of the batch
    // must bring the count back to zero.
    EXPECT_EQ(loom::netTransfersInFlight(), 0);

    EXPECT_EQ(readFile(f.folder.file("gameName0.png")), "AAAA");
    EXPECT_EQ(readFile(f.folder.file("gameName1.png")), "BB");
    EXPECT_EQ(f.folder.names(), (std::vector<std::string>{"gameName0.png", "gameName1.png"}))
        << "no temporary file may stay behind";
    // Two files and the batch itself make three reports.
    ASSERT_EQ(f.reports.successes.size(), 3u);
    EXPECT_TRUE(f.reports.errors.empty());
    // Per-file reports carry the address as id and the full path; the batch comes last.
    for (int i = 0; i < 2; ++i) {
        auto& s = f.reports.successes[i];
        EXPECT_EQ(s.id, s.url);
        EXPECT_EQ(s.path, f.folder.file(s.url == f.server.url("/a.png") ? "gameName0.png"
                                                                        : "gameName1.png"));
    }
    EXPECT_EQ(f.reports.successes[2].id, "portrait1");
    EXPECT_EQ(f.reports.successes[2].url, "");
    auto events = trace.withEvent("download");
    ASSERT_EQ(events.size(), 2u);
    for (auto& e : events) EXPECT_NE(e.find("\"ok\":true"), std::string::npos) << e;
    ASSERT_FALSE(f.reports.progress.empty());
    // The last progress report must show as many bytes done as the total.
    EXPECT_EQ(f.reports.progress.back().first, f.reports.progress.back().second);
}

TEST(Downloader, AServerThatStopsSendingIsGivenUpAtTheStallLimit) {
    Fixture f;
    // Headers and a first part, then nothing more.
    f.server.drip("/pic", std::string(4000, 'p'), 1000, std::chrono::milliseconds(20000));
    // An existing file under the target name shows whether a failed download overwrites it.
    net_test::writeFile(f.folder.file("moregameName3.png"), "old picture");
    f.downloader.setTimeout(25);  // the pump gives up after 30 s: only the stall limit ends it
    // The server sends 1000 of 4000 bytes and then pauses for 20 seconds. One second without data
    // is enough to end the transfer, long before the 25-second timeout, and the reason must then
    // say "too slow".
    f.downloader.setStallLimit(1);
    f.runBatch({{f.server.url("/pic"), "moregameName3.png", ""}}, "moreappsimages");
    ASSERT_EQ(f.reports.errors.size(), 1u);
    ASSERT_EQ(f.reports.errors[0].failures.size(), 1u);
    EXPECT_NE(f.reports.errors[0].failures[0].reason.find("too slow"), std::string::npos)
        << f.reports.errors[0].failures[0].reason;
    EXPECT_EQ(readFile(f.folder.file("moregameName3.png")), "old picture");
}

// Each case breaks "/pic" in another way while a second unit in the same batch succeeds. The
// failure must stay with its own unit: the old file survives, the good file is still written, and
// the batch ends in one error instead of a success.
TEST(Downloader, FailedUnitKeepsTheOldFileAndFailsTheBatchOnce) {
    struct Case {
        const char* name;
        std::function<void(TestHttpServer&)> route;  // sets up "/pic"
        std::string fileName = "moregameName3.png";
    };
    // The 404 case sets up no route, because the server answers unknown paths with 404 by itself.
    // The oversized body comes once with its length announced and once without, so a check of the
    // announced length alone would not pass both.
    const std::vector<Case> cases = {
        {"status 404", [](TestHttpServer&) {}},
        {"status 500", [](TestHttpServer& s) { s.serve("/pic", 500, "error page"); }},
        {"reset", [](TestHttpServer& s) { s.reset("/pic"); }},
        {"stall", [](TestHttpServer& s) { s.stall("/pic"); }},
        {"over the cap", [](TestHttpServer& s) { s.huge("/pic", 20 * 1024 * 1024); }},
        {"over the cap, unannounced",
         [](TestHttpServer& s) { s.huge("/pic", 20 * 1024 * 1024, false); }},
        {"redirect to a file address",
         [](TestHttpServer& s) { s.redirect("/pic", 302, "file:///etc/hostname"); }},
        {"cut short",
         [](TestHttpServer& s) {
             // Four parts with two seconds between them would need about six seconds, so the
             // one-second timeout set below strikes after the first part has arrived.
             s.drip("/pic", std::string(4000, 'p'), 1000, std::chrono::milliseconds(2000));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for every case keeps the report counts and folder contents from adding up
        // across cases.
        Fixture f;
        c.route(f.server);
        f.server.serve("/good.png", 200, "GOOD");
        net_test::writeFile(f.folder.file(c.fileName), "old picture");
        f.downloader.setTimeout(1);
        f.runBatch({{f.server.url("/pic"), c.fileName, ""},
                    {f.server.url("/good.png"), "moregameName4.png", ""}},
                   "moreappsimages");

        EXPECT_EQ(readFile(f.folder.file(c.fileName)), "old picture");
        EXPECT_EQ(readFile(f.folder.file("moregameName4.png")), "GOOD");
        // The exact list also proves that the partly received data left no temporary file.
        EXPECT_EQ(f.folder.names(), (std::vector<std::string>{c.fileName, "moregameName4.png"}));
        ASSERT_EQ(f.reports.errors.size(), 1u);
        EXPECT_EQ(f.reports.errors[0].batchId, "moreappsimages");
        ASSERT_EQ(f.reports.errors[0].failures.size(), 1u);
        EXPECT_EQ(f.reports.errors[0].failures[0].url, f.server.url("/pic"));
        // Only the good file's own report: the batch did not succeed.
        ASSERT_EQ(f.reports.successes.size(), 1u);
        EXPECT_EQ(f.reports.successes[0].url, f.server.url("/good.png"));
    }
}

// The bad addresses use schemes other than HTTP, and the bad names are empty or could lead out of
// the folder. For the bad names the address itself is good, so only the name can be the cause of
// the refusal.
TEST(Downloader, RefusesUnsafeAddressesAndFileNamesWithoutFetching) {
    struct Case {
        std::string url, fileName;
    };
    Fixture f;
    f.server.serve("/p.png", 200, "P");
    const std::vector<Case> cases = {
        {"file:///etc/hostname", "x.png"},    {"ftp://127.0.0.1/p.png", "x.png"},
        {f.server.url("/p.png"), "../x.png"}, {f.server.url("/p.png"), "sub/x.png"},
        {f.server.url("/p.png"), ".."},       {f.server.url("/p.png"), ""}};
    int batch = 0;
    for (const auto& c : cases) {
        // The fixture is shared by all cases, so each batch needs its own id. With a repeated id,
        // batchEnded would find an earlier case's error and return before the new one had been
        // reported.
        std::string id = "b" + std::to_string(batch++);
        f.runBatch({{c.url, c.fileName, ""}}, id);
        ASSERT_FALSE(f.reports.errors.empty()) << c.url << " " << c.fileName;
        EXPECT_EQ(f.reports.errors.back().batchId, id);
    }
    // Even the cases with a good address made no request, so the names are checked before anything
    // is fetched.
    EXPECT_EQ(f.server.totalRequests(), 0);
    EXPECT_TRUE(f.folder.names().empty());
}

TEST(Downloader, ContentCheckDecidesBeforeTheRename) {
    TestHttpServer server;
    server.serve("/real.png", 200, "\x89PNG-ish");
    server.serve("/fake.png", 200, "<html>");
    TempFolder folder;
    // Only the unit that fails its check has an old file, which must come through unchanged
    // although the server answered 200.
    net_test::writeFile(folder.file("b.png"), "kept");
    loom::DownloaderOptions options = inFolder(folder.path());
    // The check gets the path of the downloaded data and may fill in a reason. Searching backwards
    // from position 0 can match only at the start, so this is a prefix test: "\x89PNG-ish" gives 0
    // and passes, while "<html>" gives npos and fails.
    options.check = [](const std::string& path, std::string& reason) {
        bool ok = readFile(path).rfind("\x89PNG", 0) == 0;
        if (!ok) reason = "not a picture";
        return ok;
    };
    loom::GameThreadQueue gameThread;
    loom::Downloader downloader(gameThread, options);
    Reports reports;
    reports.attach(downloader);
    downloader.startBatch(
        {{server.url("/real.png"), "a.png", ""}, {server.url("/fake.png"), "b.png", ""}}, "batch");
    ASSERT_TRUE(pumpUntil(gameThread, [&] { return reports.batchEnded("batch"); }));
    EXPECT_EQ(readFile(folder.file("a.png")), "\x89PNG-ish");
    EXPECT_EQ(readFile(folder.file("b.png")), "kept");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_EQ(reports.errors.size(), 1u);
    // The text set by the check comes through to the error report word for word.
    EXPECT_EQ(reports.errors[0].failures[0].reason, "not a picture");
}

// Units are told apart by address. The second entry replaces the first one's file name, so
// gameName0.png is never written and the server sees a single request.
TEST(Downloader, SameAddressTwiceIsOneDownloadIntoTheLaterName) {
    Fixture f;
    f.server.serve("/same.png", 200, "S");
    f.runBatch({{f.server.url("/same.png"), "gameName0.png", ""},
                {f.server.url("/same.png"), "gameName1.png", ""}},
               "portrait1");
    EXPECT_EQ(f.server.hits("/same.png"), 1);
    EXPECT_EQ(f.folder.names(), (std::vector<std::string>{"gameName1.png"}));
    EXPECT_EQ(f.reports.successes.size(), 2u);  // one file, one batch
}

TEST(Downloader, EmptyBatchSucceeds) {
    Fixture f;
    // With no transfer to wait for, the batch must still report its end, or the pump would run
    // into its time limit.
    f.runBatch({}, "nothing");
    ASSERT_EQ(f.reports.successes.size(), 1u);
    EXPECT_EQ(f.reports.successes[0].id, "nothing");
}

TEST(Downloader, DestroyedMidTransferLeavesNoFileAndReportsNothing) {
    TestHttpServer server;
    // 100 parts at 50 ms each take about five seconds, so this transfer is still running when the
    // quick one ends.
    server.drip("/slow.png", std::string(100000, 's'), 1000, std::chrono::milliseconds(50));
    server.serve("/quick.png", 200, "Q");
    TempFolder folder;
    // The reports and the queue are declared outside the inner scope, so they can still be used
    // after the downloader is gone.
    Reports reports;
    loom::GameThreadQueue gameThread;
    {
        loom::Downloader downloader(gameThread, inFolder(folder.path()));
        reports.attach(downloader);
        downloader.startBatch({{server.url("/slow.png"), "slow.png", ""},
                               {server.url("/quick.png"), "quick.png", ""}},
                              "b");
        ASSERT_TRUE(net_test::waitUntilQueued(gameThread));  // the quick one has ended
    }
    // The quick file's completion was queued before the downloader was destroyed. Running it now
    // must not call the callbacks.
    gameThread.runPending();
    EXPECT_TRUE(reports.successes.empty());
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(loom::netTransfersInFlight(), 0);
    // The quick file may be there; the slow one must not be, nor its temporary file.
    for (auto& name : folder.names()) EXPECT_EQ(name, "quick.png");
}

// The constructor does the cleaning, so no batch is needed. A leftover is a name followed by
// ".part-" and exactly six characters. "notes.part-toolong" has seven after the dash and stays,
// and ".part-abcdef" stays because nothing comes before the suffix.
TEST(Downloader, RemovesTemporaryFilesAnEarlierRunLeft) {
    TempFolder folder;
    for (const char* name : {"gameName0.png.part-Ab12Cd", "moregameName3.png.part-xxxxxx",
                             "gameName1.png", "notes.part-toolong", ".part-abcdef"})
        net_test::writeFile(folder.file(name), "x");
    loom::GameThreadQueue gameThread;
    loom::Downloader downloader(gameThread, inFolder(folder.path()));
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{".part-abcdef", "gameName1.png", "notes.part-toolong"}));
}

}  // namespace
