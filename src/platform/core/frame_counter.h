#pragma once
// Which frame the stage is stepping right now (0 between frames). An action started during a
// frame -- by a touch, a worker's completion or another action's call-back -- takes its
// first step in the next frame, so its time counts from the frame after the one that started
// it, wherever in the frame that happened: a 1.5 s wait started by a tap ends 45 frames later.

namespace loom {

long long frameInProgress();
void setFrameInProgress(long long frame);

}  // namespace loom
