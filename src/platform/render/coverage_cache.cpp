/*
 * Builds a picture's coverage on first request and lends out pointers that stay valid until
 * endFrame() drops the entry.
 */
#include "platform/render/coverage_cache.h"

namespace loom {

const PictureCoverage* CoverageCache::get(const Image& img) {
    if (img.id == 0) return nullptr;
    Entry& e = entries_[img.id];
    if (!e.coverage) e.coverage = std::make_unique<PictureCoverage>(img);
    e.lastFrame = frame_;
    return e.coverage.get();
}

void CoverageCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used at frame 10 goes when frame_ reaches 101.
        if (frame_ - it->second.lastFrame > kIdleFrames)
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace loom
