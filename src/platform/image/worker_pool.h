#pragma once
// A few threads for the slow work that must not run on the game thread: decoding pictures
// ahead of use and encoding captures. Jobs hand their results back through the
// GameThreadQueue; they never touch game state themselves.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace loom {

class WorkerPool {
  public:
    explicit WorkerPool(int threads);
    // Runs every job already queued (a capture in flight still reaches its file), then stops.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> job);
    // Runs JOB before every job already queued (a picture a frame is waiting for).
    void postUrgent(std::function<void()> job);
    // Blocks until the queue is empty and no job is running (tests and benchmarks).
    void waitUntilIdle();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace loom
