/*
 * Plays script text against a small app on the headless driver and checks which touches arrive,
 * where and on which frame. play() parses the text, lets the player queue its commands before each
 * frame, steps the driver, and returns the recorded touches with the failure status and the frame
 * count. The tests then compare frame numbers, counting 30 frames to a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/headless_driver.h"
#include "platform/core/layer.h"
#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/runner/script_player.h"

namespace {

// One touch phase as the listener got it, stamped with the stage's frame counter so that tests can
// measure the gaps between phases.
struct Seen {
    char phase;  // 'd', 'm', 'u'
    loom::Point at;
    long long frame;
};

// One layer with two named pads and a listener that writes down every touch it gets.
class PadApp : public loom::Application {
  public:
    using Application::Application;
    std::vector<Seen> seen;

    bool launchFinished() override {
        stage().createView("test");
        auto scene = loom::Scene::create();
        auto layer = std::make_shared<loom::Layer>();
        for (auto [name, x] : {std::pair{"left", 100.f}, std::pair{"right", 600.f}}) {
            auto pad = std::make_shared<loom::Node>();
            pad->setName(name);
            pad->setContentSize({100, 60});
            // The centres are therefore (150, 230) for "left" and (650, 230) for "right", the
            // points the tests below expect.
            pad->setPosition(x, 200);  // anchor (0, 0): the pad spans x .. x+100, 200 .. 260
            layer->add(pad);
        }
        scene->add(layer);
        auto listener = std::make_shared<loom::TouchListener>();
        listener->swallow = true;
        // Returning true claims the touch; without that the listener would get no moves and no end
        // for it.
        listener->onBegin = [this](const loom::Touch& t) {
            record('d', t);
            return true;
        };
        listener->onMove = [this](const loom::Touch& t) { record('m', t); };
        listener->onEnd = [this](const loom::Touch& t) { record('u', t); };
        stage().events().addTouch(listener, *layer);
        stage().scenes().runFirst(scene);
        return true;
    }

  private:
    void record(char phase, const loom::Touch& t) {
        seen.push_back({phase, t.location, stage().frames()});
    }
};

struct Played {
    std::vector<Seen> seen;
    std::optional<int> failure;
    std::vector<std::string> natives;
    long long frames = 0;
};

// Runs one script from start to finish in a fresh context. A bad script is reported with EXPECT,
// because ASSERT cannot leave a function that returns a value.
Played play(const std::string& text) {
    PadApp* app = nullptr;
    loom::Context context;
    loom::HeadlessDriver driver(context, [&](loom::Context& c) {
        auto a = std::make_unique<PadApp>(c);
        // The driver takes over the app, so this bare pointer is good only while the driver lives;
        // the touches are copied out before play() returns.
        app = a.get();
        return a;
    });
    Played out;
    auto parsed = loom::parseScript(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    loom::ScriptPlayer::Hooks hooks;
    hooks.native = [&](const std::string& s) { out.natives.push_back(s); };
    loom::ScriptPlayer player(parsed.commands, hooks);
    long long start = driver.stage().frames();
    while (player.beforeFrame(driver.stage())) driver.frames(1);
    driver.frames(1);  // what the last commands queued
    out.seen = app->seen;
    out.failure = player.failureStatus();
    // Counts the loop's frames plus the closing one, so a script that stops at once still gives 1.
    out.frames = driver.stage().frames() - start;
    return out;
}

int count(const std::vector<Seen>& seen, char phase) {
    int n = 0;
    for (const auto& s : seen) n += s.phase == phase;
    return n;
}

TEST(ScriptPlayer, RubSendsExactlyNMovesOneAFrameAroundTheNode) {
    Played p = play("rub left 240\n");
    ASSERT_FALSE(p.failure);
    EXPECT_EQ(count(p.seen, 'd'), 1);
    EXPECT_EQ(count(p.seen, 'm'), 240);
    EXPECT_EQ(count(p.seen, 'u'), 1);
    // Starts at 1 to compare each touch with the one before: down, 240 moves and up make 242
    // entries on consecutive frames.
    for (size_t i = 1; i < p.seen.size(); ++i) {
        EXPECT_EQ(p.seen[i].frame, p.seen[i - 1].frame + 1) << "one touch phase a frame";
        // Within a few units of the pad's centre (150, 230).
        EXPECT_NEAR(p.seen[i].at.x, 150, 4);
        EXPECT_NEAR(p.seen[i].at.y, 230, 4);
    }
}

TEST(ScriptPlayer, CarryGoesDownOnOneNodeAndWorksOnTheOther) {
    Played p = play("carry left right 3\n");
    // Down, three moves and up. Entry 2 is the second move, by which time the finger has reached
    // the right pad.
    ASSERT_EQ(p.seen.size(), 5u);
    EXPECT_EQ(p.seen.front().at, (loom::Point{150, 230}));
    EXPECT_NEAR(p.seen[2].at.x, 650, 4);
    EXPECT_EQ(p.seen.back().phase, 'u');
    EXPECT_EQ(p.seen.back().at, (loom::Point{650, 230}));
}

TEST(ScriptPlayer, WaitsAndTapsLandOnExactFrames) {
    Played p = play("wait 1\ntap 10 20\nwait 0.5\ndown 1 1\nup 2 2\n");
    ASSERT_EQ(p.seen.size(), 4u);
    long long first = p.seen[0].frame;
    EXPECT_EQ(p.seen[1].frame, first + 1);        // tap: down, a frame, up
    // 0.5 s at 30 frames a second is 15 frames.
    EXPECT_EQ(p.seen[2].frame, first + 2 + 15);   // then a frame, then 0.5 s
    EXPECT_EQ(p.seen[3].frame, p.seen[2].frame);  // down and up queued for the same frame
    EXPECT_EQ(p.seen[0].at, (loom::Point{10, 20}));
}

TEST(ScriptPlayer, AMissingNodeEndsTheRunWithStatusThree) {
    Played p = play("wait 0.1\ntap nowhere/at_all\nwait 5\n");
    EXPECT_EQ(p.failure, 3);
    EXPECT_TRUE(p.seen.empty());
    // The first wait is about 3 frames, while the unreached "wait 5" would add 150.
    EXPECT_LT(p.frames, 10) << "the rest of the script does not run";
}

TEST(ScriptPlayer, HandsNativeEnvelopesToTheHost) {
    Played p = play("native {\"calling_method_name\":\"onCloseReturn\"}\nquit\nwait 3\n");
    ASSERT_EQ(p.natives.size(), 1u);
    EXPECT_EQ(p.natives[0], "{\"calling_method_name\":\"onCloseReturn\"}");
    // The one frame allowed is the one play() adds after its loop, so quit ends the script before
    // the first step and "wait 3" never starts.
    EXPECT_LE(p.frames, 1);
}

}  // namespace
