#pragma once
// The bilinear fetch's inner steps eight texels at a time with AVX2, where the processor has
// it (checked once, when the program runs; the build itself assumes only SSE2). They give
// exactly the texels of texel_lerp.h's steps: the same 16-bit arithmetic, more lanes, and
// the four texels of each pixel read with gathers instead of one at a time. Each step does
// whole groups of eight and returns how many pixels it did; the caller does the rest.
// Internal to the sampler.

#include <cstdint>

namespace loom::texel::wide {

// They run where processorHasAvx2() (processor_features.h) holds.

// out[i] = lerp(a[i], b[i], w) for the first (n / 8) * 8 texels.
int lerpSame(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* out,
             int n);

// Along a row of blended columns: pixel i stands at `at + i * du` (16.16, counted from
// columns[0], never below 0) and gets lerp(columns[x], columns[x + 1]) by its fraction.
// The caller makes sure every position of the n pixels fits in 31 bits, and that `columns`
// can be read 16 texels past the last column a pixel uses (what lies there is not used).
int alongColumns(const std::uint32_t* columns, std::int32_t at, std::int32_t du, std::uint32_t* out,
                 int n);

// A turned run wholly inside a picture `width` x `height` texels: pixel i's upper-left texel
// is at (u + i * du, v + i * dv) (16.16) and its four texels are blended rows first.
// The caller makes sure every position, and every texel index, fits in 31 bits.
int turnedInside(const std::uint32_t* texels, int width, int height, std::int32_t u, std::int32_t v,
                 std::int32_t du, std::int32_t dv, std::uint32_t* out, int n);

}  // namespace loom::texel::wide
