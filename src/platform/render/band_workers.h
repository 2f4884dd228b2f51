#pragma once
// The threads that draw a frame's bands beside the calling thread. They stay for the
// renderer's life and sleep between frames: handing a frame to a sleeping thread costs a
// wake-up, where starting a thread every frame cost its creation as well. Bands are taken in
// turn from a shared counter, so a thread that finishes early (or a helper the scheduler wakes
// late, as on a busy machine) simply leaves more bands to the others.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace loom {

class BandWorkers {
  public:
    // Starts up to HELPERS threads; fewer if the system has none to give.
    explicit BandWorkers(int helpers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Runs job(band, thread) once for every band in [0, bands) and returns when all are done.
    // `thread` is 0 on the calling thread and 1 to helpers() on the helpers, for buffers of
    // their own; no two jobs run on the same `thread` at once.
    void run(int bands, const std::function<void(int band, int thread)>& job);
    int helpers() const { return static_cast<int>(threads_.size()); }

  private:
    void helperLoop(int thread);
    void takeBands(int thread);

    std::mutex mutex_;
    std::condition_variable start_, finished_;
    std::uint64_t generation_ = 0;  // one more for every run()
    bool stopping_ = false;
    int busyHelpers_ = 0;
    const std::function<void(int, int)>* job_ = nullptr;
    int bands_ = 0;
    std::atomic<int> nextBand_{0};
    std::vector<std::thread> threads_;
};

}  // namespace loom
