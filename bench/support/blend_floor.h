#pragma once
// The drawing floor the frame benchmarks are judged against: the least any drawing of a
// frame must cost. A frame's quads cover some number of screens of pixels on screen (the
// parts off screen are never drawn); the floor copies the first screen (an opaque
// background) and blends the rest premultiplied source-over, whole rows, with no shortcuts,
// on the widest vector unit the processor has (AVX2, else SSE2 or NEON) and in as many
// bands on threads as the software renderer draws with.

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

#include "platform/base/draw_list.h"

namespace benchsupport {

inline void blendRowsPortable(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t s = src[i], d = dst[i], inv = 255 - (s >> 24), out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            std::uint32_t v = ((d >> sh) & 255) * inv + 128;
            out |= std::min<std::uint32_t>(((s >> sh) & 255) + ((v + (v >> 8)) >> 8), 255) << sh;
        }
        dst[i] = out;
    }
}

// 4 pixels a step (SSE2) or 8 (NEON).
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
#elif defined(__ARM_NEON)
    for (; i + 8 <= n; i += 8) {
        uint8x8x4_t s = vld4_u8(reinterpret_cast<const std::uint8_t*>(src + i));
        uint8x8x4_t d = vld4_u8(reinterpret_cast<const std::uint8_t*>(dst + i));
        const uint8x8_t inv = vmvn_u8(s.val[3]);
        for (int c = 0; c < 4; ++c) {
            uint16x8_t x = vmull_u8(d.val[c], inv);
            d.val[c] = vqadd_u8(s.val[c], vrshrn_n_u16(vrsraq_n_u16(x, x, 8), 8));
        }
        vst4_u8(reinterpret_cast<std::uint8_t*>(dst + i), d);
    }
#endif
    blendRowsPortable(dst + i, src + i, n - i);
}

#if defined(__x86_64__)
// 8 pixels a step; every step works within 128-bit halves, as the SSE2 one does.
__attribute__((target("avx2"))) inline void blendRowsAvx2(std::uint32_t* dst,
                                                          const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255),
                  half = _mm256_set1_epi16(128), k257 = _mm256_set1_epi16(257);
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
        __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF);
        __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF);
        __m256i dLo =
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, aLo));
        __m256i dHi =
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, aHi));
        dLo = _mm256_mulhi_epu16(_mm256_add_epi16(dLo, half), k257);
        dHi = _mm256_mulhi_epu16(_mm256_add_epi16(dHi, half), k257);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_adds_epu8(s, _mm256_packus_epi16(dLo, dHi)));
    }
    blendRows(dst + i, src + i, n - i);
}
#endif

using BlendRowsFn = void (*)(std::uint32_t*, const std::uint32_t*, std::size_t);

// The widest blending loop this processor runs, and its name for the report.
inline BlendRowsFn widestBlendRows(const char** name = nullptr) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        if (name) *name = "avx2";
        return blendRowsAvx2;
    }
#endif
    if (name) {
#if defined(__SSE2__)
        *name = "sse2";
#elif defined(__ARM_NEON)
        *name = "neon";
#else
        *name = "portable";
#endif
    }
    return blendRows;
}

