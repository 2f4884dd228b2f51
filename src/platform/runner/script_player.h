#pragma once
// Plays a parsed script into a stage, frame by frame: before each frame the runner asks the
// player to queue that frame's input; commands that take time (wait, tap, drag, rub, carry)
// spread over frames, one touch phase or move a frame, the way a finger reports at 30 Hz.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/stage.h"
#include "platform/runner/script.h"

namespace loom {

class ScriptPlayer {
  public:
    enum class Phase { Down, Move, Up };
    struct Hooks {
        // A touch at a point in view pixels, for whoever routes real touches (the runner
        // offers them to the desktop host first, as it does the mouse); unset, it is queued
        // on the stage.
        std::function<void(Phase phase, Point view)> touch;
        std::function<void(const std::string& envelope)> native;  // an inbound host message
        std::function<bool(const std::string& file)> shot;        // write the current frame
        std::function<void()> background;
        std::function<void()> foreground;
    };

    ScriptPlayer(std::vector<ScriptCommand> commands, Hooks hooks);

    // Runs the script up to the next frame boundary, queuing input on STAGE. Returns false
    // once the script has ended (its last command done, or quit).
    bool beforeFrame(Stage& stage);
    bool ended() const { return ended_; }
    // Set when the run must stop with an error: 3 for a NODE that is not there.
    std::optional<int> failureStatus() const { return failure_; }
    const std::string& failureMessage() const { return failureMessage_; }

  private:
    struct Op {
        enum class Kind { Down, Move, Up, Key, Native, Shot, Background, Foreground, Quit, Frame };
        Kind kind = Kind::Frame;
        // A touch is either at a fixed point or at a node's point (resolved when it runs),
        // optionally jittered.
        Point at;
        std::string node;
        int jitter = -1;  // -1: none; otherwise the move's index, for a deterministic wobble
        std::string text;
        int line = 0;
    };

    void expand(const ScriptCommand& c);
    bool resolve(Stage& stage, const Op& op, Point& design);
    void fail(int status, std::string message);

    std::deque<ScriptCommand> commands_;
    std::deque<Op> ops_;
    Hooks hooks_;
    bool ended_ = false;
    std::optional<int> failure_;
    std::string failureMessage_;
};

// A node's point for scripts: the centre of its bounding box in world coordinates.
Point scriptPointOf(const Node& node);

}  // namespace loom
