#pragma once
// The stage: where one game's scenes run. The view, the scene manager, the event dispatcher,
// the input queue and the game clock. The application owns it; its scenes know it (nodes
// reach it with Node::stage()), and the game is handed it with its context.
//
// One frame, step(dt):
//   1. advance the game clock by dt;
//   2. run the functions worker threads posted to the game thread's queue, if it has one;
//   3. deliver queued input (touches mapped from view to design units; dropped during a fade);
//   4. step actions, then node updates, of the scenes that step (running; incoming during
//      a fade; the outgoing one until the fade's midpoint);
//   5. advance the fade;
//   6. if end() was asked for: trace "exit" {status}; the stage is then finished.
// While the loop is stopped (background) only the clock advances and input is discarded.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/draw_list.h"
#include "platform/core/event_dispatcher.h"
#include "platform/core/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/view.h"

namespace loom {

class Context;
class GameThreadQueue;

inline constexpr double kFrameSeconds = 1.0 / 30.0;

class Stage {
  public:
    // SURFACE is the size of the window or screen the view will have, in pixels. GAME_THREAD,
    // if given, is the queue worker threads post to; it outlives the stage.
    explicit Stage(Size surface = kDesignSize, GameThreadQueue* gameThread = nullptr);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The platform context of the application that owns this stage, or null (a stage of
    // its own in a test).
    Context* context() const { return context_; }
    void setContext(Context* context) { context_ = context; }

    // The drawing view; null until created.
    View* view() { return view_.get(); }
    View& createView(std::string name);
    Size surfaceSize() const { return surface_; }
    // The window was resized.
    void setSurfaceSize(Size s);
    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    bool showsStats() const { return showStats_; }
    void setShowStats(bool on) { showStats_ = on; }

    SceneManager& scenes() { return scenes_; }
    EventDispatcher& events() { return events_; }
    InputQueue& input() { return input_; }

    // Seconds of game time since the stage was made.
    double time() const;
    // The same as a clock for the trace ("t"): safe to call from any thread, and for as long
    // as anyone holds it, even after the stage is gone (it then stays at the last time).
    std::function<double()> clock() const;
    long long frames() const { return frames_; }
    void step(double dt = kFrameSeconds);
    bool finished() const { return finished_; }
    std::optional<int> exitStatus() const { return scenes_.endStatus(); }

    // The system took the finger (the app is leaving the screen): whoever holds the touch gets
    // its cancel now, where the finger last was, and input not delivered yet is dropped. The
    // finger's own "up" never comes to an app in the background.
    void cancelTouch();

    // What the frame shows now: the running scene, or during a fade the scene on screen
    // (outgoing before the midpoint, incoming after) under a black quad of the fade's alpha.
    void draw(DrawList& out);

  private:
    void deliver(const InputEvent& e);
    Point toDesign(Point viewPoint) const;

    Size surface_;
    std::unique_ptr<View> view_;
    double frameInterval_ = kFrameSeconds;
    bool showStats_ = false;
    SceneManager scenes_;
    EventDispatcher events_;
    InputQueue input_;
    struct Clock;
    std::shared_ptr<Clock> clock_;
    long long frames_ = 0;
    bool finished_ = false;
    Point lastTouch_;
    Point startTouch_;
    GameThreadQueue* gameThread_ = nullptr;
    Context* context_ = nullptr;
};

}  // namespace loom
