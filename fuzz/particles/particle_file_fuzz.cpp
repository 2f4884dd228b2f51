// Particle files: any text gives either a refusal or an emitter that runs, stops, restarts
// and draws within its capacity, through short steps, a long stall and the rasterizer.
//
// Run: fuzz_particle_file -max_len=8192 -dict=fuzz/particles/particles.dict [corpus folders]

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/fuzz_pictures.h"
#include "common/fuzz_support.h"
#include "platform/base/log.h"
#include "platform/core/draw_tree.h"
#include "platform/core/node.h"
#include "platform/particles/particle_config.h"
#include "platform/particles/particle_emitter.h"

namespace {

void step(loom::ParticleEmitter& emitter, double dt, int steps) {
    for (int i = 0; i < steps; ++i) emitter.update(dt);
    if (emitter.liveParticles() > static_cast<std::size_t>(emitter.system().config().capacity))
        fuzz::fail("more particles alive than the capacity");
}

void draw(loom::Node& root, const loom::ParticleEmitter& emitter) {
    loom::DrawList list;
    loom::drawTree(root, list);
    if (list.quads().size() > emitter.liveParticles()) fuzz::fail("more quads than particles");
    fuzz::drawSmallFrame(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), true);
    (void)quiet;
    std::string error;
    auto config = loom::particles::parseParticleConfig(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!config) {
        if (error.empty()) fuzz::fail("a refused file must say why");
        return 0;
    }
    // A moved, turned and scaled parent, so free particles really leave the emitter.
    auto root = std::make_shared<loom::Node>();
    root->setPosition(480, 320);
    root->setRotation(30);
    root->setScale(1.5f, 0.5f);
    auto emitter = std::make_shared<loom::ParticleEmitter>(
        config, config->picture.empty() ? nullptr : fuzz::smallPicture());
    root->add(emitter);

    step(*emitter, 1.0 / 30, 10);
    draw(*root, *emitter);
    emitter->setPosition(-200, 900);
    step(*emitter, 1.0 / 30, 5);
    step(*emitter, 5.0, 1);  // a long stall (the app was in the background)
    draw(*root, *emitter);
    emitter->stop();
    step(*emitter, 1.0 / 30, 3);
    emitter->restart();
    step(*emitter, 1.0 / 30, 3);
    step(*emitter, 1e4, 1);
    draw(*root, *emitter);
    return 0;
}
