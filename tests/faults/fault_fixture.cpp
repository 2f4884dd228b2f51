/*
 * Gives whole-game tests a throwaway folder, ways to plant files and settings in it before a run,
 * and ways to read them back afterwards. Settings are planted through the platform's own store but
 * read with plain SQLite, so a check doesn't rely on the code it is checking. The database readers
 * share one read-only open and pass failures on as plain values, not exceptions. The script
 * builders return newline-terminated command text, so a test can join them end to end, with the
 * menus before the salon.
 */
#include "fault_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_encoder.h"
#include "platform/store/settings_store.h"

namespace faults {

namespace fs = std::filesystem;

// mkdtemp overwrites the X's in the buffer it is given, so the pattern must be a writable string,
// and path_ is taken from it only after the call. A failure is recorded without stopping the
// constructor.
TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tuft-faults-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error code keeps the destructor from throwing. Each folder gets its owner rights before
    // the iterator advances, and so before the walk descends into it.
    std::error_code ec;
    // A test may have left a folder read-only.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Deleting an entry needs write permission on the folder holding it, so this has to follow the
    // loop above.
    fs::remove_all(path_, ec);
}

namespace {

// Joins columns 1 and 2 of the current row, so kind int with value 7 gives "int:7". SQL NULL
// arrives as a null pointer: a null kind becomes "?" and a null value becomes nothing. The text is
// copied because SQLite's pointers don't outlive the next step.
std::string rowText(sqlite3_stmt* st) {
    const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    const char* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    return std::string(kind ? kind : "?") + ":" + (value ? value : "");
}

// Read-only and immutable: reading must not change what the game left behind.
sqlite3* openForReading(const std::string& dbPath) {
    sqlite3* db = nullptr;
    std::string uri = "file:" + dbPath + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

std::map<std::string, std::string> storedSettings(const std::string& dbPath) {
    std::map<std::string, std::string> out;
    sqlite3* db = openForReading(dbPath);
    if (!db) return out;
    sqlite3_stmt* st = nullptr;
    // A database without this table fails here and yields an empty map, just like one that doesn't
    // open.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = rowText(st);
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is
    // outstanding. Finalizing null is harmless after a failed prepare.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::optional<std::string> storedSetting(const std::string& dbPath, const std::string& key) {
    auto all = storedSettings(dbPath);
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
}

bool databaseIsWhole(const std::string& dbPath, std::string* why) {
    sqlite3* db = openForReading(dbPath);
    if (!db) {
        if (why) *why = "does not open";
        return false;
    }
    sqlite3_stmt* st = nullptr;
    std::string result = "no answer";
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem. SQLite reads the file lazily, so one that isn't a database can open and fail only
    // here, leaving "no answer".
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (why) *why = result;
    return result == "ok";
}

void seedSettings(const std::string& dbPath, const Seed& seed) {
    loom::setLogEcho(false);
    loom::SettingsStore store;
    // A fatal assertion returns from this function only; the calling test carries on.
    ASSERT_TRUE(store.open(dbPath));
    for (const auto& [k, v] : seed.bools) store.setBool(k, v);
    for (const auto& [k, v] : seed.ints) store.setInt(k, v);
    for (const auto& [k, v] : seed.texts) store.setString(k, v);
    store.close();
}

// A missing file reads as an empty string, the same as an empty one.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are flushed before the
    // caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string pngOf(int width, int height, unsigned char red, unsigned char green,
                  unsigned char blue) {
    std::vector<std::uint8_t> rgba;
    // Four bytes per pixel, fully opaque: a 2 x 2 picture makes 16 bytes.
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {red, green, blue, 255});
    auto png = loom::encodePng({width, height, rgba.data(), 0, false, false});
    return png ? std::string(png->begin(), png->end()) : std::string();
}

// The sizes are written only on success; after false they keep the caller's values.
bool isWholePng(const std::string& path, int* width, int* height) {
    loom::setLogEcho(false);
    auto img = loom::loadPngFile(path);
    if (!img) return false;
    if (width) *width = img->width;
    if (height) *height = img->height;
    return true;
}

std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name.
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

namespace scripts {

std::string toMainMenu() {
    return "wait 6\n"
           "tap 840 75\n"  // the cookies notice's OK
           "wait 0.5\n";
}

std::string toCatSalonByChallenge() {
    return toMainMenu() +
           "tap mainMenu.csb:playBtn\n"
           "wait 10\n"  // the big banner is ready
           "tap promotion/BigBannerland.csb:cross\n"
           "wait 2.7\n"  // the scene's next poll of the banner's key
           "tap selection1.csb:btnback0\n"
           "wait 1\n"
           "tap selectionHairStyle.csb:nextbtn0\n"
           "tap selectionHairStyle.csb:btn6\n"
           "wait 1\n";
}

// The cat's stages with the shipped files' start values: moves until each stage is done.
std::string catVisit(int photos) {
    const std::string cat = "SpaCat.csb";
    std::ostringstream s;
    // carry(0, 241, 2.6) writes "carry SpaCat.csb:btn0 SpaCat.csb:dummy 241", then "wait 2.6".
    auto carry = [&](int tool, int moves, double after) {
        s << "carry " << cat << ":btn" << tool << " " << cat << ":dummy " << moves << "\nwait "
          << after << "\n";
    };
    s << "wait 3.5\n";
    carry(0, 241, 2.6);
    carry(1, 236, 2.6);
    carry(2, 236, 2.6);
    carry(3, 1002, 2.6);
    carry(4, 236, 7.1);
    carry(5, 1, 7.1);
    carry(6, 1, 6.1);
    carry(7, 1002, 2.6);
    carry(8, 241, 2.6);
    carry(9, 1, 11.6);
    s << "tap " << cat << ":btn10\nwait 1.1\n";
    s << "tap " << cat << ":Stylegrid/girdbtn0\ntap " << cat << ":Stylegrid/item8\nwait 3.4\n";
    s << "tap " << cat << ":Colourgrid/item3\nwait 3.4\n";
    carry(11, 241, 2.6);
    // The ad-loading overlay and the big banner come up once the last tool is done.
    s << "wait 8.5\ntap promotion/BigBannerland.csb:cross\nwait 2.1\n";
    // With zero photos the script ends once the banner is closed.
    for (int i = 0; i < photos; ++i)
        // Headless, the photo is written before the next frame; touches come back 3.5 s after.
        s << "tap camera\nwait 4\ntap snapShot.csb:frame/save\nwait 1\n"
             "tap snapShot.csb:frame/cross\nwait 4\n";
    return s.str();
}

}  // namespace scripts
}  // namespace faults
