#include "platform/scenefile/scene_cache.h"

#include <map>
#include <mutex>

namespace loom::scenefile {
namespace {

struct Entry {
    FileStamp stamp;
    SceneDataRef data;
};

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, Entry>& cache() {
    static std::map<std::string, Entry> c;
    return c;
}

}  // namespace

SceneDataRef loadSceneData(const std::string& file, const DataSources& sources, std::string& why,
                           const SceneLimits& limits) {
    std::string path = sources.fullPath(file);
    if (path.empty()) {
        why = "file missing";
        return nullptr;
    }
    auto stamp = stampOf(path, &why);
    if (!stamp) return nullptr;
    // The key carries the asked-for name too: the same file asked for by two names keeps
    // each name in its data (it becomes the source-file tag of the trees).
    std::string key = path + '\n' + file;
    {
        std::lock_guard lock(cacheMutex());
        auto it = cache().find(key);
        if (it != cache().end() && it->second.stamp == *stamp) return it->second.data;
    }
    std::string text;
    if (!readTextFile(path, limits.maxFileBytes, text, why)) return nullptr;
    SceneDataRef data = parseScene(text, file, why, limits);
    if (!data) return nullptr;
    std::lock_guard lock(cacheMutex());
    cache()[key] = Entry{*stamp, data};
    return data;
}

void clearSceneCache() {
    std::lock_guard lock(cacheMutex());
    cache().clear();
}

size_t sceneCacheSize() {
    std::lock_guard lock(cacheMutex());
    return cache().size();
}

}  // namespace loom::scenefile
