// Eye tracking, quadrants, the pulse and the touch lock.

#include "screens/animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "services/settings_keys.h"
#include "shell_test_rig.h"

namespace {

using shelltest::HostScreen;
using shelltest::Rig;

TEST(Quadrant, StrictComparisonsAroundThePoint) {
    struct Case {
        loom::Point target;
        int quadrant;
    };
    const loom::Point p{100, 100};
    const Case cases[] = {
        {{150, 150}, 1}, {{50, 150}, 2},  {{50, 50}, 3},   {{150, 50}, 4},
        {{100, 150}, 0}, {{150, 100}, 0}, {{100, 100}, 0}, {{50, 100}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animations::getQuardent(p, c.target), c.quadrant)
            << "target " << c.target.x << "," << c.target.y;
}

// An eye at local (0, 0) inside a parent placed at WORLD: its reference point is WORLD.
struct Eye {
    std::shared_ptr<loom::Node> parent = std::make_shared<loom::Node>();
    std::shared_ptr<loom::Node> eye = std::make_shared<loom::Node>();
    explicit Eye(loom::Point world) {
        parent->setPosition(world);
        parent->add(eye);
    }
};

TEST(EyeTracking, MovesTowardTheFingerFromTheRestPosition) {
    struct Case {
        loom::Point world;
        float radius;
        loom::Point finger;
        loom::Point offset;  // from the rest position
    };
    const Case cases[] = {
        // Up and right: 6 x 400 / 560 and 6 x 200 / 340.
        {{400, 300}, 6, {800, 500}, {6.0f * 400 / 560, 6.0f * 200 / 340}},
        // Left and below: both offsets negative.
        {{400, 300}, 8, {200, 100}, {8.0f * -200 / 560, 8.0f * -200 / 340}},
        // Level with the eye (quadrant 0): the eye stays where it is.
        {{400, 300}, 10, {800, 300}, {0, 0}},
        {{400, 300}, 10, {400, 600}, {0, 0}},
        // An eye on the right edge has no room along x and keeps its rest x.
        {{960, 300}, 10, {970, 640}, {0, 10.0f * 340 / 340}},
    };
    for (const Case& c : cases) {
        Eye e(c.world);
        const loom::Point rest{0, 0};
        Animations::iMover(c.radius, e.eye.get(), rest, c.finger);
        EXPECT_NEAR(e.eye->position().x, rest.x + c.offset.x, 1e-3)
            << c.world.x << " " << c.finger.x;
        EXPECT_NEAR(e.eye->position().y, rest.y + c.offset.y, 1e-3)
            << c.world.x << " " << c.finger.y;
    }
}

TEST(EyeTracking, LogsTheReferencePointAndQuadrantAndStopsTheEye) {
    Rig rig(shelltest::hostFactory());
    auto* screen = rig.screen<HostScreen>();
    ASSERT_NE(screen, nullptr);
    auto head = std::make_shared<loom::Node>();
    head->setPosition(300, 200);
    head->setScale(2);
    auto eye = std::make_shared<loom::Node>();
    eye->setPosition(50, 50);  // world (400, 300)
    head->add(eye);
    screen->add(head);
    eye->run(loom::moveTo(10, {0, 0}));

    Animations::iMover(6, eye.get(), {50, 50}, {800, 500});
    EXPECT_EQ(eye->runningActions(), 0u);
    // The eye's world position, then its quadrant toward the finger (1: up and right), as
    // two lines in a row.
    const std::vector<std::string> logs = rig.driver().logLines();
    const auto position =
        std::find(logs.begin(), logs.end(), "eye position  = 400.000000,300.000000");
    ASSERT_NE(position, logs.end());
    ASSERT_NE(position + 1, logs.end());
    EXPECT_EQ(*(position + 1), "1");
    // The offset is in the parent's space, whatever the parent's scale.
    EXPECT_NEAR(eye->position().x, 50 + 6.0f * 400 / 560, 1e-3);
    rig.driver().seconds(1);
    EXPECT_NEAR(eye->position().x, 50 + 6.0f * 400 / 560, 1e-3);
}

TEST(Pulse, BreathesBetweenTheTwoScalesForeverBesideOtherActions) {
    Rig rig(shelltest::hostFactory());
    auto* screen = rig.screen<HostScreen>();
    auto button = std::make_shared<loom::Node>();
    screen->add(button);
    button->run(loom::moveTo(10, {100, 0}));
    // wait 0.5, to 1.2 in 0.5, wait 0.5, to 0.9 in 0.5: one breath lasts 2 s; the bounce
    // bends the time inside it but lands on its ends.
    Animations::scaleUpDown(button.get(), 0.5f, 1.2f, 0.9f);
    rig.driver().seconds(2.0);
    EXPECT_NEAR(button->scale(), 0.9f, 1e-3);
    rig.driver().seconds(1.0);
    EXPECT_NEAR(button->scale(), 1.2f, 1e-3);
    rig.driver().seconds(5.0);
    EXPECT_NEAR(button->scale(), 0.9f, 1e-3);
    EXPECT_NEAR(button->position().x, 80, 1e-3);
}

TEST(TouchLock, EveryNewScreenOrOverlayOpensIt) {
    Rig rig(shelltest::hostFactory());
    auto* screen = rig.screen<HostScreen>();
    screen->disableSceneTouch();
    EXPECT_FALSE(screen->isSceneTouchEnable());
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));
    // An overlay built over a locked scene opens the lock for that scene as well.
    auto overlay = HostScreen::create(rig.game());
    EXPECT_TRUE(screen->isSceneTouchEnable());
    EXPECT_TRUE(overlay->isSceneTouchEnable());
}

}  // namespace
