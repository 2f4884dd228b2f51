/*
 * Blends, tints, fills and reorders runs of packed pixels, several at a time where the build has
 * SSE2 or NEON. Most functions here share one shape: an index i counts the pixels already done, a
 * vector loop advances it by whole groups, and the matching portable loop takes whatever is left
 * from i to n. The over blend and the byte swap first hand the span to the wide step when the
 * processor has AVX2, and go on from the count it returns. Without a vector unit those loops
 * vanish and the portable ones do the rest. No state is kept between calls, and the vector loads
 * and stores accept any pixel address.
 */
#include "platform/render/pixel_spans.h"

#include <algorithm>

#include "platform/render/processor_features.h"
#include "platform/render/wide_spans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace loom::spans {
namespace {

// Exact round(x / 255) for 0 <= x <= 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    // For 65025 the biased value is 65153, its high byte 254 is added to make 65407, and the shift
    // gives 255. For 127 the result is 0 and for 128 it is 1.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

inline std::uint32_t overOne(std::uint32_t d, std::uint32_t s) {
    std::uint32_t inv = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // With premultiplied input the sum cannot pass 255: alpha 128 leaves a weight of 127, so
        // red 128 over red 255 gives 128 + 127. The clamp matters when a channel exceeds its
        // alpha, where the excess would otherwise carry into the next channel.
        std::uint32_t v = ((s >> shift) & 255) + div255(((d >> shift) & 255) * inv);
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}

// Alpha is summed and clamped like the colours: 200 + 100 stays at 255 and does not spill into the
// neighbouring byte.
inline std::uint32_t addOne(std::uint32_t d, std::uint32_t s) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t v = ((s >> shift) & 255) + ((d >> shift) & 255);
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}

inline std::uint32_t modulateOne(std::uint32_t s, Rgba8 c) {
    const std::uint32_t k[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t out = 0;
    // A factor of 255 returns the channel unchanged and 0 clears it. The quotient never exceeds
    // 255, so the channels can be joined without a clamp.
    for (int i = 0; i < 4; ++i) out |= div255(((s >> (8 * i)) & 255) * k[i]) << (8 * i);
    return out;
}

#if defined(__SSE2__)
// round(x / 255) on 16-bit lanes holding at most 255 * 255.
inline __m128i div255x8(__m128i x) {
    // Multiplying by 257 and keeping the high 16 bits equals t + (t >> 8), shifted right by 8, for
    // t = x + 128. The largest t, 65153, still fits an unsigned lane.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// The source's alpha spread over the four channel lanes of each of the two pixels.
inline __m128i spreadAlpha(__m128i px16) {
    // Alpha is lane 3 of each pixel's four, and 0xFF selects lane 3 four times, first in the low
    // half, then in the high half.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

inline __m128i over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // Channels are widened to 16 bits because a product can reach 65025, which the low half of the
    // multiplication holds whole.
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    __m128i invLo = _mm_sub_epi16(full, spreadAlpha(sLo));
    __m128i invHi = _mm_sub_epi16(full, spreadAlpha(sHi));
    __m128i dLo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo));
    __m128i dHi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi));
    return _mm_adds_epu8(s, _mm_packus_epi16(dLo, dHi));
}
#elif defined(__ARM_NEON)
// Eight pixels a step, split into channel planes (vld4), so that a pixel's alpha is one lane.

// round(x / 255) for x at most 255 * 255, narrowed: (x + 128 + ((x + 128) >> 8)) >> 8.
inline uint8x8_t div255x8(uint16x8_t x) {
    // Each rounding shift adds its own 128 before shifting, which supplies both biases of the
    // formula.
    return vrshrn_n_u16(vrsraq_n_u16(x, x, 8), 8);
}

inline uint8x8x4_t over8(uint8x8x4_t d, uint8x8x4_t s) {
    // The complement of a byte is 255 minus it, so this is the weight left for the destination.
    const uint8x8_t inv = vmvn_u8(s.val[3]);
    uint8x8x4_t r;
    for (int c = 0; c < 4; ++c) r.val[c] = vqadd_u8(s.val[c], div255x8(vmull_u8(d.val[c], inv)));
    return r;
}

