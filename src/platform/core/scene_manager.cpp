/*
 * Moves scenes through three slots: a request waits in queued_ if a fade is on, fades in from
 * incoming_ and ends up in running_. fading() merely tests incoming_, so emptying that slot is
 * what ends a fade. When a scene takes over, its slot is filled before its call-backs run, so they
 * see the new state. The stage must call tick before the scenes step and advance after.
 */
#include "platform/core/scene_manager.h"

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/core/action.h"

namespace loom {
namespace {

void announce(Scene& s) {
    trace::emit("scene", {{"name", s.name()}});
}

}  // namespace

SceneManager::~SceneManager() {
    shutdown();
}

void SceneManager::runFirst(ScenePtr scene) {
    if (!scene) return;
    if (fading()) {
        // A direct run cuts the fade short: the scene being faded in never becomes running.
        ScenePtr dropped = std::move(incoming_);
        dropped->exitTree();
    }
    ScenePtr old = std::move(running_);
    running_ = std::move(scene);
    // Set before enterTree, so onEnter call-backs can already reach the stage.
    running_->setStage(stage_);
    running_->enterTree();
    announce(*running_);
    running_->entryTransitionEndTree();
    if (old) old->exitTree();
}

void SceneManager::replace(ScenePtr next) {
    if (!next) return;
    if (next == running_ || next == incoming_) {
        logf("scene \"%s\" is already on stage; not changed to again", next->name().c_str());
        return;
    }
    if (!running_) {
        runFirst(std::move(next));
        return;
    }
    if (fading()) {
        debugf("scene change to \"%s\" waits for the fade in progress", next->name().c_str());
        // A waiting scene has not been entered, so overwriting an earlier one needs no exitTree.
        queued_ = std::move(next);
        return;
    }
    beginFade(std::move(next));
}

void SceneManager::beginFade(ScenePtr next) {
    incoming_ = std::move(next);
    fadeElapsed_ = 0;
    fadeBeganIn_ = frame_;
    incoming_->setStage(stage_);
    incoming_->enterTree();
}

void SceneManager::tick(long long frame, double dt) {
    frame_ = frame;
    if (fading() && frame != fadeBeganIn_) fadeElapsed_ += dt;
}

void SceneManager::advance() {
    // Thirty steps of 1/60 s may sum to slightly under 0.5; the tolerance avoids an extra frame.
    if (fading() && fadeElapsed_ >= kSceneFadeSeconds - kTimeEpsilon) finishFade();
}

void SceneManager::finishFade() {
    ScenePtr old = std::move(running_);
    running_ = std::move(incoming_);
    incoming_.reset();
    fadeElapsed_ = 0;
    announce(*running_);
    running_->entryTransitionEndTree();
    if (old) old->exitTree();
    old.reset();  // released here, unless the game kept it
    // onEntryTransitionEnd or onExit may have begun another fade; that newer request wins and the
    // queued scene is dropped.
    if (queued_ && !fading()) beginFade(std::move(queued_));
    queued_.reset();
}

float SceneManager::fadeProgress() const {
    if (!fading()) return 0;
    double p = fadeElapsed_ / kSceneFadeSeconds;
    return static_cast<float>(p > 1 ? 1 : p);
}

float SceneManager::fadeBlack() const {
    if (!fading()) return 0;
    float p = fadeProgress();
    // Rises, then falls: progress 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5 again.
    return p < 0.5f ? p * 2 : (1 - p) * 2;
}

bool SceneManager::outgoingSteps() const {
    return fading() && fadeElapsed_ < kSceneFadeSeconds / 2 + kTimeEpsilon;
}

void SceneManager::end(int status) {
    // The first status stands, even if it is 0.
    if (!endStatus_) endStatus_ = status;
}

void SceneManager::shutdown() {
    queued_.reset();
    if (incoming_) incoming_->exitTree();
    incoming_.reset();
    if (running_) running_->exitTree();
    running_.reset();
}

}  // namespace loom
