// Files that are valid but far larger than settings ever are: one enormous value, thousands
// of rows, keys the game does not keep. Opening reads only the game's keys within the size
// limits, never the whole file; the file is set aside as damaged and the game's values go on
// into a fresh one.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/store/settings_store.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::TraceCapture;

void rawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

const char* const kTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);";
const char* const kGameRows =
    "INSERT INTO settings VALUES('StyleNo', 'int', 7), ('cookiesShow', 'bool', 1), "
    "('gameName0', 'text', 'Paws');";
// Rows of keys the game does not keep, COUNT of them, each with a short text.
std::string junkRows(int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(count) + ") INSERT INTO settings SELECT 'junk' || i, 'text', 'x' FROM n;";
}

loom::SettingsStoreOptions gameOptions() {
    loom::SettingsStoreOptions options;
    options.keys.names = {"StyleNo", "cookiesShow", "rulesMetaResponce", "HairColour"};
    options.keys.prefixes = {"gameName"};
    return options;
}

// SQLite's own count of the memory it ever held at once since the last reset.
sqlite3_int64 sqliteMemoryPeak(bool reset) {
    sqlite3_int64 now = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, reset);
    return peak;
}

TEST(SettingsSize, AFileHoldingMoreThanTheGameKeepsHandsOnOnlyTheGamesValues) {
    const struct Case {
        const char* name;
        std::string sql;
        const char* logged;
    } cases[] = {
        {"a value over the limit",
         std::string(kTable) + kGameRows +
             "INSERT INTO settings VALUES('rulesMetaResponce', 'text', "
             "CAST(zeroblob(3 * 1024 * 1024) AS TEXT));",
         "1 keys or values over 2097152 bytes"},
        {"a key the game does not keep", std::string(kTable) + kGameRows + junkRows(1),
         "1 rows of keys the game does not keep"},
        {"more rows than the game keeps, its own among the first",
         std::string(kTable) + kGameRows + junkRows(5000), "more than 4096 rows"},
        {"more rows than the game keeps, its own after them",
         std::string(kTable) + junkRows(5000) + kGameRows, "more than 4096 rows"},
        {"a file too large to check page by page",
         std::string(kTable) + kGameRows +
             "INSERT INTO settings VALUES('junk', 'text', "
             "CAST(zeroblob(40 * 1024 * 1024) AS TEXT));",
         "bytes, far more than settings take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string path = dir / "settings.db";
        rawExec(path, c.sql);
        const auto before = std::filesystem::file_size(path);

        TraceCapture trace;
        sqliteMemoryPeak(true);
        {
            loom::SettingsStore store;
            ASSERT_TRUE(store.open(path, gameOptions()));
            // Nothing near the size of the large values was ever held.
            EXPECT_LT(sqliteMemoryPeak(false), 2 * 1024 * 1024 + 1024 * 1024);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_TRUE(trace.has({"is unusable", c.logged, "moved aside to " + path + ".corrupt-1",
                                   "with its 3 values"}))
                << trace.dump();
            EXPECT_EQ(store.getInt("StyleNo"), 7);
            EXPECT_EQ(store.getString("gameName0"), "Paws");
            EXPECT_EQ(store.getString("rulesMetaResponce", "NULL"), "NULL");
            store.setInt("HairColour", 4);
        }
        EXPECT_EQ(std::filesystem::file_size(path + ".corrupt-1"), before)
            << "the damaged file is kept as it was";

        TraceCapture trace2;
        loom::SettingsStore again;
        ASSERT_TRUE(again.open(path, gameOptions()));
        EXPECT_FALSE(trace2.has({"unusable"})) << trace2.dump();
        EXPECT_TRUE(again.getBool("cookiesShow"));
        EXPECT_EQ(again.getInt("HairColour"), 4);
    }
}

// What the next start could not read back is not written at all: memory keeps it for the run.
TEST(SettingsSize, WritesThatTheFileCouldNotHoldStayInMemory) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    const std::string huge(3 * 1024 * 1024, 'x');
    {
        TraceCapture trace;
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path, gameOptions()));
        store.setString("rulesMetaResponce", "small");
        store.setString("rulesMetaResponce", huge);
        store.setBool("notAGameKey", true);
        store.setInt("StyleNo", 3);
        EXPECT_EQ(store.getString("rulesMetaResponce"), huge);
        EXPECT_TRUE(store.getBool("notAGameKey"));
        EXPECT_TRUE(trace.has({"rulesMetaResponce", "has a value larger than a setting may have",
                               "kept in memory only"}))
            << trace.dump();
        EXPECT_TRUE(trace.has({"notAGameKey", "is not one of the game's keys"})) << trace.dump();
    }
    TraceCapture trace;
    loom::SettingsStore again;
    ASSERT_TRUE(again.open(path, gameOptions()));
    EXPECT_FALSE(trace.has({"unusable"})) << trace.dump();
    EXPECT_EQ(again.getString("rulesMetaResponce"), "small") << "the last value that fits stays";
    EXPECT_FALSE(again.getBool("notAGameKey"));
    EXPECT_EQ(again.getInt("StyleNo"), 3);
}

}  // namespace
