/*
 * Adapts a SettingsFile to the backend interface. The path and options wait here until open()
 * hands them on, after which writes go to the file and their SQLite result codes are folded into
 * three outcomes. Checking for the database and moving it aside work from the path, not through
 * the SettingsFile.
 */
#include "platform/store/sqlite_settings_backend.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <utility>

namespace loom {
namespace {

bool pathExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a symlink whose target is gone still counts as present.
    return ::lstat(path.c_str(), &st) == 0;
}

WriteResult toWriteResult(int rc) {
    if (rc == SQLITE_OK) return WriteResult::Ok;
    // Extended codes keep their primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return WriteResult::Damaged;
    return WriteResult::Failed;
}

}  // namespace

SqliteSettingsBackend::SqliteSettingsBackend(std::string path, const SettingsFileOptions& options)
    : path_(std::move(path)), options_(options) {}

OpenResult SqliteSettingsBackend::open(SettingRows& rows, std::string& why) {
    return file_.open(path_, options_, rows, why);
}

WriteResult SqliteSettingsBackend::write(std::string_view key, const SettingValue& value) {
    return toWriteResult(file_.write(key, value));
}

WriteResult SqliteSettingsBackend::writeAll(const SettingRows& rows) {
    return toWriteResult(file_.writeAll(rows));
}

// A log left behind without its database still holds settings worth setting aside.
bool SqliteSettingsBackend::exists() const {
    return pathExists(path_) || pathExists(path_ + "-wal");
}

std::string SqliteSettingsBackend::setAside(std::string& why) {
    return moveDatabaseAside(path_, why);
}

void SqliteSettingsBackend::waitForBackgroundWork() {
    // The checkpointer can be null, and then there is nothing to wait for.
    if (auto* c = file_.checkpointer()) c->waitUntilIdle();
}

int SqliteSettingsBackend::backgroundRuns() const {
    auto* c = file_.checkpointer();
    return c ? c->checkpointsRun() : 0;
}

}  // namespace loom
