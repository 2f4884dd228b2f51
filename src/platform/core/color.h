#pragma once
// Node tint: 8 bits a channel, white meaning "no tint".

#include <cstdint>

namespace loom {

struct Color3 {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3&) const = default;
};

}  // namespace loom
