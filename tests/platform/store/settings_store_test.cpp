/*
 * Exercises the settings store through its public calls, the trace lines it emits and the files it
 * leaves in a scratch folder. The persistence tests share one path: a first store writes and goes
 * out of scope or is closed, then a second store opens the same path and must read the values
 * back. Reads that could succeed by accident name a default unlike the stored value, so a lost row
 * shows. Each trace capture starts just before the calls it judges, because exact counts would
 * take in earlier lines.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::slurp;
using tuft_test::TraceCapture;

// Reaches the file through a connection of its own, past the store's checks, so a test can plant
// rows the store would not write. A failed ASSERT leaves only this helper; the calling test runs
// on.
void rawExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // On success err is still null, which sqlite3_free accepts.
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST(SettingsStore, ValuesOfEveryKindSurviveReopening) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    // Quotes, a statement end, a newline and a two-byte UTF-8 letter, used below as both key and
    // value: text pasted into SQL instead of bound would break on it.
    const std::string awkward = "it's \"quoted\"'); DROP TABLE settings; --\n\xc3\xa9";
    {
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.isPersistent());
        // A fresh file: every read gives the default it names.
        EXPECT_TRUE(store.getBool("cookiesShow", true));
        EXPECT_EQ(store.getInt("StyleNo", 7), 7);
        EXPECT_EQ(store.getString("adImagePath", "dflt"), "dflt");

        store.setBool("cookiesShow", true);
        store.setBool("touchState", false);
        store.setInt("low", INT_MIN);
        store.setInt("high", INT_MAX);
        // The word NULL is ordinary text here and must not come back as a missing value.
        store.setString("adImagePath", "NULL");
        store.setString("empty", "");
        store.setString(awkward, awkward);
        store.setInt("StyleNo", 3);
        store.setInt("StyleNo", 11);  // the later write wins
    }
    loom::SettingsStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_TRUE(again.getBool("cookiesShow"));
    EXPECT_FALSE(again.getBool("touchState", true));
    EXPECT_EQ(again.getInt("low"), INT_MIN);
    EXPECT_EQ(again.getInt("high"), INT_MAX);
    EXPECT_EQ(again.getString("adImagePath"), "NULL");
    EXPECT_EQ(again.getString("empty", "not empty"), "");
    EXPECT_EQ(again.getString(awkward), awkward);
    EXPECT_EQ(again.getInt("StyleNo"), 11);
}

TEST(SettingsStore, EveryWriteIsTracedWithItsKind) {
    ScratchFolder dir;
    loom::SettingsStore store;
    ASSERT_TRUE(store.open(dir / "settings.db"));
    TraceCapture trace;
    store.setBool("touchState", true);
    store.setInt("adData", -50);
    store.setString("rulesMetaResponce", "NULL");
    auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 3u) << trace.dump();
    EXPECT_EQ(lines[0], R"({"t":0.0,"ev":"setting","key":"touchState","value":true})");
    EXPECT_EQ(lines[1], R"({"t":0.0,"ev":"setting","key":"adData","value":-50})");
    EXPECT_EQ(lines[2], R"({"t":0.0,"ev":"setting","key":"rulesMetaResponce","value":"NULL"})");
}

TEST(SettingsStore, ReadingAnotherKindGivesTheDefaultAndSaysSoOnce) {
    loom::SettingsStore store;  // memory only is enough here
    store.setString("StyleNo", "3");
    TraceCapture trace;
    // Two reads as int give one line and the read as bool gives another, so the warning is held
    // back per key and requested kind, not per key alone.
    EXPECT_EQ(store.getInt("StyleNo", 9), 9);
    EXPECT_EQ(store.getInt("StyleNo", 9), 9);
    EXPECT_FALSE(store.getBool("StyleNo", false));
    EXPECT_EQ(trace.count({"StyleNo", "stored as text but read as int"}), 1) << trace.dump();
    EXPECT_EQ(trace.count({"StyleNo", "read as bool"}), 1);
    // A write of another kind replaces the value and its kind.
    store.setInt("StyleNo", 4);
    EXPECT_EQ(store.getInt("StyleNo"), 4);
}

TEST(SettingsStore, WithoutAFileValuesLiveInMemoryAndAreSavedOnOpen) {
    ScratchFolder dir;
    loom::SettingsStore store;
    store.setInt("early", 1);
    {
        TraceCapture trace;
        // SQLite creates a missing file but not missing folders, so this open fails.
        EXPECT_FALSE(store.open(dir / "no/such/folder/settings.db"));
        EXPECT_TRUE(trace.has({"cannot open settings database", "memory only"})) << trace.dump();
    }
    EXPECT_FALSE(store.isPersistent());
    store.setInt("meanwhile", 2);
    EXPECT_EQ(store.getInt("meanwhile"), 2);

    // The same store opens again after its failure; values set before and after that failure must
    // both reach the new file.
    ASSERT_TRUE(store.open(dir / "settings.db"));
    store.close();
    loom::SettingsStore again;
    ASSERT_TRUE(again.open(dir / "settings.db"));
    EXPECT_EQ(again.getInt("early"), 1);
    EXPECT_EQ(again.getInt("meanwhile"), 2);
}

TEST(SettingsStore, ARowThatCannotBeReadIsSkippedAndTheRestKept) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    {
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("good", 5);
    }
    // Three different faults: an unknown kind, an integer above INT_MAX (2147483647), and text
    // where a bool belongs.
    rawExec(path,
            "INSERT INTO settings VALUES('weird', 'float', 1.5);"
            "INSERT INTO settings VALUES('huge', 'int', 9999999999);"
            "INSERT INTO settings VALUES('flag', 'bool', 'yes');");
    TraceCapture trace;
    loom::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("good"), 5);
    // Cut to 32 bits, 9999999999 would read as 1410065407; the default shows the row was dropped,
    // not truncated.
    EXPECT_EQ(store.getInt("huge", -1), -1);
    EXPECT_TRUE(store.getBool("flag", true));
    // Nothing above asks for "weird", so its line has to come from opening the file.
    EXPECT_EQ(trace.count({"unreadable value"}), 3) << trace.dump();
    EXPECT_FALSE(trace.has({"moved aside"}));
}

TEST(SettingsStore, CheckpointsRunOnTheWorkerAndLoseNothing) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    loom::SettingsStoreOptions options;
    options.checkpointPages = 8;
    {
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path, options));
        // Bursts with pauses between them, as the game writes: each pause lets the worker
        // catch up, and the next write starts the log over.
        for (int burst = 0; burst < 10; ++burst) {
            for (int i = 0; i < 40; ++i)
                store.setString("key" + std::to_string(burst * 40 + i), std::string(200, 'v'));
            store.waitForCheckpoints();
        }
        EXPECT_GE(store.checkpointsRun(), 10);
        // The log was copied back into the main file and did not grow with every write
        // (400 writes make over 3 MB of log without checkpoints).
        EXPECT_GT(std::filesystem::file_size(path), 40000u);
        // Measured while the store is open, since SQLite normally deletes the log when the last
        // connection closes.
        EXPECT_LT(std::filesystem::file_size(path + "-wal"), 1024u * 1024u);
    }
    loom::SettingsStore again;
    ASSERT_TRUE(again.open(path));
    // Steps of 57 run from key 0 to key 399, sampling both the first and the last write.
    for (int i = 0; i < 400; i += 57)
        EXPECT_EQ(again.getString("key" + std::to_string(i)).size(), 200u);
}

}  // namespace
