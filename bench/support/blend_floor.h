#pragma once
// The blending floor the frame benchmarks are measured against: premultiplied source-over
// of whole rows, 4 pixels a step, with no shortcuts -- the least any drawing of a frame of
// full-screen translucent layers must cost.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace benchsupport {

inline void blendRows(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255),
                  half = _mm_set1_epi16(128), k257 = _mm_set1_epi16(257);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
        __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
        __m128i dLo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo));
        __m128i dHi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi));
        dLo = _mm_mulhi_epu16(_mm_add_epi16(dLo, half), k257);
        dHi = _mm_mulhi_epu16(_mm_add_epi16(dHi, half), k257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_adds_epu8(s, _mm_packus_epi16(dLo, dHi)));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t s = src[i], d = dst[i], inv = 255 - (s >> 24), out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            std::uint32_t v = ((d >> sh) & 255) * inv + 128;
            out |= std::min<std::uint32_t>(((s >> sh) & 255) + ((v + (v >> 8)) >> 8), 255) << sh;
        }
        dst[i] = out;
    }
}

}  // namespace benchsupport
