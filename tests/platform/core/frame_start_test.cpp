// Where an action's time starts: an action run during a frame -- from a touch, a worker's
// completion or another node's call-back -- counts its time from the next frame.

#include <gtest/gtest.h>

#include "platform/base/game_thread_queue.h"
#include "platform/core/actions.h"
#include "platform/core/layer.h"
#include "platform/core/listener.h"
#include "stage_fixture.h"

namespace {

using loom::testing::StageFixture;

TEST(FrameStart, ActionsRunDuringAFrameCountFromTheNextOne) {
    StageFixture f;
    auto layer = f.addNode<loom::Layer>(*f.scene);
    auto other = f.addNode(*f.scene);
    long long startedAt = 0, tapDone = 0, workerDone = 0, chainedDone = 0;

    auto waitThen = [&](double s, long long* out) {
        return loom::sequence({loom::wait(s), loom::call([&f, out] { *out = f.stage.frames(); })});
    };
    auto listener = std::make_shared<loom::TouchListener>();
    listener->onBegin = [&](const loom::Touch&) {
        startedAt = f.stage.frames();
        layer->run(waitThen(1.5, &tapDone));
        // A worker's completion arriving in the same frame as the tap.
        f.gameThread.post([&] { layer->run(waitThen(1.0, &workerDone)); });
        return true;
    };
    f.stage.events().addTouch(listener, *layer);
    // A call-back on one node that starts an action on another node stepped after it.
    layer->run(loom::sequence(
        {loom::wait(0.1), loom::call([&] { other->run(waitThen(0.5, &chainedDone)); })}));
    f.stage.input().touchDown({480, 320});
    f.frames(60);

    ASSERT_EQ(startedAt, 1);
    EXPECT_EQ(tapDone, startedAt + 45) << "1.5 s after the tap's frame";
    EXPECT_EQ(workerDone, 2 + 30) << "posted in frame 1, run in frame 2";
    EXPECT_EQ(chainedDone, 3 + 15) << "started in frame 3 by the 0.1 s wait";
}

}  // namespace
