#pragma once
// Touch and key listeners. Fill in the handlers, then register with the stage's
// EventDispatcher. A listener registered for a node goes away with the node.
//
// Touches: single-touch. onBegin returns true to claim the touch; only claimers get its
// move, end and cancel. A claimer that swallows stops the touch there; a listener that does
// not claim lets it go on to the next listener.

#include <functional>

#include "platform/core/input.h"

namespace loom {

class Node;

class Listener {
  public:
    virtual ~Listener() = default;
    bool enabled = true;

    bool registered() const { return registered_; }
    Node* owner() const { return owner_; }
    bool sceneGraphPriority() const { return sceneGraph_; }
    int fixedPriority() const { return priority_; }

    // Used by the dispatcher and by the owning node.
    void bind(Node* owner, bool sceneGraph, int priority) {
        owner_ = owner, sceneGraph_ = sceneGraph, priority_ = priority, registered_ = true;
    }
    void unbind() { registered_ = false, owner_ = nullptr; }

  private:
    Node* owner_ = nullptr;
    bool sceneGraph_ = false;
    int priority_ = 0;
    bool registered_ = false;
};

class TouchListener : public Listener {
  public:
    bool swallow = false;
    std::function<bool(const Touch&)> onBegin;
    std::function<void(const Touch&)> onMove;
    std::function<void(const Touch&)> onEnd;
    std::function<void(const Touch&)> onCancel;
};

class KeyListener : public Listener {
  public:
    std::function<void(Key)> onRelease;
};

}  // namespace loom
