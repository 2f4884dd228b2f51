// The runner driving a small game headless from a script, with a peer drawn over it: the
// script's touches take the mouse's path through the peer, and a capture holds only what the
// game draws while a `shot` holds the whole window. In the background the held touch is
// cancelled, and neither the window nor the peer's clock runs.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <memory>
#include <string>
#include <vector>

#include "platform/capture/screen_capture.h"
#include "platform/core/layer.h"
#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/files/scratch_folder.h"
#include "platform/image/png_decoder.h"
#include "platform/runner/runner.h"

namespace loom {
namespace {

struct Seen {
    int gameDowns = 0;
    int gameCancels = 0;
    int peerDowns = 0;
    int peerCancels = 0;
    std::vector<bool> captures;
    // The app is in the background (between enteredBackground and willEnterForeground).
    bool away = false;
    int peerUpdates = 0, peerUpdatesAway = 0;
    int windowFrames = 0, windowFramesAway = 0;  // frames the peer was drawn into
    // At launch, SDL is told the drawing device was reset (as a phone's return may).
    bool resetRendererAtLaunch = false;
};

// One empty layer that counts the touches it is offered; it may ask for a capture at launch.
class CountingGame : public Application {
  public:
    CountingGame(Context& context, Size surface, Seen& seen, bool capture)
        : Application(context, surface), seen_(seen), capture_(capture) {}

    bool launchFinished() override {
        stage().createView("test");
        auto scene = Scene::create();
        auto layer = std::make_shared<Layer>();
        scene->add(layer);
        auto listener = std::make_shared<TouchListener>();
        listener->swallow = true;
        listener->onBegin = [this](const Touch&) {
            ++seen_.gameDowns;
            return true;
        };
        listener->onCancel = [this](const Touch&) { ++seen_.gameCancels; };
        stage().events().addTouch(listener, *layer);
        stage().scenes().runFirst(scene);
        if (seen_.resetRendererAtLaunch) {
            SDL_Event reset;
            std::memset(&reset, 0, sizeof reset);
            reset.type = SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&reset);
        }
        if (capture_)
            context().capture().captureNextFrame(
                "photo.png", [this](bool ok, const std::string&) { seen_.captures.push_back(ok); });
        return true;
    }
    // As the game does: no frame is stepped in the background.
    void enteredBackground() override {
        seen_.away = true;
        stage().scenes().stopLoop();
    }
    void willEnterForeground() override {
        seen_.away = false;
        stage().scenes().startLoop();
    }

  private:
    Seen& seen_;
    bool capture_;
};

// A red cover over the whole window that takes touches until it has been tapped once, the
// way the host's interstitial placeholder does.
class CoverPeer : public RunnerPeer {
  public:
    explicit CoverPeer(Seen& seen) : seen_(seen) {}
    void update(double) override {
        ++seen_.peerUpdates;
        seen_.peerUpdatesAway += seen_.away;
    }
    void appendDraw(DrawList& out) const override {
        ++seen_.windowFrames;
        seen_.windowFramesAway += seen_.away;
        DrawQuad q;
        q.corner[0] = {0, 0};
        q.corner[1] = {960, 0};
        q.corner[2] = {960, 640};
        q.corner[3] = {0, 640};
        q.color = {1, 0, 0, 1};
        out.add(q);
    }
    bool handleTouch(PeerTouch phase, Point) override {
        if (!covering_) return false;
        if (phase == PeerTouch::Down) ++seen_.peerDowns;
        if (phase == PeerTouch::Cancel) ++seen_.peerCancels;
        if (phase == PeerTouch::Up) covering_ = false;
        return true;
    }