inline uint8x8x4_t load8(const std::uint32_t* p) {
    return vld4_u8(reinterpret_cast<const std::uint8_t*>(p));
}

inline void store8(std::uint32_t* p, uint8x8x4_t v) {
    vst4_u8(reinterpret_cast<std::uint8_t*>(p), v);
}

// The planes stand in the same order as load8 yields them, so channel c of a colour meets channel
// c of the pixels.
inline uint8x8x4_t splat(Rgba8 c) {
    uint8x8x4_t v;
    v.val[0] = vdup_n_u8(c.r);
    v.val[1] = vdup_n_u8(c.g);
    v.val[2] = vdup_n_u8(c.b);
    v.val[3] = vdup_n_u8(c.a);
    return v;
}
#endif

}  // namespace

void blendOver(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = processorHasAvx2() ? wide::blendOver(dst, src, n) : 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Fully opaque or fully clear groups are common (picture interiors and borders).
        int alphaBits =
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
        // After the shift the upper three bytes of each pixel are zero in both operands, so the
        // mask is full exactly when all four alphas are 255. The destination's weight is then zero
        // and the source can be stored as it is.
        if (alphaBits == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        // The whole pixel is tested, not just alpha: a pixel with alpha 0 and some colour still
        // adds light to the destination.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) continue;
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(d, s));
    }
#elif defined(__ARM_NEON)
    for (; i + 8 <= n; i += 8) {
        uint8x8x4_t s = load8(src + i);
        // Fully opaque or fully clear groups are common (picture interiors and borders).
        if (vminv_u8(s.val[3]) == 255) {
            vst1q_u32(dst + i, vld1q_u32(src + i));
            vst1q_u32(dst + i + 4, vld1q_u32(src + i + 4));
            continue;
        }
        // The OR of both halves is zero only if all eight pixels are zero in every byte.
        if (vmaxvq_u32(vorrq_u32(vld1q_u32(src + i), vld1q_u32(src + i + 4))) == 0) continue;
        store8(dst + i, over8(load8(dst + i), s));
    }
#endif
    // At most 3 pixels remain after the SSE2 loop and 7 after the NEON one.
    portable::blendOver(dst + i, src + i, n - i);
}

void blendAdd(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Saturating byte addition clamps each channel by itself, so nothing needs widening.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
    }
#elif defined(__ARM_NEON)
    for (; i + 4 <= n; i += 4) {
        uint8x16_t s = vreinterpretq_u8_u32(vld1q_u32(src + i));
        uint8x16_t d = vreinterpretq_u8_u32(vld1q_u32(dst + i));
        vst1q_u32(dst + i, vreinterpretq_u32_u8(vqaddq_u8(d, s)));
    }
#endif
    portable::blendAdd(dst + i, src + i, n - i);
}

void modulate(std::uint32_t* out, const std::uint32_t* src, int n, Rgba8 colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so red lands in the lowest lane, under the red
    // of the unpacked pixels; the colour appears twice because each half holds two pixels.
    const __m128i k = _mm_set_epi16(colour.a, colour.b, colour.g, colour.r, colour.a, colour.b,
                                    colour.g, colour.r);
    for (; i + 4 <= n; i += 4) {
        // Each group is read in full before it is written, which is what lets out and src be the
        // same span.
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), k));
        __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#elif defined(__ARM_NEON)
    const uint8x8x4_t k = splat(colour);
    for (; i + 8 <= n; i += 8) {
        uint8x8x4_t s = load8(src + i), r;
        for (int c = 0; c < 4; ++c) r.val[c] = div255x8(vmull_u8(s.val[c], k.val[c]));
        store8(out + i, r);
    }
#endif
    portable::modulate(out + i, src + i, n - i, colour);
}

void fill(std::uint32_t* dst, int n, std::uint32_t packed) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(packed));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
#elif defined(__ARM_NEON)
    const uint32x4_t v = vdupq_n_u32(packed);
    for (; i + 4 <= n; i += 4) vst1q_u32(dst + i, v);
