#pragma once
// Copies the settings database's write-ahead log back into the main file on a worker
// thread with its own connection. SQLite's automatic checkpoint would do this inside a
// commit on the game thread and stall that frame for 13 to 15 ms; here a commit only asks
// for a checkpoint and returns. Passive checkpoints never take the write lock, so the game
// connection is never made to wait.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace loom {

class WalCheckpointer {
  public:
    explicit WalCheckpointer(std::string databasePath);
    ~WalCheckpointer();  // finishes a running checkpoint, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Never blocks: several requests before the worker wakes make one checkpoint.
    void request();
    // Blocks until every request made so far has been served (tests and benchmarks).
    void waitUntilIdle();
    int checkpointsRun() const;

  private:
    void run();

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    int runs_ = 0;
    std::thread worker_;
};

}  // namespace loom
