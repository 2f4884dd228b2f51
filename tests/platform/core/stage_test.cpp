/*
 * Checks the order of work inside one frame and the order in which nodes enter and leave the
 * running tree. Both tests append words to a string as things happen and compare the whole string,
 * so a wrong order, a missing call and a double call all show up.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/base/game_thread_queue.h"
#include "platform/core/actions.h"
#include "platform/core/listener.h"
#include "platform/core/stage_fixture.h"

namespace loom {
namespace {

using testing::StageFixture;

TEST(Stage, AFrameRunsPostedWorkThenInputThenActions) {
    StageFixture f;
    std::string order;
    auto l = std::make_shared<TouchListener>();
    l->onBegin = [&](const Touch&) { return order += "input ", true; };
    f.stage.events().addTouch(l, *f.scene);
    f.scene->run(sequence({call([&] { order += "action "; })}));
    std::thread worker([&] { f.gameThread.post([&] { order += "posted "; }); });
    // Joining first makes sure the work is queued before the frame is stepped; the worker only
    // posts it, and the frame runs it.
    worker.join();
    f.stage.input().touchDown({1, 1});
    EXPECT_EQ("", order);  // nothing runs outside a frame
    f.frames(1);
    EXPECT_EQ("posted input action ", order);
}

struct Lifecycle : Node {
    std::string* trail;
    std::shared_ptr<Node> addOnEnter;
    explicit Lifecycle(std::string* t) : trail(t) {}
    void onEnter() override {
        *trail += name() + "+";
        // Comes after the name is written, so the parent stands before the child in the trail.
        if (addOnEnter) add(addOnEnter);
    }
    void onExit() override { *trail += name() + "-"; }
};

TEST(Stage, NodesEnterAndExitWithTheRunningTree) {
    StageFixture f;
    std::string trail;
    auto parent = std::make_shared<Lifecycle>(&trail);
    parent->setName("p");
    auto late = std::make_shared<Lifecycle>(&trail);
    late->setName("late");
    parent->addOnEnter = late;  // added while its parent enters: entered once
    f.scene->add(parent);
    EXPECT_EQ("p+late+", trail);
    EXPECT_TRUE(late->running());
    // Children exit before their parent, the reverse of entering. The removal also ends the nodes'
    // use of trail, which is destroyed before the stage.
    parent->removeFromParent();
    EXPECT_EQ("p+late+late-p-", trail);
    EXPECT_FALSE(late->running());
}

}  // namespace
}  // namespace loom
