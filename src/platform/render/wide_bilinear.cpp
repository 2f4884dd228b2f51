#include "platform/render/wide_bilinear.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace loom::texel::wide {

#if defined(__x86_64__)
namespace {

#define WIDE __attribute__((target("avx2")))

// Eight texels lerped by one weight each, the weight in both 16-bit halves of its lane:
// (a * (256 - w) + b * w) >> 8 per channel, at most 255 * 256, so 16 bits hold it.
WIDE inline __m256i lerp8(__m256i a, __m256i b, __m256i weights) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
    // Unpacking works within 128-bit halves: the low unpack holds texels 0, 1 and 4, 5, the
    // high one 2, 3 and 6, 7, and the weights are spread over their channels the same way.
    const __m256i wLo = _mm256_unpacklo_epi32(weights, weights);
    const __m256i wHi = _mm256_unpackhi_epi32(weights, weights);
    const __m256i lo = _mm256_srli_epi16(
        _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_sub_epi16(full, wLo)),
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wLo)),
        8);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_sub_epi16(full, wHi)),
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wHi)),
        8);
    return _mm256_packus_epi16(lo, hi);
}

// A 16.16 position's fraction (its bits 8 to 15), in both 16-bit halves of the lane.
WIDE inline __m256i fractions(__m256i fixed) {
    const __m256i f = _mm256_and_si256(_mm256_srli_epi32(fixed, 8), _mm256_set1_epi32(255));
    return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

WIDE inline __m256i steps(std::int32_t from, std::int32_t by) {
    return _mm256_add_epi32(
        _mm256_set1_epi32(from),
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(by)));
}

WIDE inline __m256i gather(const std::uint32_t* base, __m256i index) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), index, 4);
}

WIDE int lerpSameAvx2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w,
                      std::uint32_t* out, int n) {
    const __m256i weights = _mm256_set1_epi32(static_cast<int>(w | w << 16));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), lerp8(va, vb, weights));
    }
    return i;
}

// Texels base[index] for eight lanes, every index in 0..15: two loads of eight and picks
// among them, cheaper than gathering each.
WIDE inline __m256i pickNear(const std::uint32_t* base, __m256i index) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + 8));
    // Lanes pick by their low three bits; those past seven take the upper eight.
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, index),
                              _mm256_permutevar8x32_epi32(high, index),
                              _mm256_cmpgt_epi32(index, _mm256_set1_epi32(7)));
}

// Steps of at most two texels: eight pixels read within 16 texels of the first one's.
inline bool nearSteps(std::int32_t du) {
    return du >= 0 && du <= 2 * 65536;
}

WIDE int alongColumnsAvx2(const std::uint32_t* columns, std::int32_t at, std::int32_t du,
                          std::uint32_t* out, int n) {
    const bool near = nearSteps(du);
    const __m256i one = _mm256_set1_epi32(1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::int32_t from = at + i * du;
        const __m256i pos = steps(from, du);
        const __m256i x = _mm256_srli_epi32(pos, 16);
        __m256i left, right;
        if (near) {
            const std::uint32_t* base = columns + (from >> 16);
            const __m256i l = _mm256_sub_epi32(x, _mm256_set1_epi32(from >> 16));
            left = pickNear(base, l);
            right = pickNear(base, _mm256_add_epi32(l, one));
        } else {
            left = gather(columns, x);
            right = gather(columns + 1, x);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            lerp8(left, right, fractions(pos)));
    }
    return i;
}

// Two neighbouring texels of each of four pixels, one 64-bit read a pixel: lanes hold
// pixel 0's left and right texel, then pixel 1's, and so on.
WIDE inline __m256i loadPairs(const std::uint32_t* base, const std::int32_t* at) {
    auto pair = [base](std::int32_t i) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + i));
    };
    const __m128i first = _mm_unpacklo_epi64(pair(at[0]), pair(at[1]));
    const __m128i second = _mm_unpacklo_epi64(pair(at[2]), pair(at[3]));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}

