#pragma once
// Functions handed from worker threads to the game thread. Workers post; the game loop
// runs what is pending once per frame, before the scheduler steps. This is the one
// place where the platform's threads meet, so it is the one place with a lock.

#include <functional>
#include <mutex>
#include <vector>

namespace loom {

class GameThreadQueue {
  public:
    void post(std::function<void()> fn);
    // Runs every function posted before the call, in posting order. Functions posted while
    // running wait for the next call, so a completion that posts again cannot starve a frame.
    void runPending();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace loom
