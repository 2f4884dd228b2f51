#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/base/portable_math.h"

namespace loom::particles {
namespace {

// Sums of 1/30 s steps land a hair off whole seconds; closer than this counts as reached,
// so a one-second particle dies on the 30th step and a rate never loses a particle.
constexpr float kTimeSnap = 1e-5f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float clamp01(float v) {
    return std::fmin(1.f, std::fmax(0.f, v));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfigRef config) : config_(std::move(config)) {
    if (!config_) config_ = std::make_shared<ParticleConfig>();
    rng_ = config_->seed;
    particles_.reserve(static_cast<size_t>(config_->capacity));
}

void ParticleSystem::start() {
    emitting_ = true;
    elapsed_ = 0;
    pending_ = 0;
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::restart() {
    particles_.clear();
    rng_ = config_->seed;
    start();
}

float ParticleSystem::random() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

void ParticleSystem::spawn(const Affine& emitterToWorld) {
    const ParticleConfig& c = *config_;
    Particle p;
    Point offset{c.positionVar.x * random(), c.positionVar.y * random()};
    p.pos = c.freePositions ? emitterToWorld.apply(offset) : offset;
    float angle = (c.angle + c.angleVar * random()) * kDegToRad;
    float speed = c.speed + c.speedVar * random();
    p.vel = {portableCos(angle) * speed, portableSin(angle) * speed};
    p.life = std::fmax(0.f, c.life + c.lifeVar * random());
    p.startSize = std::fmax(0.f, c.startSize + c.startSizeVar * random());
    p.endSize = c.endSize < 0 ? p.startSize : std::fmax(0.f, c.endSize + c.endSizeVar * random());
    auto vary = [&](const Rgba& base, const Rgba& var) {
        return Rgba{clamp01(base.r + var.r * random()), clamp01(base.g + var.g * random()),
                    clamp01(base.b + var.b * random()), clamp01(base.a + var.a * random())};
    };
    p.startColor = vary(c.startColor, c.startColorVar);
    p.endColor = vary(c.endColor, c.endColorVar);
    if (p.life > 0) particles_.push_back(p);
}

void ParticleSystem::update(double dt, const Affine& emitterToWorld) {
    if (dt <= 0) return;
    const ParticleConfig& c = *config_;
    const float step = static_cast<float>(dt);

    // 1. Age and move the live ones; the dead are dropped keeping the others' order, so
    //    the drawing order (oldest first) stays stable.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += step;
        if (p.age >= p.life - kTimeSnap) continue;
        p.vel = p.vel + c.gravity * step;
        p.pos = p.pos + p.vel * step;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);

    // 2. Emit what the rate owes for this step, within the capacity and the duration.
    if (!emitting_) return;
    double emitTime = dt;
    if (c.duration >= 0) emitTime = std::min(dt, std::max(0.0, c.duration - elapsed_));
    elapsed_ += dt;
    pending_ += c.emissionRate() * emitTime;
    if (std::fabs(pending_ - std::round(pending_)) < kTimeSnap) pending_ = std::round(pending_);
    // At most one try per free slot: a huge rate over a long stall owes billions, and a
    // particle born with no life takes no slot, so counting only successes would spin.
    const double room = static_cast<double>(c.capacity) - static_cast<double>(particles_.size());
    const auto owed = static_cast<std::size_t>(std::min(std::floor(pending_), std::max(0.0, room)));
    for (std::size_t i = 0; i < owed; ++i) spawn(emitterToWorld);
    pending_ -= static_cast<double>(owed);
    // A full pool does not save up a burst for later.
    if (pending_ > 1.0) pending_ = 1.0;
    if (c.duration >= 0 && elapsed_ >= c.duration - kTimeSnap) emitting_ = false;
}

void ParticleSystem::appendQuads(DrawList& out, const Affine& emitterToWorld, const Color4& tint,
                                 const Image* picture) const {
    const bool free = config_->freePositions;
    const float w = picture ? static_cast<float>(picture->width) : 0;
    const float h = picture ? static_cast<float>(picture->height) : 0;
    for (const Particle& p : particles_) {
        float t = p.life > 0 ? p.age / p.life : 1;
        float half = lerp(p.startSize, p.endSize, t) * 0.5f;
        if (half <= 0) continue;
        float a = lerp(p.startColor.a, p.endColor.a, t) * tint.a;
        if (a <= 0) continue;
        DrawQuad q;
        Point corners[4] = {{p.pos.x - half, p.pos.y - half},
                            {p.pos.x + half, p.pos.y - half},
                            {p.pos.x + half, p.pos.y + half},
                            {p.pos.x - half, p.pos.y + half}};
        for (int i = 0; i < 4; ++i) {
            q.corner[i] = free ? corners[i] : emitterToWorld.apply(corners[i]);
        }
        q.uv[0] = {0, h};
        q.uv[1] = {w, h};
        q.uv[2] = {w, 0};
        q.uv[3] = {0, 0};
        q.image = picture;
        // Premultiplied: each channel carries the particle's alpha; the tint is already so.
        q.color = {lerp(p.startColor.r, p.endColor.r, t) * a * (tint.a > 0 ? tint.r / tint.a : 0),
                   lerp(p.startColor.g, p.endColor.g, t) * a * (tint.a > 0 ? tint.g / tint.a : 0),
                   lerp(p.startColor.b, p.endColor.b, t) * a * (tint.a > 0 ? tint.b / tint.a : 0),
                   a};
        q.blend = config_->blend;
        out.add(q);
    }
}

}  // namespace loom::particles
