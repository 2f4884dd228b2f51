#pragma once
// Reads a run of texels from a picture along a straight line in texture space: the span
// fetch of the software rasterizer. Coordinates are 16.16 fixed point in texel units with
// texel centres at .5, as GPUs sample; outside the picture the edge texel repeats.

#include <cstdint>

#include "platform/base/image.h"

namespace loom {

struct TexelWalk {
    std::int64_t u = 0, v = 0;    // at the first pixel's centre
    std::int64_t du = 0, dv = 0;  // per pixel to the right
};

void fetchNearest(const Image& img, TexelWalk walk, std::uint32_t* out, int n);
// Several texels a step with the vector unit (SSE2, NEON) where there is one.
void fetchBilinear(const Image& img, TexelWalk walk, std::uint32_t* out, int n);

namespace portable {
// The bilinear fetch without the vector unit. It defines the texels: every build's
// fetchBilinear gives exactly these bytes.
void fetchBilinear(const Image& img, TexelWalk walk, std::uint32_t* out, int n);
}  // namespace portable

}  // namespace loom
