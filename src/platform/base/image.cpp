/*
 * Hands out picture ids and runs each one-time fill: the thread that moves the state from idle to
 * running does the work, and the waiters are woken once it is done.
 */
#include "platform/base/image.h"

namespace loom {

std::uint64_t Image::nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void PixelFill::runIfIdle() {
    int idle = kIdle;
    if (!state_.compare_exchange_strong(idle, kRunning, std::memory_order_acq_rel)) return;
    // Moved out so that whatever the job captured is freed when this call returns, not kept as
    // long as the fill.
    std::function<void()> work = std::move(work_);
    work();
    state_.store(kDone, std::memory_order_release);
    state_.notify_all();
}

void PixelFill::runOrWait() {
    runIfIdle();
    for (int s = state_.load(std::memory_order_acquire); s != kDone;
         s = state_.load(std::memory_order_acquire))
        state_.wait(s, std::memory_order_acquire);
}

}  // namespace loom