WIDE int turnedInsideAvx2(const std::uint32_t* texels, int width, int height, std::int32_t u,
                          std::int32_t v, std::int32_t du, std::int32_t dv, std::uint32_t* out,
                          int n) {
    const __m256i stride = _mm256_set1_epi32(width), one = _mm256_set1_epi32(1);
    const bool near = nearSteps(du);
    const std::int64_t texelCount = static_cast<std::int64_t>(width) * height;
    // Each pixel's weight twice, for its pair of texels; then the pairs' left texels first.
    const __m256i firstFour = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i lastFour = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    const __m256i leftsFirst = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const std::uint32_t* below = texels + width;
    alignas(32) std::int32_t at[8];
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::int32_t uFirst = u + i * du, vFirst = v + i * dv;
        const __m256i us = steps(uFirst, du), vs = steps(vFirst, dv);
        const __m256i fy = fractions(vs);
        // A slightly turned run (a swaying animal) keeps its two rows for many pixels: eight
        // on the same two rows read them as a row is read, two loads of each row.
        const std::int32_t row = vFirst >> 16, column = uFirst >> 16;
        if (near && (vFirst + 7 * dv) >> 16 == row &&
            static_cast<std::int64_t>(row + 1) * width + column + 16 <= texelCount) {
            const std::uint32_t* above = texels + static_cast<std::ptrdiff_t>(row) * width + column;
            const __m256i l =
                _mm256_sub_epi32(_mm256_srli_epi32(us, 16), _mm256_set1_epi32(column));
            const __m256i r = _mm256_add_epi32(l, one);
            const __m256i left = lerp8(pickNear(above, l), pickNear(above + width, l), fy);
            const __m256i right = lerp8(pickNear(above, r), pickNear(above + width, r), fy);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                                lerp8(left, right, fractions(us)));
            continue;
        }
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vs, 16), stride),
                                            _mm256_srli_epi32(us, 16)));
        // Rows first: pairs above lerped with the pairs below, four pixels a register.
        const __m256i pairs0 = lerp8(loadPairs(texels, at), loadPairs(below, at),
                                     _mm256_permutevar8x32_epi32(fy, firstFour));
        const __m256i pairs1 = lerp8(loadPairs(texels, at + 4), loadPairs(below, at + 4),
                                     _mm256_permutevar8x32_epi32(fy, lastFour));
        const __m256i split0 = _mm256_permutevar8x32_epi32(pairs0, leftsFirst);
        const __m256i split1 = _mm256_permutevar8x32_epi32(pairs1, leftsFirst);
        const __m256i left = _mm256_permute2x128_si256(split0, split1, 0x20);
        const __m256i right = _mm256_permute2x128_si256(split0, split1, 0x31);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), lerp8(left, right, fractions(us)));
    }
    return i;
}

#undef WIDE

}  // namespace

int lerpSame(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* out,
             int n) {
    return lerpSameAvx2(a, b, w, out, n);
}

int alongColumns(const std::uint32_t* columns, std::int32_t at, std::int32_t du, std::uint32_t* out,
                 int n) {
    return alongColumnsAvx2(columns, at, du, out, n);
}

int turnedInside(const std::uint32_t* texels, int width, int height, std::int32_t u, std::int32_t v,
                 std::int32_t du, std::int32_t dv, std::uint32_t* out, int n) {
    return turnedInsideAvx2(texels, width, height, u, v, du, dv, out, n);
}

#else

// Elsewhere the sampler's own vector steps (NEON) do all of it.
int lerpSame(const std::uint32_t*, const std::uint32_t*, std::uint32_t, std::uint32_t*, int) {
    return 0;
}
int alongColumns(const std::uint32_t*, std::int32_t, std::int32_t, std::uint32_t*, int) {
    return 0;
}
int turnedInside(const std::uint32_t*, int, int, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t, std::uint32_t*, int) {
    return 0;
}

#endif

}  // namespace loom::texel::wide
