#pragma once
// Where scene files and particle files get their files and pictures from. The loaders take
// one of these so that tests and tools can point them anywhere; the game uses its context's
// (names through its file locator, pictures through its picture cache, which the game may
// purge at any time: scene data caches never hold pictures).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/image.h"
#include "platform/files/data_file.h"

namespace loom {

struct DataSources {
    // Full path of a data file by the name the game uses, or "" when there is none.
    std::function<std::string(const std::string& name)> resolve;
    // The picture at a full path, or null when it cannot be read (the loader logs why).
    std::function<ImageRef(const std::string& fullPath)> loadPicture;

    // Both helpers tolerate unset functions.
    std::string fullPath(const std::string& name) const;
    ImageRef picture(const std::string& fullPath) const;
};

// Size and modification time of a data file, so caches notice a file written anew.
using FileStamp = DataFileStamp;
std::optional<FileStamp> stampOf(const std::string& path, std::string* why = nullptr);

// Reads a data file whole (through data_file.h), up to MAXBYTES; false with the reason in
// WHY otherwise.
bool readTextFile(const std::string& path, std::size_t maxBytes, std::string& out,
                  std::string& why);

}  // namespace loom
