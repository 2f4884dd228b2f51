#pragma once
// An optional statistics overlay (off unless the runner turns it on): the time of the
// last 60 frames as bars in the top-left corner, green within the 1/30 s frame budget and
// red over it, with a line at the budget. It only adds solid quads to the frame's list,
// so both drawing backends show it alike.

#include <array>

#include "platform/base/draw_list.h"

namespace loom {

class StatsOverlay {
  public:
    static constexpr int kFrames = 60;
    static constexpr double kBudgetSeconds = 1.0 / 30.0;

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // The wall time one frame took (update and drawing), in seconds.
    void addFrameTime(double seconds);
    // The mean of the frames held, in seconds (0 before the first).
    double averageSeconds() const;
    // Adds the overlay on top of what the list holds; nothing when disabled.
    void appendTo(DrawList& list) const;

  private:
    bool enabled_ = false;
    std::array<float, kFrames> seconds_{};
    int next_ = 0, count_ = 0;
};

}  // namespace loom
