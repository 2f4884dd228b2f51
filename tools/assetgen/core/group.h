#pragma once
// A group is one unit of generation: a set of data files made by one function from a known
// set of source files. The runner skips a group when its sources and outputs are unchanged.

#include <functional>
#include <string>
#include <vector>

#include "core/output.h"

namespace assetgen {

struct Group {
    std::string name;  // unique; also the stamp's file name
    // Source files (relative to the generator's folder) whose content the output depends on.
    std::vector<std::string> sources;
    std::function<void(Output&)> make;
    int cost = 1;  // rough relative run time; costly groups start first
};

// Every group of the game's data files.
std::vector<Group> allGroups();

}  // namespace assetgen
