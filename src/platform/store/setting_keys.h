#pragma once
// The keys a game keeps in the settings store, and the limits a stored setting keeps to.
// Opening a file reads only the game's keys, each value no larger than the limit, so that a
// huge file (one enormous value, millions of rows) costs neither the memory nor the start-up
// time it would take to read whole; what lies outside is damage.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loom {

// The largest key and value a setting may have. The game's longest texts are the promotion
// feeds, which the HTTP client refuses above 1 MiB; its keys are a few dozen letters.
inline constexpr std::size_t kMaxSettingKeyBytes = 256;
inline constexpr std::size_t kMaxSettingValueBytes = 2u * 1024 * 1024;
// The game keeps under two hundred settings: more rows than this are not its file.
inline constexpr int kMaxSettingRows = 4096;
// A database (with its log) larger than this is not checked page by page at start, which
// alone would take seconds: it is taken for damaged, and the game's values are read out.
inline constexpr std::int64_t kMaxSettingsFileBytes = 32 * 1024 * 1024;

struct SettingKeys {
    std::vector<std::string> names;     // keys used exactly as written
    std::vector<std::string> prefixes;  // families: the prefix followed by any text

    // No names and no prefixes: every key belongs to the game.
    bool acceptsEveryKey() const { return names.empty() && prefixes.empty(); }
    bool knows(std::string_view key) const {
        if (acceptsEveryKey()) return true;
        for (const auto& n : names)
            if (key == n) return true;
        for (const auto& p : prefixes)
            if (key.starts_with(p)) return true;
        return false;
    }
};

}  // namespace loom
