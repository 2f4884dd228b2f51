// The data files of the exit dialog and the loading scene: the names the game asks for, and
// the dialog's promise that its buttons are out of reach whenever it is closed.

#include <gtest/gtest.h>

#include "platform/app/context.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/timeline.h"

namespace {

class SceneFiles : public ::testing::Test {
  protected:
    // The scene files come from the assets in the build directory, so they have to be built before
    // these tests run. Each test gets a context of its own.
    void SetUp() override { context_.files().setAssetsRoot(TUFT_BINARY_DIR "/assets"); }
    const loom::DataSources& sources() { return context_.dataSources(); }
    loom::Context context_;
};

TEST_F(SceneFiles, CarryTheNodesAndAnimationsTheGameNames) {
    struct Case {
        const char* file;
        std::vector<const char*> nodes, animations;
    };
    const Case cases[] = {
        {"scenes/exitMenu.csb", {"text", "text/yes", "text/no"}, {"exitIn", "exitOut"}},
        {"scenes/loadingSc.csb", {}, {"loadingAni", "Empty"}},
    };
    for (const Case& c : cases) {
        // A file that does not load ends the test here, before its tree and timeline are used.
        ASSERT_TRUE(loom::sceneFileLoads(c.file, sources())) << c.file;
        auto root = loom::loadSceneTree(c.file, sources());
        for (const char* n : c.nodes) EXPECT_NE(root->findPath(n), nullptr) << c.file << " " << n;
        auto timeline = loom::loadTimeline(c.file, sources());
        for (const char* a : c.animations)
            EXPECT_TRUE(timeline->hasAnimation(a)) << c.file << " " << a;
    }
}

// Whether any part of the button lies on the 960 x 640 screen.
bool reachable(loom::Node& root, const char* path) {
    loom::Node* node = root.findPath(path);
    // The whole rectangle is taken to world space, not just its centre, so a button with one edge
    // still on the screen counts as reachable.
    loom::Rect box = node->parent()->toWorld().applyToRect(node->boundingBox());
    return box.intersects({0, 0, 960, 640});
}

TEST_F(SceneFiles, ExitButtonsAreOnlyReachableWhileTheDialogIsOpen) {
    auto root = loom::loadSceneTree("scenes/exitMenu.csb", sources());
    // Puts the middle of the scene at the middle of the 960 x 640 screen; the world rectangles
    // tested below depend on this placement.
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    auto timeline = loom::loadTimeline("scenes/exitMenu.csb", sources());
    root->run(timeline);
    auto stepThrough = [&](double seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a product just under a whole number does
        // not lose a frame: 0.1 s gives 3.5, cut to 3 steps.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) timeline->step(1.0 / 30);
    };
    timeline->holdAt(0);
    // One step after holding at the start gives the pose of a dialog that has never been opened.
    stepThrough(1.0 / 30);
    EXPECT_FALSE(reachable(*root, "text/yes"));
    EXPECT_FALSE(reachable(*root, "text/no"));

    timeline->play("exitIn", false);
    // The extra 0.1 s is three steps past the animation's length, so the final pose is the one
    // tested.
    stepThrough(timeline->animationSeconds("exitIn") + 0.1);
    EXPECT_TRUE(reachable(*root, "text/yes"));
    EXPECT_TRUE(reachable(*root, "text/no"));

    timeline->play("exitOut", false);
    stepThrough(timeline->animationSeconds("exitOut") + 0.1);
    // The end pose of "exitOut" must hide the buttons as well as the starting pose does, because a
    // dialog closed once rests here.
    EXPECT_FALSE(reachable(*root, "text/yes"));
    EXPECT_FALSE(reachable(*root, "text/no"));
}

}  // namespace
