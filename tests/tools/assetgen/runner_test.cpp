// Stamps: a group is made again exactly when its sources or its files changed.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "core/runner.h"
#include "test_support.h"

namespace assetgen {
namespace {
using testing::readAll;
using testing::TempDir;
using testing::writeAll;

// A single group in a temporary folder, whose recipe obeys the fields below. Tests change them
// between runs; dir stays first because src and out are built from it.
struct Fixture {
    TempDir dir;
    std::filesystem::path src = dir.path() / "src", out = dir.path() / "out";
    // Atomic because the recipe may run on a worker thread.
    std::atomic<int> runs{0};
    std::string content = "one";
    std::vector<std::string> files = {"a/x.txt"};
    bool fail = false;

    Fixture() { writeAll(src / "thing.cpp", "v1"); }
    // The recipe holds this fixture's address and reads its fields when it runs, so the fixture
    // must stay in place until runGroups returns.
    std::vector<Group> groups() {
        return {{"thing", {"thing.cpp"}, [this](Output& o) {
                     // Counted before the throw, so failed attempts count too.
                     ++runs;
                     if (fail) throw std::runtime_error("broken recipe");
                     for (const auto& f : files) o.write(f, content);
                 }}};
    }
    RunReport run() {
        RunOptions o;
        o.out = out;
        o.src = src;
        o.jobs = 2;
        return runGroups(groups(), o);
    }
};

TEST(AssetgenRunner, SkipsAGroupUntilItsSourceOrFilesChange) {
    Fixture f;
    EXPECT_EQ(f.run().made, std::vector<std::string>{"thing"});
    EXPECT_EQ(f.run().skipped, std::vector<std::string>{"thing"});
    EXPECT_EQ(f.runs, 1);

    writeAll(f.src / "thing.cpp", "v2");  // the recipe changed
    EXPECT_EQ(f.run().made.size(), 1u);
    EXPECT_EQ(f.runs, 2);

    // The source stays at "v2", so only the missing output can cause this third run.
    std::filesystem::remove(f.out / "a/x.txt");  // a file went missing
    EXPECT_EQ(f.run().made.size(), 1u);
    EXPECT_EQ(readAll(f.out / "a/x.txt"), "one");
    EXPECT_EQ(f.runs, 3);
}

TEST(AssetgenRunner, RemovesFilesAGroupNoLongerMakes) {
    Fixture f;
    f.files = {"a/x.txt", "a/y.txt"};
    f.run();
    ASSERT_TRUE(std::filesystem::exists(f.out / "a/y.txt"));
    // A shorter list alone would not run the recipe, as it is no source; the edit to thing.cpp on
    // the next line does.
    f.files = {"a/x.txt"};
    writeAll(f.src / "thing.cpp", "v2");
    f.run();
    EXPECT_TRUE(std::filesystem::exists(f.out / "a/x.txt"));
    EXPECT_FALSE(std::filesystem::exists(f.out / "a/y.txt"));
}

TEST(AssetgenRunner, AFailedGroupIsReportedAndTriedAgainNextTime) {
    Fixture f;
    f.run();
    // Without this change the group would be skipped and the failure never reached.
    writeAll(f.src / "thing.cpp", "v2");
    f.fail = true;
    const RunReport r = f.run();
    ASSERT_EQ(r.failed.size(), 1u);
    EXPECT_NE(r.failed[0].find("broken recipe"), std::string::npos) << r.failed[0];
    // Its stamp is gone, so a later run makes it even though the source did not change.
    f.fail = false;
    EXPECT_EQ(f.run().made.size(), 1u);
}

TEST(AssetgenRunner, AFolderSourceCoversEveryFileInIt) {
    TempDir dir;
    writeAll(dir.path() / "kit/a.h", "1");
    // The key is worked out without running the recipe, so none is given.
    const Group g{"g", {"kit/"}, nullptr};
    const std::string before = groupKey(g, dir.path());
    // a.h is left alone: a file added to the folder must change the key by itself.
    writeAll(dir.path() / "kit/b.cpp", "2");
    EXPECT_NE(groupKey(g, dir.path()), before);
}

}  // namespace
}  // namespace assetgen
