#pragma once
// The span loops that carry the most pixels, eight pixels a step with AVX2 where the
// processor has it (checked once, when the program runs). Each gives exactly pixel_spans.h's
// bytes, does whole groups of eight and returns how many pixels it did; the caller does the
// rest. Internal to pixel_spans.cpp.

#include <cstdint>

namespace loom::spans::wide {

// They run where processorHasAvx2() (processor_features.h) holds.

int blendOver(std::uint32_t* dst, const std::uint32_t* src, int n);
int swapRedBlue(std::uint32_t* out, const std::uint32_t* src, int n);

}  // namespace loom::spans::wide
