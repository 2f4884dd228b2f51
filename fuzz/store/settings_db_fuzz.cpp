// The settings store opening a damaged database. Whatever the file (and its log) holds,
// opening gives a usable store, and what is written after opening survives closing and
// opening again: a bad file may cost the values it held, never the game's next writes.
//
// The input is the database file; if it holds the line "--wal--", what follows that line
// is the database's write-ahead log. Inputs of an odd length are opened the way the game
// opens its file, reading only a table of known keys (rows of others are damage); the rest
// take every key.
//
// Run: fuzz_settings_db -max_len=65536 [corpus folders]

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fuzz_support.h"
#include "platform/base/log.h"
#include "platform/store/settings_store.h"

namespace {

constexpr std::string_view kWalMarker = "\n--wal--\n";

void expectSaved(loom::SettingsStore& store, const char* when) {
    if (!store.isPersistent()) fuzz::fail(std::string("store not on disk ") + when);
    if (store.getBool("fuzzFlag") != true || store.getInt("fuzzCount") != -12345 ||
        store.getString("fuzzText") != std::string("caf\xc3\xa9\0x", 6))
        fuzz::fail(std::string("written values differ ") + when);
}

// A few of the game's keys and a family, with the keys the target writes.
loom::SettingsStoreOptions optionsFor(std::size_t size) {
    loom::SettingsStoreOptions options;
    if (size % 2 == 1) {
        options.keys.names = {"soundState", "StyleNo",   "rulesloadMoreAppResponce",
                              "fuzzFlag",   "fuzzCount", "fuzzText"};
        options.keys.prefixes = {"gameName"};
    }
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), true);
    (void)quiet;
    const std::string& folder = fuzz::scratchFolder();
    fuzz::emptyFolder(folder);
    const std::string path = folder + "settings.db";

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find(kWalMarker);
    std::string_view db = input.substr(0, cut);
    fuzz::writeFile(path, db.data(), db.size());
    if (cut != std::string_view::npos) {
        std::string_view wal = input.substr(cut + kWalMarker.size());
        fuzz::writeFile(path + "-wal", wal.data(), wal.size());
    }

    {
        loom::SettingsStore store;
        if (!store.open(path, optionsFor(size)))
            fuzz::fail("no database could be had in a writable folder");
        // Whatever survived of the old file reads back as values or defaults.
        (void)store.getBool("soundState", true);
        (void)store.getInt("StyleNo");
        (void)store.getString("rulesloadMoreAppResponce", "NULL");
        store.setBool("fuzzFlag", true);
        store.setInt("fuzzCount", -12345);
        store.setString("fuzzText", std::string("caf\xc3\xa9\0x", 6));
        expectSaved(store, "after writing");
        store.close();
    }
    {
        loom::SettingsStore again;
        if (!again.open(path, optionsFor(size)))
            fuzz::fail("the database written last cannot be opened");
        expectSaved(again, "after opening again");
        again.close();
    }
    return 0;
}
