/*
 * Boots a small two-scene game in a driver, feeds it taps, key releases and stretches of time, and
 * checks what comes out in the trace, the log lines and the state of the loop. In each test the
 * Context is made first and outlives the driver, because the application works on that very
 * object. The driver calls the factory to build the game, which sets up its view and first scene
 * in launchFinished. From there the tests advance time at 30 frames a second, so the times in the
 * trace can be compared as exact text.
 */
#include <gtest/gtest.h>

#include "platform/app/headless_driver.h"
#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/layer.h"
#include "platform/core/listener.h"

namespace loom {
namespace {

// A small game: a first scene whose layer logs taps, opens a second scene after 1 s,
// and ends the application on the back key.
class Layer1 : public Layer {
  public:
    // Both listeners are registered with this layer as their node. The key call-back ignores which
    // key was released, so any release ends the application with status 7.
    void onEnter() override {
        auto touch = std::make_shared<TouchListener>();
        touch->swallow = true;
        touch->onBegin = [](const Touch& t) {
            logf("tap at %.0f,%.0f", t.location.x, t.location.y);
            return true;
        };
        stage()->events().addTouch(touch, *this);
        auto key = std::make_shared<KeyListener>();
        key->onRelease = [this](Key) { stage()->scenes().end(7); };
        stage()->events().addKey(key, 3, this);
    }
};

class TestGame : public Application {
  public:
    using Application::Application;
    // The background test reads these counts through a cast to TestGame.
    int backgrounds = 0, foregrounds = 0;
    // The timer is an action of the first scene, so it advances only while that scene is stepped.
    // The names set here form the path "layer/button" that the boot test looks up.
    bool launchFinished() override {
        View& v = stage().createView("thisGame");
        v.setDesignSize({960, 640});
        auto scene = Scene::create();
        scene->setName("First");
        auto layer = std::make_shared<Layer1>();
        layer->setName("layer");
        auto button = std::make_shared<Node>();
        button->setName("button");
        layer->add(button);
        scene->add(layer);
        scene->run(sequence({wait(1.0), call([this] {
                                 auto next = Scene::createWithPhysics();
                                 next->setName("Second");
                                 stage().scenes().replace(next);
                             })}));
        stage().scenes().runFirst(scene);
        return true;
    }
    // Stopping the loop here is what freezes the scene's timer; the count shows that the call-back
    // came exactly once.
    void enteredBackground() override {
        ++backgrounds;
        stage().scenes().stopLoop();
    }
    void willEnterForeground() override {
        ++foregrounds;
        stage().scenes().startLoop();
    }
};

// The surface is captured by value, so the returned factory stays valid after this function has
// ended.
HeadlessDriver::Factory game(Size surface = kDesignSize) {
    return [surface](Context& context) { return std::make_unique<TestGame>(context, surface); };
}

TEST(HeadlessDriver, BootsRunsScenesAndReadsTheTrace) {
    Context context;
    HeadlessDriver d(context, game());
    EXPECT_EQ(&d.app().context(), &context);
    ASSERT_NE(nullptr, d.runningScene());
    EXPECT_EQ("First", d.runningScene()->name());
    EXPECT_NE(nullptr, d.find("layer/button"));
    d.seconds(1.0);
    // The replacement is asked for at 1.0 s, but a fade comes first: the second scene is running,
    // and traced, at 1.5 s.
    d.seconds(0.5);
    EXPECT_EQ("Second", d.runningScene()->name());
    EXPECT_TRUE(d.runningScene()->hasPhysicsWorld());
    auto scenes = d.events("scene");
    ASSERT_EQ(2u, scenes.size());
    EXPECT_EQ(R"({"t":1.5,"ev":"scene","name":"Second"})", scenes[1]);
}

TEST(HeadlessDriver, TouchesGoThroughTheStretchIntoLogLines) {
    // A 16:9 surface: the design area is stretched, taps map back to design units.
    Context context;
    // The stretch is 1280/960 = 1.333 across and 720/640 = 1.125 down, so a tap at 640,360 lands
    // on 480,320.
    HeadlessDriver d(context, game({1280, 720}));
    d.tap({640, 360});
    d.tap(d.viewPoint({100, 600}));
    auto lines = d.logLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("tap at 480,320", lines[0]);
    EXPECT_EQ("tap at 100,600", lines[1]);
}

TEST(HeadlessDriver, BackgroundStopsTheLoopAndForegroundResumes) {
    Context context;
    HeadlessDriver d(context, game());
    d.frames(10);
    d.background();
    // Ten frames have used 0.333 s of the timer. Five more seconds would be ample to finish it if
    // the loop were still running.
    d.seconds(5);
    EXPECT_EQ("First", d.runningScene()->name());  // its 1 s timer did not run
    d.foreground();
    d.seconds(1.5);
    EXPECT_EQ("Second", d.runningScene()->name());
    auto& g = static_cast<TestGame&>(d.app());
    EXPECT_EQ(1, g.backgrounds);
    EXPECT_EQ(1, g.foregrounds);
}

TEST(HeadlessDriver, BackKeyEndsTheApplication) {
    Context context;
    HeadlessDriver d(context, game());
    d.keyRelease();
    d.frames(3);
    EXPECT_TRUE(d.loop().finished());
    EXPECT_EQ(7, d.stage().exitStatus().value_or(-1));
    auto exits = d.events("exit");
    ASSERT_EQ(1u, exits.size());
    // The status is traced at 0.033 s, the first frame after the release, and the two further
    // frames add no second exit event.
    EXPECT_EQ(R"({"t":0.033,"ev":"exit","status":7})", exits[0]);
}

TEST(Application, OpenUrlForwardsToTheOpener) {
    Context context;
    HeadlessDriver d(context, game());
    EXPECT_FALSE(d.app().openUrl("https://example.com/a"));
    EXPECT_TRUE(d.logged("open url (no opener on this platform): https://example.com/a"));
    std::string opened;
    // The opener is installed after the application was built, so openUrl has to look it up in the
    // context at the time of the call.
    context.setUrlOpener([&](const std::string& u) {
        opened = u;
        return true;
    });
    EXPECT_TRUE(d.app().openUrl("https://example.com/b"));
    EXPECT_EQ("https://example.com/b", opened);
    SurfaceAttributes a = d.app().surfaceAttributes();
    EXPECT_EQ((std::vector<int>{8, 8, 8, 8, 24, 8}),
              (std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}));
}

TEST(FrameLoop, HooksRunAroundEachFrameAndTheFrameIsDrawn) {
    Context context;
    HeadlessDriver d(context, game());
    std::string order;
    d.loop().addBeforeFrame([&] { order += "b"; });
    d.loop().addAfterFrame([&] { order += "a"; });
    d.frames(2);
    EXPECT_EQ("baba", order);
    // With the two frames above this is about 1.27 s: past the request at 1.0 s and before the
    // switch at 1.5 s.
    d.seconds(1.2);  // mid-fade: the black quad is drawn
    ASSERT_FALSE(d.frame().quads().empty());
    EXPECT_GT(d.frame().quads().back().color.a, 0.5f);
}

}  // namespace
}  // namespace loom
