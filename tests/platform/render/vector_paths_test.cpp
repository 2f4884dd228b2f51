// The vector paths (SSE2 on x86-64, NEON on arm64) against the portable loops that define
// every drawn byte: thousands of random runs each, with the edge cases a vector loop gets
// wrong (run lengths that leave a tail, texels off every edge of the picture, clamped and
// mirrored walks, alpha 0 and 255, colours above their alpha), compared bit for bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/pixel_spans.h"
#include "platform/render/texture_sampler.h"
#include "test_pictures.h"

namespace loom {
namespace {

// Pixels whose alpha is often exactly 0 or 255, colours mostly premultiplied and now and
// then above their alpha (saturation must agree too).
struct PixelSource {
    std::mt19937 rng;
    explicit PixelSource(unsigned seed) : rng(seed) {}

    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); }

    std::uint32_t pixel() {
        const std::uint32_t kind = below(8);
        std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : below(256);
        if (kind == 2) return 0;  // wholly clear
        auto channel = [&] { return below(8) == 0 ? below(256) : (a ? below(a + 1) : 0); };
        return channel() | channel() << 8 | channel() << 16 | a << 24;
    }

    std::vector<std::uint32_t> run(int n) {
        std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
        // Runs of one kind, as picture interiors and borders give.
        const int kind = static_cast<int>(below(4));
        for (auto& p : v) p = kind == 0 ? 0xFF000000u | (pixel() & 0xFFFFFF) : pixel();
        if (kind == 1)
            for (auto& p : v) p &= below(3) ? 0u : ~0u;
        return v;
    }

    spans::Rgba8 colour() {
        auto byte = [&] { return static_cast<std::uint8_t>(below(256)); };
        spans::Rgba8 c{byte(), byte(), byte(), byte()};
        if (below(4) == 0) c.a = 255;
        return c;
    }
};

int runLength(PixelSource& src) {
    // Every tail length and a few whole rows.
    return src.below(5) == 0 ? 960 + static_cast<int>(src.below(9))
                             : static_cast<int>(src.below(70));
}

TEST(VectorPaths, SpansGiveThePortableBytes) {
    PixelSource src(20261225);
    for (int trial = 0; trial < 3600; ++trial) {
        const int n = runLength(src);
        const auto dst = src.run(n), from = src.run(n);
        const spans::Rgba8 c = src.colour();
        auto a = dst, b = dst;
        switch (trial % 6) {
            case 0:
                spans::blendOver(a.data(), from.data(), n);
                spans::portable::blendOver(b.data(), from.data(), n);
                break;
            case 1:
                spans::blendAdd(a.data(), from.data(), n);
                spans::portable::blendAdd(b.data(), from.data(), n);
                break;
            case 2:
                spans::modulate(a.data(), from.data(), n, c);
                spans::portable::modulate(b.data(), from.data(), n, c);
                break;
            case 3:
                spans::fillOver(a.data(), n, c);
                spans::portable::fillOver(b.data(), n, c);
                break;
            case 4:
                spans::fillAdd(a.data(), n, c);
                spans::portable::fillAdd(b.data(), n, c);
                break;
            case 5:
                spans::swapRedBlue(a.data(), from.data(), n);
                spans::portable::swapRedBlue(b.data(), from.data(), n);
                break;
        }
        const char* names[] = {"blendOver", "blendAdd", "modulate",
                               "fillOver",  "fillAdd",  "swapRedBlue"};
        ASSERT_EQ(a, b) << names[trial % 6] << " trial " << trial << ", " << n << " pixels";
    }
}

TEST(VectorPaths, BilinearFetchGivesThePortableTexels) {
    PixelSource src(4711);
    const int sizes[][2] = {{1, 1},   {1, 9},   {9, 1},   {2, 2},
                            {37, 23}, {3, 200}, {300, 7}, {128, 128}};
    std::vector<std::shared_ptr<Image>> pictures;
    for (const auto& s : sizes)
        pictures.push_back(testing::makePicture(s[0], s[1], [&](int, int) {
            std::uint32_t p = src.pixel();
            return testing::Rgba{int(p & 255), int(p >> 8 & 255), int(p >> 16 & 255), int(p >> 24)};
        }));
    constexpr std::int64_t kTexel = 1 << 16;
    // Steps in texels per pixel: still, magnified, one to one, minified a little and far
    // (beyond what one row pass covers), mirrored, with sub-texel remainders.
    auto step = [&]() -> std::int64_t {
        switch (src.below(6)) {
            case 0:
                return 0;
            case 1:
                return static_cast<std::int64_t>(src.below(kTexel));
            case 2:
                return kTexel;
            case 3:
                return static_cast<std::int64_t>(src.below(5 * kTexel));
            case 4:
                return static_cast<std::int64_t>(src.below(40 * kTexel));
            default:
                return -static_cast<std::int64_t>(src.below(3 * kTexel));
        }
    };
    for (int trial = 0; trial < 6000; ++trial) {
        const Image& img = *pictures[src.below(static_cast<std::uint32_t>(pictures.size()))];
        TexelWalk walk;
        // Starting anywhere from well before the picture to well past it.
        auto start = [&](int size) {
            return (static_cast<std::int64_t>(src.below(static_cast<std::uint32_t>(3 * size + 8))) -
                    size - 4) *
                       kTexel +
                   static_cast<std::int64_t>(src.below(kTexel));
        };
        // Or well inside, where a whole run can be read without clamping.
        auto inside = [&](int size) {
            return static_cast<std::int64_t>(src.below(static_cast<std::uint32_t>(size))) * kTexel +
                   static_cast<std::int64_t>(src.below(kTexel));
        };
        const bool within = src.below(3) == 0;
        walk.u = within ? inside(img.width) : start(img.width);
        walk.v = within ? inside(img.height) : start(img.height);
        walk.du = step();
        // Rows: the same, any step, or a slight one (a swaying animal's: many pixels a row).
        const std::int64_t rowStep =
            src.below(3) == 0 ? static_cast<std::int64_t>(src.below(kTexel / 32)) : step();
        walk.dv = src.below(2) ? 0 : rowStep * (src.below(2) ? 1 : -1);
        const int n = runLength(src);
        std::vector<std::uint32_t> vector(static_cast<std::size_t>(n)), portable(vector.size());
        fetchBilinear(img, walk, vector.data(), n);
        portable::fetchBilinear(img, walk, portable.data(), n);
        ASSERT_EQ(vector, portable)
            << "trial " << trial << ": " << img.width << "x" << img.height << " from (" << walk.u
            << ", " << walk.v << ") by (" << walk.du << ", " << walk.dv << "), " << n << " pixels";
    }
}

}  // namespace
}  // namespace loom
