#include "platform/base/image.h"

#include <atomic>

namespace loom {

std::uint64_t Image::nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace loom
