/*
 * Finds a file's entry by linear search, or appends an empty one.
 */
#include "services/data_contract.h"

FileContract& DataContracts::file(const std::string& name) {
    for (FileContract& f : files)
        if (f.file == name) return f;
    files.push_back(FileContract{name, {}, {}, {}});
    return files.back();
}
