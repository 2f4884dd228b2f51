#pragma once
// The game thread's connection to the settings database: opening with every check that
// tells a usable file from a damaged one, loading the game's rows, and single-key writes.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/database_files.h"
#include "platform/store/setting_keys.h"
#include "platform/store/setting_value.h"
#include "platform/store/settings_backend.h"
#include "platform/store/wal_checkpointer.h"

namespace loom {

struct SettingsFileOptions {
    // fsync the log on every commit (survives a power cut) instead of only a killed process.
    bool syncEveryCommit = false;
    // Log size in pages (4 KiB) at which the worker is asked to checkpoint; the log is also
    // cut back to this size once it starts over. At three times this size on a nearly full disk
    // a commit copies the log back itself.
    int checkpointPages = 8;
    // The keys read from the file (every key when empty).
    SettingKeys keys;
};

class SettingsFile {
  public:
    using Rows = SettingRows;

    SettingsFile() = default;
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // On Ok, `rows` holds every stored setting of the game's keys. Rows whose kind or value
    // cannot be read are skipped with a log line; the rest of the file stays usable.
    OpenResult open(const std::string& path, const SettingsFileOptions& options, Rows& rows,
                    std::string& why);
    bool isOpen() const { return db_ != nullptr; }

    // Returns the SQLite result code; the key and value are always bound, never spliced. A
    // write that finds the disk full copies the log into the database and tries once more.
    int write(std::string_view key, const SettingValue& value);
    // Writes all rows in one transaction.
    int writeAll(const Rows& rows);
    std::string lastError() const;

    // Copies the log into the main file, then closes.
    void close();
    WalCheckpointer* checkpointer() const { return checkpointer_.get(); }

  private:
    OpenResult openSteps(Rows& rows, std::string& why);
    OpenResult fail(OpenResult kind, const std::string& step, std::string& why);
    // The rows of a file whose folder cannot be written to (Unavailable), or Damaged.
    OpenResult readWithoutWriting(Rows& rows, std::string& why);
    // A file far larger than settings ever are: the game's values in it, as Overgrown.
    OpenResult salvageOvergrown(std::int64_t bytes, Rows& rows, std::string& why);
    void closeQuietly();
    bool checkSchema(bool& empty, std::string& why);
    // Closes and returns KIND with the rows read so far and REASON in `why`.
    OpenResult handOver(OpenResult kind, std::string& why, const std::string& reason);
    // One write, taken back at once: SQLITE_OK when the table takes our rows, else the code
    // with SQLite's message in `cause`. Makes room once on a full disk.
    int tryAWrite(std::string& cause);
    // Copies the whole log into the database and cuts it to nothing: the SQLite code.
    int emptyTheLog();
    // emptyTheLog() for a write that found the disk full, which gets the log's space back.
    // False when that did not work either.
    bool makeRoom();
    // On a nearly full disk, empties a log that has grown well past the checkpoint size.
    void keepTheLogShort();
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    SettingsFileOptions options_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool reportedFull_ = false;
    int logPages_ = 0;  // the log's length after the last commit
};

}  // namespace loom
