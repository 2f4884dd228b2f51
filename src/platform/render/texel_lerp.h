#pragma once
// The one arithmetic step of bilinear sampling, over runs of premultiplied RGBA8 texels:
// out = (a * (256 - w) + b * w) >> 8 on every channel, w in 0..255. Bilinear fetches are two
// such steps (rows, then columns), so these loops carry most of the rasterizer's work.
//
// PortableLerp defines the result; VectorLerp runs several texels a step with SSE2 or NEON
// and gives exactly the same bytes (tests compare the two on random runs). Internal to the
// sampler.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace loom::texel {

// All four channels at once: two channels in each 16-bit half of a 32-bit word, each
// product at most 255 * 256, so the halves never carry into each other.
inline std::uint32_t lerpOne(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t mask = 0x00FF00FFu;
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((a & mask) * iw + (b & mask) * w) >> 8) & mask;
    std::uint32_t ag = ((((a >> 8) & mask) * iw + ((b >> 8) & mask) * w) >> 8) & mask;
    return rb | (ag << 8);
}

struct PortableLerp {
    // One weight for the whole run.
    static void same(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w,
                     std::uint32_t* out, int n) {
        if (w == 0) {
            std::memmove(out, a, static_cast<std::size_t>(n) * 4);
            return;
        }
        for (int i = 0; i < n; ++i) out[i] = lerpOne(a[i], b[i], w);
    }
    // A weight per texel.
    static void each(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* w,
                     std::uint32_t* out, int n) {
        for (int i = 0; i < n; ++i) out[i] = lerpOne(a[i], b[i], w[i]);
    }
};

struct VectorLerp {
    static void same(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w,
                     std::uint32_t* out, int n) {
        if (w == 0) {
            std::memmove(out, a, static_cast<std::size_t>(n) * 4);
            return;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i wb = _mm_set1_epi16(static_cast<short>(w));
        const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w));
        for (; i + 4 <= n; i += 4) {
            __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            __m128i lo =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), wa),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), wb)),
                               8);
            __m128i hi =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), wa),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), wb)),
                               8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
#elif defined(__ARM_NEON)
        const uint16x8_t wb = vdupq_n_u16(static_cast<std::uint16_t>(w));
        const uint16x8_t wa = vdupq_n_u16(static_cast<std::uint16_t>(256 - w));
        for (; i + 4 <= n; i += 4) {
            uint8x16_t va = vreinterpretq_u8_u32(vld1q_u32(a + i));
            uint8x16_t vb = vreinterpretq_u8_u32(vld1q_u32(b + i));
            uint16x8_t lo =
                vmlaq_u16(vmulq_u16(vmovl_u8(vget_low_u8(va)), wa), vmovl_u8(vget_low_u8(vb)), wb);
            uint16x8_t hi = vmlaq_u16(vmulq_u16(vmovl_u8(vget_high_u8(va)), wa),
                                      vmovl_u8(vget_high_u8(vb)), wb);
            uint8x16_t r = vcombine_u8(vshrn_n_u16(lo, 8), vshrn_n_u16(hi, 8));
            vst1q_u32(out + i, vreinterpretq_u32_u8(r));
        }
#endif
        for (; i < n; ++i) out[i] = lerpOne(a[i], b[i], w);
    }

    static void each(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* w,
                     std::uint32_t* out, int n) {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(256);
        for (; i + 4 <= n; i += 4) {
            // Four weights, each spread over its texel's four channel lanes.
            __m128i w4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + i));
            __m128i pairs = _mm_unpacklo_epi16(w4, w4);
            __m128i wbLo = _mm_unpacklo_epi32(pairs, pairs);
            __m128i wbHi = _mm_unpackhi_epi32(pairs, pairs);
            __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            __m128i lo = _mm_srli_epi16(
                _mm_add_epi16(
                    _mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), _mm_sub_epi16(full, wbLo)),
                    _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), wbLo)),
                8);
            __m128i hi = _mm_srli_epi16(
                _mm_add_epi16(
                    _mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), _mm_sub_epi16(full, wbHi)),
                    _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), wbHi)),
                8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
#elif defined(__ARM_NEON)
        const uint16x8_t full = vdupq_n_u16(256);
        for (; i + 8 <= n; i += 8) {
            // Eight texels split into channel planes, so that one weight lane is one texel.
            uint8x8x4_t pa = vld4_u8(reinterpret_cast<const std::uint8_t*>(a + i));
            uint8x8x4_t pb = vld4_u8(reinterpret_cast<const std::uint8_t*>(b + i));
            uint16x8_t wb = vld1q_u16(w + i);
            uint16x8_t wa = vsubq_u16(full, wb);
            uint8x8x4_t r;
            for (int c = 0; c < 4; ++c)
                r.val[c] = vshrn_n_u16(
                    vmlaq_u16(vmulq_u16(vmovl_u8(pa.val[c]), wa), vmovl_u8(pb.val[c]), wb), 8);
            vst4_u8(reinterpret_cast<std::uint8_t*>(out + i), r);
        }
#endif
        for (; i < n; ++i) out[i] = lerpOne(a[i], b[i], w[i]);
    }
};

}  // namespace loom::texel
