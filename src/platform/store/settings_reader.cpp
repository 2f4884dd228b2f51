#include "platform/store/settings_reader.h"

#include <climits>
#include <vector>

#include "platform/base/log.h"

namespace loom {
namespace {

// The longest row a setting can make: its key, its kind and its value, with room for the
// record's own header.
constexpr int kMaxRowBytes = static_cast<int>(kMaxSettingKeyBytes + kMaxSettingValueBytes + 256);

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ready() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return st_; }

  private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Restores the connection's length limit when the read ends.
class LengthLimit {
  public:
    LengthLimit(sqlite3* db, int bytes)
        : db_(db), was_(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, bytes)) {}
    ~LengthLimit() { sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, was_); }
    LengthLimit(const LengthLimit&) = delete;
    LengthLimit& operator=(const LengthLimit&) = delete;

  private:
    sqlite3* db_;
    int was_;
};

std::string columnText(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return std::string(t ? reinterpret_cast<const char*>(t) : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
}

// Walks rows one rowid at a time, so that one row too large to load costs that row only.
class RowReader {
  public:
    RowReader(sqlite3* db, const SettingKeys& keys, SettingRows& rows)
        : keys_(keys),
          rows_(rows),
          row_(db, "SELECT key, kind, value FROM settings WHERE rowid = ?1") {}

    bool ready() const { return row_.ready(); }

    // Reads the row ROWID; false when reading failed (not for a row that is only too large).
    bool read(sqlite3_int64 rowid) {
        sqlite3_stmt* st = row_.get();
        sqlite3_bind_int64(st, 1, rowid);
        int rc = sqlite3_step(st);
        bool ok = true;
        if (rc == SQLITE_ROW)
            take(st);
        else if (rc == SQLITE_TOOBIG)
            ++tooLarge;
        else if (rc != SQLITE_DONE)
            ok = false;
        sqlite3_reset(st);
        return ok;
    }

    int unknown = 0;
    int tooLarge = 0;

  private:
    void take(sqlite3_stmt* st) {
        std::string key = columnText(st, 0);
        if (key.size() > kMaxSettingKeyBytes) {
            ++tooLarge;
            return;
        }
        if (!keys_.knows(key)) {
            ++unknown;
            return;
        }
        std::string kind = columnText(st, 1);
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
            v.text = columnText(st, 2);
            if (v.text.size() > kMaxSettingValueBytes) {
                ++tooLarge;
                return;
            }
        } else {
            good = false;
        }
        if (!good) {
            logf("settings: key \"%s\" has an unreadable value (kind \"%s\"); ignored", key.c_str(),
                 kind.c_str());
            return;
        }
        rows_.emplace_back(std::move(key), std::move(v));
    }

    const SettingKeys& keys_;
    SettingRows& rows_;
    Statement row_;
};

// Collects the rowids STATEMENT gives (after binding), up to LIMIT; false on a read error.
bool rowidsOf(sqlite3_stmt* st, std::vector<sqlite3_int64>& out, std::size_t limit) {
    int rc = SQLITE_DONE;
    while (out.size() < limit && (rc = sqlite3_step(st)) == SQLITE_ROW)
        out.push_back(sqlite3_column_int64(st, 0));
    bool ok = out.size() >= limit || rc == SQLITE_DONE;
    sqlite3_reset(st);
    return ok;
}

// Whether looking a key up goes through the table's primary-key index, and not through a
// scan of a table that may hold millions of rows.
bool keysAreIndexed(sqlite3* db) {
    Statement probe(db, "SELECT 1 FROM pragma_index_list('settings') WHERE origin = 'pk'");
    return probe.ready() && sqlite3_step(probe.get()) == SQLITE_ROW;
}

// The rowids of the game's keys wherever they are in the table: each name, then each family
// (its prefix up to the prefix with its last letter raised by one).
bool rowidsOfKnownKeys(sqlite3* db, const SettingKeys& keys, std::vector<sqlite3_int64>& out) {
    Statement exact(db, "SELECT rowid FROM settings WHERE key = ?1");
    Statement family(db, "SELECT rowid FROM settings WHERE key >= ?1 AND key < ?2 ORDER BY key");
    if (!exact.ready() || !family.ready()) return false;
    const std::size_t limit = kMaxSettingRows;
    for (const auto& name : keys.names) {
        sqlite3_bind_text(exact.get(), 1, name.data(), static_cast<int>(name.size()),
                          SQLITE_STATIC);
        if (!rowidsOf(exact.get(), out, limit)) return false;
    }
    for (const auto& prefix : keys.prefixes) {
        std::string above = prefix;
        if (above.empty() || static_cast<unsigned char>(above.back()) == 0xff) continue;
        above.back() = static_cast<char>(above.back() + 1);
        sqlite3_bind_text(family.get(), 1, prefix.data(), static_cast<int>(prefix.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(family.get(), 2, above.data(), static_cast<int>(above.size()),
                          SQLITE_STATIC);
        if (!rowidsOf(family.get(), out, limit)) return false;
    }
    return true;
}

std::string excessOf(const RowReader& reader, bool tooManyRows) {
    std::string excess;
    auto add = [&](const std::string& part) { excess += (excess.empty() ? "" : ", ") + part; };
    if (tooManyRows) add("more than " + std::to_string(kMaxSettingRows) + " rows");
    if (reader.unknown > 0)
        add(std::to_string(reader.unknown) + " rows of keys the game does not keep");
    if (reader.tooLarge > 0)
        add(std::to_string(reader.tooLarge) + " keys or values over " +
            std::to_string(kMaxSettingValueBytes) + " bytes");
    return excess;
}

}  // namespace

SettingsRead readSettingRows(sqlite3* db, const SettingKeys& keys, SettingRows& rows) {
    SettingsRead result;
    rows.clear();
    LengthLimit limit(db, kMaxRowBytes);
    RowReader reader(db, keys, rows);
    Statement scan(db, "SELECT rowid FROM settings ORDER BY rowid LIMIT ?1");
    auto failed = [&](const char* step) {
        rows.clear();
        result.failed = true;
        result.why = std::string(step) + ": " + sqlite3_errmsg(db);
        return result;
    };
    if (!reader.ready() || !scan.ready()) return failed("cannot read rows");

    // 1. Every row, one past the most the game keeps.
    std::vector<sqlite3_int64> rowids;
    sqlite3_bind_int(scan.get(), 1, kMaxSettingRows + 1);
    if (!rowidsOf(scan.get(), rowids, kMaxSettingRows + 1)) return failed("cannot read rows");
    const bool tooManyRows = rowids.size() > static_cast<std::size_t>(kMaxSettingRows);
    // 2. Past that, the game's own keys may lie anywhere: they are looked up by key instead.
    if (tooManyRows && !keys.acceptsEveryKey() && keysAreIndexed(db)) {
        rowids.clear();
        if (!rowidsOfKnownKeys(db, keys, rowids)) return failed("cannot look up keys");
    } else if (tooManyRows) {
        rowids.pop_back();
    }
    for (sqlite3_int64 rowid : rowids)
        if (!reader.read(rowid)) return failed("cannot read rows");
    result.excess = excessOf(reader, tooManyRows);
    return result;
}

}  // namespace loom
