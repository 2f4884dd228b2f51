/*
 * Checks the exact text of trace lines and the order in which queued work runs. Sink and clock are
 * process-wide, so the trace test puts both back.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"

namespace {

TEST(Trace, EventsCarryTimeNameAndFieldsInOrder) {
    std::vector<std::string> lines;
    loom::trace::setSink([&](const std::string& l) { lines.push_back(l); });
    loom::trace::setClock([] { return 1.5; });
    loom::trace::emit("setting", {{"key", "touchState"}, {"value", true}});
    loom::setLogEcho(false);
    loom::logf("eye position  = %f,%f", 1.0, 2.5);
    // The sink refers to a local vector, so it is removed before the assertions, one of which can
    // leave the test early.
    loom::trace::setSink(nullptr);
    loom::trace::setClock(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"t":1.5,"ev":"setting","key":"touchState","value":true})");
    EXPECT_EQ(lines[1], R"({"t":1.5,"ev":"log","text":"eye position  = 1.000000,2.500000"})");
}

TEST(GameThreadQueue, RunsWorkPostedFromOtherThreadsInOrderOnTheCaller) {
    loom::GameThreadQueue q;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) q.post([&seen, i] { seen.push_back(i); });
    });
    // Joining first guarantees that all three items are queued before the test's own post.
    worker.join();
    // Work posted while running waits for the next frame.
    q.post([&] { q.post([&] { seen.push_back(99); }); });
    q.runPending();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    q.runPending();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 99}));
}

}  // namespace
