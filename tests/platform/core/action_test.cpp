/*
 * Runs actions on nodes of a fixture scene, one frame of 1/30 s at a time, and checks on which
 * frames call-backs fire and where tweens end. Time left over when one step of a sequence ends
 * goes to the next, so rounding to frames does not pile up. The later tests stop actions, or
 * remove nodes, from inside call-backs and between frames, and check that nothing pending still
 * runs. Objects captured by a call-back must outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/ease.h"
#include "platform/core/stage_fixture.h"

namespace loom {
namespace {

using testing::StageFixture;

// Frames on which call-backs ran, in order.
struct FrameLog {
    Stage& stage;
    std::vector<long long> frames;
    // The call-back holds this object's address, so the log must not be moved or destroyed while a
    // mark can still run.
    TimedPtr mark() {
        return call([this] { frames.push_back(stage.frames()); });
    }
};

TEST(Actions, SequencesLandOnExactFrames) {
    struct Case {
        const char* name;
        std::vector<double> waits;  // a mark after each wait
        std::vector<long long> want;
    } cases[] = {
        {"1.0 then 0.5", {1.0, 0.5}, {30, 45}},
        {"tenths add up",
         {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         {3, 6, 9, 12, 15, 18, 21, 24, 27, 30}},
        {"zero wait runs in the same frame", {0.5, 0, 0.2}, {15, 15, 21}},
        {"between frames rounds up", {0.01, 0.05}, {1, 2}},
        {"long chain", {2.5, 0.4, 0.3, 1.8}, {75, 87, 96, 150}},
    };
    // A mark falls on the first frame at or after the summed waits. For 0.01 and 0.05 the sums are
    // 0.3 and 1.8 frames, giving frames 1 and 2; rounding each wait by itself would give 1 and 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f;
        FrameLog log{f.stage, {}};
        std::vector<TimedPtr> steps;
        for (double w : c.waits) {
            steps.push_back(wait(w));
            steps.push_back(log.mark());
        }
        f.scene->run(sequence(steps));
        f.frames(200);
        EXPECT_EQ(c.want, log.frames);
    }
}

TEST(Actions, NestedAndRepeatedSequencesKeepTheBeat) {
    StageFixture f;
    FrameLog log{f.stage, {}};
    // One round takes 0.5 s, or 15 frames, with marks at 6 and 15. The next rounds add 15 and 30
    // to these.
    f.scene->run(repeat(sequence({wait(0.2), log.mark(), wait(0.3), log.mark()}), 3));
    auto other = std::make_shared<Node>();
    f.scene->add(other);
    FrameLog log2{f.stage, {}};
    // 0.7 s is 21 frames, so the fifth mark would fall on frame 105, beyond the 90 that are run.
    other->run(repeatForever(sequence({wait(0.7), log2.mark()})));
    f.frames(90);
    EXPECT_EQ((std::vector<long long>{6, 15, 21, 30, 36, 45}), log.frames);
    EXPECT_EQ((std::vector<long long>{21, 42, 63, 84}), log2.frames);
}

TEST(Actions, SpawnLastsAsLongAsItsLongestPart) {
    StageFixture f;
    FrameLog log{f.stage, {}};
    auto n = f.addNode(*f.scene);
    // The move is the longest part, so the outer mark waits for frame 30 although the fade ends on
    // frame 15 and the inner mark runs on frame 6.
    n->run(sequence({spawn({moveTo(1.0, {30, 0}), fadeOut(0.5), sequence({wait(0.2), log.mark()})}),
                     log.mark()}));
    f.frames(15);
    EXPECT_EQ(0, n->opacity());
    EXPECT_NEAR(15, n->position().x, 1e-3);
    f.frames(15);
    EXPECT_EQ((std::vector<long long>{6, 30}), log.frames);
    EXPECT_EQ(Point(30, 0), n->position());
}

TEST(Actions, TweensReachTheirGoalsFromWhereTheyStart) {
    StageFixture f;
    auto n = f.addNode(*f.scene);
    n->setPosition(10, 10);
    n->setOpacity(0);
    n->run(spawn({moveBy(0.5, {20, -10}), scaleTo(0.5, 2, 3), rotateTo(0.5, 360), fadeIn(0.5),
                  tintTo(0.5, {255, 0, 128})}));
    f.frames(15);
    EXPECT_EQ(Point(30, 0), n->position());
    EXPECT_EQ(2, n->scaleX());
    EXPECT_EQ(3, n->scaleY());
    EXPECT_EQ(360, n->rotation());
    EXPECT_EQ(255, n->opacity());
    EXPECT_EQ((Color3{255, 0, 128}), n->color());
    EXPECT_EQ(0u, n->runningActions());
}

TEST(Actions, EasesBendTimeButEndOnTheGoal) {
    StageFixture f;
    auto a = f.addNode(*f.scene);
    auto b = f.addNode(*f.scene);
    a->run(cubicInOut(moveTo(1.0, {100, 0})));
    b->run(moveTo(1.0, {100, 0}));
    f.frames(6);  // 0.2 s: cubic in-out is still slow
    // The first half of the curve is 4t³: at 0.2 this gives 0.032, or 3.2 of the 100 units,
    // against 20 for the plain move.
    EXPECT_NEAR(100 * 4 * 0.2 * 0.2 * 0.2, a->position().x, 0.01);
    EXPECT_NEAR(20, b->position().x, 0.01);
    f.frames(24);
    EXPECT_EQ(100, a->position().x);
}

TEST(Actions, BounceOnAWholeSequenceRunsItsStepsAndEnds) {
    // The pulse of a breathing button: bounce in-out over the whole sequence.
    StageFixture f;
    FrameLog log{f.stage, {}};
    auto n = f.addNode(*f.scene);
    n->run(bounceInOut(
        sequence({wait(0.25), scaleTo(0.25, 1.2f), wait(0.25), scaleTo(0.25, 0.8f), log.mark()})));
    // Both start outside the range the scale can take, so the first frame replaces them.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        lowest = std::min(lowest, n->scale());
        highest = std::max(highest, n->scale());
    }
    EXPECT_EQ(0.8f, n->scale());
    // The tolerance is needed because no frame has to fall exactly on the peak.
    EXPECT_NEAR(1.2f, highest, 0.02f);
    EXPECT_GE(lowest, 0.8f);
    EXPECT_EQ(std::vector<long long>{30}, log.frames);
}

TEST(Actions, EaseCurvesMeetTheirEnds) {
    for (auto curve : {ease::cubicInOut, ease::bounceInOut, ease::bounceOut, ease::sineInOut}) {
        EXPECT_NEAR(0, curve(0), 1e-6);
        EXPECT_NEAR(1, curve(1), 1e-6);
    }
    // The in-out curves are symmetric about the middle.
    for (auto curve : {ease::cubicInOut, ease::bounceInOut, ease::sineInOut}) {
        // Symmetry means that f(1 - t) equals 1 - f(t), which puts the middle at one half.
        EXPECT_NEAR(0.5, curve(0.5f), 1e-6);
        EXPECT_NEAR(1 - curve(0.3f), curve(0.7f), 1e-5);
    }
}

TEST(Actions, StoppingCancelsPendingCallBacks) {
    StageFixture f;
    int ran = 0;
    auto n = f.addNode(*f.scene);
    n->run(sequence({wait(0.5), call([&] { ++ran; })}));
    n->run(repeatForever(sequence({wait(0.1), call([&] { ++ran; })})));
    // Two frames are 0.067 s, before either call-back is due.
    f.frames(2);
    n->stopActions();
    f.frames(30);
    EXPECT_EQ(0, ran);
    EXPECT_EQ(0u, n->runningActions());
}

TEST(Actions, ACallBackThatStopsItsNodeEndsTheSequenceThere) {
    StageFixture f;
    std::string trail;
    auto n = f.addNode(*f.scene);
    n->run(sequence({call([&] { trail += "a"; }), call([&] {
                         trail += "b";
                         n->stopActions();
                     }),
                     call([&] { trail += "c"; })}));
    // Another action of the same node, stepping after the one that stopped everything.
    n->run(sequence({call([&] { trail += "x"; })}));
    f.frames(3);
    EXPECT_EQ("ab", trail);
}

TEST(Actions, StoppingOneActionFromACallBackLeavesTheOthers) {
    StageFixture f;
    std::string trail;
    auto n = f.addNode(*f.scene);
    auto before = sequence({wait(0.1), call([&] { trail += "a"; })});
    auto after = sequence({wait(0.1), call([&] { trail += "c"; })});
    auto kept = sequence({wait(0.1), call([&] { trail += "k"; })});
    n->run(before);
    // This call-back runs on the first frame, when all four actions are waiting. One of those it
    // stops was started before it and the other after it, so both sides of the list being stepped
    // are covered.
    n->run(sequence({call([&] {
        n->stop(before);
        n->stop(after);
    })}));
    n->run(after);
    n->run(kept);
    f.frames(5);
    EXPECT_EQ("k", trail);
    EXPECT_EQ(0u, n->runningActions());
}

TEST(Actions, ReleasingANodeMidSequenceRunsNothingMore) {
    StageFixture f;
    int ran = 0;
    auto holder = f.addNode(*f.scene);
    // This reference does not keep the node alive. When the inner scope ends, the holder is left
    // as its owner.
    NodeRef watch;
    {
        auto n = f.addNode(*holder);
        watch = NodeRef(n.get());
        n->run(sequence({wait(0.2), call([&] { ++ran; }), wait(0.2), call([&] { ++ran; })}));
    }
    // The call-backs are due on frames 6 and 12, so the node is removed between them.
    f.frames(9);
    EXPECT_EQ(1, ran);
    holder->removeAllChildren();
    EXPECT_FALSE(watch.alive());  // nothing else kept it: freed, its actions with it
    f.frames(30);
    EXPECT_EQ(1, ran);
}

TEST(Actions, ANodeReleasedByAnotherNodesCallBackInTheSameFrameDoesNotStep) {
    StageFixture f;
    int ran = 0;
    auto victim = f.addNode(*f.scene);
    auto killer = f.addNode(*f.scene, -1);  // steps before the victim
    victim->run(sequence({wait(0.1), call([&] { ++ran; })}));
    // Both waits end on frame 3. The victim is still held by the local pointer, so it is removed
    // from the scene but not freed.
    killer->run(sequence({wait(0.1), call([&] { victim->removeFromParent(); })}));
    f.frames(5);
    EXPECT_EQ(0, ran);
}

TEST(Actions, ActionsWaitWhileTheNodeIsNotInARunningScene) {
    StageFixture f;
    auto loose = std::make_shared<Node>();
    loose->run(moveTo(0.1, {10, 0}));
    f.frames(5);
    EXPECT_EQ(Point(0, 0), loose->position());
    f.scene->add(loose);
    // The move needs its full three frames from here: the five frames spent outside the scene are
    // not credited to it.
    f.frames(3);
    EXPECT_EQ(Point(10, 0), loose->position());
}

TEST(Actions, UpdatesRunOnlyForNodesThatAskForThem) {
    struct Counter : Node {
        double total = 0;
        void update(double dt) override { total += dt; }
    };
    StageFixture f;
    auto on = f.addNode<Counter>(*f.scene);
    auto off = f.addNode<Counter>(*f.scene);
    on->scheduleUpdate();
    f.frames(30);
    EXPECT_NEAR(1.0, on->total, 1e-9);
    EXPECT_EQ(0, off->total);
}

// A custom action gets leftover time from the stepping and is stopped with the others.
class CountingAction : public Action {
  public:
    int steps = 0;
    double seen = 0;
    StepResult step(double dt) override {
        ++steps;
        seen += dt;
        // Finishes after 0.5 s and hands back the time beyond that. The epsilon absorbs the
        // rounding in a sum of fifteen steps of 1/30 s, and the maximum keeps the leftover from
        // going negative before the end.
        return {seen >= 0.5 - kTimeEpsilon, std::max(0.0, seen - 0.5)};
    }
};

TEST(Actions, CustomActionsStepAndStop) {
    StageFixture f;
    auto n = f.addNode(*f.scene);
    // The test holds its own pointers, so the counters can still be read after the node has
    // dropped the actions.
    auto done = std::make_shared<CountingAction>();
    auto stopped = std::make_shared<CountingAction>();
    n->run(done);
    f.frames(20);
    EXPECT_EQ(15, done->steps);  // finished on frame 15 and was dropped
    n->run(stopped);
    f.frames(2);
    n->stopActions();
    f.frames(5);
    EXPECT_EQ(2, stopped->steps);
    EXPECT_TRUE(stopped->isStopped());
}

}  // namespace
}  // namespace loom
