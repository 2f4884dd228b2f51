// Leaving a span's clear pixels out is only sound if every pixel left out really samples
// clear: these tests hold coveredParts to the sampler itself, pixel by pixel, on pictures with
// clear borders, holes and stripes, over walks of every kind.

#include "platform/render/picture_coverage.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "test_pictures.h"

namespace loom {
namespace {

using testing::makePicture;
using testing::Rgba;

TEST(PictureCoverage, RunsJoinShortClearGapsAndTellAnOpaquePicture) {
    // Row 0: texels 2-3 and 6 are shown (the gap of two is joined), 12-13 after a gap of five.
    // Row 1 is clear.
    const char* rows[] = {"..XX..X.....XX", ".............."};
    auto pic = makePicture(14, 2, [&](int x, int y) {
        return rows[y][x] == 'X' ? Rgba{10, 20, 30, 40} : Rgba{0, 0, 0, 0};
    });
    PictureCoverage c(*pic);
    ASSERT_EQ(c.row(0).size(), 2u);
    EXPECT_EQ(c.row(0)[0].begin, 2);
    EXPECT_EQ(c.row(0)[0].end, 7);
    EXPECT_EQ(c.row(0)[1].begin, 12);
    EXPECT_EQ(c.row(0)[1].end, 14);
    EXPECT_TRUE(c.row(1).empty());
    EXPECT_FALSE(c.opaque());

    struct Case {
        const char* what;
        Rgba odd;  // the texel at (5, 3); every other one is opaque
        bool opaque;
    };
    for (const Case& k : {Case{"all opaque", {1, 2, 3, 255}, true},
                          Case{"one texel at alpha 254", {1, 2, 3, 254}, false},
                          Case{"one clear texel", {0, 0, 0, 0}, false}}) {
        auto p = makePicture(9, 7, [&](int x, int y) {
            return x == 5 && y == 3 ? k.odd : Rgba{200, 100, 50, 255};
        });
        EXPECT_EQ(PictureCoverage(*p).opaque(), k.opaque) << k.what;
    }
}

// Pictures that are clear in many shapes: blocks, thin lines, single texels, a clear edge.
std::shared_ptr<Image> patchyPicture(std::mt19937& rng, int w, int h) {
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(w) * h, 0);
    for (int k = 0; k < 6; ++k) {
        const int x0 = static_cast<int>(rng() % w), y0 = static_cast<int>(rng() % h);
        const int bw = 1 + static_cast<int>(rng() % (w / 3 + 1));
        const int bh = 1 + static_cast<int>(rng() % (h / 3 + 1));
        for (int y = y0; y < std::min(h, y0 + bh); ++y)
            for (int x = x0; x < std::min(w, x0 + bw); ++x) shown[y * w + x] = 1;
    }
    for (int k = 0; k < 10; ++k) shown[rng() % shown.size()] = 1;  // lone texels
    return makePicture(w, h, [&](int x, int y) {
        const int a = 1 + (x * 37 + y * 11) % 255;
        return shown[y * w + x] ? Rgba{a / 2, a / 3, a, a} : Rgba{0, 0, 0, 0};
    });
}

TEST(PictureCoverage, PixelsLeftOutOfASpanSampleOnlyClearTexels) {
    std::mt19937 rng(151);
    constexpr double kTexel = 65536;
    int spansFollowed = 0, pixelsLeftOut = 0;
    for (int picture = 0; picture < 40; ++picture) {
        const int w = 1 + static_cast<int>(rng() % 60), h = 1 + static_cast<int>(rng() % 40);
        auto pic = patchyPicture(rng, w, h);
        PictureCoverage coverage(*pic);
        std::uniform_real_distribution<double> start(-8, 70), slope(-3, 3), tilt(-0.3, 0.3);
        for (int walkNo = 0; walkNo < 200; ++walkNo) {
            TexelWalk walk;
            walk.u = static_cast<std::int64_t>(start(rng) * kTexel);
            walk.v = static_cast<std::int64_t>(start(rng) * kTexel * h / 70);
            // Scaled, mirrored, unturned (dv 0), slightly and steeply turned, standing still.
            const int kind = walkNo % 5;
            walk.du = kind == 4 ? 0 : static_cast<std::int64_t>(slope(rng) * kTexel);
            walk.dv = kind == 0 ? 0 : static_cast<std::int64_t>(tilt(rng) * kTexel / kind);
            const int n = 1 + static_cast<int>(rng() % 120);
            std::vector<SpanPart> parts;
            if (!coveredParts(coverage, walk, n, parts)) continue;
            ++spansFollowed;
            std::vector<char> drawn(static_cast<std::size_t>(n), 0);
            int previousEnd = -1;
            for (const SpanPart& p : parts) {
                ASSERT_LT(previousEnd, p.begin) << "parts must be apart and in order";
                ASSERT_LT(p.begin, p.end);
                ASSERT_GE(p.begin, 0);
                ASSERT_LE(p.end, n);
                for (int i = p.begin; i < p.end; ++i) drawn[static_cast<std::size_t>(i)] = 1;
                previousEnd = p.end;
            }
            std::vector<std::uint32_t> bilinear(static_cast<std::size_t>(n)), nearest(bilinear);
            portable::fetchBilinear(*pic, walk, bilinear.data(), n);
            fetchNearest(*pic, walk, nearest.data(), n);
            for (int i = 0; i < n; ++i) {
                if (drawn[static_cast<std::size_t>(i)]) continue;
                ++pixelsLeftOut;
                ASSERT_EQ(bilinear[static_cast<std::size_t>(i)], 0u)
                    << "picture " << picture << " walk " << walkNo << " pixel " << i;
                ASSERT_EQ(nearest[static_cast<std::size_t>(i)], 0u)
                    << "picture " << picture << " walk " << walkNo << " pixel " << i;
            }
        }
    }
    // The test means something only if many spans were followed and much was left out.
    EXPECT_GT(spansFollowed, 4000);
    EXPECT_GT(pixelsLeftOut, 100000);
}

}  // namespace
}  // namespace loom
