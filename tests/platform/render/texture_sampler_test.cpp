// Bilinear span fetches: on every walk (scaled up or down, mirrored, turned) each texel equals
// the textbook weighting with the rasterizer's truncation, also where the span runs off the
// picture's edges.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/texture_sampler.h"
#include "test_pictures.h"

namespace loom {
namespace {

// Channel by channel: rows first, then columns, each step (a * (256 - w) + b * w) / 256.
std::uint32_t reference(const Image& img, std::int64_t u, std::int64_t v) {
    // Texel centres lie at half positions, so half a texel comes off first: u = 0.5 texels becomes
    // 0, which is column 0 with no share of column 1.
    u -= 0x8000;
    v -= 0x8000;
    auto clampTo = [](std::int64_t i, int size) {
        return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(i, 0), size - 1));
    };
    // The shift rounds down, also below zero, and each neighbour is clamped on its own. Left of
    // the picture both become column 0, so the edge texel repeats.
    int x0 = clampTo(u >> 16, img.width), x1 = clampTo((u >> 16) + 1, img.width);
    int y0 = clampTo(v >> 16, img.height), y1 = clampTo((v >> 16) + 1, img.height);
    // Only the top 8 bits of the fraction count. A start of 2.3 texels is 150732, less 0x8000 is
    // 117964: columns 1 and 2 with fx = 204.
    auto fx = static_cast<std::uint32_t>((u >> 8) & 255),
         fy = static_cast<std::uint32_t>((v >> 8) & 255);
    auto texel = [&](int x, int y, int c) -> std::uint32_t {
        return img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4 + c];
    };
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        // Each blend drops its remainder before the next, so blending in the other order could
        // give a different byte.
        std::uint32_t left = (texel(x0, y0, c) * (256 - fy) + texel(x0, y1, c) * fy) >> 8;
        std::uint32_t right = (texel(x1, y0, c) * (256 - fy) + texel(x1, y1, c) * fy) >> 8;
        // The weights add up to 256, so a result never exceeds 255 and cannot spill into the next
        // channel's byte.
        out |= ((left * (256 - fx) + right * fx) >> 8) << (8 * c);
    }
    return out;
}

TEST(TextureSampler, BilinearSpansMatchTheTextbookWeightingOnEveryWalk) {
    std::uint32_t seed = 12345;
    auto picture = testing::makePicture(37, 23, [&](int, int) {
        seed = seed * 1103515245u + 12345u;
        int a = static_cast<int>(seed >> 24);
        // The remainder by a + 1 keeps red and green at or below alpha, and avoids dividing by
        // zero when a is 0. For a = 100 they are 98 and 94.
        return testing::Rgba{(a * 3) % (a + 1), (a * 7) % (a + 1), a / 2, a};  // premultiplied
    });
    constexpr std::int64_t kTexel = 1 << 16;
    const struct Case {
        const char* name;
        double u, v, du, dv;  // in texels
        int n;
    } cases[] = {
        {"one to one, between rows", 3.5, 4.25, 1, 0, 30},
        {"one to one, on a row", 0.5, 7.5, 1, 0, 36},
        {"four times larger", 2.3, 9.9, 0.25, 0, 100},
        {"two times larger", 10.1, 0.1, 0.5, 0, 50},
        {"one and a half times smaller", 1.7, 12.6, 1.5, 0, 20},
        {"three times smaller", 0.2, 5.5, 3, 0, 12},
        {"mirrored", 30.4, 8.8, -0.75, 0, 35},
        {"from left of the picture past its right edge", -6.3, 3.3, 0.6, 0, 90},
        {"below the first row", 4.4, -2.0, 1, 0, 20},
        {"past the last row", 4.4, 30.0, 1, 0, 20},
        {"turned", 5.5, 2.5, 0.7, 0.7, 25},
        {"short span", 8.8, 8.8, 0.5, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TexelWalk walk;
        // The cast cuts off what 16 fraction bits cannot hold. The reference starts from the same
        // cut values, so this causes no mismatch.
        walk.u = static_cast<std::int64_t>(c.u * kTexel);
        walk.v = static_cast<std::int64_t>(c.v * kTexel);
        walk.du = static_cast<std::int64_t>(c.du * kTexel);
        walk.dv = static_cast<std::int64_t>(c.dv * kTexel);
        std::vector<std::uint32_t> got(static_cast<std::size_t>(c.n));
        fetchBilinear(*picture, walk, got.data(), c.n);
        // The reference position is computed afresh for each pixel in whole numbers, so no
        // rounding error builds up along the span.
        for (int i = 0; i < c.n; ++i)
            ASSERT_EQ(got[i], reference(*picture, walk.u + walk.du * i, walk.v + walk.dv * i))
                << "pixel " << i;
    }
}

}  // namespace
}  // namespace loom