#endif
    // There is no portable twin for this one, so the tail is finished here.
    for (; i < n; ++i) dst[i] = packed;
}

void fillOver(std::uint32_t* dst, int n, Rgba8 c) {
    // An opaque colour leaves the destination a weight of zero, so the blend comes down to a plain
    // fill that need not read the frame.
    if (c.a == 255) {
        fill(dst, n, c.packed());
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(c.packed()));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(d, s));
    }
#elif defined(__ARM_NEON)
    const uint8x8x4_t s = splat(c);
    for (; i + 8 <= n; i += 8) store8(dst + i, over8(load8(dst + i), s));
#endif
    portable::fillOver(dst + i, n - i, c);
}

void fillAdd(std::uint32_t* dst, int n, Rgba8 c) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(c.packed()));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
    }
#elif defined(__ARM_NEON)
    const uint8x16_t s = vreinterpretq_u8_u32(vdupq_n_u32(c.packed()));
    for (; i + 4 <= n; i += 4) {
        uint8x16_t d = vreinterpretq_u8_u32(vld1q_u32(dst + i));
        vst1q_u32(dst + i, vreinterpretq_u32_u8(vqaddq_u8(d, s)));
    }
#endif
    portable::fillAdd(dst + i, n - i, c);
}

void swapRedBlue(std::uint32_t* out, const std::uint32_t* src, int n) {
    int i = processorHasAvx2() ? wide::swapRedBlue(out, src, n) : 0;
#if defined(__SSE2__)
    // This mask keeps the second and fourth bytes, green and alpha, where they are.
    const __m128i middle = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // A pixel 0x44332211 becomes 0x44112233. The right shift also brings alpha down, so the
        // low mask is applied after it.
        __m128i swapped = _mm_or_si128(_mm_and_si128(s, middle),
                                       _mm_or_si128(_mm_slli_epi32(_mm_and_si128(s, low), 16),
                                                    _mm_and_si128(_mm_srli_epi32(s, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), swapped);
    }
#elif defined(__ARM_NEON)
    // Entry k names the source byte that goes to position k; every fourth entry names itself, so
    // alpha stays.
    const std::uint8_t order[16] = {2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15};
    const uint8x16_t shuffle = vld1q_u8(order);
    for (; i + 4 <= n; i += 4) {
        uint8x16_t s = vreinterpretq_u8_u32(vld1q_u32(src + i));
        vst1q_u32(out + i, vreinterpretq_u32_u8(vqtbl1q_u8(s, shuffle)));
    }
#endif
    portable::swapRedBlue(out + i, src + i, n - i);
}

void portable::blendOver(std::uint32_t* dst, const std::uint32_t* src, int n) {
    // This must agree with the vector blends byte for byte, or a pixel's result would depend on
    // where in the span it fell.
    for (int i = 0; i < n; ++i) dst[i] = overOne(dst[i], src[i]);
}

void portable::blendAdd(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = addOne(dst[i], src[i]);
}

void portable::modulate(std::uint32_t* out, const std::uint32_t* src, int n, Rgba8 colour) {
    for (int i = 0; i < n; ++i) out[i] = modulateOne(src[i], colour);
}

void portable::fillOver(std::uint32_t* dst, int n, Rgba8 c) {
    // The same shortcut as in the vector version, for direct callers; a tail handed over from
    // there has already passed this test.
    if (c.a == 255) {
        std::fill(dst, dst + n, c.packed());
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = overOne(dst[i], c.packed());
}

void portable::fillAdd(std::uint32_t* dst, int n, Rgba8 c) {
    for (int i = 0; i < n; ++i) dst[i] = addOne(dst[i], c.packed());
}

void portable::swapRedBlue(std::uint32_t* out, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = src[i];
        // Shifts bind tighter than the masks, so the last term moves the third byte down before
        // cutting it out.
        out[i] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
    }
}

}  // namespace loom::spans
