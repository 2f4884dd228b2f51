#include "platform/net/net_activity.h"

#include <atomic>

namespace loom {
namespace {

std::atomic<int>& inFlight() {
    static std::atomic<int> count{0};
    return count;
}

std::atomic<int>& waiting() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

int netTransfersInFlight() {
    return inFlight().load();
}

int netAnswersWaiting() {
    return waiting().load();
}

namespace net {

InFlight::InFlight() {
    ++inFlight();
}
InFlight::~InFlight() {
    delivered();
}

// The worker says answered() and the game thread delivered() in either order: each counts
// only what the other has not yet undone.
void InFlight::answered() {
    const int before = state_.fetch_or(kAnswered);
    if (!(before & (kAnswered | kDelivered))) ++waiting();
}

void InFlight::delivered() {
    const int before = state_.fetch_or(kDelivered);
    if (before & kDelivered) return;
    if (before & kAnswered) --waiting();
    --inFlight();
}

}  // namespace net
}  // namespace loom
