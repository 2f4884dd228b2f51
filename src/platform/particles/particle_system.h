#pragma once
// The simulation behind an emitter, without the node: emission, motion, ageing, and the
// quads of the live particles. Deterministic: every emitter has its own seeded generator,
// and the caller passes time in.

#include <cstdint>
#include <vector>

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"
#include "platform/particles/particle_config.h"

namespace loom::particles {

struct Particle {
    Point pos;  // world space when positions are free, emitter space when relative
    Point vel;
    float age = 0, life = 1;
    float startSize = 0, endSize = 0;
    Rgba startColor, endColor;
};

class ParticleSystem {
  public:
    explicit ParticleSystem(ParticleConfigRef config);

    // Starts emitting (the duration counts from now); live particles are kept.
    void start();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Back to the beginning: no particles, the generator reseeded, emitting from now.
    void restart();

    bool emitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool active() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return *config_; }

    // Advances by DT seconds. EMITTERTOWORLD places the emitter (its origin is the birth
    // point) in the world; it matters for free positions only.
    void update(double dt, const Affine& emitterToWorld);

    // Appends one quad per particle. With free positions the particles are already in the
    // world; relative ones go through EMITTERTOWORLD. TINT multiplies every colour
    // (premultiplied, opacity folded in).
    void appendQuads(DrawList& out, const Affine& emitterToWorld, const Color4& tint,
                     const Image* picture) const;

  private:
    float random();  // evenly in [-1, 1]
    void spawn(const Affine& emitterToWorld);

    ParticleConfigRef config_;
    std::vector<Particle> particles_;
    std::uint64_t rng_ = 0;
    bool emitting_ = false;
    double elapsed_ = 0;  // since start, for the duration
    double pending_ = 0;  // fractional particles owed to the rate
};

}  // namespace loom::particles
