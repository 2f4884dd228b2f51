/*
 * Checks how text passes between the Java side and the game through the native channel. Inbound
 * text is delivered from some thread, waits on the game thread's queue, and reaches the handler
 * only when the test calls runPending. Outgoing text goes straight to the desktop peer, if one is
 * set. The channel's handler and peer outlive a single test, so the fixture installs and clears
 * them.
 */
#include "platform/jni/native_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/files/log_capture.h"

namespace {

struct ChannelFixture {
    ChannelFixture() {
        loom::native::setInboundHandler(
            this,
            [this](const std::string& text) {
                read.push_back(text);
                readOn.push_back(std::this_thread::get_id());
            },
            gameThread);
    }
    ~ChannelFixture() {
        // The handler captures this fixture and its queue, so it is removed here, before the
        // members are destroyed.
        loom::native::removeInboundHandler(this);
        loom::native::setDesktopPeer(nullptr);
    }
    tuft_test::TraceCapture trace;
    loom::GameThreadQueue gameThread;
    std::vector<std::string> read;
    std::vector<std::thread::id> readOn;
};

TEST(NativeChannel, InboundTextIsReadOnTheGameThreadInOrder) {
    ChannelFixture f;
    std::thread java([] {
        loom::native::deliverInbound("one");
        loom::native::deliverInbound("two");
    });
    // Joining first proves both deliveries are over, so an empty list means they were queued and
    // not just late.
    java.join();
    EXPECT_TRUE(f.read.empty()) << "read on the delivering thread";
    f.gameThread.runPending();
    EXPECT_EQ(f.read, (std::vector<std::string>{"one", "two"}));
    for (auto id : f.readOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(NativeChannel, OversizedTextAndMissingReaderAreLoggedAndDropped) {
    ChannelFixture f;
    loom::native::deliverInbound(std::string(loom::native::kMaxInboundBytes + 1, 'x'));
    loom::native::deliverInbound(std::string(loom::native::kMaxInboundBytes, 'x'));
    f.gameThread.runPending();
    ASSERT_EQ(f.read.size(), 1u) << "the limit itself still passes";
    EXPECT_TRUE(f.trace.has({"bytes dropped"})) << f.trace.dump();

    loom::native::removeInboundHandler(&f);
    loom::native::deliverInbound("late");
    f.gameThread.runPending();
    EXPECT_TRUE(f.trace.has({"nothing reads them yet"})) << f.trace.dump();
}

TEST(NativeChannel, DesktopPeerGetsOutgoingText) {
    ChannelFixture f;
    // No peer is set yet, so the text is refused.
    EXPECT_FALSE(loom::native::sendToDesktopPeer("lost"));
    std::vector<std::string> got;
    loom::native::setDesktopPeer([&](const std::string& t) { got.push_back(t); });
    EXPECT_TRUE(loom::native::sendToDesktopPeer("{}"));
    EXPECT_EQ(got, std::vector<std::string>{"{}"});
}

}  // namespace
