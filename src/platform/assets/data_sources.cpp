#include "platform/assets/data_sources.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files/file_locator.h"
#include "platform/image/texture_cache.h"

namespace loom {

DataSources& DataSources::defaults() {
    // The game's own search path and picture cache; looked up at call time so that a test
    // or the runner may change either after this was first used.
    static DataSources sources{
        [](const std::string& name) { return FileLocator::shared().fullPath(name); },
        [](const std::string& path) { return TextureCache::shared().loadFile(path); },
        [](const std::vector<std::string>& paths) { TextureCache::shared().loadFiles(paths); },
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

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{
        static_cast<std::uintmax_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool readTextFile(const std::string& path, std::size_t maxBytes, std::string& out,
                  std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    // A FIFO or device would block the game thread or never end.
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        why = "file too large (" + std::to_string(st.st_size) + " bytes)";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    out.assign(static_cast<size_t>(st.st_size), '\0');
    size_t got = std::fread(out.data(), 1, out.size(), f.get());
    // Read one more byte: a file that grew since stat must not slip past the limit.
    if (got != out.size() || std::fgetc(f.get()) != EOF) {
        why = "file changed while being read";
        return false;
    }
    return true;
}

}  // namespace loom
