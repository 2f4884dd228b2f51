#pragma once
// A particle emitter in the node tree: steps its simulation every frame and draws its
// particles (additive or normal) into the frame's draw list. An emitter starts emitting
// when made; stop() lets the live particles finish, restart() begins again from nothing.

#include <memory>
#include <string>

#include "platform/assets/data_sources.h"
#include "platform/core/node.h"
#include "platform/particles/particle_system.h"

namespace loom {

class ParticleEmitter : public Node {
  public:
    // From a particle file found through SOURCES. A missing or bad file is logged by name
    // and gives an emitter that shows nothing, so the game's calls on it still work.
    static std::shared_ptr<ParticleEmitter> fromFile(const std::string& file,
                                                     const DataSources& sources);

    explicit ParticleEmitter(particles::ParticleConfigRef config, ImageRef picture = nullptr);

    void start() { system_.start(); }
    void stop() { system_.stop(); }
    void restart() { system_.restart(); }
    bool emitting() const { return system_.emitting(); }
    // Emitting or still showing particles.
    bool active() const { return system_.active(); }
    size_t liveParticles() const { return system_.particles().size(); }
    const particles::ParticleSystem& system() const { return system_; }
    const std::string& file() const { return file_; }

    void update(double dt) override;
    void draw(DrawList& out, const DrawState& state) const override;

  private:
    // The birth point: the anchor point of the (usually empty) content rectangle.
    Affine originToWorld(const Affine& toWorld) const;

    particles::ParticleSystem system_;
    ImageRef picture_;
    std::string file_;
};

// Parsed particle files are cached by full path (and re-read when the file changes).
particles::ParticleConfigRef loadParticleConfig(const std::string& fullPath, std::string& why);

}  // namespace loom
