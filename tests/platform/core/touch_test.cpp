/*
 * Checks who hears a touch or a key, in which order and in which coordinates. Listeners made by
 * the recorder append their name and a phase mark to one trail, so a single string shows order,
 * claims and silence together. Input is queued and delivered by the next frame. Listeners hang
 * either on a node, ranked by drawing order, or on a plain priority number, and several tests
 * remove them in the middle of a touch.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/listener.h"
#include "platform/core/stage_fixture.h"

namespace loom {
namespace {

using testing::StageFixture;

// Records every event as "<name><phase>" ("a+" begin, "a~" move, "a." end, "ax" cancel).
struct Recorder {
    std::string trail;
    std::shared_ptr<TouchListener> make(const std::string& name, bool claims, bool swallows) {
        auto l = std::make_shared<TouchListener>();
        l->swallow = swallows;
        // The name is copied into each callback, but the recorder is held by pointer and must
        // outlive the events.
        l->onBegin = [this, name, claims](const Touch&) {
            trail += name + "+";
            return claims;
        };
        l->onMove = [this, name](const Touch&) { trail += name + "~"; };
        l->onEnd = [this, name](const Touch&) { trail += name + "."; };
        l->onCancel = [this, name](const Touch&) { trail += name + "x"; };
        return l;
    }
};

struct TouchFixture : StageFixture {
    Recorder rec;
    // Queues a whole touch before stepping, so begin, move and end all arrive in one frame, in
    // that order.
    void press() {
        stage.input().touchDown({10, 10});
        stage.input().touchMove({12, 12});
        stage.input().touchUp({12, 12});
        frames(1);
    }
};

TEST(Touch, TopDrawnNodeIsAskedFirst) {
    TouchFixture f;
    // Drawing order: back, front (later sibling), then lifted (global z 1 over everything),
    // and the child drawn under its parent because of its negative local z.
    auto back = f.addNode(*f.scene);
    auto front = f.addNode(*f.scene);
    auto lifted = f.addNode(*back);
    lifted->setGlobalZ(1);
    auto under = f.addNode(*front, -1);
    // Nobody claims, so every listener is asked and the trail shows the full order. Negative
    // priorities come before the nodes and positive ones after them; the nodes go from last drawn
    // to first.
    auto& ev = f.stage.events();
    ev.addTouch(f.rec.make("back", false, false), *back);
    ev.addTouch(f.rec.make("front", false, false), *front);
    ev.addTouch(f.rec.make("lifted", false, false), *lifted);
    ev.addTouch(f.rec.make("under", false, false), *under);
    ev.addTouch(f.rec.make("early", false, false), -5);
    ev.addTouch(f.rec.make("late", false, false), 2);
    f.press();
    EXPECT_EQ("early+lifted+front+under+back+late+", f.rec.trail);
}

TEST(Touch, ClaimingAndSwallowing) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows;
        const char* want;
    } cases[] = {
        {"claim and swallow: only the top one", true, true, "top+top~top."},
        {"claim without swallowing: both claim", true, false, "top+low+top~low~top.low."},
        {"no claim: it passes on", false, true, "top+low+low~low."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchFixture f;
        auto low = f.addNode(*f.scene);
        auto top = f.addNode(*f.scene);
        // Low always claims, so its marks are missing only when top has kept the touch from it.
        f.stage.events().addTouch(f.rec.make("low", true, true), *low);
        f.stage.events().addTouch(f.rec.make("top", c.topClaims, c.topSwallows), *top);
        f.press();
        EXPECT_EQ(c.want, f.rec.trail);
    }
}

TEST(Touch, RemovingAllListenersMidDispatchStopsEverything) {
    TouchFixture f;
    auto low = f.addNode(*f.scene);
    auto top = f.addNode(*f.scene);
    auto key = std::make_shared<KeyListener>();
    bool keyHeard = false;
    key->onRelease = [&](Key) { keyHeard = true; };
    f.stage.events().addKey(key, 3);
    auto wiper = f.rec.make("top", false, false);
    // Replaces the recorder's begin. It returns false, so without the removal low would be asked
    // next and the trail would go on.
    wiper->onBegin = [&](const Touch&) {
        f.rec.trail += "top+";
        f.stage.events().removeAll();
        return false;
    };
    f.stage.events().addTouch(f.rec.make("low", true, true), *low);
    f.stage.events().addTouch(wiper, *top);
    f.press();
    // A key and a second touch after the removal show that nothing is left registered, not just
    // that the current dispatch stopped.
    f.stage.input().keyRelease(Key::Back);
    f.press();
    f.frames(1);
    EXPECT_EQ("top+", f.rec.trail);
    EXPECT_FALSE(keyHeard);
    EXPECT_EQ(0u, f.stage.events().count());
}

TEST(Touch, AClaimerRemovedMidTouchGetsNoMoreEvents) {
    TouchFixture f;
    auto n = f.addNode(*f.scene);
    auto l = f.rec.make("n", true, true);
    f.stage.events().addTouch(l, *n);
    f.stage.input().touchDown({1, 1});
    f.frames(1);
    n->removeFromParent();  // a node's listeners go away with it
    f.stage.input().touchMove({2, 2});
    f.stage.input().touchUp({2, 2});
    f.frames(1);
    // Without the removal the trail would be "n+n~n."; there is no "nx" either, so the claimer
    // isn't told of a cancel.
    EXPECT_EQ("n+", f.rec.trail);
    EXPECT_FALSE(l->registered());
}

TEST(Touch, NodesOutsideTheRunningSceneHearNothing) {
    TouchFixture f;
    // This node never gets a parent, so it isn't part of the running tree although its listener is
    // registered.
    auto loose = std::make_shared<Node>();
    f.stage.events().addTouch(f.rec.make("loose", true, true), *loose);
    f.press();
    EXPECT_EQ("", f.rec.trail);
}

TEST(Touch, LocationsArriveInDesignUnitsThroughTheStretch) {
    // A 16:9 window: x stretched by 2, y by 1.125; view y grows downward.
    StageFixture f(Size{1920, 720});
    f.stage.createView("thisGame");
    auto n = f.addNode(*f.scene);
    Touch seen;
    auto l = std::make_shared<TouchListener>();
    l->onBegin = [&](const Touch& t) {
        seen = t;
        return true;
    };
    l->onMove = [&](const Touch& t) { seen = t; };
    f.stage.events().addTouch(l, *n);
    // The top right corner of the view: x is 1920 / 2 = 960, and y of 0 at the top becomes 640 in
    // design units.
    f.stage.input().touchDown({1920, 0});
    f.frames(1);
    EXPECT_EQ(Point(960, 640), seen.location);
    f.stage.input().touchMove({480, 360});
    f.frames(1);
    // x is 480 / 2 = 240, and y is 640 - 360 / 1.125 = 320. The previous location and the start
    // are converted too, and both are still the point of the press.
    EXPECT_EQ(Point(240, 320), seen.location);
    EXPECT_EQ(Point(960, 640), seen.previous);
    EXPECT_EQ(Point(960, 640), seen.start);
}

TEST(Keys, EveryKeyListenerHearsTheReleaseLowestPriorityFirst) {
    StageFixture f;
    std::string trail;
    auto make = [&](const char* name) {
        auto k = std::make_shared<KeyListener>();
        k->onRelease = [&trail, name](Key key) {
            trail += name;
            trail += key == Key::Back ? "B" : "?";
        };
        return k;
    };
    auto owner = f.addNode(*f.scene);
    // Same priority as b but added earlier, so c is heard first. The owner gives this listener a
    // lifetime, not a place in the drawing order.
    f.stage.events().addKey(make("c"), 3, owner.get());
    f.stage.events().addKey(make("a"), 1);
    f.stage.events().addKey(make("b"), 3);
    f.stage.input().keyRelease(Key::Back);
    f.frames(1);
    EXPECT_EQ("aBcBbB", trail);
    // Takes c's listener away with its owner; a and b have no owner and stay.
    owner->removeFromParent();
    trail.clear();
    f.stage.input().keyRelease(Key::Back);
    f.frames(1);
    EXPECT_EQ("aBbB", trail);
}

}  // namespace
}  // namespace loom
