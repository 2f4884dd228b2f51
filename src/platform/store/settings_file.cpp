#include "platform/store/settings_file.h"

#include <sys/statvfs.h>

#include "platform/base/log.h"
#include "platform/store/settings_reader.h"

namespace loom {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr int kPageBytes = 4096;
// A log this many times the size at which the worker is asked to checkpoint means the worker
// has fallen behind.
constexpr int kWorkerBehindFactor = 3;
// Free space below which a disk counts as nearly full: a burst of the game's writes makes a
// few hundred kilobytes of log.
constexpr unsigned long long kNearlyFullBytes = 4ull * 1024 * 1024;

OpenResult classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return OpenResult::Unavailable;
        default:
            return OpenResult::Damaged;
    }
}

// What a read-only folder, a protected file or a full disk answers.
bool folderOrDiskRefuses(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
           primary == SQLITE_FULL;
}

// A full disk (ENOSPC), or a file that may not grow (EFBIG).
bool outOfSpace(int rc) {
    return (rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE;
}

// One row through the upsert statement ST, which is left ready for the next.
int writeWith(sqlite3_stmt* st, std::string_view key, const SettingValue& value) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, settingKindName(value.kind), -1, SQLITE_STATIC);
    if (value.kind == SettingKind::Text)
        sqlite3_bind_text(st, 3, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(st, 3, value.number);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// All ROWS through ST in one transaction.
int writeAllWith(sqlite3* db, sqlite3_stmt* st, const SettingRows& rows) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [key, value] : rows) {
        rc = writeWith(st, key, value);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Whether the folder of PATH has less than kNearlyFullBytes free (or does not say).
bool diskIsNearlyFull(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct statvfs fs;
    if (::statvfs(folder.c_str(), &fs) != 0) return true;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kNearlyFullBytes;
}

// Runs a statement that returns one text row (pragmas); "" on error.
int singleText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// "file:PATH?immutable=1", with the characters a URI gives a meaning escaped.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

const char* settingKindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Bool:
            return "bool";
        case SettingKind::Int:
            return "int";
        case SettingKind::Text:
            return "text";
    }
    return "?";
}

SettingsFile::~SettingsFile() {
    close();
}

OpenResult SettingsFile::fail(OpenResult kind, const std::string& step, std::string& why) {
    why = step + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    closeQuietly();
    return kind;
}

