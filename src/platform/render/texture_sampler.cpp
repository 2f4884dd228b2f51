#include "platform/render/texture_sampler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace loom {
namespace {

inline const std::uint32_t* rowOf(const Image& img, int y) {
    return reinterpret_cast<const std::uint32_t*>(img.pixels.data()) +
           static_cast<std::size_t>(y) * img.width;
}

inline int clampIndex(std::int64_t i, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(i, 0, size - 1));
}

#if !defined(__SSE2__)
// a + (b - a) * w / 256 on all four channels at once, two channels per 32-bit half.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t mask = 0x00FF00FFu;
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((a & mask) * iw + (b & mask) * w) >> 8) & mask;
    std::uint32_t ag = ((((a >> 8) & mask) * iw + ((b >> 8) & mask) * w) >> 8) & mask;
    return rb | (ag << 8);
}
#endif

// The four texels around a sample point, weighted by the fractions fx and fy (0..255).
inline std::uint32_t bilerp(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                            std::uint32_t p11, std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Lanes 0-3: the left texel's channels, lanes 4-7: the right one's, 16 bits each.
    __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)),
                                                       _mm_cvtsi32_si128(static_cast<int>(p10))),
                                    zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p01)),
                                                          _mm_cvtsi32_si128(static_cast<int>(p11))),
                                       zero);
    // At most 255 * 256 per lane, so the unsigned 16-bit sums cannot wrap.
    __m128i vertical = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
        8);
    __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fx)),
                                         _mm_set1_epi16(static_cast<short>(fx)));
    __m128i weighted = _mm_mullo_epi16(vertical, weights);
    __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
    // Rows first, as the SSE2 steps: every build gives the same texels.
    return lerp(lerp(p00, p01, fy), lerp(p10, p11, fy), fx);
#endif
}

}  // namespace

void fetchNearest(const Image& img, TexelWalk walk, std::uint32_t* out, int n) {
    const int w = img.width, h = img.height;
    if (walk.dv == 0) {
        // Rows of an unrotated picture: one source row for the whole span.
        const std::uint32_t* row = rowOf(img, clampIndex(walk.v >> 16, h));
        std::int64_t u = walk.u;
        for (int i = 0; i < n; ++i, u += walk.du) out[i] = row[clampIndex(u >> 16, w)];
        return;
    }
    std::int64_t u = walk.u, v = walk.v;
    for (int i = 0; i < n; ++i, u += walk.du, v += walk.dv)
        out[i] = rowOf(img, clampIndex(v >> 16, h))[clampIndex(u >> 16, w)];
}

void fetchBilinear(const Image& img, TexelWalk walk, std::uint32_t* out, int n) {
    const int w = img.width, h = img.height;
    // Shift by half a texel so that the integer part names the upper-left of the four.
    std::int64_t u = walk.u - 0x8000, v = walk.v - 0x8000;
    if (walk.dv == 0) {
        std::int64_t y0 = v >> 16;
        const std::uint32_t* r0 = rowOf(img, clampIndex(y0, h));
        const std::uint32_t* r1 = rowOf(img, clampIndex(y0 + 1, h));
        auto fy = static_cast<std::uint32_t>((v >> 8) & 255);
        for (int i = 0; i < n; ++i, u += walk.du) {
            std::int64_t x0 = u >> 16;
            int a = clampIndex(x0, w), b = clampIndex(x0 + 1, w);
            auto fx = static_cast<std::uint32_t>((u >> 8) & 255);
            out[i] = bilerp(r0[a], r0[b], r1[a], r1[b], fx, fy);
        }
        return;
    }
    for (int i = 0; i < n; ++i, u += walk.du, v += walk.dv) {
        std::int64_t x0 = u >> 16, y0 = v >> 16;
        int a = clampIndex(x0, w), b = clampIndex(x0 + 1, w);
        const std::uint32_t* r0 = rowOf(img, clampIndex(y0, h));
        const std::uint32_t* r1 = rowOf(img, clampIndex(y0 + 1, h));
        auto fx = static_cast<std::uint32_t>((u >> 8) & 255);
        auto fy = static_cast<std::uint32_t>((v >> 8) & 255);
        out[i] = bilerp(r0[a], r0[b], r1[a], r1[b], fx, fy);
    }
}

}  // namespace loom
