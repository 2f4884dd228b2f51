#pragma once
// An emitter's description, read from a particle file (FORMAT.md beside this file).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"

namespace loom::particles {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1, straight (not premultiplied)
};

struct ParticleConfig {
    int capacity = 100;
    float rate = -1;      // per second; < 0 means capacity / life
    float duration = -1;  // seconds; -1 endless
    float life = 1, lifeVar = 0;
    float speed = 0, speedVar = 0;
    float angle = 90, angleVar = 0;  // degrees, counter-clockwise from +x
    Point gravity;
    Point positionVar;
    float startSize = 16, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1 keeps the start size
    Rgba startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Rgba endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    BlendMode blend = BlendMode::Additive;
    std::string picture;  // as written in the file
    bool freePositions = true;
    std::uint64_t seed = 1;

    // Particles per second actually used.
    float emissionRate() const {
        if (rate >= 0) return rate;
        return life > 0 ? static_cast<float>(capacity) / life : 0;
    }
};

using ParticleConfigRef = std::shared_ptr<const ParticleConfig>;

// Null with `why` set (naming the key) when the text is not a valid particle file.
ParticleConfigRef parseParticleConfig(std::string_view xml, std::string& why);

}  // namespace loom::particles
