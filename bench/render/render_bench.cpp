// One busy frame (see busy_scene.h) drawn by each backend, against the floor: six
// full-screen translucent layers blended over one opaque layer in memory with a
// vectorised loop, the least any drawing of that frame must cost. Each frame benchmark
// reports "vs_floor", its time divided by the floor measured in the same run.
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
using benchsupport::blendRows;

struct FloorScene {
    std::unique_ptr<testing::BusyScene> scene = testing::makeBusyScene();
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(960 * 640);

    void run() {
        auto px = [](const Image& img) {
            return reinterpret_cast<const std::uint32_t*>(img.pixels.data());
        };
        std::memcpy(frame.data(), px(*scene->background), frame.size() * 4);
        for (const auto& layer : scene->layers) blendRows(frame.data(), px(*layer), frame.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
};

// The floor of this run: what BM_BlendFloor last measured, or (when it is filtered out)
// the median of 31 blends after 5 to warm the caches.
double measuredFloor = 0;

double floorSeconds() {
    if (measuredFloor > 0) return measuredFloor;
    FloorScene f;
    for (int i = 0; i < 5; ++i) f.run();
    std::vector<double> t;
    for (int i = 0; i < 31; ++i) {
        auto start = Clock::now();
        f.run();
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    measuredFloor = t[t.size() / 2];
    return measuredFloor;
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
    state.counters["vs_floor"] = perFrame / floorSeconds();
    state.counters["ms_per_frame"] = perFrame * 1e3;
    return perFrame;
}

void BM_BlendFloor(benchmark::State& state) {
    FloorScene f;
    for (int i = 0; i < 5; ++i) f.run();
    double perFrame = timeFrames(state, [&] { f.run(); });
    if (state.iterations() >= 10) measuredFloor = perFrame;
}
BENCHMARK(BM_BlendFloor)->Unit(benchmark::kMillisecond);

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
// up 1.5 times, 1 scaled down 1.5 times, 2 turned by 30 degrees), range(1) 1 for the vector
// fetch, 0 for the portable one that defines the texels.
void BM_BilinearSpan(benchmark::State& state) {
    auto picture = testing::makePicture(512, 512, [](int x, int y) {
        int a = (x * 7 + y * 3) % 256;
        return testing::Rgba{a / 2, a / 3, a / 4, a};
    });
    constexpr double kTexel = 65536;
    const double steps[3][2] = {{1 / 1.5, 0}, {1.5, 0}, {0.866, 0.5}};
    TexelWalk walk;
    walk.u = static_cast<std::int64_t>(3.3 * kTexel);
    walk.v = static_cast<std::int64_t>(40.7 * kTexel);
    walk.du = static_cast<std::int64_t>(steps[state.range(0)][0] * kTexel);
    walk.dv = static_cast<std::int64_t>(steps[state.range(0)][1] * kTexel);
    const bool vector = state.range(1) == 1;
    std::vector<std::uint32_t> out(960);
    const char* what[] = {"scaled up", "scaled down", "turned"};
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
BENCHMARK(BM_BilinearSpan)->ArgsProduct({{0, 1, 2}, {0, 1}});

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
    // SDL's renderer drawing every quad, whatever OpenGL is underneath.
    WindowRendererOptions ro;
    ro.frames = FramePath::Renderer;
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
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace loom

BENCHMARK_MAIN();
