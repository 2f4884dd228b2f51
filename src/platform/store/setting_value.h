#pragma once
// One stored setting: its kind and its value.

#include <cstdint>
#include <string>

namespace loom {

enum class SettingKind : std::uint8_t { Bool, Int, Text };

struct SettingValue {
    SettingKind kind = SettingKind::Bool;
    std::int64_t number = 0;  // Bool (0 or 1) and Int
    std::string text;         // Text
};

// The word stored in the database's "kind" column and used in log lines.
const char* settingKindName(SettingKind kind);

}  // namespace loom
