#pragma once
// The innermost loops of the software rasterizer: whole spans of premultiplied RGBA8
// pixels (one uint32 per pixel, bytes R G B A in memory). Every drawn pixel passes through
// one of these, so they run several pixels a step with the vector unit (SSE2 on x86-64,
// NEON on arm64). The portable loops in `portable` define the result; the vector paths give
// exactly the same bytes.

#include <cstdint>

namespace loom::spans {

// A premultiplied colour as 8-bit channels, the precision the window path also has.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool isOpaqueWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    std::uint32_t packed() const {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 |
               std::uint32_t(a) << 24;
    }
};

// dst = src + dst * (1 - src.a), saturating.
void blendOver(std::uint32_t* dst, const std::uint32_t* src, int n);
// dst = dst + src, saturating.
void blendAdd(std::uint32_t* dst, const std::uint32_t* src, int n);
// out = src * colour per channel (colour premultiplied); src and out may be the same.
void modulate(std::uint32_t* out, const std::uint32_t* src, int n, Rgba8 colour);
// dst = packed, every pixel (a clear, an opaque fill).
void fill(std::uint32_t* dst, int n, std::uint32_t packed);
// dst = c + dst * (1 - c.a): a solid premultiplied colour over the span.
void fillOver(std::uint32_t* dst, int n, Rgba8 c);
// dst = dst + c, saturating.
void fillAdd(std::uint32_t* dst, int n, Rgba8 c);
// out = src with the first and third bytes of each pixel exchanged (R G B A to B G R A, the
// order most window surfaces keep).
void swapRedBlue(std::uint32_t* out, const std::uint32_t* src, int n);

namespace portable {
void blendOver(std::uint32_t* dst, const std::uint32_t* src, int n);
void blendAdd(std::uint32_t* dst, const std::uint32_t* src, int n);
void modulate(std::uint32_t* out, const std::uint32_t* src, int n, Rgba8 colour);
void fillOver(std::uint32_t* dst, int n, Rgba8 c);
void fillAdd(std::uint32_t* dst, int n, Rgba8 c);
void swapRedBlue(std::uint32_t* out, const std::uint32_t* src, int n);
}  // namespace portable

}  // namespace loom::spans
