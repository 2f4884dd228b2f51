#pragma once
// What the processor can do beyond what the build assumes (SSE2 on x86-64), checked once,
// when the program runs. The wide span and fetch steps ask here, so both take the same road.

namespace loom {

// True on an x86-64 processor with AVX2.
bool processorHasAvx2();

}  // namespace loom
