// One busy frame (see busy_scene.h) drawn by each backend, against the floor: as many
// screens of pixels as the frame's quads cover on screen, the first copied and the rest
// blended in memory on the widest vector unit, in as many bands on threads as the software
// renderer uses (support/blend_floor.h). Each frame benchmark times the floor in every
// repetition, right after its frames, and reports "vs_floor", its time over that floor.
//
// The window benchmarks need a display: run under xvfb-run (target bench_render_xvfb).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/render/busy_scene.h"
#include "platform/render/software_renderer.h"
#include "platform/render/texture_sampler.h"
#include "platform/render/window.h"
#include "platform/render/window_renderer.h"
#include "support/blend_floor.h"

namespace loom {
namespace {

using Clock = std::chrono::steady_clock;

benchsupport::BlendFloor& busyFloor() {
    static benchsupport::BlendFloor floor(
        benchsupport::screensCovered(testing::makeBusyScene()->list),
        SoftwareRenderer::defaultThreads());
    return floor;
}

double timeFloor(benchmark::IterationCount iterations) {
    auto& floor = busyFloor();
    auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i) floor.run();
    return std::chrono::duration<double>(Clock::now() - start).count() / double(iterations);
}

// Times the loop itself so that the ratio uses the same figure the report shows.
template <class Fn>
double timeFrames(benchmark::State& state, Fn&& frame) {
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        frame();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    double perFrame = total / static_cast<double>(state.iterations());
    double floor = timeFloor(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["vs_floor"] = perFrame / floor;
    return perFrame;
}

void BM_BlendFloor(benchmark::State& state) {
    auto& floor = busyFloor();
    timeFrames(state, [&] { floor.run(); });
    state.counters["screens"] = floor.screens();
    state.counters["threads"] = floor.threads();
    state.SetLabel(floor.unit());
}
BENCHMARK(BM_BlendFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoftwareFrame(benchmark::State& state) {
    auto scene = testing::makeBusyScene();
    SoftwareRenderer r({960, 640, state.range(0) ? Sampling::Bilinear : Sampling::Nearest,
                        static_cast<int>(state.range(1))});
    state.SetLabel(std::string(state.range(0) ? "bilinear" : "nearest") +
                   (state.range(1) == 1 ? ", one thread" : ", bands on threads"));
    timeFrames(state, [&] {
        r.draw(scene->list);
        benchmark::DoNotOptimize(r.pixels());
    });
}
// range(1): threads (0: as many as the renderer picks, up to 4).
BENCHMARK(BM_SoftwareFrame)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One span of 960 bilinear texels from a 512 x 512 picture: range(0) is the walk (0 scaled
// up 1.5 times, 1 scaled down 1.5 times, 2 turned by 30 degrees, 3 scaled down 1.15 times and
// turned by half a degree, as a swaying animal is), range(1) 1 for the vector
// fetch, 0 for the portable one that defines the texels.
void BM_BilinearSpan(benchmark::State& state) {
    auto picture = testing::makePicture(512, 512, [](int x, int y) {
        int a = (x * 7 + y * 3) % 256;
        return testing::Rgba{a / 2, a / 3, a / 4, a};
    });
    constexpr double kTexel = 65536;
    const double steps[4][2] = {{1 / 1.5, 0}, {1.5, 0}, {0.866, 0.5}, {1.154, 0.01}};
    TexelWalk walk;
    walk.u = static_cast<std::int64_t>(3.3 * kTexel);
    walk.v = static_cast<std::int64_t>(40.7 * kTexel);
    walk.du = static_cast<std::int64_t>(steps[state.range(0)][0] * kTexel);
    walk.dv = static_cast<std::int64_t>(steps[state.range(0)][1] * kTexel);
    const bool vector = state.range(1) == 1;
    std::vector<std::uint32_t> out(960);
    const char* what[] = {"scaled up", "scaled down", "turned", "slightly turned"};
    state.SetLabel(std::string(what[state.range(0)]) + (vector ? ", vector" : ", portable"));
    for (auto _ : state) {
        if (vector)
            fetchBilinear(*picture, walk, out.data(), 340);
        else
            portable::fetchBilinear(*picture, walk, out.data(), 340);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 340);
}
BENCHMARK(BM_BilinearSpan)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});

// Draws and presents (which waits for the frame on Mesa's software OpenGL); with
// range(0) == 1 the frame is also read back, as a capture or `shot` does.
void BM_WindowFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    WindowOptions wo;
    wo.resizable = false;
    auto window = Window::open(wo);
    // range(1): 0 SDL's renderer drawing every quad, whatever OpenGL is underneath; 1 our
    // frames through the window surface.
    WindowRendererOptions ro;
    ro.frames = state.range(1) ? FramePath::Software : FramePath::Renderer;
    auto renderer = window ? WindowRenderer::create(*window, ro) : nullptr;
    if (!renderer) {
        state.SkipWithError("no window renderer");
        return;
    }
    auto scene = testing::makeBusyScene();
    const bool readBack = state.range(0) == 1;
    // range(0) == 2: an empty frame, the fixed cost of clearing and presenting.
    if (state.range(0) == 2) scene->list.clear();
    const char* what[] = {"", " +read back", " empty frame"};
    state.SetLabel(renderer->name() + what[state.range(0)]);
    // The first frame uploads the pictures; only steady frames count.
    renderer->draw(scene->list);
    renderer->present();
    timeFrames(state, [&] {
        window->pollEvents();
        renderer->draw(scene->list);
        if (readBack) benchmark::DoNotOptimize(renderer->readFrame());
        renderer->present();
    });
}
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace loom

BENCHMARK_MAIN();
