#pragma once
// Ease curves for timeline keys: t in 0..1 to progress (back eases overshoot 0..1).

#include "platform/scenefile/scene_data.h"

namespace loom::scenefile {

float applyEase(Ease ease, float t);

}  // namespace loom::scenefile
