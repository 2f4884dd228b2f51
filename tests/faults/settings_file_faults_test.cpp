// The settings file under faults of the disk and of the files beside it, seen from the whole
// game: a disk of 200 KiB, a folder where the database's log belongs, and a valid database
// hundreds of times the size settings take. In each the game plays, keeps what was stored and
// stores what it writes, and the next start finds it all.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "fault_fixture.h"
#include "game_process.h"
#include "platform/store/small_disk.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

// Launch, the cookies notice acknowledged, the challenge mode and the cat's style card 7.
std::string toTheSalon() {
    return scripts::toCatSalonByChallenge() + "wait 2\n";
}

// The next start: whether the cookies notice came back (its button's tap writes the key).
void expectTheNextStartRemembers(const GameRun& like) {
    GameRun run = like;
    run.script = scripts::toMainMenu();
    GameResult again = runGame(run);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.lastWrite("cookiesShow"), "") << "the cookies notice came back";
    EXPECT_FALSE(again.said("unusable")) << again.err;
    EXPECT_FALSE(again.said("memory only")) << again.err;
    auto stored = storedSettings(run.dataDir + "/settings.db");
    EXPECT_EQ(stored["cookiesShow"], "bool:1");
    EXPECT_EQ(stored["ModeSelection"], "bool:1");
    EXPECT_EQ(stored["StyleNo"], "int:7");
}

TEST(SettingsFileFaults, OnA200KiBDiskEverySettingIsSavedAndKept) {
    tuft_test::SmallDisk disk(200);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    TempFolder folder;
    GameRun run = gameRun(folder.path(), toTheSalon());
    run.dataDir = disk.path();
    GameResult r = runGame(run);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.reached("GamePlaySceneCatSpa"));
    EXPECT_FALSE(r.said("cannot save")) << r.err;
    EXPECT_FALSE(r.said("memory only")) << r.err;
    expectTheNextStartRemembers(run);
}

TEST(SettingsFileFaults, AFolderWhereTheLogBelongsIsMovedAsideAndNothingIsLost) {
    TempFolder folder;
    const std::string data = folder / "data";
    fs::create_directories(data);
    seedSettings(data + "/settings.db", {{{"cookiesShow", true}}, {{"HairColour", 3}}, {}});
    fs::create_directory(data + "/settings.db-wal");
    GameRun run = gameRun(folder.path(), toTheSalon());
    GameResult r = runGame(run);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.said("settings.db-wal is a folder")) << r.err;
    EXPECT_FALSE(r.said("memory only")) << r.err;
    EXPECT_EQ(r.lastWrite("cookiesShow"), "") << "the stored settings were not read";
    EXPECT_TRUE(fs::is_directory(data + "/settings.db.corrupt-1-wal"));
    expectTheNextStartRemembers(run);
}

// The game's own settings, and one value of 100 MiB under a key the game does not keep: read
// whole it would take twice that at every start. The same play with a small file gives the
// memory the game needs anyway (it differs between builds, and by some tens of MB between runs
// on a busy machine, as the picture workers keep more or fewer pictures in hand at once), so the
// margin is half the value: a start that reads it whole is still far beyond it.
TEST(SettingsFileFaults, AHugeValidFileIsSetAsideAndItsGameSettingsKept) {
    TempFolder small;
    fs::create_directories(small / "data");
    seedSettings(small / "data/settings.db", {{{"cookiesShow", true}}, {{"HairColour", 3}}, {}});
    GameResult usual = runGame(gameRun(small.path(), toTheSalon()));
    ASSERT_EQ(usual.status, 0) << usual.err;

    TempFolder folder;
    const std::string data = folder / "data";
    fs::create_directories(data);
    seedSettings(data + "/settings.db", {{{"cookiesShow", true}}, {{"HairColour", 3}}, {}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/settings.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES('left by another program', 'text', "
                           "CAST(zeroblob(100 * 1024 * 1024) AS TEXT))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    GameRun run = gameRun(folder.path(), toTheSalon());
    GameResult r = runGame(run);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.said("far more than settings take")) << r.err;
    EXPECT_LT(r.peakMemoryKib, usual.peakMemoryKib + 50 * 1024)
        << "the start read the file whole (peak with a small file: " << usual.peakMemoryKib
        << " KiB)";
    EXPECT_TRUE(r.said("moved aside to " + data + "/settings.db.corrupt-1")) << r.err;
    EXPECT_EQ(r.lastWrite("cookiesShow"), "") << "the stored settings were not read";
    expectTheNextStartRemembers(run);
    EXPECT_EQ(storedSetting(data + "/settings.db", "HairColour"), "int:6");
}

}  // namespace
}  // namespace faults
