// The store on a disk that really fills up: a small tmpfs of its own. The log must never take
// the space the settings need, and a write that finds the disk full makes room before it
// gives up.

#include <gtest/gtest.h>

#include <string>

#include "platform/files/log_capture.h"
#include "platform/store/settings_store.h"
#include "platform/store/small_disk.h"

namespace {

using tuft_test::SmallDisk;
using tuft_test::TraceCapture;

// A launch's worth of writes and more, in the game's shape: flags flipped over and over,
// counters, and a few texts of a feed's size.
void writeLikeTheGame(loom::SettingsStore& store, int writes) {
    for (int i = 0; i < writes; ++i) {
        switch (i % 4) {
            case 0:
                store.setBool("flag" + std::to_string(i % 40), i % 8 == 0);
                break;
            case 1:
                store.setInt("count" + std::to_string(i % 10), i);
                break;
            case 2:
                store.setString("reply" + std::to_string(i % 3), std::string(600, 'a' + i % 26));
                break;
            default:
                store.setBool("touchState", i % 2 == 0);
                break;
        }
    }
}

TEST(SettingsFullDisk, OnA200KiBDiskEveryWriteFitsAndIsThereAtTheNextStart) {
    SmallDisk disk(200);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    const std::string path = disk / "settings.db";
    {
        TraceCapture trace;
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        writeLikeTheGame(store, 2000);
        store.setBool("cookiesShow", true);
        EXPECT_FALSE(trace.has({"cannot save"})) << trace.dump();
        EXPECT_TRUE(store.isPersistent());
    }
    TraceCapture trace;
    loom::SettingsStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_TRUE(again.getBool("cookiesShow")) << "the cookies notice would come back";
    EXPECT_EQ(again.getInt("count9"), 1989);
    EXPECT_FALSE(trace.has({"memory only"})) << trace.dump();
}

// The worker's checkpoints are held off (a huge threshold) so that the log is long when the
// disk fills up: the write that finds no room copies the log back, which frees its space.
TEST(SettingsFullDisk, AWriteThatFindsTheDiskFullMakesRoomAndIsSaved) {
    SmallDisk disk(2048);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    const std::string path = disk / "settings.db";
    loom::SettingsStoreOptions options;
    options.checkpointPages = 1000000;
    {
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path, options));
        writeLikeTheGame(store, 60);
    }  // closing copies the log back: the database holds every page it needs
    TraceCapture trace;
    {
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(path, options));
        writeLikeTheGame(store, 300);
        ASSERT_GT(disk.fill(), 0u);
        store.setBool("cookiesShow", true);
        store.setInt("StyleNo", 7);
        EXPECT_TRUE(trace.has({"the disk is full", "to make room"})) << trace.dump();
        EXPECT_FALSE(trace.has({"cannot save"})) << trace.dump();
    }
    loom::SettingsStore again;
    ASSERT_TRUE(again.open(path, options));
    EXPECT_TRUE(again.getBool("cookiesShow"));
    EXPECT_EQ(again.getInt("StyleNo"), 7);
}

}  // namespace
