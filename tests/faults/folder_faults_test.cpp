// The writable folder read-only, or full (a file-size limit of 0 on the game's process, which
// makes every write that would grow a file fail as on a full disk), after an earlier run left
// its settings, its photo and a promotion picture there. The game plays from launch through
// the menus to a photo in the cat's salon, says in the log what it could not save, and
// afterwards every file is as it was.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fault_fixture.h"
#include "game_process.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

// Root passes permission checks; without these capabilities it meets them like anyone.
bool dropFilePermissionOverrides() {
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0 && ::geteuid() == 0) return false;
    return true;
}

bool limitFileSizeToNothing() {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
    struct rlimit none = {0, 0};
    return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
}

// Whether a program started like the game cannot write into a folder of mode 0555.
bool folderCanBeMadeReadOnly() {
    TempFolder probe;
    ::chmod(probe.path().c_str(), 0555);
    const std::string file = probe / "probe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(2);
        if (dropFilePermissionOverrides())
            ::execl("/usr/bin/touch", "touch", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return !fs::exists(file);
}

struct EarlierRun {
    std::map<std::string, std::string> files;  // name to bytes
    std::map<std::string, std::string> settings;
};

EarlierRun prepare(const TempFolder& folder) {
    const std::string data = folder / "data";
    fs::create_directories(data);
    seedSettings(data + "/settings.db", {{{"cookiesShow", true}, {"ModeSelection", false}},
                                         {{"StyleNo", 2}, {"HairColour", 3}},
                                         {{"gameName0", "Paws"}}});
    writeFile(data + "/GalleryImageName.png", pngOf(16, 16, 250, 200, 0));
    writeFile(data + "/gameName0.png", pngOf(8, 12, 200, 40, 40));
    EarlierRun e;
    for (const auto& entry : fs::directory_iterator(data))
        e.files[entry.path().filename().string()] = fileBytes(entry.path().string());
    e.settings = storedSettings(data + "/settings.db");
    return e;
}

void expectUnchanged(const TempFolder& folder, const EarlierRun& before) {
    const std::string data = folder / "data";
    std::map<std::string, std::string> now;
    for (const auto& entry : fs::directory_iterator(data)) {
        std::string name = entry.path().filename().string();
        if (name == "settings.db-wal" || name == "settings.db-shm") continue;
        now[name] = fileBytes(entry.path().string());
    }
    for (const auto& [name, bytes] : before.files) {
        ASSERT_TRUE(now.count(name)) << name << " is gone";
        if (name != "settings.db") {
            EXPECT_EQ(now[name], bytes) << name << " changed";
        }
        now.erase(name);
    }
    for (const auto& [name, bytes] : now) ADD_FAILURE() << "new file " << name;
    std::string why;
    EXPECT_TRUE(databaseIsWhole(data + "/settings.db", &why)) << why;
    EXPECT_EQ(storedSettings(data + "/settings.db"), before.settings);
}

// Launch, the menus (writing the mode, style and colour) and a photo in the cat's salon.
std::string play() {
    return scripts::toCatSalonByChallenge() + scripts::catVisit(1);
}

void expectPlayedThrough(const GameResult& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.hung);
    EXPECT_TRUE(r.reached("GamePlaySceneCatSpa")) << "the game did not play on";
    EXPECT_TRUE(r.traced(R"("ev":"capture","ok":false)")) << "the photo was reported as taken";
    EXPECT_TRUE(r.said("capture to ")) << r.err;
}

TEST(FolderFaults, AReadOnlyFolderIsReadAndLeftAsItWas) {
    TempFolder folder;
    EarlierRun before = prepare(folder);
    if (!folderCanBeMadeReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";
    for (const auto& entry : fs::directory_iterator(folder / "data"))
        ::chmod(entry.path().c_str(), 0444);
    ::chmod((folder / "data").c_str(), 0555);

    GameRun run = gameRun(folder.path(), play());
    run.prepareChild = [] { return dropFilePermissionOverrides(); };
    GameResult r = runGame(run);
    expectPlayedThrough(r);
    EXPECT_TRUE(r.said("kept in memory")) << r.err;
    // What was stored is still read: the acknowledged cookies notice does not come back,
    // so the tap where its button would be writes nothing.
    EXPECT_EQ(r.lastWrite("cookiesShow"), "") << "the stored settings were not read";

    ::chmod((folder / "data").c_str(), 0755);
    expectUnchanged(folder, before);
}

TEST(FolderFaults, AFullFolderLosesNothingStored) {
    TempFolder folder;
    EarlierRun before = prepare(folder);
    GameRun run = gameRun(folder.path(), play());
    run.prepareChild = [] { return limitFileSizeToNothing(); };
    GameResult r = runGame(run);
    expectPlayedThrough(r);
    EXPECT_TRUE(r.said("kept in memory")) << r.err;
    EXPECT_EQ(r.lastWrite("cookiesShow"), "");
    expectUnchanged(folder, before);

    // Room again: the next start finds everything as the earlier run left it.
    GameResult again = runGame(gameRun(folder.path(), "wait 1\n"));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(again.said("unusable")) << again.err;
    auto now = storedSettings(folder / "data/settings.db");
    for (const char* k : {"cookiesShow", "ModeSelection", "StyleNo", "HairColour", "gameName0"})
        EXPECT_EQ(now[k], before.settings[k]) << k;
}

}  // namespace
}  // namespace faults
