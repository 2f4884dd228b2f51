// Settings store: the cost of one write and one read, and the worst case of a single write
// over many (p50 / p99 / max), which is what decides whether a frame hitches. The last
// benchmark is the same workload on a plain SQLite connection that checkpoints inside its
// commits (SQLite's default), to show the stall the worker thread takes off the game thread.
// BM_SettingsOpenHugeFile opens valid files far larger than settings are (run it alone: its
// peak memory is the process's).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/store/settings_store.h"

namespace {

struct BenchFolder {
    std::string path;
    BenchFolder() {
        // On the real disk, not a RAM-backed folder: fsync must cost what it costs.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tuft-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

void reportSpread(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

// Writes in the shape the game makes them: a few keys, rewritten over and over, with some
// text values (feed responses) among them.
void gameLikeWrite(loom::SettingsStore& store, int i) {
    switch (i % 4) {
        case 0:
            store.setBool("touchState", i % 8 == 0);
            break;
        case 1:
            store.setInt("adData", i);
            break;
        case 2:
            store.setString("rulesloadMoreAppResponce",
                            std::string(600, static_cast<char>('a' + i % 26)));
            break;
        default:
            store.setBool("key" + std::to_string(i % 50), true);
            break;
    }
}

void BM_SettingsWrite(benchmark::State& state) {
    loom::setLogEcho(false);
    BenchFolder dir;
    loom::SettingsStore store;
    loom::SettingsStoreOptions options;
    options.syncEveryWrite = state.range(0) != 0;
    store.open(dir.path + "/settings.db", options);
    int i = 0;
    for (auto _ : state) gameLikeWrite(store, i++);
    state.SetLabel(options.syncEveryWrite ? "synchronous FULL" : "synchronous NORMAL");
}
BENCHMARK(BM_SettingsWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
    BenchFolder dir;
    loom::SettingsStore store;
    store.open(dir.path + "/settings.db");
    for (int i = 0; i < 100; ++i) store.setBool("key" + std::to_string(i), true);
    store.setString("rulesMetaResponce", "NULL");
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getBool("key" + std::to_string(i++ % 100)));
        benchmark::DoNotOptimize(store.getString("rulesMetaResponce"));
    }
    state.SetLabel("one bool and one text read");
}
BENCHMARK(BM_SettingsRead);

// 20,000 single writes, each timed alone; checkpoints run on the worker as in the game.
void BM_SettingsWriteSpread(benchmark::State& state) {
    loom::setLogEcho(false);
    for (auto _ : state) {
        BenchFolder dir;
        loom::SettingsStore store;
        loom::SettingsStoreOptions options;
        options.syncEveryWrite = state.range(0) != 0;
        store.open(dir.path + "/settings.db", options);
        const int writes = options.syncEveryWrite ? 3000 : 20000;
        std::vector<double> micros;
        micros.reserve(writes);
        for (int i = 0; i < writes; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            gameLikeWrite(store, i);
            auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        store.waitForCheckpoints();
        state.counters["checkpoints"] = store.checkpointsRun();
        reportSpread(state, micros);
    }
    state.SetLabel(state.range(0) ? "synchronous FULL" : "synchronous NORMAL");
}
BENCHMARK(BM_SettingsWriteSpread)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same writes on one SQLite connection with its automatic checkpoint left on.
void BM_PlainSqliteWriteSpread(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder dir;
        sqlite3* db = nullptr;
        sqlite3_open((dir.path + "/plain.db").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT, value)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings VALUES(?1, 'text', ?2) ON CONFLICT(key) DO "
                           "UPDATE SET value = excluded.value",
                           -1, &st, nullptr);
        std::vector<double> micros;
        const std::string big(600, 'x');
        for (int i = 0; i < 20000; ++i) {
            std::string key = "key" + std::to_string(i % 50);
            auto t0 = std::chrono::steady_clock::now();
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, big.c_str(), static_cast<int>(i % 4 == 2 ? big.size() : 8),
                              SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
            auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        reportSpread(state, micros);
    }
    state.SetLabel("checkpoints inside commits");
}
BENCHMARK(BM_PlainSqliteWriteSpread)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening a valid database far larger than settings ever are: one 400 MiB value (0), or three
// million rows (1). The file is made in a child process, so that the peak memory counted is
// the opening's alone; each run puts the moved-aside file back for the next.
void makeHugeDatabase(const std::string& path, bool manyRows) {
    pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(
            db,
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
            "value);"
            "INSERT INTO settings VALUES('cookiesShow', 'bool', 1), ('StyleNo', 'int', 7);",
            nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     manyRows ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 3000000) INSERT INTO settings SELECT 'k' || i, 'int', i "
                                "FROM n"
                              : "INSERT INTO settings VALUES('rulesMetaResponce', 'text', "
                                "CAST(zeroblob(400 * 1024 * 1024) AS TEXT))",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
}

void BM_SettingsOpenHugeFile(benchmark::State& state) {
    loom::setLogEcho(false);
    BenchFolder dir;
    const std::string path = dir.path + "/settings.db";
    makeHugeDatabase(path, state.range(0) != 0);
    for (auto _ : state) {
        loom::SettingsStore store;
        store.open(path);
        benchmark::DoNotOptimize(store.getBool("cookiesShow"));
        state.PauseTiming();
        store.close();
        // Back as it was: the huge file in place, the fresh one gone.
        if (std::filesystem::exists(path + ".corrupt-1")) {
            for (const char* companion : {"", "-wal", "-shm"})
                std::filesystem::remove(path + companion);
            std::filesystem::rename(path + ".corrupt-1", path);
        }
        state.ResumeTiming();
    }
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.SetLabel(state.range(0) ? "3,000,000 rows" : "one 400 MiB value");
}
BENCHMARK(BM_SettingsOpenHugeFile)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
