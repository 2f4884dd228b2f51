// The store against the outside world: a process killed right after a write, and
// database files that are damaged in the ways a phone or a person can damage them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/store/settings_store.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::slurp;
using tuft_test::TraceCapture;

// The child writes, reports each finished write on a pipe, and after the last one waits
// for ever; the parent kills it with SIGKILL the moment the last report arrives. Nothing
// was closed or flushed on the way out: every reported write must be in the file.
TEST(SettingsDurability, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    constexpr int kWrites = 300;
    int reports[2], hold[2];
    ASSERT_EQ(::pipe(reports), 0);
    ASSERT_EQ(::pipe(hold), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        ::close(hold[1]);
        loom::setLogEcho(false);
        loom::SettingsStore store;
        if (!store.open(path)) ::_exit(2);
        for (int i = 0; i < kWrites; ++i) {
            store.setInt("count" + std::to_string(i), i);
            store.setBool("touchState", i % 2 == 0);
            store.setString("rulesMetaResponce", "reply " + std::to_string(i));
            if (::write(reports[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        char never;
        [[maybe_unused]] auto n = ::read(hold[0], &never, 1);
        ::_exit(4);
    }
    ::close(reports[1]);
    ::close(hold[0]);
    int last = -1;
    while (last < kWrites - 1)
        ASSERT_EQ(::read(reports[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have died of SIGKILL";
    ::close(reports[0]);
    ::close(hold[1]);

    loom::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(store.getInt("count" + std::to_string(i), -1), i);
    EXPECT_FALSE(store.getBool("touchState", true)) << "the last write (299: false) must win";
    EXPECT_EQ(store.getString("rulesMetaResponce"), "reply 299");
}

void makeStoreWithKeys(const std::string& path, int keys) {
    loom::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < keys; ++i) store.setString("k" + std::to_string(i), std::string(100, 'x'));
}

void rawExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void overwrite(const std::string& path, std::uintmax_t offset, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(f);
    std::fseek(f, static_cast<long>(offset), SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

TEST(SettingsRecovery, AnUnusableFileIsMovedAsideAndAFreshOneStarted) {
    const DamageCase cases[] = {
        {"not a database",
         [](const std::string& p) {
             std::ofstream(p) << "these are not the settings you are looking for\n";
         }},
        {"damaged pages",
         [](const std::string& p) {
             makeStoreWithKeys(p, 300);
             // Page 3 onward is table content; scribble over two whole pages.
             overwrite(p, 2 * 4096, std::string(2 * 4096, '\x5a'));
         }},
        {"damaged header",
         [](const std::string& p) {
             makeStoreWithKeys(p, 10);
             overwrite(p, 16, std::string(8, '\xff'));
         }},
        {"somebody else's database",
         [](const std::string& p) { rawExec(p, "CREATE TABLE contacts(name TEXT, phone TEXT)"); }},
        {"our table with other columns",
         [](const std::string& p) { rawExec(p, "CREATE TABLE settings(name TEXT, number INT)"); }},
        {"a folder in its place",
         [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a schema SQLite reads as out of memory",
         [](const std::string& p) {
             std::filesystem::copy_file(
                 TUFT_SOURCE_DIR "/tests/platform/store/data/schema_reads_as_out_of_memory.db", p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string path = dir / "settings.db";
        c.damage(path);
        bool wasFolder = std::filesystem::is_directory(path);
        std::string before = wasFolder ? "" : slurp(path);

        TraceCapture trace;
        loom::SettingsStore store;
        EXPECT_TRUE(store.open(path));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(trace.has({"is unusable", "moved aside to " + path + ".corrupt-1"}))
            << trace.dump();
        // The damaged file is kept whole under its new name, for whoever wants to look.
        if (!wasFolder) {
            std::string aside = slurp(path + ".corrupt-1");
            EXPECT_TRUE(aside == before)
                << "moved-aside file changed: " << aside.size() << " bytes, was " << before.size();
        }
        EXPECT_FALSE(store.getBool("cookiesShow"));
        store.setBool("cookiesShow", true);
        store.close();

        loom::SettingsStore again;
        ASSERT_TRUE(again.open(path));
        EXPECT_TRUE(again.getBool("cookiesShow"));
    }
}

TEST(SettingsRecovery, EachDamagedFileGetsItsOwnName) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    dir.put("settings.db.corrupt-1", "an older casualty");
    dir.put("settings.db", "garbage one");
    {
        loom::SettingsStore store;
        EXPECT_TRUE(store.open(path));
    }
    EXPECT_EQ(slurp(path + ".corrupt-1"), "an older casualty");
    EXPECT_EQ(slurp(path + ".corrupt-2"), "garbage one");
}

}  // namespace

namespace {

// The file is ruined under a running game (a disk fault, another program): the write that
// finds it must not crash or lose anything; memory holds every value, and a fresh file
// gets them all.
TEST(SettingsRecovery, AFileRuinedWhileRunningIsReplacedWithEverythingInMemory) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    loom::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < 50; ++i) store.setInt("k" + std::to_string(i), i);
    store.close();
    ASSERT_TRUE(store.open(path));

    std::string size(std::filesystem::file_size(path), '\x5a');
    overwrite(path, 0, size);
    std::filesystem::resize_file(path + "-wal", 0);
    overwrite(path + "-shm", 0, std::string(std::filesystem::file_size(path + "-shm"), '\0'));

    TraceCapture trace;
    store.setInt("after", 99);
    EXPECT_EQ(store.getInt("after"), 99);
    EXPECT_EQ(store.getInt("k7"), 7);
    EXPECT_TRUE(trace.has({"damaged while running", "moved aside to " + path + ".corrupt-1"}))
        << trace.dump();
    store.close();

    loom::SettingsStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInt("after"), 99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(again.getInt("k" + std::to_string(i), -1), i);
}

}  // namespace

namespace {

// A full disk: the write fails, the game goes on with the value in memory, and the value
// reaches the file with the first write that succeeds again. Run in a child process,
// because the file size limit that stands in for the full disk applies to a whole process.
TEST(SettingsRecovery, AWriteThatFailsIsKeptAndSavedOnceWritingWorksAgain) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        int failures = 0;
        loom::setLogEcho(false);
        {
            TraceCapture trace;
            loom::SettingsStore store;
            if (!store.open(path)) ::_exit(100);
            store.setInt("before", 1);
            struct rlimit full = {0, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &full);
            store.setString("duringFull", std::string(100000, 'x'));
            store.setInt("alsoDuringFull", 2);
            failures += store.getString("duringFull").size() != 100000;
            failures += store.getInt("alsoDuringFull") != 2;
            failures += trace.count({"cannot save", "kept in memory"}) != 1;
            struct rlimit roomy = {RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &roomy);
            store.setInt("afterwards", 3);
            failures += !trace.has({"settings are saved again"});
        }
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed inside the child";

    loom::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("before"), 1);
    EXPECT_EQ(store.getString("duringFull").size(), 100000u);
    EXPECT_EQ(store.getInt("alsoDuringFull"), 2);
    EXPECT_EQ(store.getInt("afterwards"), 3);
}

}  // namespace

namespace {

// Files that read well but take no write: every later write would fail, so their values
// move into a fresh file with the game's next writes.
TEST(SettingsRecovery, AFileThatCanBeReadButNotWrittenHandsItsValuesToAFreshOne) {
    const struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;  // with StyleNo 7, cookiesShow true
        const char* logged;
    } cases[] = {
        {"a write version above 2 (SQLite opens it read-only without a word)",
         [](const std::string& p) {
             {
                 loom::SettingsStore store;
                 ASSERT_TRUE(store.open(p));
                 store.setInt("StyleNo", 7);
                 store.setBool("cookiesShow", true);
             }
             overwrite(p, 18, "\x22");  // byte 18 of the header is the file's write version
         },
         "cannot be written"},
        {"a table with a column of its own that must not be empty",
         [](const std::string& p) {
             rawExec(p,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                     "value, extra NOT NULL);"
                     "INSERT INTO settings VALUES('StyleNo', 'int', 7, 0), "
                     "('cookiesShow', 'bool', 1, 0)");
         },
         "refuses writes (NOT NULL constraint failed: settings.extra)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string path = dir / "settings.db";
        c.make(path);
        std::string before = slurp(path);

        TraceCapture trace;
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(
            trace.has({c.logged, "moved aside to " + path + ".corrupt-1", "with its 2 values"}))
            << trace.dump();
        EXPECT_TRUE(slurp(path + ".corrupt-1") == before) << "the moved-aside file changed";
        EXPECT_EQ(store.getInt("StyleNo"), 7);
        store.setInt("HairColour", 4);
        store.close();

        loom::SettingsStore again;
        ASSERT_TRUE(again.open(path));
        EXPECT_EQ(again.getInt("StyleNo"), 7);
        EXPECT_TRUE(again.getBool("cookiesShow"));
        EXPECT_EQ(again.getInt("HairColour"), 4);
    }
}

}  // namespace

namespace {

// Where SQLite keeps the log, its index or a journal, a folder made every open fail for good:
// the game ran on memory only, start after start. The thing is moved aside like a damaged
// database, and the database beside it keeps every value.
TEST(SettingsRecovery, AFolderWhereTheLogBelongsIsMovedAsideAndTheDatabaseKept) {
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        SCOPED_TRACE(companion);
        ScratchFolder dir;
        const std::string path = dir / "settings.db";
        {
            loom::SettingsStore store;
            ASSERT_TRUE(store.open(path));
            store.setInt("StyleNo", 7);
            store.setBool("cookiesShow", true);
        }
        std::filesystem::create_directory(path + companion);
        dir.put(std::string("settings.db") + companion + "/inside", "not ours to lose");

        TraceCapture trace;
        {
            loom::SettingsStore store;
            ASSERT_TRUE(store.open(path));
            EXPECT_TRUE(store.isPersistent()) << trace.dump();
            EXPECT_TRUE(trace.has({path + companion, "is a folder",
                                   "moved aside to " + path + ".corrupt-1" + companion}))
                << trace.dump();
            EXPECT_EQ(store.getInt("StyleNo"), 7);
            store.setInt("HairColour", 4);
        }
        EXPECT_EQ(slurp(path + ".corrupt-1" + companion + "/inside"), "not ours to lose");
        loom::SettingsStore again;
        ASSERT_TRUE(again.open(path));
        EXPECT_TRUE(again.getBool("cookiesShow"));
        EXPECT_EQ(again.getInt("HairColour"), 4);
    }
}

// Every damage left a copy for good; only the newest few are kept.
TEST(SettingsRecovery, OnlyTheNewestDamagedCopiesAreKept) {
    ScratchFolder dir;
    const std::string path = dir / "settings.db";
    for (int n : {1, 2, 4}) dir.put("settings.db.corrupt-" + std::to_string(n), "old");
    dir.put("settings.db.corrupt-1-wal", "old log");
    dir.put("settings.db.corrupt-x", "not one of ours");
    dir.put("settings.db", "garbage");
    loom::SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(slurp(path + ".corrupt-5"), "garbage") << "numbers go on past the highest";
    for (const char* gone : {".corrupt-1", ".corrupt-1-wal", ".corrupt-2"})
        EXPECT_FALSE(std::filesystem::exists(path + gone)) << gone;
    for (const char* kept : {".corrupt-4", ".corrupt-5", ".corrupt-x"})
        EXPECT_TRUE(std::filesystem::exists(path + kept)) << kept;
}

}  // namespace
