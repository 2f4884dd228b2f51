/*
 * Keeps the registered listeners and hands them touches and key releases. A begin walks the list
 * built by orderFor() and records in claimed_ who took the touch; moves, ends and cancels then go
 * to those claimers only. Nodes unbind their listeners without telling the dispatcher, so entries
 * can be stale: delivery checks live() just before a handler runs, and purge() drops the dead
 * ones. Handlers may add or remove listeners, so each delivery walks its own copy.
 */
#include "platform/core/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/core/draw_tree.h"
#include "platform/core/node.h"

namespace loom {
namespace {

// The sort must be stable: equal priorities keep their order of registration.
template <class L>
void byPriority(std::vector<std::shared_ptr<L>>& v) {
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return a->fixedPriority() < b->fixedPriority();
    });
}

bool live(const Listener& l) {
    return l.registered() && l.enabled;
}

}  // namespace

// A registered listener is refused, since a second bind would overwrite its owner and a second
// entry would deliver each touch twice. The node gets a reference too, so that it can unbind the
// listener when it goes away.
void EventDispatcher::addTouch(std::shared_ptr<TouchListener> listener, Node& node) {
    if (!listener || listener->registered()) {
        logLine("touch listener not added: it is null or registered already");
        return;
    }
    listener->bind(&node, true, 0);
    node.attachListener(listener);
    touch_.push_back(std::move(listener));
}

void EventDispatcher::addTouch(std::shared_ptr<TouchListener> listener, int priority, Node* owner) {
    if (!listener || listener->registered()) {
        logLine("touch listener not added: it is null or registered already");
        return;
    }
    listener->bind(owner, false, priority);
    if (owner) owner->attachListener(listener);
    touch_.push_back(std::move(listener));
}

void EventDispatcher::addKey(std::shared_ptr<KeyListener> listener, int priority, Node* owner) {
    if (!listener || listener->registered()) {
        logLine("key listener not added: it is null or registered already");
        return;
    }
    listener->bind(owner, false, priority);
    if (owner) owner->attachListener(listener);
    keys_.push_back(std::move(listener));
}

void EventDispatcher::remove(const std::shared_ptr<Listener>& listener) {
    if (!listener) return;
    listener->unbind();
    purge();
}

// Unbinding comes before clearing: a dispatch in progress holds its own copy of the list and
// learns only from registered() that a listener is gone.
void EventDispatcher::removeAll() {
    for (auto& l : touch_) l->unbind();
    for (auto& l : keys_) l->unbind();
    touch_.clear();
    keys_.clear();
    claimed_.clear();
}

size_t EventDispatcher::count() const {
    size_t n = 0;
    for (auto& l : touch_) n += l->registered();
    for (auto& l : keys_) n += l->registered();
    return n;
}

void EventDispatcher::purge() {
    auto dead = [](const auto& l) { return !l->registered(); };
    std::erase_if(touch_, dead);
    std::erase_if(keys_, dead);
    std::erase_if(claimed_, dead);
}

// Builds the order for one begin. Fixed priorities 5, -1 and 0 give -1, then the scene-graph
// listeners, then 0 and 5. Listeners whose node is outside the scene's tree are left out.
std::vector<std::shared_ptr<TouchListener>> EventDispatcher::orderFor(Node* scene) const {
    std::vector<std::shared_ptr<TouchListener>> before, after, out;
    std::unordered_map<Node*, std::vector<std::shared_ptr<TouchListener>>> byNode;
    for (auto& l : touch_) {
        if (!l->registered()) continue;
        if (l->sceneGraphPriority())
            byNode[l->owner()].push_back(l);
        else
            (l->fixedPriority() < 0 ? before : after).push_back(l);
    }
    byPriority(before);
    byPriority(after);
    out = std::move(before);
    if (scene && !byNode.empty()) {
        std::vector<Node*> order;
        collectDrawOrder(*scene, order);
        // Drawn last is on top, so it is asked first.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end() || !(*it)->running()) continue;
            for (auto& l : found->second) out.push_back(l);
        }
    }
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

void EventDispatcher::touchBegan(const Touch& t, Node* scene) {
    purge();
    claimed_.clear();
    // The list is fixed here, so a listener added by a handler waits for the next touch.
    for (auto& l : orderFor(scene)) {
        if (!live(*l) || !l->onBegin) continue;  // removed or disabled by an earlier handler
        if (!l->onBegin(t)) continue;
        if (!l->registered()) continue;  // it removed itself while claiming
        claimed_.push_back(l);
        if (l->swallow) break;
    }
}

void EventDispatcher::touchMoved(const Touch& t) {
    // A handler that removes a listener makes purge() erase from claimed_, which would upset a
    // loop running over it directly.
    auto targets = claimed_;
    for (auto& l : targets)
        if (live(*l) && l->onMove) l->onMove(t);
}

void EventDispatcher::touchEnded(const Touch& t) {
    // The claims are taken out before any handler runs, so the touch is already over for the
    // dispatcher.
    auto targets = std::move(claimed_);
    claimed_.clear();
    for (auto& l : targets)
        if (live(*l) && l->onEnd) l->onEnd(t);
}

void EventDispatcher::touchCancelled(const Touch& t) {
    auto targets = std::move(claimed_);
    claimed_.clear();
    for (auto& l : targets)
        if (live(*l) && l->onCancel) l->onCancel(t);
}

void EventDispatcher::keyReleased(Key key) {
    purge();
    auto targets = keys_;
    // Sorts the copy, so keys_ stays in order of registration.
    byPriority(targets);
    for (auto& l : targets)
        if (live(*l) && l->onRelease) l->onRelease(key);
}

}  // namespace loom
