#include "platform/net/net_activity.h"

#include <atomic>

namespace loom {
namespace {

std::atomic<int>& inFlight() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

int netTransfersInFlight() {
    return inFlight().load();
}

namespace net {

InFlight::InFlight() {
    ++inFlight();
}
InFlight::~InFlight() {
    --inFlight();
}

}  // namespace net
}  // namespace loom
