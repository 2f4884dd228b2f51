#pragma once
// The game thread's connection to the settings database: opening with every check that
// tells a usable file from a damaged one, loading all rows, and single-key writes.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/setting_value.h"
#include "platform/store/settings_backend.h"
#include "platform/store/wal_checkpointer.h"

namespace loom {

struct SettingsFileOptions {
    // fsync the log on every commit (survives a power cut) instead of only a killed process.
    bool syncEveryCommit = false;
    // Log size in pages (4 KiB) at which the worker is asked to checkpoint.
    int checkpointPages = 1000;
};

class SettingsFile {
  public:
    using Rows = SettingRows;

    SettingsFile() = default;
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // On Ok, `rows` holds every stored setting. Rows whose kind or value cannot be read
    // are skipped with a log line; the rest of the file stays usable.
    OpenResult open(const std::string& path, const SettingsFileOptions& options, Rows& rows,
                    std::string& why);
    bool isOpen() const { return db_ != nullptr; }

    // Returns the SQLite result code; the key and value are always bound, never spliced.
    int write(std::string_view key, const SettingValue& value);
    // Writes all rows in one transaction.
    int writeAll(const Rows& rows);
    std::string lastError() const;

    // Copies the log into the main file, then closes.
    void close();
    WalCheckpointer* checkpointer() const { return checkpointer_.get(); }

  private:
    OpenResult fail(OpenResult kind, const std::string& step, std::string& why);
    // A step that failed with RC: Unavailable with the rows read another way when the folder
    // or disk refuses writing, else what fail() gives.
    OpenResult failToWrite(int rc, const std::string& step, const std::string& path, Rows& rows,
                           std::string& why);
    // The rows of a file whose folder cannot be written to (Unavailable), or Damaged.
    OpenResult readWithoutWriting(const std::string& path, Rows& rows, std::string& why);
    void closeQuietly();
    bool checkSchema(bool& empty, std::string& why);
    bool loadRows(Rows& rows, std::string& why);
    // Closes a file that reads but takes no write: ReadOnly with its rows (none to read when
    // EMPTY) and REASON in `why`, or Damaged when the rows cannot be read.
    OpenResult readOnlyWithRows(bool empty, Rows& rows, std::string& why,
                                const std::string& reason);
    // One write, taken back at once: SQLITE_OK when the table takes our rows, else the code
    // with SQLite's message in `cause`.
    int tryAWrite(std::string& cause);
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    SettingsFileOptions options_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

// Renames a damaged database (and its log) to "<path>.corrupt-<n>" with the first free n.
// Returns the new name, or "" with the reason in `why`.
std::string moveDatabaseAside(const std::string& path, std::string& why);

}  // namespace loom
