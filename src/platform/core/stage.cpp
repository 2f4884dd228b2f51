/*
 * Runs the game one frame at a time and turns the result into quads. A step runs queued
 * game-thread work, moves the fade's clock, delivers input, steps actions, then updates, and
 * finally lets a fade end. Touches are converted to design coordinates on the way to the event
 * dispatcher, with the start and latest points remembered between events. While the loop is
 * stopped, the clock and frame count still move but input is discarded. During a fade, step and
 * draw both ask outgoingSteps which scene counts.
 */
#include "platform/core/stage.h"

#include "platform/core/frame_counter.h"

#include <atomic>

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/core/draw_tree.h"

namespace loom {

struct Stage::Clock {
    std::atomic<double> seconds{0};  // read by trace lines from worker threads
};

namespace {

// Every node of the tree, parents before children, kept alive for the step: a node released by a
// call-back in this frame is skipped (it is no longer running) but not freed under us.
void collect(const std::shared_ptr<Node>& root, std::vector<std::shared_ptr<Node>>& out) {
    size_t from = out.size();
    out.push_back(root);
    // OUT grows while it is walked, so the loop uses an index and rereads the size; push_back
    // could invalidate iterators. A root with children A and B, where A has A1, comes out as root,
    // A, B, A1. Starting at FROM leaves a tree collected earlier alone.
    for (size_t i = from; i < out.size(); ++i) {
        for (auto& c : out[i]->children()) out.push_back(c);
    }
}

}  // namespace

Stage::Stage(Size surface, GameThreadQueue* gameThread)
    : surface_(surface),
      scenes_(this),
      clock_(std::make_shared<Clock>()),
      gameThread_(gameThread) {}

Stage::~Stage() {
    // Scenes first, while the rest of the stage still exists for their exit call-backs.
    scenes_.shutdown();
    events_.removeAll();
}

std::function<double()> Stage::clock() const {
    // The closure shares ownership of the clock, so it can still be called after the stage is
    // gone.
    return [c = clock_] { return c->seconds.load(std::memory_order_relaxed); };
}

View& Stage::createView(std::string name) {
    // Later calls return the first view and ignore NAME.
    if (!view_) view_ = std::make_unique<View>(std::move(name), surface_);
    return *view_;
}

void Stage::setSurfaceSize(Size s) {
    surface_ = s;
    if (view_) view_->setFrameSize(s);
}

double Stage::time() const {
    return clock_->seconds.load(std::memory_order_relaxed);
}

Point Stage::toDesign(Point viewPoint) const {
    if (view_) return view_->toDesign(viewPoint);
    // Without a view, a temporary one of the surface's size does the conversion.
    return View("", surface_).toDesign(viewPoint);
}

void Stage::step(double dt) {
    if (finished_) return;
    ++frames_;
    // A separate load and store is enough because step is the sole writer; other threads just
    // read.
    clock_->seconds.store(time() + dt, std::memory_order_relaxed);

    if (scenes_.looping()) {
        setFrameInProgress(frames_);
        if (gameThread_) gameThread_->runPending();
        scenes_.tick(frames_, dt);
        for (const InputEvent& e : input_.take()) deliver(e);

        std::vector<std::shared_ptr<Node>> nodes;
        if (Scene* r = scenes_.running(); r && (!scenes_.fading() || scenes_.outgoingSteps()))
            collect(r->shared_from_this(), nodes);
        if (Scene* in = scenes_.incoming()) collect(in->shared_from_this(), nodes);
        // Actions of the whole list step before the first update, so an update sees positions the
        // actions have already moved. running() is checked again in both passes because an earlier
        // call-back may have taken a node out. Nodes added during these passes are not in the list
        // and wait for the next frame.
        for (auto& n : nodes)
            if (n->running()) n->stepActions(dt);
        for (auto& n : nodes)
            if (n->running() && n->wantsUpdate()) n->update(dt);
        // This list may be the last owner of nodes removed during the frame; they are let go
        // before the fade can end.
        nodes.clear();

        scenes_.advance();
        setFrameInProgress(0);
    } else {
        input_.clear();  // nothing reacts in the background
    }

    // Checked outside the looping branch, so an end requested while the loop is stopped still
    // takes effect. finished_ then keeps the exit event from being traced twice.
    if (auto status = scenes_.endStatus()) {
        trace::emit("exit", {{"status", *status}});
        finished_ = true;
    }
}

void Stage::cancelTouch() {
    // Dropped first, so no older move or release is delivered after the cancel.
    input_.clear();
    Touch t;
    t.location = t.previous = lastTouch_;
    t.start = startTouch_;
    events_.touchCancelled(t);
}

void Stage::deliver(const InputEvent& e) {
    if (scenes_.fading()) {
        // A scene change is under way: input is dropped, and a finger that goes down now
        // must not reach whoever claimed the one before it.
        if (e.kind == InputEvent::Kind::TouchDown) events_.forgetClaims();
        return;
    }
    if (e.kind == InputEvent::Kind::KeyRelease) {
        events_.keyReleased(e.key);
        return;
    }
    Touch t;
    t.id = e.touchId;
    t.location = toDesign(e.viewPoint);
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
            startTouch_ = lastTouch_ = t.location;
            t.previous = t.start = t.location;
            events_.touchBegan(t, scenes_.running());
            return;
        case InputEvent::Kind::TouchMove:
            // Read before lastTouch_ is overwritten. After a touch down at (10, 10), a move to
            // (15, 10) reports previous (10, 10); a release at (15, 12) then reports previous (15,
            // 10) and start (10, 10).
            t.previous = lastTouch_;
            t.start = startTouch_;
            lastTouch_ = t.location;
            events_.touchMoved(t);
            return;
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            t.previous = lastTouch_;
            t.start = startTouch_;
            lastTouch_ = t.location;
            if (e.kind == InputEvent::Kind::TouchUp)
                events_.touchEnded(t);
            else
                events_.touchCancelled(t);
            return;
        case InputEvent::Kind::KeyRelease:
            return;
    }
}

void Stage::draw(DrawList& out) {
    out.clear();
    const Size d = view_ ? view_->designSize() : kDesignSize;
    out.setVisibleArea({0, 0, d.width, d.height});
    out.gatherPictures();
    Scene* shown = scenes_.running();
    // The picture switches on the first frame past the midpoint, when black is near full and hides
    // the change.
    if (scenes_.fading() && !scenes_.outgoingSteps()) shown = scenes_.incoming();
    if (shown) drawTree(*shown, out);
    if (float black = scenes_.fadeBlack(); black > 0) {
        // Added after the tree so it covers the scene. No picture is set, which makes it a solid
        // fill, and only its alpha follows the fade.
        DrawQuad q;
        q.corner[0] = {0, 0};
        q.corner[1] = {d.width, 0};
        q.corner[2] = {d.width, d.height};
        q.corner[3] = {0, d.height};
        q.color = {0, 0, 0, black};
        out.add(q);
    }
    out.waitForPictures();
}

}  // namespace loom
