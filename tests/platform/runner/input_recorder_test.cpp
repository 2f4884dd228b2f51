/*
 * Feeds hand-made window events and frame ticks to a recorder, then parses the file it leaves and
 * compares the commands with what was fed in. Events with no frameDone() between them share a
 * frame, and runs of frames come back as one wait. The expected waits assume 30 frames a second.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/stage.h"
#include "platform/runner/input_recorder.h"
#include "platform/runner/script.h"

namespace {

using loom::WindowEvent;
using K = WindowEvent::Kind;

// Coordinates are window pixels with y counted down from the top edge, unlike the design units in
// the script.
WindowEvent mouse(K kind, int x, int y, bool pressed = true) {
    WindowEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.pressed = pressed;
    return e;
}

TEST(InputRecorder, WritesAScriptThatReplaysTheSameTouchesOnTheSameFrames) {
    // A window twice the design size: window pixels map back to design units.
    loom::Stage stage(loom::Size(1920, 1280));
    stage.createView("test");
    char path[] = "/tmp/tuftalon-record-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        // The inner block destroys the recorder before the file is read back, so the closing wait
        // is on disk by then.
        loom::InputRecorder rec(path);
        ASSERT_TRUE(rec.ok());
        for (int i = 0; i < 30; ++i) rec.frameDone();         // a second of nothing
        rec.note(mouse(K::MouseMove, 10, 10, false), stage);  // hovering is not a touch
        rec.note(mouse(K::MouseDown, 960, 640), stage);       // the design centre
        rec.frameDone();
        rec.note(mouse(K::MouseMove, 980, 640), stage);
        rec.frameDone();
        rec.note(mouse(K::MouseUp, 1000, 0), stage);  // top edge: design y 640
        WindowEvent key;
        key.kind = K::KeyUp;
        rec.note(key, stage);
        for (int i = 0; i < 15; ++i) rec.frameDone();
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    auto parsed = loom::parseScript(text.str());
    ASSERT_TRUE(parsed.ok) << parsed.error << "\n" << text.str();
    using C = loom::ScriptCommand::Kind;
    std::vector<C> kinds;
    for (auto& c : parsed.commands) kinds.push_back(c.kind);
    // The hover at (10, 10) leaves no Move, and the key-up becomes Back.
    EXPECT_EQ(kinds, (std::vector<C>{C::Wait, C::Down, C::Wait, C::Move, C::Wait, C::Up, C::Back,
                                     C::Wait}))
        << text.str();
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds * 30, 30);
    EXPECT_EQ(parsed.commands[1].a, (loom::Point{480, 320}));
    // Half of x 980 is 490; y is halved and flipped: (1280 - 640) / 2 = 320.
    EXPECT_EQ(parsed.commands[3].a, (loom::Point{490, 320}));
    EXPECT_EQ(parsed.commands[5].a, (loom::Point{500, 640}));
    EXPECT_NEAR(parsed.commands[7].seconds * 30, 15, 1e-4);
}

}  // namespace
