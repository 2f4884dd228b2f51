/*
 * Builds a fixed, heavy draw list for tests and benchmarks. Pictures are computed from formulas,
 * then quads pointing at them are added from back to front, placed by a small seeded number
 * generator.
 */
#pragma once
// The busy frame both drawing backends are compared and measured on: a full-screen opaque
// background, six full-screen translucent layers, 40 rotated, non-uniformly scaled sprites
// of 100 to 300 units and 300 small additive particles. Deterministic.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/test_pictures.h"

namespace loom::testing {

// The quads hold plain pointers to these pictures, so the scene must outlive any drawing of its
// list.
struct BusyScene {
    std::shared_ptr<Image> background, sprite, particle;
    std::vector<std::shared_ptr<Image>> layers;
    DrawList list;
};

inline std::unique_ptr<BusyScene> makeBusyScene(int sprites = 40, int particles = 300) {
    auto s = std::make_unique<BusyScene>();
    s->background = makePicture(960, 640, [](int x, int y) {
        return Rgba{x * 255 / 959, y * 255 / 639, 96, 255};
    });
    for (int k = 0; k < 6; ++k) {
        s->layers.push_back(makePicture(960, 640, [k](int x, int y) {
            // Stripes of varying opacity, clear in places, so every blend case occurs.
            int a = ((x / (8 + k) + y / (12 + k)) % 5) * 40;
            // Colours are premultiplied: one channel equals alpha, from 0 to 160, and the others
            // are zero.
            return Rgba{a * (k % 3 == 0), a * (k % 3 == 1), a * (k % 3 == 2), a};
        }));
    }
    s->sprite = makePicture(128, 128, [](int x, int y) {
        float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
        float d = std::sqrt(dx * dx + dy * dy) / 64.0f;
        // Opaque out to two thirds of the radius, then fading to clear at the rim: at d = 0.8
        // alpha is 0.6 x 255 = 153.
        int a = d >= 1 ? 0 : static_cast<int>(255 * std::min(1.0f, (1 - d) * 3));
        int stripe = (x / 16 + y / 16) % 2 ? 255 : 128;
        return Rgba{stripe * a / 255, 200 * a / 255, (255 - stripe) * a / 255, a};
    });
    s->particle = makePicture(16, 16, [](int x, int y) {
        float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
        int a = std::max(0, 255 - static_cast<int>(std::sqrt(dx * dx + dy * dy) * 34));
        return Rgba{a, a * 3 / 4, a / 3, a};
    });

    DrawList& l = s->list;
    l.add(rectQuad(0, 0, 960, 640, s->background.get()));
    for (int k = 0; k < 6; ++k)
        l.add(rectQuad(0, 0, 960, 640, s->layers[k].get(),
                       k == 5 ? Color4{0.5f, 0.5f, 0.5f, 0.5f} : Color4{}));
    std::uint32_t seed = 12345;
    auto rnd = [&seed](float lo, float hi) {
        // The top 24 bits of the seed divided by 2^24 give a fraction from 0 to just under 1,
        // which a float holds exactly.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < sprites; ++i) {
        float w = rnd(100, 300), h = rnd(100, 300);
        // Read from right to left: the 128 x 128 picture is centred on the origin first, so it
        // scales and turns about its middle before being moved into place.
        Affine m = Affine::translation(rnd(0, 960), rnd(0, 640)) * Affine::rotation(rnd(0, 360)) *
                   Affine::scaling(w / 128, h / 128) * Affine::translation(-64, -64);
        float o = rnd(0.6f, 1.0f);
        l.add(transformedQuad(s->sprite.get(), m, {o, o, o, o}));
    }
    for (int i = 0; i < particles; ++i) {
        float size = rnd(8, 24);
        Affine m = Affine::translation(rnd(0, 960), rnd(0, 640)) * Affine::rotation(rnd(0, 360)) *
                   Affine::scaling(size / 16, size / 16) * Affine::translation(-8, -8);
        float o = rnd(0.3f, 0.9f);
        l.add(
            transformedQuad(s->particle.get(), m, {o, o * 0.8f, o * 0.5f, o}, BlendMode::Additive));
    }
    return s;
}

}  // namespace loom::testing
