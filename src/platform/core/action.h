#pragma once
// Actions: timed changes run by a node, stepped once a frame with the frame's time.
//
// Step contract: step(dt) spends up to dt seconds. When the action finishes inside the
// step it reports done and how much of dt it did not need, so that whatever follows starts
// exactly on time regardless of frame boundaries (a 0.5 s wait after a 1.0 s wait ends on
// frame 45 at 30 frames a second). Ends within kTimeEpsilon count as reached, so float
// error never costs a frame.
//
// Two kinds:
// - Action: anything that steps (a timeline player, repeat-forever). It may never end.
// - TimedAction: a known duration and a seek(t) that puts its effect at any moment. Only
//   timed actions go into sequences, spawns, repeats and eases (an ease may move time
//   backwards, which only seek can serve).
//
// A stopped action never touches its target again. Composite actions check isStopped()
// after every child, because a call-back may stop the very action that runs it.

#include <limits>
#include <memory>

namespace loom {

class Node;

inline constexpr double kForever = std::numeric_limits<double>::infinity();
inline constexpr double kTimeEpsilon = 1e-6;

struct StepResult {
    bool done = false;
    double leftover = 0;  // seconds of the step not used; meaningful when done
};

class Action {
  public:
    virtual ~Action() = default;

    // Begins (or begins again) on TARGET: take start values, reset progress. Overrides
    // call the base first.
    virtual void start(Node& target);
    virtual StepResult step(double dt) = 0;
    // Seconds the action lasts; kForever when it does not end by time.
    virtual double duration() const { return kForever; }

    // Ends the action early; it never steps or calls back again.
    void stop();
    bool isStopped() const { return stopped_; }
    Node* target() const { return target_; }

  protected:
    // Called when the action is stopped early (not when it finishes), so that composites can
    // pass the stop on to their children.
    virtual void onStop() {}

  private:
    friend class Node;
    void finish() { stopped_ = true; }  // ended by time: no onStop

    Node* target_ = nullptr;
    bool stopped_ = false;
    long long startedInFrame_ = 0;  // the frame being stepped when it was run; 0: between frames
};

class TimedAction : public Action {
  public:
    explicit TimedAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

    void start(Node& target) override;
    StepResult step(double dt) override;
    double duration() const override { return duration_; }
    // Puts the effect at T seconds in, 0 <= T <= duration. Called with growing T when run
    // plainly; an ease may call it with T moving backwards.
    virtual void seek(double t) = 0;

  private:
    double duration_;
    double elapsed_ = 0;
};

// A timed change of one value from where it was at start to a goal.
class Tween : public TimedAction {
  public:
    using TimedAction::TimedAction;
    void start(Node& target) override;
    void seek(double t) override;

  protected:
    // Takes the value at start.
    virtual void begin(Node& target) = 0;
    // Sets the value at FRACTION (0 start .. 1 goal; eases may go beyond 0..1).
    virtual void apply(Node& target, float fraction) = 0;
};

using ActionPtr = std::shared_ptr<Action>;
using TimedPtr = std::shared_ptr<TimedAction>;

}  // namespace loom
