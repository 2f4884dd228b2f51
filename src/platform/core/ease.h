#pragma once
// Eases: curves on the 0..1 time fraction of a timed action (a whole sequence included).

#include <functional>

#include "platform/core/action.h"

namespace loom {

using EaseCurve = std::function<float(float)>;

namespace ease {
float cubicInOut(float t);
float bounceInOut(float t);
float bounceOut(float t);
float sineInOut(float t);
}  // namespace ease

// ACTION run with its time bent by CURVE; same duration. A curve that turns back (bounce)
// moves the action back and forth; a call-back inside runs each time it is passed forward.
TimedPtr eased(TimedPtr action, EaseCurve curve);
inline TimedPtr cubicInOut(TimedPtr action) {
    return eased(std::move(action), ease::cubicInOut);
}
inline TimedPtr bounceInOut(TimedPtr action) {
    return eased(std::move(action), ease::bounceInOut);
}

}  // namespace loom
