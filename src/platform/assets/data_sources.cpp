#include "platform/assets/data_sources.h"

#include "platform/files/file_locator.h"
#include "platform/image/texture_cache.h"

namespace loom {

DataSources& DataSources::defaults() {
    // The game's own search path and picture cache; looked up at call time so that a test
    // or the runner may change either after this was first used.
    static DataSources sources{
        [](const std::string& name) { return FileLocator::shared().fullPath(name); },
        [](const std::string& path) { return TextureCache::shared().request(path); },
    };
    return sources;
}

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
    auto bytes = readDataFile(path, maxBytes, &why);
    if (!bytes) return false;
    out.assign(bytes->begin(), bytes->end());
    return true;
}

}  // namespace loom
