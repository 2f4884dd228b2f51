#pragma once
// The key-value settings store: boolean, 32-bit integer and text values per key, kept in
// one SQLite file in the writable folder, or in a backend the host gives. A write is durable before
// the call returns. Every write appears in the trace as a "setting" event. Game thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/store/setting_keys.h"
#include "platform/store/settings_backend.h"

namespace loom {

struct SettingsStoreOptions {
    // Off (WAL with synchronous NORMAL): a write survives a killed or crashed process, as
    // the log reaches the OS before the call returns, but the last writes may be lost to a
    // power cut. On (FULL): every write also waits for an fsync. Measured here: 20 us a
    // write off, 350 us on average with single writes of up to 25 ms on, which would hitch
    // frames, so off is the default.
    bool syncEveryWrite = false;
    // Log size in 4 KiB pages at which a checkpoint is run on the worker thread. Small, so
    // that the log never takes much of a nearly full disk: a checkpoint of a few pages costs
    // the worker about a millisecond, and the game thread nothing. Should a burst of writes
    // run the log to three times this size on a nearly full disk before the worker is done,
    // the write that does so checkpoints itself.
    int checkpointPages = 8;
    // The game's keys: only these are read from the file, and a file that holds others is
    // taken for damaged (its values of these keys go on into a fresh one). Writes of other
    // keys stay in memory. Empty: every key is the game's.
    SettingKeys keys;
};

class SettingsStore {
  public:
    // Until open() succeeds it keeps values in memory only.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (or creates) the database file. A file that cannot be opened or is corrupt is
    // moved aside under a new name, reported in the log, and a fresh one is started.
    // Returns false only if no database could be had at all (values then live in memory).
    bool open(const std::string& path);
    bool open(const std::string& path, const SettingsStoreOptions& options);
    // The same with the host's own backend in place of the SQLite file: damaged data is
    // set aside and started afresh, values written before (or while writes fail) are kept
    // in memory and saved later. False for a null backend.
    bool openBackend(std::unique_ptr<SettingsBackend> backend);
    // The same, keeping to the game's KEYS (see SettingsStoreOptions::keys).
    bool openBackend(std::unique_ptr<SettingsBackend> backend, SettingKeys keys);
    void close();
    // Whether writes currently reach a database file (false: memory only).
    bool isPersistent() const;

    // Blocks until the checkpoints asked for so far have run (tests and benchmarks).
    void waitForCheckpoints();
    int checkpointsRun() const;

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loom
