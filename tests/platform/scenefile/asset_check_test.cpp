// The data-file checker, through its C++ interface and as the command-line tool.

#include "asset_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/scenefile/test_support.h"
#include "scenekit/scenekit.h"

namespace {

using Names = std::vector<std::string>;

// Writes snapShot.csb, which embeds frameParts.csb by bare name. That file sits in parts/, so its
// node "pic" is found only when parts/ is among the search folders.
void writeFrame(const loomtest::TempDir& dir) {
    scenekit::SceneBuilder inner;
    inner.root("r").node("pic");
    ASSERT_TRUE(inner.write(dir.file("parts/frameParts.csb")));
    scenekit::SceneBuilder b;
    auto& frame = b.root("root").node("frame");
    frame.embed("body", "frameParts.csb");
    frame.node("save");
    b.animation("snap", 0, 10);
    b.animation("snapOut", 10, 20);
    ASSERT_TRUE(b.write(dir.file("snapShot.csb")));
}

// Asks for names that exist, then for some that do not, and expects back exactly the missing ones:
// nodes first, then animations, each in the order asked.
TEST(AssetCheck, NamesEveryMissingNodeAndAnimation) {
    loomtest::TempDir dir;
    writeFrame(dir);
    assetcheck::CheckOptions opts;
    opts.searchFolders = {dir.file("parts")};
    std::string file = dir.file("snapShot.csb");

    EXPECT_EQ(assetcheck::checkSceneFile(file, {"frame", "frame/save", "frame/body/pic"},
                                         {"snap", "snapOut"}, opts),
              Names{});
    // A path is matched from below the root, so "save" alone is missing though "frame/save"
    // exists. Animation names are case-sensitive: "Snap" is not "snap".
    EXPECT_EQ(assetcheck::checkSceneFile(file, {"frame/cross", "save", "frame/body/pic"},
                                         {"snap", "Snap", "gone"}, opts),
              (Names{"frame/cross", "save", "Snap", "gone"}));
    // Without the folder of the embedded file its nodes are missing too.
    EXPECT_EQ(assetcheck::checkSceneFile(file, {"frame/body/pic"}, {}), Names{"frame/body/pic"});

    // When the file cannot be loaded, all the names asked for are reported missing, next to the
    // error text.
    auto bad = assetcheck::checkScene(dir.file("none.csb"), {"a"}, {"b"});
    EXPECT_FALSE(bad.loaded);
    EXPECT_FALSE(bad.error.empty());
    EXPECT_EQ(bad.missingNodes, Names{"a"});
    EXPECT_EQ(bad.missingAnimations, Names{"b"});
    EXPECT_EQ(assetcheck::splitList("a,,b/c,"), (Names{"a", "b/c"}));
}

TEST(AssetCheck, CommandLineExitStatus) {
    loomtest::TempDir dir;
    writeFrame(dir);
    dir.write("broken.csb", "{");
    // The tool is run from the build tree, so it has to be built before this test runs.
    const std::string tool = std::string(TUFT_BINARY_DIR) + "/tools/assetcheck/assetcheck";
    auto run = [&](const std::string& args) {
        // Paths are in single quotes for the shell. Both output streams go to out.txt, which each
        // run overwrites.
        std::string cmd = "'" + tool + "' " + args + " >'" + dir.file("out.txt") + "' 2>&1";
        int status = std::system(cmd.c_str());
        // A tool killed by a signal gives -1, which matches none of the expected statuses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string file = "'" + dir.file("snapShot.csb") + "'";
    const std::string search = " --search '" + dir.file("parts") + "'";
    struct Case {
        std::string args;
        int status;
    };
    // Status 0 means all names were found, 1 that some are missing, 2 that the scene file was
    // unreadable or the command line wrong.
    const Case cases[] = {
        {file + search + " --expect-nodes frame/save,frame/body/pic --expect-animations snap", 0},
        {file + " --expect-nodes frame/cross", 1},
        {file + " --expect-animations snap,nope", 1},
        {"'" + dir.file("broken.csb") + "' --expect-nodes a", 2},
        {"--expect-nodes a", 2},
        {file + " --bogus", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), c.status);
    }
    // Runs once more with one good name among the bad, because out.txt now holds the output of the
    // last case.
    run(file + " --expect-nodes frame/cross,frame/save --expect-animations nope");
    std::ifstream in(dir.file("out.txt"));
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(out.find("missing node frame/cross"), std::string::npos) << out;
    EXPECT_NE(out.find("missing animation nope"), std::string::npos) << out;
    EXPECT_EQ(out.find("missing node frame/save"), std::string::npos) << out;
}

}  // namespace
