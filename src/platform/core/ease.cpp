/*
 * Wraps a timed action so that its time runs along a curve. eased() builds an Eased action of
 * equal duration, whose seek() turns the time into a fraction, bends it with the curve and seeks
 * the inner action to the result. Starts and stops are passed on to the inner action.
 */
#include "platform/core/ease.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/portable_math.h"

namespace loom {
namespace ease {

float cubicInOut(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

// Four arcs of one parabola. As n is d squared, neighbours meet at 1: at t = 1/2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second then dips to 0.75 at 1.5/2.75.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float bounceInOut(float t) {
    return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}

float sineInOut(float t) {
    return -(loom::portableCos(3.14159265358979f * t) - 1) / 2;
}

}  // namespace ease

namespace {

class Eased : public TimedAction {
  public:
    // The base is initialised first, so the duration is read before inner is moved from.
    Eased(TimedPtr inner, EaseCurve curve)
        : TimedAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}

    void start(Node& target) override {
        TimedAction::start(target);
        inner_->start(target);
    }
    void seek(double t) override {
        if (isStopped()) return;
        double d = duration();
        // A zero duration counts as finished at once, which avoids dividing by zero.
        float f = d > 0 ? static_cast<float>(t / d) : 1.0f;
        double bent = d * static_cast<double>(curve_(f));
        // A curve end must land exactly on the end, or the inner action misses its last step.
        if (f >= 1.0f) bent = d;
        inner_->seek(std::clamp(bent, 0.0, d));
    }

  protected:
    void onStop() override { inner_->stop(); }

  private:
    TimedPtr inner_;
    EaseCurve curve_;
};

}  // namespace

// Eased reads the action's duration and calls the curve on each seek, so neither may be empty
// there.
TimedPtr eased(TimedPtr action, EaseCurve curve) {
    if (!action) return nullptr;
    if (!curve) return action;
    return std::make_shared<Eased>(std::move(action), std::move(curve));
}

}  // namespace loom
