#pragma once
// How much network work is still on its way to the game thread: requests and picture
// downloads that have started and whose completion has neither run on the game thread nor
// been dropped with its owner. A headless run steps game time far faster than any network
// answers; a runner or test that must see the answers can wait for this to reach 0.

#include <memory>

namespace loom {

int netTransfersInFlight();

namespace net {

// Counts itself in for its lifetime; shared along the way from the request to the
// completion, so the count drops when the last holder lets go.
class InFlight {
  public:
    InFlight();
    ~InFlight();
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

inline std::shared_ptr<InFlight> countInFlight() {
    return std::make_shared<InFlight>();
}

}  // namespace net
}  // namespace loom
