#include "platform/app/frame_loop.h"

namespace loom {

FrameLoop::FrameLoop(Stage& stage, double frameSeconds)
    : stage_(stage), frameSeconds_(frameSeconds > 0 ? frameSeconds : kFrameSeconds) {}

void FrameLoop::step() {
    if (stage_.finished()) return;
    for (auto& hook : before_) hook();
    stage_.step(frameSeconds_);
    // While the game's loop is stopped (the background) nothing changes on the stage, so no
    // frame is drawn: frame() keeps the last one.
    if (stage_.scenes().looping()) stage_.draw(frame_);
    for (auto& hook : after_) hook();
}

}  // namespace loom