void SettingsFile::closeQuietly() {
    checkpointer_.reset();
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

OpenResult SettingsFile::open(const std::string& path, const SettingsFileOptions& options,
                              Rows& rows, std::string& why) {
    close();
    path_ = path;
    options_ = options;
    reportedFull_ = false;
    OpenResult result = openSteps(rows, why);
    if (result == OpenResult::Damaged) rows.clear();
    return result;
}

// Everything is checked before the first write, so that a file found unusable is moved
// aside exactly as it was found:
//  1. things that are no files where the log or its index belong are moved aside;
//  2. a file far larger than settings ever are is not read page by page (Overgrown);
//  3. the integrity check, where "not a database" and damaged pages show;
//  4. the schema, and the game's rows (a file that holds more is Overgrown);
//  5. a file that cannot be written hands its rows on (ReadOnly), one whose folder or disk
//     refuses writing keeps them where they are (Unavailable);
//  6. write-ahead logging and its settings, the table of a fresh file, the checkpointer.
OpenResult SettingsFile::openSteps(Rows& rows, std::string& why) {
    moveAsideCompanionsThatAreNoFiles(path_);
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot open", why);
    sqlite3_extended_result_codes(db_, 1);
    // A second instance of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 1000);

    const std::int64_t bytes = databaseBytes(path_);
    if (bytes > kMaxSettingsFileBytes) return salvageOvergrown(bytes, rows, why);

    std::string check;
    rc = singleText(db_, "PRAGMA quick_check", check);
    if ((rc & 0xff) == SQLITE_NOMEM) {
        // Some damaged schemas read as "out of memory", on every try and in every program,
        // which would keep the game from ever saving again. A real shortage passes once
        // memory is handed back; a second failure is the file's.
        sqlite3_db_release_memory(db_);
        sqlite3_release_memory(1 << 30);
        rc = singleText(db_, "PRAGMA quick_check", check);
        if ((rc & 0xff) == SQLITE_NOMEM) {
            closeQuietly();
            why = "cannot read: out of memory on a second try (a damaged schema)";
            return OpenResult::Damaged;
        }
    }
    // In a folder the game cannot write, or on a full disk, a database in write-ahead
    // logging mode cannot be read the usual way (the log's index cannot be made). That says
    // nothing about the file: it is read another way and left alone.
    if (rc != SQLITE_OK && folderOrDiskRefuses(rc)) {
        std::string cause = std::string("cannot read: ") + sqlite3_errmsg(db_);
        OpenResult read = readWithoutWriting(rows, why);
        if (read == OpenResult::Unavailable) why = "cannot be written (" + cause + ")";
        return read;
    }
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot read", why);
    if (check != "ok") {
        closeQuietly();
        why = "integrity check: " + check;
        return OpenResult::Damaged;
    }
    bool empty = false;
    if (!checkSchema(empty, why)) {
        closeQuietly();
        return OpenResult::Damaged;
    }
    if (!empty) {
        SettingsRead read = readSettingRows(db_, options_.keys, rows);
        if (read.failed) {
            closeQuietly();
            why = read.why;
            return OpenResult::Damaged;
        }
        if (!read.excess.empty())
            return handOver(OpenResult::Overgrown, why,
                            "it holds more than the game's settings: " + read.excess);
    }
    // SQLite opens a file it must not write (a damaged header's write version, a protected
    // file) read-only without a word; every later write would fail and the values written
    // from now on would live in memory only.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return handOver(OpenResult::ReadOnly, why, "the file cannot be written");

    // A table that reads well can still refuse every row (a damaged schema that gave it a
    // column of its own that must not be empty, say): the game would never save again.
    // Such a file is treated as one that cannot be written: its values go to a fresh one.
    // A full disk or a read-only folder is not the file's fault, nor is a busy moment
    // (another instance writing), after which later writes are retried as usual.
    std::string cause;
    rc = empty ? SQLITE_OK : tryAWrite(cause);
    if (rc != SQLITE_OK && folderOrDiskRefuses(rc))
        return handOver(OpenResult::Unavailable, why,
                        "cannot be written (cannot write: " + cause + ")");
    if (rc != SQLITE_OK && classify(rc) == OpenResult::Damaged)
        return handOver(OpenResult::ReadOnly, why, "the file refuses writes (" + cause + ")");

    // What the folder or disk refuses from here on leaves the file (and the rows read from
    // it) as they are.
    auto refused = [&](const char* step) {
        if (!folderOrDiskRefuses(rc)) return fail(classify(rc), step, why);
        return handOver(
            OpenResult::Unavailable, why,
            std::string("cannot be written (") + step + ": " + sqlite3_errmsg(db_) + ")");
    };
    std::string mode;
    rc = singleText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return refused("cannot switch to write-ahead logging");
    if (mode != "wal") {
        closeQuietly();
        why = "cannot switch to write-ahead logging (mode " + mode + ")";
        return OpenResult::Damaged;
    }
    std::string sync =
        options_.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    rc = sqlite3_exec(db_, sync.c_str(), nullptr, nullptr, nullptr);
    // Checkpoints belong to the worker (see WalCheckpointer), never to a commit here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // Once the log has been copied back and starts over, it is cut down to the size at which
    // checkpoints are asked for: the log never keeps more of a nearly full disk than that.
    std::string limit = "PRAGMA journal_size_limit=" +
                        std::to_string(std::int64_t{options_.checkpointPages} * kPageBytes);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return refused("cannot configure");
    if (empty) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return refused("cannot create the settings table");
    }
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot prepare writes", why);
    checkpointer_ = std::make_unique<WalCheckpointer>(path_);
    sqlite3_wal_hook(db_, &SettingsFile::onWalCommit, this);
    return OpenResult::Ok;
}

