#pragma once
// Boots an application on a virtual clock for tests: fixed 1/30 s frames, no sleeping.
// Touches are given in view coordinates (top-left origin, y down) and go through the same
// path as real ones. While the driver lives, the trace goes to its own sink, stamped with its
// application's game time, so a test can read the log lines and trace events. One driver at
// a time (the trace is the process's output).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/frame_loop.h"

namespace loom {

class HeadlessDriver {
  public:
    // Makes the application with the context the driver was given.
    using Factory = std::function<std::unique_ptr<Application>(Context& context)>;
    struct Options {
        bool echoLog = false;   // also print every log line (debug lines too) to stderr
        std::string traceFile;  // also write the trace here ("" for none)
    };

    // Makes the application on CONTEXT (which outlives the driver), asks its surface
    // attributes and runs launchFinished().
    HeadlessDriver(Context& context, Factory factory);
    HeadlessDriver(Context& context, Factory factory, Options options);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Whole frames; a time is rounded to the nearest frame (0.5 s = 15 frames).
    void frames(int n);
    void seconds(double s);
    // Steps one frame at a time until PRED holds or MAX_SECONDS pass; whether it held.
    bool until(const std::function<bool()>& pred, double maxSeconds);

    // Queued for the next frame, in view coordinates.
    void touchDown(Point view);
    void touchMove(Point view);
    void touchUp(Point view);
    // Down, one frame, up, one frame.
    void tap(Point view);
    // A design point's place in the view (for tapping a node).
    Point viewPoint(Point design) const;
    void keyRelease(Key key = Key::Back);
    // The app leaves the screen (the system takes the finger first, as the runner does) and
    // comes back.
    void background();
    void foreground();

    Application& app() { return *app_; }
    Stage& stage() { return app_->stage(); }
    FrameLoop& loop() { return *loop_; }
    Scene* runningScene() { return stage().scenes().running(); }
    // Script form: "frame/save" or "File.csb:a/b" in the running scene; null if none.
    Node* find(std::string_view spec);
    const DrawList& frame() const { return loop_->frame(); }

    // Every trace line so far (JSON text), and the text of every "log" event.
    std::vector<std::string> traceLines() const;
    std::vector<std::string> logLines() const;
    bool logged(std::string_view text) const;
    // Trace lines whose "ev" is EV.
    std::vector<std::string> events(std::string_view ev) const;

  private:
    struct Capture;
    std::shared_ptr<Capture> capture_;  // shared with the trace sink, which workers may call
    std::unique_ptr<Application> app_;
    std::unique_ptr<FrameLoop> loop_;
};

}  // namespace loom