// Screens of pixels the list's quads cover on a design-sized screen, each quad clipped to
// the screen (what lies outside it is never drawn).
inline double screensCovered(const loom::DrawList& list, double width = 960, double height = 640) {
    double area = 0;
    for (const auto& q : list.quads()) {
        std::vector<loom::Point> poly(q.corner, q.corner + 4);
        // Clips against one edge at a time: inside(p) says which side is kept.
        auto clip = [&](auto inside, auto cross) {
            std::vector<loom::Point> out;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                loom::Point a = poly[i], b = poly[(i + 1) % poly.size()];
                if (inside(a)) out.push_back(a);
                if (inside(a) != inside(b)) out.push_back(cross(a, b));
            }
            poly.swap(out);
        };
        auto atX = [](double x) {
            return [x](loom::Point a, loom::Point b) {
                double t = (x - a.x) / (double(b.x) - a.x);
                return loom::Point(float(x), float(a.y + t * (double(b.y) - a.y)));
            };
        };
        auto atY = [](double y) {
            return [y](loom::Point a, loom::Point b) {
                double t = (y - a.y) / (double(b.y) - a.y);
                return loom::Point(float(a.x + t * (double(b.x) - a.x)), float(y));
            };
        };
        clip([](loom::Point p) { return p.x >= 0; }, atX(0));
        clip([&](loom::Point p) { return p.x <= width; }, atX(width));
        clip([](loom::Point p) { return p.y >= 0; }, atY(0));
        clip([&](loom::Point p) { return p.y <= height; }, atY(height));
        double a = 0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& p = poly[i];
            const auto& r = poly[(i + 1) % poly.size()];
            a += double(p.x) * r.y - double(r.x) * p.y;
        }
        area += std::fabs(a) / 2;
    }
    return area / (width * height);
}

// SCREENS screens of 960 x 640 pixels: the first copied, the rest blended (the last one
// in part), in THREADS bands at once on threads that wait between runs.
class BlendFloor {
  public:
    BlendFloor(double screens, int threads)
        : screens_(std::max(1.0, screens)),
          threads_(std::max(1, threads)),
          blend_(widestBlendRows(&unit_)),
          start_(threads_),
          end_(threads_) {
        const int layers = static_cast<int>(std::ceil(screens_));
        for (int i = 0; i < layers; ++i) {
            std::vector<std::uint32_t> p(kPixels);
            for (std::size_t k = 0; k < p.size(); ++k) {
                std::uint32_t a = static_cast<std::uint32_t>((k * 7 + std::size_t(i) * 31) % 256);
                std::uint32_t c = a * 3 / 4;  // premultiplied: colour never above alpha
                p[k] = (a << 24) | (c << 16) | (c << 8) | c;
            }
            layers_.push_back(std::move(p));
        }
        for (int b = 1; b < threads_; ++b)
            workers_.emplace_back([this, b] {
                for (;;) {
                    start_.arrive_and_wait();
                    if (stop_) return;
                    band(b);
                    end_.arrive_and_wait();
                }
            });
        for (int i = 0; i < 3; ++i) run();  // warm the caches
    }
    ~BlendFloor() {
        stop_ = true;
        start_.arrive_and_wait();
        for (auto& w : workers_) w.join();
    }

    void run() {
        start_.arrive_and_wait();
        band(0);
        end_.arrive_and_wait();
    }
    double screens() const { return screens_; }
    int threads() const { return threads_; }
    const char* unit() const { return unit_; }

  private:
    static constexpr int kRows = 640, kWidth = 960;
    static constexpr std::size_t kPixels = std::size_t(kRows) * kWidth;

    // Rows [top, bottom) of every layer, as the renderer's bands draw their rows.
    void band(int b) {
        const int top = kRows * b / threads_, bottom = kRows * (b + 1) / threads_;
        const std::size_t begin = std::size_t(top) * kWidth, rows = std::size_t(bottom - top);
        std::memcpy(frame_.data() + begin, layers_[0].data() + begin, rows * kWidth * 4);
        double rest = screens_ - 1;
        for (std::size_t i = 1; i < layers_.size(); ++i, rest -= 1) {
            const std::size_t part =
                rest >= 1 ? rows : std::size_t(std::lround(rest * double(rows)));
            blend_(frame_.data() + begin, layers_[i].data() + begin, part * kWidth);
        }
    }

    double screens_;
    int threads_;
    const char* unit_ = "";
    BlendRowsFn blend_;
    std::vector<std::vector<std::uint32_t>> layers_;
    std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(kPixels);
    std::vector<std::thread> workers_;
    std::atomic<bool> stop_{false};
    std::barrier<> start_, end_;
};

}  // namespace benchsupport
