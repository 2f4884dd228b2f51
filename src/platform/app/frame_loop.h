#pragma once
// The frame loop a runner drives: one step() per frame. The runner decides when a frame
// happens (the window paces itself, headless runs flat out); the loop only steps the stage
// by a fixed 1/30 s and calls the hooks around it.

#include <functional>
#include <vector>

#include "platform/core/stage.h"

namespace loom {

class FrameLoop {
  public:
    explicit FrameLoop(Stage& stage, double frameSeconds = kFrameSeconds);

    using Hook = std::function<void()>;
    void addBeforeFrame(Hook hook) { before_.push_back(std::move(hook)); }
    void addAfterFrame(Hook hook) { after_.push_back(std::move(hook)); }

    // Hooks before, one stage step, the frame's DrawList (none while the stage's loop is
    // stopped), hooks after. Nothing once the stage has finished.
    void step();
    // The DrawList of the last step.
    const DrawList& frame() const { return frame_; }
    bool finished() const { return stage_.finished(); }
    Stage& stage() { return stage_; }

  private:
    Stage& stage_;
    double frameSeconds_;
    std::vector<Hook> before_, after_;
    DrawList frame_;
};

}  // namespace loom
