// Timelines on real files: played once and looping on a nested node, several on one node,
// held, paused, and stopped with the node's actions.

#include "platform/scenefile/timeline.h"

#include <gtest/gtest.h>

#include "platform/core/sprite.h"
#include "platform/scenefile/ease.h"
#include "platform/scenefile/scene_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/test_support.h"
#include "scenekit/scenekit.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr double kStep = 1.0 / 30;  // the game's fixed step

// root / panel / btn, with "come" moving btn (0..60), "spin" looping its rotation
// (60..80) and "blink" for the visible and picture tracks.
std::string writePanel(const loomtest::TempDir& dir) {
    scenekit::SceneBuilder b;
    auto& root = b.root("root");
    root.node("panel").at(10, 10).sprite("btn", "a.png").at(0, 0);
    b.animation("come", 0, 60)
        .key("panel/btn", Prop::Position, 0, xy(0, 0))
        .key("panel/btn", Prop::Position, 60, xy(100, 50));
    b.animation("spin", 60, 80)
        .key("panel/btn", Prop::Rotation, 60, 0.0)
        .key("panel/btn", Prop::Rotation, 80, 40.0);
    b.animation("blink", 100, 110)
        .key("panel/btn", Prop::Visible, 100, true)
        .key("panel/btn", Prop::Visible, 105, false)
        .key("panel/btn", Prop::Picture, 100, "a.png")
        .key("panel/btn", Prop::Picture, 106, "b.png")
        .key("panel", Prop::Opacity, 100, 255)
        .key("panel", Prop::Opacity, 110, 55)
        .key("panel", Prop::Color, 100, scenekit::rgb(255, 0, 0), Ease::Hold)
        .key("panel", Prop::Color, 110, scenekit::rgb(0, 0, 255));
    EXPECT_TRUE(b.write(dir.file("panel.csb")));
    dir.write("a.png", "x");
    dir.write("b.png", "yy");
    return "panel.csb";
}

struct Fixture {
    loomtest::TempDir dir;
    loomtest::FolderSources src{dir};
    std::string file = writePanel(dir);
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(file, src.sources);
    loom::Node* btn = root->findPath("panel/btn");
    std::shared_ptr<loom::Timeline> tl = loom::loadTimeline(file, src.sources);

    void steps(int n) {
        for (int i = 0; i < n; ++i) root->stepActions(kStep);
    }
};

TEST(Timeline, PlayedOnceOnANestedNodeEndsExactlyOnItsLastFrame) {
    Fixture f;
    ASSERT_NE(f.btn, nullptr);
    f.root->run(f.tl);
    f.tl->holdAt(0);
    EXPECT_EQ(f.btn->position(), loom::Point(0, 0));
    EXPECT_FALSE(f.tl->isPlaying());

    ASSERT_TRUE(f.tl->play("come", false));
    EXPECT_EQ(f.tl->currentAnimation(), "come");
    f.steps(15);  // 30 frames at 60 per second
    EXPECT_FLOAT_EQ(f.btn->position().x, 50);
    EXPECT_FLOAT_EQ(f.btn->position().y, 25);
    EXPECT_TRUE(f.tl->isPlaying());
    f.steps(15);  // frame 60: the last one, reached on the 30th step and not later
    EXPECT_EQ(f.btn->position(), loom::Point(100, 50));
    EXPECT_FALSE(f.tl->isPlaying());
    EXPECT_EQ(f.tl->currentAnimation(), "come");

    f.btn->setPosition(1, 1);  // nothing moves it once the animation has ended
    f.steps(5);
    EXPECT_EQ(f.btn->position(), loom::Point(1, 1));
    EXPECT_DOUBLE_EQ(f.tl->animationSeconds("come"), 1.0);
}

TEST(Timeline, AnAnimationLeavesNodesItHasNoKeysForToTheGame) {
    Fixture f;
    f.root->run(f.tl);
    f.tl->holdAt(60);  // a held frame shows every track: btn where "come" left it
    EXPECT_EQ(f.btn->position(), loom::Point(100, 50));

    f.btn->setPosition(7, 7);  // the player drags the button
    ASSERT_TRUE(f.tl->play("spin", true));
    f.steps(12);
    EXPECT_EQ(f.btn->position(), loom::Point(7, 7)) << "spin keys only the rotation";
    EXPECT_NE(f.btn->rotation(), 0);

    f.tl->holdAt(0);  // holding applies everything again
    EXPECT_EQ(f.btn->position(), loom::Point(0, 0));
}

TEST(Timeline, LoopingWrapsWithoutLosingTime) {
    Fixture f;
    f.root->run(f.tl);
    ASSERT_TRUE(f.tl->play("spin", true));
    f.steps(10);  // 20 frames: the end of the loop is shown
    EXPECT_FLOAT_EQ(f.btn->rotation(), 40);
    f.steps(1);  // two frames past the end: two frames into the next round
    EXPECT_FLOAT_EQ(f.btn->rotation(), 4);
    EXPECT_TRUE(f.tl->isPlaying());
    f.steps(300);  // 30 more rounds: still on the same phase
    EXPECT_FLOAT_EQ(f.btn->rotation(), 4);
    EXPECT_DOUBLE_EQ(f.tl->currentFrame(), 62);
    // A step longer than a whole round keeps the phase too.
    f.root->stepActions(0.5);  // 30 frames = one round and a half
    EXPECT_DOUBLE_EQ(f.tl->currentFrame(), 72);
}

