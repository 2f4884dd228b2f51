#pragma once
// Delivers touches and key releases to listeners.
//
// Touch order for a begin:
//   1. fixed-priority listeners with priority < 0, lowest first;
//   2. scene-graph listeners, the node drawn on top first (global z-order, then drawing
//      order), only for nodes that are running;
//   3. fixed-priority listeners with priority >= 0, lowest first.
// Equal fixed priorities keep their order of registration. Key releases go to every key
// listener, lowest fixed priority first. Listeners removed during a dispatch (one by one, by
// their node going away, or all at once) get nothing more, not even in that same dispatch.

#include <memory>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/listener.h"

namespace loom {

class Node;

class EventDispatcher {
  public:
    // Scene-graph priority: the listener belongs to NODE and follows its drawing order.
    void addTouch(std::shared_ptr<TouchListener> listener, Node& node);
    // Fixed priority; with an OWNER it goes away with that node.
    void addTouch(std::shared_ptr<TouchListener> listener, int priority, Node* owner = nullptr);
    void addKey(std::shared_ptr<KeyListener> listener, int priority, Node* owner = nullptr);
    void remove(const std::shared_ptr<Listener>& listener);
    // Every listener, the menus' own included.
    void removeAll();
    size_t count() const;

    // Delivery, called by the stage. SCENE is the running scene (for scene-graph order).
    void touchBegan(const Touch& t, Node* scene);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled(const Touch& t);
    void keyReleased(Key key);
    // The finger went down where nobody may hear it: its later events go nowhere.
    void forgetClaims() { claimed_.clear(); }

  private:
    void purge();
    std::vector<std::shared_ptr<TouchListener>> orderFor(Node* scene) const;

    std::vector<std::shared_ptr<TouchListener>> touch_;
    std::vector<std::shared_ptr<KeyListener>> keys_;
    std::vector<std::shared_ptr<TouchListener>> claimed_;  // for the finger that is down
};

}  // namespace loom
