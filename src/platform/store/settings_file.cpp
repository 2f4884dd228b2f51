#include "platform/store/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/log.h"

namespace loom {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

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
    rows.clear();
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot open", why);
    sqlite3_extended_result_codes(db_, 1);
    // A second instance of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 1000);

    // Everything is checked before the first write, so that a file found unusable is
    // moved aside exactly as it was found. The first read is where "not a database" shows.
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
    if (rc != SQLITE_OK) return failToWrite(rc, "cannot read", path, rows, why);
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
    // SQLite opens a file it must not write (a damaged header's write version, a protected
    // file) read-only without a word; every later write would fail and the values written
    // from now on would live in memory only.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return readOnlyWithRows(empty, rows, why, "the file cannot be written");

    // A table that reads well can still refuse every row (a damaged schema that gave it a
    // column of its own that must not be empty, say): the game would never save again.
    // Such a file is treated as one that cannot be written: its values go to a fresh one.
    // A full disk or a read-only folder is not the file's fault, nor is a busy moment
    // (another instance writing), after which later writes are retried as usual.
    std::string cause;
    rc = empty ? SQLITE_OK : tryAWrite(cause);
    if (rc != SQLITE_OK && folderOrDiskRefuses(rc))
        return failToWrite(rc, "cannot write", path, rows, why);
    if (rc != SQLITE_OK && classify(rc) == OpenResult::Damaged)
        return readOnlyWithRows(empty, rows, why, "the file refuses writes (" + cause + ")");
    std::string mode;
    rc = singleText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK)
        return failToWrite(rc, "cannot switch to write-ahead logging", path, rows, why);
    if (mode != "wal") {
        closeQuietly();
        why = "cannot switch to write-ahead logging (mode " + mode + ")";
        return OpenResult::Damaged;
    }
    std::string sync =
        options.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    rc = sqlite3_exec(db_, sync.c_str(), nullptr, nullptr, nullptr);
    // Checkpoints belong to the worker (see WalCheckpointer), never to a commit here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // Once the log has been copied back and restarts, it is cut down to this size, so one
    // burst of writes does not leave megabytes of log behind for good.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA journal_size_limit=1048576", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failToWrite(rc, "cannot configure", path, rows, why);
    if (empty) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(classify(rc), "cannot create the settings table", why);
    }
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot prepare writes", why);
    if (!loadRows(rows, why)) {
        closeQuietly();
        rows.clear();
        return OpenResult::Damaged;
    }
    checkpointer_ = std::make_unique<WalCheckpointer>(path);
    sqlite3_wal_hook(db_, &SettingsFile::onWalCommit, this);
    return OpenResult::Ok;
}

// In a folder the game cannot write, or on a full disk, a database in write-ahead logging
// mode cannot be read the usual way (the log's shared-memory file cannot be made) nor set
// up. That says nothing about the file: it is read another way and left alone.
OpenResult SettingsFile::failToWrite(int rc, const std::string& step, const std::string& path,
                                     Rows& rows, std::string& why) {
    if (!folderOrDiskRefuses(rc)) return fail(classify(rc), step, why);
    std::string cause = step + ": " + sqlite3_errmsg(db_);
    OpenResult read = readWithoutWriting(path, rows, why);
    if (read == OpenResult::Unavailable) why = "cannot be written (" + cause + ")";
    return read;
}

// An immutable connection never writes and needs no shared memory. It reads the main file
// only: writes still in a log that a killed run left beside it are not seen.
OpenResult SettingsFile::readWithoutWriting(const std::string& path, Rows& rows, std::string& why) {
    closeQuietly();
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
    uri += "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(classify(rc), "cannot open to read", why);
    std::string check;
    rc = singleText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(OpenResult::Damaged, "cannot read", why);
    bool empty = false;
    if (check != "ok" || !checkSchema(empty, why) || (!empty && !loadRows(rows, why))) {
        if (check != "ok") why = "integrity check: " + check;
        closeQuietly();
        rows.clear();
        return OpenResult::Damaged;
    }
    closeQuietly();
    return OpenResult::Unavailable;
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
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings LIMIT 0", -1, &probe,
                            nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        why = std::string("the settings table has the wrong columns: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SettingsFile::loadRows(Rows& rows, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        why = std::string("cannot read rows: ") + sqlite3_errmsg(db_);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kindText = sqlite3_column_text(st, 1);
        std::string key(k ? reinterpret_cast<const char*>(k) : "",
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        std::string kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
        int type = sqlite3_column_type(st, 2);
        SettingValue v;
        bool good = true;
        if (kind == "bool" && type == SQLITE_INTEGER) {
            v.kind = SettingKind::Bool;
            v.number = sqlite3_column_int64(st, 2) != 0;
        } else if (kind == "int" && type == SQLITE_INTEGER) {
            v.kind = SettingKind::Int;
            v.number = sqlite3_column_int64(st, 2);
            good = v.number >= INT32_MIN && v.number <= INT32_MAX;
        } else if (kind == "text" && type == SQLITE_TEXT) {
            v.kind = SettingKind::Text;
            const unsigned char* t = sqlite3_column_text(st, 2);
            v.text.assign(t ? reinterpret_cast<const char*>(t) : "",
                          static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            good = false;
        }
        if (!good) {
            logf("settings: key \"%s\" has an unreadable value (kind \"%s\"); ignored", key.c_str(),
                 kind.c_str());
            continue;
        }
        rows.emplace_back(std::move(key), std::move(v));
    }
    if (rc != SQLITE_DONE) why = std::string("cannot read rows: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

OpenResult SettingsFile::readOnlyWithRows(bool empty, Rows& rows, std::string& why,
                                          const std::string& reason) {
    bool read = empty || loadRows(rows, why);
    closeQuietly();
    if (!read) {
        rows.clear();
        return OpenResult::Damaged;
    }
    why = reason;
    return OpenResult::ReadOnly;
}

int SettingsFile::tryAWrite(std::string& cause) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_exec(db_, "SAVEPOINT try_a_write", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = writeWith(st, "", SettingValue{SettingKind::Int, 0, {}});
    if (rc != SQLITE_OK) cause = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    sqlite3_exec(db_, "ROLLBACK TO try_a_write", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE try_a_write", nullptr, nullptr, nullptr);
    return rc;
}

int SettingsFile::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* file = static_cast<SettingsFile*>(self);
    if (pages >= file->options_.checkpointPages && file->checkpointer_)
        file->checkpointer_->request();
    return SQLITE_OK;
}

int SettingsFile::write(std::string_view key, const SettingValue& value) {
    if (!upsert_) return SQLITE_MISUSE;
    return writeWith(upsert_, key, value);
}

int SettingsFile::writeAll(const Rows& rows) {
    if (!db_) return SQLITE_MISUSE;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [key, value] : rows) {
        rc = write(key, value);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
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

std::string moveDatabaseAside(const std::string& path, std::string& why) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        if (exists(target) || exists(target + "-wal")) continue;
        if (exists(path) && ::rename(path.c_str(), target.c_str()) != 0) {
            why = std::string("cannot rename: ") + std::strerror(errno);
            return {};
        }
        // The log belongs to the damaged file; keep it beside it so the pair can be studied.
        if (exists(path + "-wal")) ::rename((path + "-wal").c_str(), (target + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        if (exists(path + "-journal"))
            ::rename((path + "-journal").c_str(), (target + "-journal").c_str());
        return target;
    }
    why = "no free name to move it to";
    return {};
}

}  // namespace loom
