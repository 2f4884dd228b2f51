#pragma once
// Runs groups on a pool of threads and keeps one stamp per group under <out>/.stamps/, so a
// group whose sources did not change and whose files are all still there is skipped.

#include <filesystem>
#include <string>
#include <vector>

#include "core/group.h"

namespace assetgen {

struct RunOptions {
    std::filesystem::path out;      // the assets root
    std::filesystem::path src;      // the generator's source folder, for the stamps' keys
    int jobs = 0;                   // 0: one per hardware thread
    std::vector<std::string> only;  // group names or prefixes; empty: all groups
    bool force = false;             // ignore the stamps
};

struct RunReport {
    std::vector<std::string> made;
    std::vector<std::string> skipped;
    std::vector<std::string> failed;  // "group: reason"
};

RunReport runGroups(const std::vector<Group>& groups, const RunOptions& options);

// The stamp key of a group: a hash of its name and of its sources' names and contents.
std::string groupKey(const Group& group, const std::filesystem::path& src);

}  // namespace assetgen
