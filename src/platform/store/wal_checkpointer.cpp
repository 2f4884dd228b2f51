#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include "platform/base/log.h"

namespace loom {

WalCheckpointer::WalCheckpointer(std::string databasePath)
    : path_(std::move(databasePath)), worker_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!requested_ && !busy_) || stopping_; });
}

int WalCheckpointer::checkpointsRun() const {
    std::lock_guard lock(mutex_);
    return runs_;
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    // Never create: the game connection owns the file; if it is gone there is nothing to copy.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        logf("settings checkpoints disabled: cannot open %s: %s", path_.c_str(),
             db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        db = nullptr;
    } else {
        sqlite3_busy_timeout(db, 2000);
        // A connection that has not read the file yet does not know it is in WAL mode, and a
        // checkpoint on it would quietly do nothing.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    bool reported = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        busy_ = true;
        lock.unlock();
        if (db) {
            int rc =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            // BUSY only means a reader held the log back; the next request catches up.
            if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported) {
                logf("settings checkpoint failed on %s: %s", path_.c_str(), sqlite3_errmsg(db));
                reported = true;
            }
        }
        lock.lock();
        busy_ = false;
        ++runs_;
        if (!requested_) idle_.notify_all();
    }
    idle_.notify_all();
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace loom
