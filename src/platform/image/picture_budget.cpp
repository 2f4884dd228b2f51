#include "platform/image/picture_budget.h"

namespace loom {

std::shared_ptr<void> PictureBudget::reserve(std::size_t bytes) {
    std::size_t used = inUse_.load();
    do {
        if (bytes > limit_ - used) return nullptr;
    } while (!inUse_.compare_exchange_weak(used, used + bytes));
    for (std::size_t seen = peak_.load(); used + bytes > seen;)
        if (peak_.compare_exchange_weak(seen, used + bytes)) break;
    // The token holds nothing of its own: its deleter gives the share back.
    return std::shared_ptr<void>(
        this, [bytes, keep = shared_from_this()](PictureBudget* b) { b->release(bytes); });
}

}  // namespace loom
