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
    // QUEUE outlives the owner of this (the context owns both, the queue made first).
    explicit GameThreadDelivery(GameThreadQueue& queue)
        : queue_(queue), alive_(std::make_shared<bool>(true)) {}
    ~GameThreadDelivery() { *alive_ = false; }
    GameThreadDelivery(const GameThreadDelivery&) = delete;
    GameThreadDelivery& operator=(const GameThreadDelivery&) = delete;

    // Safe to call from any thread.
    void post(std::function<void()> fn) const {
        queue_.post([alive = alive_, fn = std::move(fn)] {
            if (*alive) fn();
        });
    }

  private:
    GameThreadQueue& queue_;
    std::shared_ptr<bool> alive_;
};

}  // namespace loom::net