  private:
    Seen& seen_;
    bool covering_ = true;
};

int runScript(const tuft_test::ScratchFolder& dir, const std::string& script, Seen& seen,
              bool capture, bool headless = true) {
    RunnerOptions o;
    o.headless = headless;
    o.trace = dir / "trace.jsonl";
    o.script = dir.put("run.txt", script);
    o.assets = dir.path();
    o.dataDir = dir / "data";
    GameBinding game;
    game.createApplication = [&seen, capture](Context& context, Size surface) {
        return std::make_unique<CountingGame>(context, surface, seen, capture);
    };
    game.createPeer = [&seen](const RunnerOptions&, Context&) {
        return std::make_unique<CoverPeer>(seen);
    };
    return runGame(o, game);
}

bool redAtCentre(const std::string& png) {
    ImageRef image = loadPngFile(png);
    if (!image) return false;
    const auto* p = &image->pixels[(image->height / 2 * image->width + image->width / 2) * 4];
    return p[0] > 200 && p[1] < 50 && p[2] < 50;
}

TEST(RunGame, ScriptTouchesGoToThePeerFirstLikeTheMouse) {
    tuft_test::ScratchFolder dir;
    Seen seen;
    // The first tap lands on the cover and lifts it; only the second reaches the game.
    ASSERT_EQ(0, runScript(dir, "tap 480 320\ntap 480 320\nwait 0.1\n", seen, false));
    EXPECT_EQ(1, seen.peerDowns);
    EXPECT_EQ(1, seen.gameDowns);
}

TEST(RunGame, ACaptureHoldsTheGameAloneAndAShotTheWholeWindow) {
    tuft_test::ScratchFolder dir;
    Seen seen;
    std::string shot = dir / "shot.png";
    ASSERT_EQ(0, runScript(dir, "wait 0.2\nshot " + shot + "\n", seen, true));
    ASSERT_EQ(std::vector<bool>{true}, seen.captures);
    EXPECT_TRUE(redAtCentre(shot)) << "the shot lacks the peer's cover";
    std::string photo = dir / "data/photo.png";
    ASSERT_NE(nullptr, loadPngFile(photo)) << photo;
    EXPECT_FALSE(redAtCentre(photo)) << "the capture shows the peer's cover";
}

// The finger held as the app leaves: its holder (the peer, or once the cover is gone the
// game) is told it was cancelled, and the "up" the finger makes in the background reaches
// nobody. Meanwhile the peer's clock stands still.
TEST(RunGame, InTheBackgroundTheHeldTouchIsCancelledAndThePeersClockStops) {
    tuft_test::ScratchFolder dir;
    Seen seen;
    const std::string away = "wait 0.1\nbackground\nup 480 320\nwait 1\nforeground\nwait 0.2\n";
    ASSERT_EQ(0, runScript(dir, "down 480 320\n" + away + "tap 480 320\ndown 480 320\n" + away,
                           seen, false));
    // The cover stays after the first time away (its finger was taken, not lifted), so the
    // tap that follows is still the cover's.
    EXPECT_EQ(2, seen.peerDowns);
    EXPECT_EQ(1, seen.peerCancels);
    EXPECT_EQ(1, seen.gameDowns);
    EXPECT_EQ(1, seen.gameCancels);
    EXPECT_GT(seen.peerUpdates, 0);
    EXPECT_EQ(0, seen.peerUpdatesAway);
}

// In a window (SDL's dummy driver stands in for the screen) nothing is drawn or shown in the
// background; a reset of the drawing device is met by uploading the pictures again.
TEST(RunGame, TheWindowShowsNoFrameInTheBackgroundAndMeetsARenderReset) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    tuft_test::ScratchFolder dir;
    Seen seen;
    seen.resetRendererAtLaunch = true;
    ASSERT_EQ(0, runScript(dir, "wait 0.3\nbackground\nwait 1\nforeground\nwait 0.3\n", seen, false,
                           false));
    EXPECT_GT(seen.windowFrames, 10);
    EXPECT_EQ(0, seen.windowFramesAway);
    EXPECT_EQ(0, seen.peerUpdatesAway);
    std::ifstream trace(dir / "trace.jsonl");
    std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("the drawing device was reset"), std::string::npos);
}

}  // namespace
}  // namespace loom
