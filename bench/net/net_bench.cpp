/*
 * Times three pieces of the networking path: picking one tag's text out of a feed, one HTTP GET,
 * and a batch of downloads written to disk. The last two run against a server started inside the
 * benchmark, so no outside network takes part. Both start work and then spin on the game thread's
 * queue until a callback raises a flag, so a measured time covers the request, the transfer and
 * the hand-over to this thread.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "game/services/promotion.h"
#include "platform/base/game_thread_queue.h"
#include "platform/net/downloader.h"
#include "platform/net/http_client.h"
#include "support/http_server.h"

namespace {

// Entries differ only in their index, which appears three times in each. One entry is about 150
// bytes, so 7000 of them come to roughly a megabyte.
std::string moreAppsFeed(int entries) {
    std::string feed = "<moreapps>\n";
    for (int i = 0; i < entries; ++i) {
        std::string n = std::to_string(i);
        feed += "  <app><name>App " + n + "</name><image>http://127.0.0.1/more/" + n +
                ".png</image><link>market://details?id=com.example.app" + n +
                "</link><showAd>true</showAd></app>\n";
    }
    return feed + "</moreapps>\n";
}

// One tag over a feed: the real feed (11 apps) and one at the 1 MiB body cap.
void BM_GetData(benchmark::State& state) {
    std::string feed = moreAppsFeed(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Promotion::getData(feed, "image"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feed.size()));
    state.counters["feed_bytes"] = static_cast<double>(feed.size());
}
BENCHMARK(BM_GetData)->Arg(11)->Arg(7000);

// The flag is a plain bool taken by reference and read again on each turn, so it must be set by a
// callback that runPending runs on this thread. There is no time limit and no sleep: the loop ends
// only when the flag is set.
void pumpUntil(loom::GameThreadQueue& gameThread, const bool& done) {
    while (!done) gameThread.runPending();
}

// A feed-sized GET from request to completion on the game thread.
void BM_HttpGetLoopback(benchmark::State& state) {
    tuft_test::TestHttpServer server;
    server.serve("/feed.xml", 200, moreAppsFeed(11));
    loom::GameThreadQueue gameThread;
    loom::HttpClient client{gameThread};
    for (auto _ : state) {
        bool done = false;
        // The callback holds a reference to this iteration's flag, so the pump below has to finish
        // before the flag goes out of scope.
        client.get({server.url("/feed.xml"), "bench"},
                   [&](const loom::HttpResponse&) { done = true; });
        pumpUntil(gameThread, done);
    }
}
// Fixed counts: the test server takes a bounded number of connections.
BENCHMARK(BM_HttpGetLoopback)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A batch of 13 pictures of range(0) KiB each, into a temporary folder (fsync included).
void BM_DownloadBatch(benchmark::State& state) {
    tuft_test::TestHttpServer server;
    std::string body(static_cast<std::size_t>(state.range(0)) * 1024, 'p');
    std::vector<loom::DownloadUnit> units;
    for (int i = 0; i < 13; ++i) {
        server.serve("/p" + std::to_string(i) + ".png", 200, body);
        units.push_back(
            {server.url("/p" + std::to_string(i) + ".png"), "p" + std::to_string(i) + ".png", ""});
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tuft-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it gets the string's own writable
    // buffer.
    std::string folder = ::mkdtemp(pattern.data());
    loom::DownloaderOptions options;
    options.folder = folder;
    loom::GameThreadQueue gameThread;
    loom::Downloader downloader(gameThread, options);
    bool done = false;
    downloader.setSuccessCallback(
        [&](const std::string&, const std::string&, const std::string& id) {
            // Calls that carry another id leave the flag alone, so the wait lasts until the
            // batch's own id is reported.
            if (id == "bench") done = true;
        });
    for (auto _ : state) {
        // Without this reset the flag left over from the previous batch would end the wait at
        // once.
        done = false;
        downloader.startBatch(units, "bench");
        pumpUntil(gameThread, done);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 13 * body.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DownloadBatch)
    ->Arg(100)
    ->Arg(1024)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
