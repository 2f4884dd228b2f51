#pragma once
// Where SettingsStore keeps its values: the layer below the store's own logic (values in
// memory, keys not yet saved retried, the trace). The desktop keeps them in an SQLite file
// (SqliteSettingsBackend); a host may give its own, such as the device's preferences.
// Called on the game thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/setting_value.h"

namespace loom {

using SettingRows = std::vector<std::pair<std::string, SettingValue>>;

enum class OpenResult {
    Ok,
    Damaged,  // not a database, damaged pages, a schema not ours, or cannot be opened
    // Locked by another process, out of memory, or in a folder that cannot be written to
    // (a read-only folder, a full disk): the file is left alone; `rows` holds what could be
    // read of it.
    Unavailable,
    // Readable but not writable (a header that forbids writing, a write-protected file):
    // `rows` holds what it has, so the values can move into a fresh file.
    ReadOnly,
    // Readable, but holding more than the game keeps (keys it does not know, values or a
    // file far over the limits of setting_keys.h): `rows` holds the game's values within
    // the limits, to move into a fresh file.
    Overgrown,
};

enum class WriteResult {
    Ok,
    Failed,   // not saved this time (full disk, locked); later writes may succeed
    Damaged,  // the stored data has gone bad: set it aside and start afresh
};

class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;

    // On Ok, `rows` holds every stored setting; entries that cannot be read are skipped
    // with a log line. Other results as OpenResult says, with the reason in `why`. May be
    // called again after close() or setAside().
    virtual OpenResult open(SettingRows& rows, std::string& why) = 0;
    virtual bool isOpen() const = 0;
    // Durable (as far as the backend promises) before it returns.
    virtual WriteResult write(std::string_view key, const SettingValue& value) = 0;
    // All rows or none.
    virtual WriteResult writeAll(const SettingRows& rows) = 0;
    virtual std::string lastError() const = 0;
    virtual void close() = 0;

    // Names the place in log lines (the database's path).
    virtual std::string where() const = 0;
    // Whether anything is stored there at all, usable or not.
    virtual bool exists() const = 0;
    // Moves damaged data out of the way so that the next open() starts fresh. Returns
    // where it went, or "" with the reason in `why`.
    virtual std::string setAside(std::string& why) = 0;

    // Work the backend finishes in the background (tests and benchmarks wait for it).
    virtual void waitForBackgroundWork() {}
    virtual int backgroundRuns() const { return 0; }
};

}  // namespace loom
