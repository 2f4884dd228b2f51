#pragma once
// The stock actions. Durations in seconds, positions in the parent's space, angles in
// degrees clockwise, opacity 0..255.
//
// A timed sequence reads like its storyboard:
//   layer->run(sequence({wait(0.5), call([this] { finishBurst(); }), wait(2.0),
//                        call([this] { enableNextTool(); })}));

#include <functional>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/action.h"
#include "platform/core/color.h"

namespace loom {

TimedPtr wait(double seconds);
// Runs FN once, when the action is reached. Never runs once the node's actions are stopped
// or the node is released.
TimedPtr call(std::function<void()> fn);

// One after the other; each starts with the time the previous one left over.
TimedPtr sequence(std::vector<TimedPtr> steps);
// All at once; lasts as long as the longest.
TimedPtr spawn(std::vector<TimedPtr> parts);
TimedPtr repeat(TimedPtr action, int times);
// Restarts ACTION each time it ends, carrying leftover time. An action that takes no
// time runs once a frame.
ActionPtr repeatForever(TimedPtr action);

TimedPtr moveTo(double seconds, Point to);
TimedPtr moveBy(double seconds, Point by);
TimedPtr scaleTo(double seconds, float scale);
TimedPtr scaleTo(double seconds, float sx, float sy);
TimedPtr rotateTo(double seconds, float degrees);
TimedPtr fadeIn(double seconds);
TimedPtr fadeOut(double seconds);
TimedPtr fadeTo(double seconds, int opacity);
TimedPtr tintTo(double seconds, Color3 color);
// Fills a ProgressBar to PERCENT (0..100); does nothing on other nodes.
TimedPtr progressTo(double seconds, float percent);

}  // namespace loom