TEST(Timeline, StepTracksAndEasesBetweenKeys) {
    Fixture f;
    f.root->run(f.tl);
    loom::Node* panel = f.root->findPath("panel");
    auto* sprite = dynamic_cast<loom::Sprite*>(f.btn);
    ASSERT_NE(sprite, nullptr);
    int loadsBefore = *f.src.loads;

    f.tl->holdAt(104);
    EXPECT_TRUE(f.btn->visible());
    EXPECT_EQ(panel->color(), (loom::Color3{255, 0, 0}));  // a hold key keeps its value
    f.tl->holdAt(105);
    EXPECT_FALSE(f.btn->visible());
    EXPECT_NE(sprite->image()->path.find("a.png"), std::string::npos);
    f.tl->holdAt(106);
    ASSERT_TRUE(sprite->image());
    EXPECT_NE(sprite->image()->path.find("b.png"), std::string::npos);
    f.tl->holdAt(110);
    EXPECT_EQ(panel->opacity(), 55);
    EXPECT_EQ(panel->color(), (loom::Color3{0, 0, 255}));
    // Before its first key a track shows the first key; the picture is loaded once per key.
    f.tl->holdAt(0);
    f.tl->holdAt(106);
    EXPECT_EQ(panel->opacity(), 255 - 200 * 6 / 10);
    EXPECT_LE(*f.src.loads - loadsBefore, 2);
}

TEST(Timeline, SeveralTimelinesOfOneFileRunOnOneNode) {
    Fixture f;
    auto second = loom::loadTimeline(f.file, f.src.sources);
    f.root->run(f.tl);
    f.root->run(second);
    // Each timeline drives its own animation; both set every track of the file.
    f.tl->play("come", true);
    second->play("spin", true);
    f.steps(5);
    EXPECT_TRUE(f.tl->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(f.tl->currentAnimation(), "come");
    EXPECT_EQ(second->currentAnimation(), "spin");
    EXPECT_DOUBLE_EQ(f.tl->currentFrame(), 10);
    EXPECT_DOUBLE_EQ(second->currentFrame(), 70);
    EXPECT_FLOAT_EQ(f.btn->rotation(), 20);  // the later-run timeline's value wins
}

TEST(Timeline, PauseResumeAndStoppingTheNodesActions) {
    Fixture f;
    f.root->run(f.tl);
    f.tl->play("come", false);
    f.steps(3);
    f.tl->pause();
    f.steps(3);
    EXPECT_DOUBLE_EQ(f.tl->currentFrame(), 6);
    EXPECT_FALSE(f.tl->isPlaying());
    f.tl->resume();
    f.steps(3);
    EXPECT_DOUBLE_EQ(f.tl->currentFrame(), 12);

    f.root->stopActions();
    EXPECT_TRUE(f.tl->isStopped());
    loom::Point at = f.btn->position();
    f.tl->play("come", false);  // a stopped timeline never touches the nodes again
    f.tl->holdAt(60);
    f.steps(10);
    EXPECT_EQ(f.btn->position(), at);
}

TEST(Timeline, UnknownAnimationsAndMissingNodesAreLogged) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::SceneBuilder b;
    b.root("root").node("here");
    b.animation("a", 0, 10).key("gone/away", Prop::Position, 0, xy(1, 1));
    ASSERT_TRUE(b.write(dir.file("t.csb")));
    loomtest::LogCapture log;
    auto root = loom::loadSceneTree("t.csb", src.sources);
    auto tl = loom::loadTimeline("t.csb", src.sources);
    root->run(tl);
    EXPECT_TRUE(log.has("t.csb", "gone/away")) << log.all();
    EXPECT_FALSE(tl->play("nope", true));
    EXPECT_TRUE(log.has("t.csb", "nope")) << log.all();
    EXPECT_TRUE(tl->play("a", false));

    auto none = loom::loadTimeline("missing.csb", src.sources);
    root->run(none);
    none->holdAt(0);
    EXPECT_FALSE(none->play("a", true));
    EXPECT_TRUE(log.has("missing.csb")) << log.all();
}

TEST(Ease, CurvesMeetTheirEndsAndShape) {
    using loom::scenefile::Ease;
    struct Case {
        Ease ease;
        float atHalf;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::Hold, 0.f},        {Ease::QuadIn, 0.25f},
        {Ease::QuadOut, 0.75f},   {Ease::QuadInOut, 0.5f},  {Ease::CubicIn, 0.125f},
        {Ease::CubicOut, 0.875f}, {Ease::CubicInOut, 0.5f}, {Ease::SineInOut, 0.5f},
        {Ease::BackInOut, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(loom::scenefile::applyEase(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(loom::scenefile::applyEase(c.ease, 1), 1);
        EXPECT_NEAR(loom::scenefile::applyEase(c.ease, 0.5f), c.atHalf, 1e-5);
    }
    EXPECT_LT(loom::scenefile::applyEase(Ease::BackIn, 0.2f), 0);   // pulls back first
    EXPECT_GT(loom::scenefile::applyEase(Ease::BackOut, 0.8f), 1);  // overshoots
}

}  // namespace
