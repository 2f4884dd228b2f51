#pragma once
// Hands results from a worker to the game thread, but only while their owner lives.
// The owner flips the token on the game thread when it is destroyed; since posted
// functions also run on the game thread, the check needs no lock. Internal to the net module.

#include <functional>
#include <memory>
#include <utility>

#include "platform/base/game_thread_queue.h"

namespace loom::net {

class GameThreadDelivery {
  public:
    GameThreadDelivery() : alive_(std::make_shared<bool>(true)) {
        // Touch the queue first so that, as a static, it outlives any owner of this.
        GameThreadQueue::shared();
    }
    ~GameThreadDelivery() { *alive_ = false; }
    GameThreadDelivery(const GameThreadDelivery&) = delete;
    GameThreadDelivery& operator=(const GameThreadDelivery&) = delete;

    // Safe to call from any thread.
    void post(std::function<void()> fn) const {
        GameThreadQueue::shared().post([alive = alive_, fn = std::move(fn)] {
            if (*alive) fn();
        });
    }

  private:
    std::shared_ptr<bool> alive_;
};

}  // namespace loom::net
