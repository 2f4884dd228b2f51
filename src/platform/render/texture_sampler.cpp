#include "platform/render/texture_sampler.h"

#include <algorithm>
#include <type_traits>

#include "platform/render/processor_features.h"
#include "platform/render/texel_lerp.h"
#include "platform/render/wide_bilinear.h"

namespace loom {
namespace {

// Output pixels fetched per step: small enough for the step's buffers to sit in L1.
constexpr int kChunk = 64;
// Texels of the two rows one step blends at most: a step minified up to 4 times. Further
// down, blending whole runs of the rows would do more work than it saves.
constexpr int kMaxColumns = 4 * kChunk + 2;

inline const std::uint32_t* rowOf(const Image& img, int y) {
    return reinterpret_cast<const std::uint32_t*>(img.pixels.data()) +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width);
}

inline int clampIndex(std::int64_t i, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(i, 0, size - 1));
}

inline std::uint16_t fraction(std::int64_t fixed) {
    return static_cast<std::uint16_t>((fixed >> 8) & 255);
}

// The vector fetch takes AVX2's eight-texel steps where the processor has them.
template <class Lerp>
bool wideSteps() {
    if constexpr (std::is_same_v<Lerp, texel::VectorLerp>)
        return processorHasAvx2();
    else
        return false;
}

template <class Lerp>
void lerpSame(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* out,
              int n, bool wide) {
    const int done = wide && w != 0 ? texel::wide::lerpSame(a, b, w, out, n) : 0;
    Lerp::same(a + done, b + done, w, out + done, n - done);
}

// Pictures whose every texel index and 16.16 position fit in 31 bits.
inline bool fitsWide(const Image& img) {
    return img.width < (1 << 15) && img.height < (1 << 15) &&
           static_cast<std::int64_t>(img.width) * img.height < (std::int64_t{1} << 31);
}

// A span of an unrotated picture: every pixel reads the same two rows with the same
// vertical weight. The rows are blended once over the columns a step reaches (rows first,
// as the texels are defined; columns off the picture repeat its edge), then each pixel
// blends its two neighbouring columns.
template <class Lerp>
void bilinearAlongRows(const Image& img, std::int64_t u, std::int64_t v, std::int64_t du,
                       std::uint32_t* out, int n) {
    const int w = img.width, h = img.height;
    const std::int64_t y0 = v >> 16;
    const std::uint32_t* r0 = rowOf(img, clampIndex(y0, h));
    const std::uint32_t* r1 = rowOf(img, clampIndex(y0 + 1, h));
    const std::uint32_t fy = fraction(v);
    const bool wide = wideSteps<Lerp>();
    // The wide steps may read a little past the columns in use (texel::wide::alongColumns).
    alignas(16) std::uint32_t columns[kMaxColumns + 16], blended[kMaxColumns];
    alignas(16) std::uint32_t left[kChunk], right[kChunk], leftBelow[kChunk], rightBelow[kChunk];
    alignas(16) std::uint16_t fx[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        const int m = std::min(kChunk, n - done);
        const std::int64_t uLast = u + du * (m - 1);
        const std::int64_t lo = std::min(u, uLast) >> 16, hi = (std::max(u, uLast) >> 16) + 1;
        if (hi - lo + 1 <= kMaxColumns) {
            const int count = static_cast<int>(hi - lo + 1);
            if (lo >= 0 && hi < w) {
                lerpSame<Lerp>(r0 + lo, r1 + lo, fy, columns, count, wide);
            } else {
                const int first = clampIndex(lo, w), last = clampIndex(hi, w);
                lerpSame<Lerp>(r0 + first, r1 + first, fy, blended, last - first + 1, wide);
                for (int k = 0; k < count; ++k) columns[k] = blended[clampIndex(lo + k, w) - first];
            }
            // Within the step, positions count from column `lo`: no clamping per pixel.
            std::int64_t at = u - (lo << 16);
            u += du * m;
            if (wide) {
                // Positions stay below kMaxColumns texels, well inside 31 bits.
                const int fused =
                    texel::wide::alongColumns(columns, static_cast<std::int32_t>(at),
                                              static_cast<std::int32_t>(du), out + done, m);
                at += du * fused;
                for (int i = fused; i < m; ++i, at += du) {
                    const auto x = static_cast<std::size_t>(at >> 16);
                    out[done + i] = texel::lerpOne(columns[x], columns[x + 1], fraction(at));
                }
                continue;
            }
            for (int i = 0; i < m; ++i, at += du) {
                const auto x = static_cast<std::size_t>(at >> 16);
                left[i] = columns[x];
                right[i] = columns[x + 1];
                fx[i] = fraction(at);
            }
        } else {
            for (int i = 0; i < m; ++i, u += du) {
                const std::int64_t x0 = u >> 16;
                const int a = clampIndex(x0, w), b = clampIndex(x0 + 1, w);
                left[i] = r0[a];
                right[i] = r0[b];
                leftBelow[i] = r1[a];
                rightBelow[i] = r1[b];
                fx[i] = fraction(u);
            }
            lerpSame<Lerp>(left, leftBelow, fy, left, m, wide);
            lerpSame<Lerp>(right, rightBelow, fy, right, m, wide);
        }
        Lerp::each(left, right, fx, out + done, m);
    }
}

