/*
 * Passes functions between threads through one vector guarded by a mutex.
 */
#include "platform/base/game_thread_queue.h"

namespace loom {

void GameThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void GameThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Emptied by a swap so that the functions run unlocked; one that posts would otherwise
        // deadlock.
        batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
}

bool GameThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace loom
