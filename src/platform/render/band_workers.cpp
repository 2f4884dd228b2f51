/*
 * Spreads one job's bands over the calling thread and a fixed set of helpers. run() publishes the
 * job under the mutex and raises the generation; each woken helper draws band numbers from the
 * shared counter until they run out, then signs off in busyHelpers_. There is a single job slot,
 * so calls to run() must not overlap or nest.
 */
#include "platform/render/band_workers.h"

#include <system_error>

namespace loom {

BandWorkers::BandWorkers(int helpers) {
    for (int t = 1; t <= helpers; ++t) {
        try {
            threads_.emplace_back([this, t] { helperLoop(t); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones started share the bands
        }
    }
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (auto& t : threads_) t.join();
}

void BandWorkers::run(int bands, const std::function<void(int, int)>& job) {
    if (threads_.empty() || bands <= 1) {
        for (int b = 0; b < bands; ++b) job(b, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        bands_ = bands;
        // Relaxed order is enough: the mutex publishes the job, and the counter only has to give
        // out distinct numbers.
        nextBand_.store(0, std::memory_order_relaxed);
        busyHelpers_ = helpers();
        ++generation_;
    }
    start_.notify_all();
    takeBands(0);
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits even for helpers that got no band, since a late one still reads job_ and bands_.
    finished_.wait(lock, [this] { return busyHelpers_ == 0; });
    job_ = nullptr;
}

void BandWorkers::helperLoop(int thread) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        takeBands(thread);
        std::lock_guard<std::mutex> lock(mutex_);
        if (--busyHelpers_ == 0) finished_.notify_one();
    }
}

void BandWorkers::takeBands(int thread) {
    for (int b = nextBand_.fetch_add(1, std::memory_order_relaxed); b < bands_;
         b = nextBand_.fetch_add(1, std::memory_order_relaxed))
        (*job_)(b, thread);
}

}  // namespace loom