// An immutable connection never writes and needs no shared memory. It reads the main file
// only: writes still in a log that a killed run left beside it are not seen.
OpenResult SettingsFile::readWithoutWriting(Rows& rows, std::string& why) {
    closeQuietly();
    rows.clear();
    int rc = sqlite3_open_v2(immutableUri(path_).c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot open to read", why);
    std::string check = "ok";
    if (databaseBytes(path_) <= kMaxSettingsFileBytes) {
        rc = singleText(db_, "PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return fail(OpenResult::Damaged, "cannot read", why);
    }
    bool empty = false;
    if (check != "ok" || !checkSchema(empty, why)) {
        if (check != "ok") why = "integrity check: " + check;
        closeQuietly();
        return OpenResult::Damaged;
    }
    if (!empty) {
        // What the file holds besides the game's settings stays in it, like everything else.
        SettingsRead read = readSettingRows(db_, options_.keys, rows);
        if (read.failed) {
            why = read.why;
            closeQuietly();
            return OpenResult::Damaged;
        }
    }
    closeQuietly();
    return OpenResult::Unavailable;
}

// Checking a file of hundreds of megabytes page by page would take seconds at every start.
// Its schema and the game's rows are all that is read: the file is damage either way.
OpenResult SettingsFile::salvageOvergrown(std::int64_t bytes, Rows& rows, std::string& why) {
    const std::string size =
        "the file is " + std::to_string(bytes) + " bytes, far more than settings take";
    bool empty = false;
    SettingsRead read;
    if (!checkSchema(empty, read.why))
        read.failed = true;
    else if (!empty)
        read = readSettingRows(db_, options_.keys, rows);
    if (read.failed) {
        if (folderOrDiskRefuses(sqlite3_extended_errcode(db_))) {
            OpenResult kept = readWithoutWriting(rows, why);
            if (kept == OpenResult::Unavailable) why = "cannot be written (" + size + ")";
            return kept;
        }
        why = read.why;
        closeQuietly();
        return OpenResult::Damaged;
    }
    return handOver(OpenResult::Overgrown, why,
                    read.excess.empty() ? size : size + "; it holds " + read.excess);
}

bool SettingsFile::checkSchema(bool& empty, std::string& why) {
    std::string sql;
    int rc = singleText(
        db_, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", sql);
    if (rc != SQLITE_OK) {
        why = std::string("cannot read the schema: ") + sqlite3_errmsg(db_);
        return false;
    }
    if (sql.empty()) {
        std::string others;
        rc = singleText(db_, "SELECT count(*) FROM sqlite_schema", others);
        if (rc != SQLITE_OK || others != "0") {
            // Somebody else's database: starting our table inside it would mix the two.
            why = "a database without a settings table";
            return false;
        }
        empty = true;
        return true;
    }
    // Rows are read one rowid at a time, so that one row too large to load costs only that.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT rowid, key, kind, value FROM settings LIMIT 0", -1, &probe,
                            nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        why = std::string("the settings table has the wrong columns: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

OpenResult SettingsFile::handOver(OpenResult kind, std::string& why, const std::string& reason) {
    closeQuietly();
    why = reason;
    return kind;
}

int SettingsFile::tryAWrite(std::string& cause) {
    auto once = [&] {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_exec(db_, "SAVEPOINT try_a_write", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = writeWith(st, "", SettingValue{SettingKind::Int, 0, {}});
        if (rc != SQLITE_OK) cause = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        sqlite3_exec(db_, "ROLLBACK TO try_a_write", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE try_a_write", nullptr, nullptr, nullptr);
        return rc;
    };
    int rc = once();
    if (outOfSpace(rc) && makeRoom()) rc = once();
    return rc;
}

int SettingsFile::emptyTheLog() {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // While the worker checkpoints, another checkpoint is refused at once (SQLite waits for
    // readers, not for a second checkpointer): wait for the worker, then go again.
    if (rc == SQLITE_BUSY && checkpointer_) {
        checkpointer_->waitUntilIdle();
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    return rc;
}

bool SettingsFile::makeRoom() {
    int rc = emptyTheLog();
    if (!reportedFull_) {
        reportedFull_ = true;
        if (rc == SQLITE_OK)
            logf("settings: the disk is full; the log of %s was copied into it to make room",
                 path_.c_str());
        else
            logf(
                "settings: the disk is full, and copying the log of %s into it to make room "
                "failed too: %s",
                path_.c_str(), sqlite3_errmsg(db_));
    }
    return rc == SQLITE_OK;
}

int SettingsFile::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* file = static_cast<SettingsFile*>(self);
    file->logPages_ = pages;
    if (pages >= file->options_.checkpointPages && file->checkpointer_)
        file->checkpointer_->request();
    return SQLITE_OK;
}

// Runs after a write, outside its statement, where a checkpoint can wait for the worker's.
void SettingsFile::keepTheLogShort() {
    if (logPages_ < std::int64_t{options_.checkpointPages} * kWorkerBehindFactor) return;
    logPages_ = 0;
    // A burst of writes (a launch writes dozens in one frame) has run ahead of the worker.
    // With room to spare it catches up on its own; on a nearly full disk the log is copied
    // back and emptied here, before it takes the space the settings need.
    if (diskIsNearlyFull(path_)) emptyTheLog();
}

int SettingsFile::write(std::string_view key, const SettingValue& value) {
    if (!upsert_) return SQLITE_MISUSE;
    int rc = writeWith(upsert_, key, value);
    if (outOfSpace(rc) && makeRoom()) rc = writeWith(upsert_, key, value);
    keepTheLogShort();
    return rc;
}

int SettingsFile::writeAll(const Rows& rows) {
    if (!upsert_) return SQLITE_MISUSE;
    int rc = writeAllWith(db_, upsert_, rows);
    if (outOfSpace(rc) && makeRoom()) rc = writeAllWith(db_, upsert_, rows);
    keepTheLogShort();
    return rc;
}

std::string SettingsFile::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

void SettingsFile::close() {
    checkpointer_.reset();
    if (upsert_) {
        sqlite3_finalize(upsert_);
        upsert_ = nullptr;
    }
    if (db_) {
        // Leaving an empty log keeps the file whole for anyone who copies it (and costs
        // one stall at exit, where it cannot hitch a frame).
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

}  // namespace loom
