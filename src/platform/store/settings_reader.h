#pragma once
// Reads the settings out of an open database, within bounds: only the game's keys, no value
// over the size limit, no more rows than the game keeps. A file far larger than settings
// ever are costs no more to read than the game's own values in it.

#include <sqlite3.h>

#include <string>

#include "platform/store/setting_keys.h"
#include "platform/store/settings_backend.h"

namespace loom {

struct SettingsRead {
    bool failed = false;  // the rows could not be read (reason in `why`)
    std::string why;
    // What the file holds besides the game's settings ("" for nothing): rows of keys the game
    // does not keep, values over the limit, more rows than the game keeps. The rows read are
    // still good.
    std::string excess;
};

// DB must hold a "settings" table with the columns key, kind and value (and a rowid). The
// connection's length limit is lowered for the read, so that no value larger than allowed is
// ever loaded. Rows whose kind or value cannot be read are skipped with a log line, as a
// damaged value the game can do without.
SettingsRead readSettingRows(sqlite3* db, const SettingKeys& keys, SettingRows& rows);

}  // namespace loom
