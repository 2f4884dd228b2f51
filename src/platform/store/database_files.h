#pragma once
// The settings database as files in its folder: the database itself, its write-ahead log
// ("-wal"), the log's index ("-shm"), a rollback journal ("-journal"), and the damaged copies
// set aside as "<path>.corrupt-<n>", each with its own companions.

#include <cstdint>
#include <string>

namespace loom {

// Damaged copies kept for whoever wants to look; older ones are removed.
inline constexpr int kDamagedCopiesKept = 3;

// Renames a damaged database (and its log and journal) to "<path>.corrupt-<n>", n one past
// the highest in use, and removes the copies older than the newest kDamagedCopiesKept.
// Returns the new name, or "" with the reason in `why`.
std::string moveDatabaseAside(const std::string& path, std::string& why);

// A folder (or a FIFO, a device) where SQLite keeps the log, its index or the journal makes
// every open fail the same way, for good. Such a thing is renamed aside like a damaged
// database ("<path>.corrupt-<n>-wal"), with a log line; the database itself stays.
void moveAsideCompanionsThatAreNoFiles(const std::string& path);

// The size of the database and its log together, in bytes (0 when neither is there).
std::int64_t databaseBytes(const std::string& path);

}  // namespace loom
