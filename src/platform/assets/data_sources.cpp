/*
 * Forwards loaders' requests to the data file reader and to two replaceable functions; with those
 * unset, a name serves as its own path and a picture comes back null.
 */
#include "platform/assets/data_sources.h"

namespace loom {

std::string DataSources::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    return resolve ? resolve(name) : name;
}

ImageRef DataSources::picture(const std::string& path) const {
    return loadPicture && !path.empty() ? loadPicture(path) : nullptr;
}

std::optional<FileStamp> stampOf(const std::string& path, std::string* why) {
    return dataFileStamp(path, why);
}

bool readTextFile(const std::string& path, std::size_t maxBytes, std::string& out,
                  std::string& why) {
    // OUT keeps its old contents when the read fails.
    auto bytes = readDataFile(path, maxBytes, &why);
    if (!bytes) return false;
    out.assign(bytes->begin(), bytes->end());
    return true;
}

}  // namespace loom