// A turned span: each pixel has its own two rows and weights. Steps that stay inside the
// picture read their four texels without clamping.
template <class Lerp>
void bilinearTurned(const Image& img, std::int64_t u, std::int64_t v, std::int64_t du,
                    std::int64_t dv, std::uint32_t* out, int n) {
    const int w = img.width, h = img.height;
    const auto* texels = reinterpret_cast<const std::uint32_t*>(img.pixels.data());
    const auto stride = static_cast<std::ptrdiff_t>(w);
    const bool wide = wideSteps<Lerp>() && fitsWide(img);
    alignas(16) std::uint32_t left[kChunk], right[kChunk], leftBelow[kChunk], rightBelow[kChunk];
    alignas(16) std::uint16_t fx[kChunk], fy[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        const int m = std::min(kChunk, n - done);
        const std::int64_t uLast = u + du * (m - 1), vLast = v + dv * (m - 1);
        const bool inside = (std::min(u, uLast) >> 16) >= 0 && (std::max(u, uLast) >> 16) + 1 < w &&
                            (std::min(v, vLast) >> 16) >= 0 && (std::max(v, vLast) >> 16) + 1 < h;
        if (inside && wide) {
            // Inside, every position lies within the picture: 31 bits hold it.
            const int fused = texel::wide::turnedInside(
                texels, w, h, static_cast<std::int32_t>(u), static_cast<std::int32_t>(v),
                static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv), out + done, m);
            u += du * fused;
            v += dv * fused;
            for (int i = fused; i < m; ++i, u += du, v += dv) {
                const std::uint32_t* p = texels + (v >> 16) * stride + (u >> 16);
                const std::uint32_t l = texel::lerpOne(p[0], p[stride], fraction(v));
                const std::uint32_t r = texel::lerpOne(p[1], p[stride + 1], fraction(v));
                out[done + i] = texel::lerpOne(l, r, fraction(u));
            }
            continue;
        }
        if (inside) {
            for (int i = 0; i < m; ++i, u += du, v += dv) {
                const std::uint32_t* p = texels + (v >> 16) * stride + (u >> 16);
                left[i] = p[0];
                right[i] = p[1];
                leftBelow[i] = p[stride];
                rightBelow[i] = p[stride + 1];
                fx[i] = fraction(u);
                fy[i] = fraction(v);
            }
        } else {
            for (int i = 0; i < m; ++i, u += du, v += dv) {
                const std::int64_t x0 = u >> 16, y0 = v >> 16;
                const int a = clampIndex(x0, w), b = clampIndex(x0 + 1, w);
                const std::uint32_t* r0 = rowOf(img, clampIndex(y0, h));
                const std::uint32_t* r1 = rowOf(img, clampIndex(y0 + 1, h));
                left[i] = r0[a];
                right[i] = r0[b];
                leftBelow[i] = r1[a];
                rightBelow[i] = r1[b];
                fx[i] = fraction(u);
                fy[i] = fraction(v);
            }
        }
        Lerp::each(left, leftBelow, fy, left, m);
        Lerp::each(right, rightBelow, fy, right, m);
        Lerp::each(left, right, fx, out + done, m);
    }
}

template <class Lerp>
void bilinear(const Image& img, TexelWalk walk, std::uint32_t* out, int n) {
    // Shift by half a texel so that the integer part names the upper-left of the four.
    const std::int64_t u = walk.u - 0x8000, v = walk.v - 0x8000;
    if (walk.dv == 0)
        bilinearAlongRows<Lerp>(img, u, v, walk.du, out, n);
    else
        bilinearTurned<Lerp>(img, u, v, walk.du, walk.dv, out, n);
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
    bilinear<texel::VectorLerp>(img, walk, out, n);
}

void portable::fetchBilinear(const Image& img, TexelWalk walk, std::uint32_t* out, int n) {
    bilinear<texel::PortableLerp>(img, walk, out, n);
}

}  // namespace loom
