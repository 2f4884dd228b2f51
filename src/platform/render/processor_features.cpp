/*
 * Caches one processor query on x86-64; elsewhere the answer is constant.
 */
#include "platform/render/processor_features.h"

namespace loom {

bool processorHasAvx2() {
#if defined(__x86_64__)
    // Set by the first call; threads arriving meanwhile wait for it.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

}  // namespace loom
