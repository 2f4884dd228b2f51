/*
 * Implements the tree that scenes are built from: ownership and order of children, entering and
 * leaving the running tree, transforms, and each node's actions and listeners. A parent owns its
 * children, which point back with a bare parent_, so each removal resets that pointer. add() and
 * remove() call enterTree() and exitTree() as needed, which run the hooks through the subtree.
 * Hooks and action call-backs may change the very lists being walked, so the walks use copies or
 * an epoch check. The frame counter at the end lets stepActions() hold back actions started in the
 * current frame.
 */
#include "platform/core/node.h"

#include "platform/core/frame_counter.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/action.h"
#include "platform/core/listener.h"
#include "platform/core/scene.h"

namespace loom {

Node::Node() = default;

// Children held by someone else outlive this node, so their parent_ must not be left pointing at
// it.
Node::~Node() {
    // Children go with us; their destructors do their own cleanup.
    for (auto& c : children_) c->parent_ = nullptr;
    stopActions();
    dropListeners();
}

void Node::insertChild(std::shared_ptr<Node> child) {
    // After every child of equal or lower z: equal z keep their order of arrival.
    auto at =
        std::upper_bound(children_.begin(), children_.end(), child->localZ_,
                         [](int z, const std::shared_ptr<Node>& c) { return z < c->localZ_; });
    children_.insert(at, std::move(child));
}

void Node::add(std::shared_ptr<Node> child, int z) {
    if (!child) return;
    // Adding a node to itself or to one of its descendants would close a loop of parents, and the
    // walks up the tree would never end.
    for (const Node* up = this; up; up = up->parent_) {
        if (up == child.get()) {
            logf("node \"%s\" not added: it would contain itself", child->name_.c_str());
            return;
        }
    }
    // Moving to a new parent skips the cleanup, so the child keeps its actions and listeners.
    if (child->parent_) child->removeFromParent(false);
    child->localZ_ = z;
    child->parent_ = this;
    Node* raw = child.get();
    insertChild(std::move(child));
    if (running_ && !raw->running_) raw->enterTree();
}

void Node::remove(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::shared_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::shared_ptr<Node> keep = *it;  // alive until its exit call-backs are done
    children_.erase(it);
    // The child is detached before its exit hooks run, so in onExit() its parent is already null
    // and stage() no longer leads to the old scene.
    keep->parent_ = nullptr;
    if (keep->running_) keep->exitTree();
    if (cleanup) keep->cleanupTree();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->remove(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is emptied first, so children that an exit hook adds to this node are kept.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        if (c->running_) c->exitTree();
        if (cleanup) c->cleanupTree();
    }
}

Node* Node::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped: "a//b" and "/a/b" both find child b of child a, and an empty path gives
// the node itself.
Node* Node::findPath(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            at = at->child(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(at);
}

Scene* Node::scene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(n);
}

Stage* Node::stage() {
    Scene* s = scene();
    return s ? s->stage() : nullptr;
}

bool Node::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(int value) {
    opacity_ = std::clamp(value, 0, 255);
}

// Children must stay sorted by z, so the node is taken out and inserted again. It lands after its
// siblings of equal z, even when z has not changed.
void Node::setLocalZ(int z) {
    if (!parent_) {
        localZ_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::shared_ptr<Node>& c) { return c.get() == this; });
    // Holds the node alive while it is out of the list, which may have the only reference.
    std::shared_ptr<Node> self = *it;
    siblings.erase(it);
    localZ_ = z;
    parent_->insertChild(std::move(self));
}

// Applied from right to left: the anchor goes to the origin, then scale, rotation and position
// follow. For a 100 x 50 node with anchor (0.5, 0.5), the local point (50, 25) lands exactly on
// position_.
Affine Node::toParent() const {
    Point a{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    return Affine::translation(position_.x, position_.y) * Affine::rotation(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-a.x, -a.y);
}

Affine Node::toWorld() const {
    Affine m = toParent();
    for (const Node* p = parent_; p; p = p->parent_) m = p->toParent() * m;
    return m;
}

Rect Node::boundingBox() const {
    return toParent().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::enterTree() {
    if (running_) return;
    // Set before the hook, so that a child added inside onEnter() is entered by add() at once; the
    // loop below then finds it running and leaves it alone.
    running_ = true;
    onEnter();
    auto kids = children_;  // the hook may add or remove children
    for (auto& c : kids)
        if (c->parent_ == this) c->enterTree();
}

void Node::entryTransitionEndTree() {
    if (!running_) return;
    onEntryTransitionEnd();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->entryTransitionEndTree();
}

// The reverse of entering: children leave first, while this node still counts as running.
void Node::exitTree() {
    if (!running_) return;
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->exitTree();
    running_ = false;
    onExit();
}

void Node::cleanupTree() {
    stopActions();
    dropListeners();
    auto kids = children_;
    for (auto& c : kids) c->cleanupTree();
}

void Node::run(std::shared_ptr<Action> action) {
    if (!action) return;
    action->start(*this);
    action->startedInFrame_ = frameInProgress();
    actions_.push_back(std::move(action));
}

void Node::stop(const std::shared_ptr<Action>& action) {
    // Only marked here: the list may be mid-step; stopped actions are dropped after it.
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) action->stop();
}

// The new epoch tells a stepActions() further up the call stack that its list is gone. The list is
// moved out before the stops, so an action started meanwhile goes into the fresh one.
void Node::stopActions() {
    if (actions_.empty()) return;
    ++actionEpoch_;
    auto old = std::move(actions_);
    actions_.clear();
    for (auto& a : old) a->stop();
}

size_t Node::runningActions() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const auto& a) { return !a->isStopped(); }));
}

void Node::stepActions(double dt) {
    if (actions_.empty()) return;
    std::uint64_t epoch = actionEpoch_;
    // Actions started during this frame take their first step next frame.
    const long long frame = frameInProgress();
    // Actions that call-backs append during this pass lie beyond n and wait for the next one.
    size_t n = actions_.size();
    for (size_t i = 0; i < n && i < actions_.size(); ++i) {
        std::shared_ptr<Action> a = actions_[i];  // a call-back may drop it from the list
        if (a->isStopped()) continue;
        if (frame != 0 && a->startedInFrame_ == frame) continue;
        StepResult r = a->step(dt);
        // The action just stepped was stopped along with the old list, so it needs no finish(),
        // and the indexes no longer fit.
        if (epoch != actionEpoch_) return;  // stopActions ran inside; the list is new
        if (r.done) a->finish();
    }
    // Also drops actions a call-back stopped with stop(action) during this step.
    std::erase_if(actions_, [](const std::shared_ptr<Action>& a) { return a->isStopped(); });
}

void Node::attachListener(std::shared_ptr<Listener> listener) {
    // Drops listeners unbound earlier, so that repeated registering does not make the list grow
    // without end.
    std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) { return !l->registered(); });
    listeners_.push_back(std::move(listener));
}

// A listener removed here and registered again for another node may still be in this list; the
// owner check keeps it working there.
void Node::dropListeners() {
    for (auto& l : listeners_)
        if (l->owner() == this) l->unbind();
    listeners_.clear();
}

}  // namespace loom

namespace loom {
namespace {
// Shared by all nodes: run() stamps each action with it and stepActions() compares the stamp. At
// 0, between frames, no action is held back.
long long gFrameInProgress = 0;
}
long long frameInProgress() {
    return gFrameInProgress;
}
void setFrameInProgress(long long frame) {
    gFrameInProgress = frame;
}
}  // namespace loom
