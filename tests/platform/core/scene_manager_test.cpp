/*
 * Follows scenes through start, replacement and shutdown, frame by frame. Scenes write their
 * enter, ready and exit into a journal stamped with the frame number, and count the frames on
 * which their actions step; the trace output is caught in a second list. A frame is 1/30 s and a
 * fade lasts 0.5 s, so a replacement takes 15 frames with its midpoint between the 7th and the
 * 8th. The tests step to either side of these points and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/trace.h"
#include "platform/core/actions.h"
#include "platform/core/listener.h"
#include "platform/core/stage_fixture.h"

namespace loom {
namespace {

using testing::StageFixture;

// A scene that writes its life into a shared journal: "<name>:<event>@<frame>".
struct JournalScene : Scene {
    // Not owned: both the journal and the stage must outlive the scene, which uses them even in
    // its exit.
    std::vector<std::string>* journal;
    Stage* stage;
    int steps = 0;
    JournalScene(std::vector<std::string>* j, Stage* s, const char* name) : journal(j), stage(s) {
        setName(name);
    }
    void note(const char* what) {
        journal->push_back(name() + ":" + what + "@" + std::to_string(stage->frames()));
    }
    void onEnter() override { note("enter"); }
    void onEntryTransitionEnd() override { note("ready"); }
    void onExit() override { note("exit"); }
};

struct FadeFixture {
    // The journal outlives the stage: scenes still write their exit into it at shutdown.
    std::vector<std::string> journal;
    std::vector<std::string> traced;
    Stage stage;
    FadeFixture() {
        setLogEcho(false);
        trace::setSink([this](const std::string& line) { traced.push_back(line); });
        // Trace times come from the stage's clock, so they follow the stepped frames and can be
        // compared exactly.
        trace::setClock(stage.clock());
    }
    // The sink points at this fixture and the clock belongs to its stage, while trace keeps both
    // outside the fixture. The destructor's body runs before the members go, so they are unhooked
    // in time.
    ~FadeFixture() {
        trace::setSink(nullptr);
        trace::setClock(nullptr);
    }
    // The counting action captures a raw pointer on purpose. The scene owns its actions, so a
    // shared pointer in there would keep the scene alive for good, and the release check at the
    // end of a fade would fail.
    std::shared_ptr<JournalScene> make(const char* name) {
        auto s = std::make_shared<JournalScene>(&journal, &stage, name);
        // Counts the frames on which the scene's actions step.
        s->run(repeatForever(sequence({wait(0), call([raw = s.get()] { ++raw->steps; })})));
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage.step();
    }
};

TEST(SceneManager, FirstSceneRunsAtOnce) {
    FadeFixture f;
    auto a = f.make("Policy");
    f.stage.scenes().runFirst(a);
    EXPECT_EQ((std::vector<std::string>{"Policy:enter@0", "Policy:ready@0"}), f.journal);
    EXPECT_EQ(a.get(), f.stage.scenes().running());
    // Stops the test here if nothing was traced, since the next line reads the first entry.
    ASSERT_EQ(1u, f.traced.size());
    EXPECT_NE(std::string::npos, f.traced[0].find(R"("ev":"scene","name":"Policy")"));
}

TEST(SceneManager, FadeKeepsTheOldSceneUntilTheMidpointAndReleasesItAtTheEnd) {
    FadeFixture f;
    auto a = f.make("Old");
    f.stage.scenes().runFirst(a);
    f.frames(10);
    auto b = f.make("New");
    JournalScene* newScene = b.get();
    NodeRef oldRef(a.get());
    // The test gives up both strong references, here and on the next line, so whether the old
    // scene lives on depends on the stage alone.
    f.stage.scenes().replace(std::move(b));
    a.reset();
    // Taken after the replacement but before a frame is stepped, so the counts below are the old
    // scene's steps during the fade.
    int oldBefore = static_cast<JournalScene*>(oldRef.get())->steps;
    EXPECT_EQ("New:enter@10", f.journal.back());  // entered when the fade starts

    // 7 frames are 0.233 s, before the midpoint: the old scene still steps.
    f.frames(7);
    EXPECT_EQ(oldBefore + 7, static_cast<JournalScene*>(oldRef.get())->steps);
    // The new scene steps from the first frame of the fade, alongside the old one.
    EXPECT_EQ(7, newScene->steps);
    f.frames(1);  // 0.267 s: past the midpoint
    EXPECT_EQ(oldBefore + 7, static_cast<JournalScene*>(oldRef.get())->steps);
    EXPECT_EQ("Old", f.stage.scenes().running()->name());

    f.frames(6);  // 0.467 s: still fading
    EXPECT_TRUE(f.stage.scenes().fading());
    EXPECT_TRUE(oldRef.alive());
    f.frames(1);  // 0.5 s
    EXPECT_FALSE(f.stage.scenes().fading());
    EXPECT_EQ(newScene, f.stage.scenes().running());
    EXPECT_FALSE(oldRef.alive());
    // At the end the new scene becomes ready before the old one exits, both in frame 25. That is
    // 25/30 s, the 0.833 in the trace line.
    EXPECT_EQ((std::vector<std::string>{"Old:enter@0", "Old:ready@0", "New:enter@10",
                                        "New:ready@25", "Old:exit@25"}),
              f.journal);
    EXPECT_NE(std::string::npos, f.traced.back().find(R"("t":0.833,"ev":"scene","name":"New")"));
}

TEST(SceneManager, FadeDrawsThroughBlack) {
    FadeFixture f;
    f.stage.scenes().runFirst(f.make("A"));
    f.stage.scenes().replace(f.make("B"));
    std::vector<float> alphas;
    DrawList list;
    for (int i = 0; i < 16; ++i) {
        f.frames(1);
        f.stage.draw(list);
        // These scenes have no pictures, so the last quad, if there is one, is the fade's cover.
        alphas.push_back(list.quads().empty() ? 0 : list.quads().back().color.a);
    }
    // The cover's alpha rises to 1 at the midpoint and falls again: 1/15 of the way gives 2/15,
    // 7/15 gives 14/15, and 8/15 gives 14/15 on the way down.
    EXPECT_NEAR(2.0f / 15, alphas[0], 1e-4);
    EXPECT_NEAR(14.0f / 15, alphas[6], 1e-4);  // the darkest frames straddle the midpoint
    EXPECT_NEAR(14.0f / 15, alphas[7], 1e-4);
    EXPECT_EQ(0, alphas[14]);  // over
}

TEST(SceneManager, TouchesDuringAFadeAreDropped) {
    FadeFixture f;
    f.stage.scenes().runFirst(f.make("A"));
    int begun = 0, ended = 0;
    auto l = std::make_shared<TouchListener>();
    l->onBegin = [&](const Touch&) { return ++begun, true; };
    l->onEnd = [&](const Touch&) { ++ended; };
    // Registered with a priority and no node, so the listener doesn't go away with scene A.
    f.stage.events().addTouch(l, 0);
    f.stage.input().touchDown({5, 5});
    f.stage.input().touchUp({5, 5});
    f.frames(1);
    f.stage.input().touchDown({5, 5});  // claimed before the fade...
    f.frames(1);
    f.stage.scenes().replace(f.make("B"));
    f.stage.input().touchUp({5, 5});
    f.stage.input().touchDown({5, 5});  // ...and a new finger during it
    f.frames(15);
    f.stage.input().touchUp({5, 5});  // lifted after the fade: no begin was heard
    f.frames(1);
    // Begins heard: the first tap and the press before the fade. The one end is the first tap's;
    // the lift during the fade was dropped.
    EXPECT_EQ(2, begun);
    EXPECT_EQ(1, ended);
    f.stage.input().touchDown({5, 5});
    f.frames(1);
    EXPECT_EQ(3, begun);
}

TEST(SceneManager, AReplaceDuringAFadeWaitsForIt) {
    FadeFixture f;
    f.stage.scenes().runFirst(f.make("A"));
    f.stage.scenes().replace(f.make("B"));
    f.frames(3);
    f.stage.scenes().replace(f.make("C"));
    // Together with the 3 frames before, this makes the 15 of the first fade. The waiting scene
    // then gets a full fade of its own.
    f.frames(12);
    EXPECT_EQ("B", f.stage.scenes().running()->name());
    f.frames(15);
    EXPECT_EQ("C", f.stage.scenes().running()->name());
    EXPECT_FALSE(f.stage.scenes().fading());
}

TEST(SceneManager, ReplacingASceneWithItselfChangesNothing) {
    FadeFixture f;
    auto a = f.make("A");
    f.stage.scenes().runFirst(a);
    f.stage.scenes().replace(a);
    // More than a fade's 15 frames, so an unwanted fade would have ended and shown its effect.
    f.frames(20);
    EXPECT_EQ(a.get(), f.stage.scenes().running());
    EXPECT_TRUE(a->running());
}

TEST(SceneManager, EndTracesTheStatusAndStopsTheStage) {
    FadeFixture f;
    f.stage.scenes().runFirst(f.make("A"));
    f.frames(2);
    f.stage.scenes().end(0);
    f.frames(1);
    EXPECT_TRUE(f.stage.finished());
    EXPECT_NE(std::string::npos, f.traced.back().find(R"("ev":"exit","status":0)"));
    // Once the stage has finished, further steps must not advance the frame count.
    long long at = f.stage.frames();
    f.frames(3);
    EXPECT_EQ(at, f.stage.frames());
}

TEST(SceneManager, AStoppedLoopStepsNothing) {
    FadeFixture f;
    auto a = f.make("A");
    JournalScene* raw = a.get();
    f.stage.scenes().runFirst(a);
    f.frames(2);
    f.stage.scenes().stopLoop();
    f.frames(10);
    EXPECT_EQ(2, raw->steps);
    f.stage.scenes().startLoop();
    f.frames(1);
    // The 10 frames while stopped aren't caught up: the count goes from 2 to 3, not to 13.
    EXPECT_EQ(3, raw->steps);
}

}  // namespace
}  // namespace loom
