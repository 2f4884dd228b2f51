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
    if (answered_) --waiting();
    --inFlight();
}

void InFlight::answered() {
    if (!answered_.exchange(true)) ++waiting();
}

}  // namespace net
}  // namespace loom
