#pragma once
// Where a picture is not wholly clear, row by row: the runs of texels that have any byte
// other than zero. A pixel whose sampled texels are all clear comes out clear (bilinear
// weights of zeros, a tint of zero), and blending clear, over or added, leaves the frame as
// it was; so the rasterizer fetches and blends only the pixels of a span that can reach a
// texel in a run, and the frame is the same to the bit. Hair layers, buttons and particles
// are mostly clear around and inside their shapes.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/image.h"
#include "platform/render/texture_sampler.h"

namespace loom {

class PictureCoverage {
  public:
    // Texel columns [begin, end) of one row.
    struct Run {
        int begin, end;
    };

    // Reads every texel of IMG once (its pixels must be there).
    explicit PictureCoverage(const Image& img);

    int width() const { return width_; }
    int height() const { return height_; }
    // Every texel has alpha 255: whatever is sampled from the picture hides what lies under it.
    bool opaque() const { return opaque_; }
    // Row y's runs, left to right; clear gaps of fewer than kMergedGap texels are inside runs.
    std::span<const Run> row(int y) const {
        const auto first = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(y)]);
        const auto last = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(y) + 1]);
        return {runs_.data() + first, last - first};
    }

    // A clear gap this short inside a row costs less to sample than to step over.
    static constexpr int kMergedGap = 4;

  private:
    int width_ = 0, height_ = 0;
    bool opaque_ = true;
    std::vector<int> rowStart_;  // height + 1 offsets into runs_
    std::vector<Run> runs_;
};

// Output pixels [begin, end) of a span.
struct SpanPart {
    int begin, end;
};

// Fills OUT, left to right, with the parts of a span of N pixels (walked as the sampler walks
// it, with either filter) that may sample a texel inside one of COVERAGE's runs; every pixel
// left out samples clear texels only. Parts closer than a few pixels are joined. Returns
// false, with OUT empty, for a walk that climbs through the rows too steeply to be worth
// following: the caller then draws the whole span.
bool coveredParts(const PictureCoverage& coverage, const TexelWalk& walk, int n,
                  std::vector<SpanPart>& out);

}  // namespace loom
