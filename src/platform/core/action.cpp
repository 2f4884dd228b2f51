/*
 * Keeps the time for timed actions: step() adds it up and seek() turns it into an effect, with the
 * last step landing exactly on the duration.
 */
#include "platform/core/action.h"

#include <algorithm>

#include "platform/core/node.h"

namespace loom {

void Action::start(Node& target) {
    target_ = &target;
    stopped_ = false;
}

void Action::stop() {
    if (stopped_) return;
    // Set before onStop(), so a stop that comes back round from a child returns at once.
    stopped_ = true;
    onStop();
}

void TimedAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0;
}

StepResult TimedAction::step(double dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        seek(duration_);
        // With a duration of 1.0, 0.99 spent and a dt of 0.03, 0.02 is left over; an end reached a
        // hair early gives 0, not a negative time.
        return {true, std::max(0.0, elapsed_ - duration_)};
    }
    seek(elapsed_);
    return {false, 0};
}

void Tween::start(Node& target) {
    TimedAction::start(target);
    begin(target);
}

void Tween::seek(double t) {
    if (isStopped() || !target()) return;
    double d = duration();
    // A tween of no length goes straight to its goal instead of dividing by zero.
    apply(*target(), d > 0 ? static_cast<float>(t / d) : 1.0f);
}

}  // namespace loom
