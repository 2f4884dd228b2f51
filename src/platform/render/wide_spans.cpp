/*
 * Blends and reorders 32-bit pixels in groups of eight with AVX2 and leaves the remainder to the
 * caller. The two public functions forward to loops compiled for AVX2 by attribute, so they must
 * be called only after the processor check. The result is the count done, 16 for n = 20, and the
 * caller goes on from that index. On other architectures it is 0, so the same calling code handles
 * the whole run.
 */
#include "platform/render/wide_spans.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace loom::spans::wide {

#if defined(__x86_64__)
namespace {

#define WIDE __attribute__((target("avx2")))

// round(x / 255) on 16-bit lanes holding at most 255 * 255.
WIDE inline __m256i div255(__m256i x) {
    // The high half of (x + 128) * 257 is the rounded quotient: 127 gives 65535 >> 16 = 0, 128
    // gives 65792 >> 16 = 1. The largest input, 65025, becomes 65153, which still fits an unsigned
    // lane, and yields 255.
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The source's alpha spread over the four channel lanes of each pixel.
WIDE inline __m256i spreadAlpha(__m256i px16) {
    // Alpha is the top byte of a pixel, so it is word 3 of the widened four; selector 0xFF copies
    // that word into all four.
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// src + dst * (1 - src.a), per channel, saturating.
WIDE inline __m256i over8(__m256i d, __m256i s) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dLo = div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero),
                                                  _mm256_sub_epi16(full, spreadAlpha(sLo))));
    const __m256i dHi = div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero),
                                                  _mm256_sub_epi16(full, spreadAlpha(sHi))));
    // The pack undoes the unpacks' split within 128-bit halves, so pixels come back in order.
    // Saturation matters only where a source channel exceeds its alpha.
    return _mm256_adds_epu8(s, _mm256_packus_epi16(dLo, dHi));
}

WIDE int blendOverAvx2(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // Fully opaque or fully clear groups are common (picture interiors and borders).
        const __m256i alpha = _mm256_and_si256(s, opaque);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        // The whole pixel is tested, not just alpha: a pixel with zero alpha but some colour still
        // adds to the destination.
        if (_mm256_testz_si256(s, s)) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), over8(d, s));
    }
    return i;
}

WIDE int swapRedBlueAvx2(std::uint32_t* out, const std::uint32_t* src, int n) {
    // The shuffle works within 128-bit halves, hence the repeated indices. 0xFF112233 becomes
    // 0xFF332211.
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2,
                                           1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_shuffle_epi8(s, order));
    }
    return i;
}

#undef WIDE

}  // namespace

int blendOver(std::uint32_t* dst, const std::uint32_t* src, int n) {
    return blendOverAvx2(dst, src, n);
}

int swapRedBlue(std::uint32_t* out, const std::uint32_t* src, int n) {
    return swapRedBlueAvx2(out, src, n);
}

#else

// Elsewhere pixel_spans.cpp's own vector steps (NEON) do all of it.
int blendOver(std::uint32_t*, const std::uint32_t*, int) {
    return 0;
}
int swapRedBlue(std::uint32_t*, const std::uint32_t*, int) {
    return 0;
}

#endif

}  // namespace loom::spans::wide
