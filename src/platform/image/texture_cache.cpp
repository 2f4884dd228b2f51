#include "platform/image/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

#include "platform/base/log.h"
#include "platform/image/png_decoder.h"

namespace loom {

TextureCache::TextureCache(FileLocator& locator, WorkerPool& pool, GameThreadQueue& queue)
    : locator_(locator), pool_(pool), queue_(queue) {}

ImageRef TextureCache::loadNamed(std::string_view name) {
    std::string path = locator_.fullPath(name);
    if (path.empty()) {
        logf("picture %.*s not found in the search path", static_cast<int>(name.size()),
             name.data());
        return nullptr;
    }
    return loadFile(path);
}

ImageRef TextureCache::loadFile(const std::string& fullPath) {
    if (ImageRef cached = find(fullPath)) return cached;
    // A failure is not remembered: a picture that is still downloading may be there later.
    ImageRef image = loadPngFile(fullPath);
    if (image) state_->pictures[fullPath] = image;
    return image;
}

void TextureCache::loadFiles(const std::vector<std::string>& fullPaths) {
    constexpr std::size_t kMaxThreads = 4;
    std::vector<std::string> wanted;
    std::unordered_set<std::string> seen;
    for (const auto& p : fullPaths)
        if (!p.empty() && !find(p) && seen.insert(p).second) wanted.push_back(p);
    if (wanted.size() < 2) {
        for (const auto& p : wanted) loadFile(p);
        return;
    }
    std::vector<ImageRef> decoded(wanted.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < wanted.size();) decoded[i] = loadPngFile(wanted[i]);
    };
    std::size_t helpers = std::min(kMaxThreads, wanted.size()) - 1;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();  // this thread decodes too
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (decoded[i]) state_->pictures[wanted[i]] = std::move(decoded[i]);
}

ImageRef TextureCache::find(const std::string& fullPath) const {
    auto it = state_->pictures.find(fullPath);
    return it == state_->pictures.end() ? nullptr : it->second;
}

void TextureCache::insert(const std::string& fullPath, ImageRef image) {
    if (image) state_->pictures[fullPath] = std::move(image);
}

void TextureCache::purge() {
    state_->pictures.clear();
    ++state_->generation;
}

void TextureCache::preload(std::vector<std::string> fullPaths, std::function<void()> done) {
    std::vector<std::string> wanted;
    for (auto& p : fullPaths)
        if (!find(p)) wanted.push_back(std::move(p));
    std::weak_ptr<State> weak = state_;
    std::uint64_t generation = state_->generation;
    GameThreadQueue* queue = &queue_;
    pool_.post([wanted = std::move(wanted), weak, generation, queue, done = std::move(done)] {
        auto decoded = std::make_shared<std::vector<std::pair<std::string, ImageRef>>>();
        for (const auto& p : wanted) decoded->emplace_back(p, loadPngFile(p));
        queue->post([decoded, weak, generation, done] {
            auto state = weak.lock();
            if (state && state->generation == generation)
                for (auto& [path, image] : *decoded)
                    if (image && !state->pictures.count(path)) state->pictures[path] = image;
            if (done) done();
        });
    });
}

}  // namespace loom
