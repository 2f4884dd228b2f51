#pragma once
// How much network work is still on its way to the game thread: requests and picture
// downloads that have started and whose completion has neither run on the game thread nor
// been dropped with its owner. A headless run steps game time far faster than any network
// answers; a runner or test that must see the answers can wait for this to reach 0.

#include <atomic>
#include <memory>

namespace loom {

int netTransfersInFlight();
// Of those, the ones whose answer has come back and waits on the game thread's queue. While
// fewer than all, some answer is still on its way.
int netAnswersWaiting();

namespace net {

// Counts itself in until its answer has run on the game thread, or else for its lifetime;
// shared along the way from the request to the completion, so the count drops when the
// last holder lets go if the answer never runs.
class InFlight {
  public:
    InFlight();
    ~InFlight();
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

    // The answer has been posted to the game thread (said after posting, once).
    void answered();
    // The answer has run on the game thread. Said there, since the worker may hold its copy
    // of the completion for a while after posting.
    void delivered();

  private:
    static constexpr int kAnswered = 1, kDelivered = 2;
    std::atomic<int> state_{0};
};

inline std::shared_ptr<InFlight> countInFlight() {
    return std::make_shared<InFlight>();
}

}  // namespace net
}  // namespace loom
