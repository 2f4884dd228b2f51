#pragma once
// The coverage of every picture a software renderer draws sampled, made the first time it is
// drawn and kept by Image::id (ids are never reused, and a picture's pixels never change once
// it is ready). An entry no frame has used for kIdleFrames is dropped. A picture without an
// id cannot be told from others and gets none: it is drawn whole.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/base/image.h"
#include "platform/render/picture_coverage.h"

namespace loom {

class CoverageCache {
  public:
    // Frames an unused entry survives, as the window path keeps its uploaded pictures.
    static constexpr std::uint64_t kIdleFrames = 90;

    // IMG's coverage (its pixels must be there), or null for a picture without an id.
    const PictureCoverage* get(const Image& img);
    // Ends a frame: drops entries idle for kIdleFrames.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::unique_ptr<PictureCoverage> coverage;
        std::uint64_t lastFrame = 0;
    };
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace loom
