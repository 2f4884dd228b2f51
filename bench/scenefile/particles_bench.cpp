// One game step of particle emitters: 300 live particles (the busy frame of the drawing
// benchmark), simulated and turned into quads.

#include <benchmark/benchmark.h>

#include "platform/particles/particle_system.h"

namespace {

// The numbers are chosen to balance: 150 births a second times a mean life of 2 seconds gives 300
// live particles, which is also the capacity.
loom::particles::ParticleConfigRef threeHundred() {
    auto c = std::make_shared<loom::particles::ParticleConfig>();
    c->capacity = 300;
    c->life = 2;
    c->lifeVar = 0.5f;
    c->rate = 150;
    c->speed = 80;
    c->speedVar = 30;
    c->angleVar = 180;
    c->gravity = {0, -40};
    c->startSizeVar = 4;
    c->endSize = 4;
    return c;
}

void BM_ParticleUpdate300(benchmark::State& state) {
    loom::particles::ParticleSystem s(threeHundred());
    s.start();
    // Warm-up of 120 steps of 1/30 s, or 4 seconds. That is twice the mean life, so the timed
    // steps see births and deaths together rather than a filling emitter.
    for (int i = 0; i < 120; ++i) s.update(1.0 / 30, {});
    for (auto _ : state) s.update(1.0 / 30, loom::Affine::translation(480, 320));
    state.counters["particles"] = static_cast<double>(s.particles().size());
}
BENCHMARK(BM_ParticleUpdate300)->Unit(benchmark::kMicrosecond);

void BM_ParticleQuads300(benchmark::State& state) {
    loom::particles::ParticleSystem s(threeHundred());
    s.start();
    for (int i = 0; i < 120; ++i) s.update(1.0 / 30, {});
    loom::DrawList list;
    // The simulation stands still here, so each pass turns the same particles into quads. Clearing
    // first keeps the list from growing with the iteration count.
    for (auto _ : state) {
        list.clear();
        s.appendQuads(list, {}, {1, 1, 1, 1}, nullptr);
        benchmark::DoNotOptimize(list.quads().data());
    }
}
BENCHMARK(BM_ParticleQuads300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
