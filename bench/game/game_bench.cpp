// The whole game's figures, on the built data files:
//   BM_BusySalonUpdate    one update of the busiest salon moment (goal < 0.5 ms)
//   BM_BusySalonFloor     blending as many full-screen layers as that frame covers, in memory
//   BM_BusySalonWindow    update + draw in the window path (needs a display), "vs_floor" is
//                         its time over the floor of the same run (goal within 3x)
//   BM_SalonBuild         building a salon scene after the texture cache was emptied (< 50 ms)
//   BM_LaunchToFirstFrame the application made, launched and its first frame drawn (< 100 ms)
//   BM_SalonVisit         a whole scripted visit headless, "x_real_time" (goal > 200x)
//   BM_PeakMemory         the game binary's peak resident memory in each scene (salon < 150 MB)
// The busiest moment: the cat's salon just after the style card's tap (its burst at its
// height), both grids drawn, every hair layer shown, every particle emitter restarted.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/app/headless_driver.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/image/capture_writer.h"
#include "platform/image/texture_cache.h"
#include "platform/particles/particle_emitter.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_renderer.h"
#include "platform/runner/script.h"
#include "platform/runner/script_player.h"
#include "platform/store/settings_store.h"
#include "shell/app_delegate.h"
#include "shell/scene_map.h"
#include "support/blend_floor.h"
#include "support/headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using benchsupport::blendRows;

const char* const kSalons[] = {"GamePlaySceneCatSpa", "GamePlaySceneGiraffSpa",
                               "GamePlaySceneLionSpa", "GamePlaySceneTigerSpa"};

std::string visitScript() {
    std::ifstream in(TUFT_SOURCE_DIR "/bench/game/cat_visit.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The challenge mode and a chosen look are stored before the start, as a salon visit wants.
struct Game : benchsupport::HeadlessGame {
    explicit Game(const std::string& start)
        : HeadlessGame("tuft-bench-game", start, [] {
              loom::SettingsStore::shared().setBool("ModeSelection", true);
              loom::SettingsStore::shared().setInt("StyleNo", 9);
              loom::SettingsStore::shared().setInt("HairColour", 4);
          }) {}

    // Plays SCRIPT (runner commands) frame by frame; false if it could not be played.
    bool play(const std::string& script, int stopBeforeLine = 0) {
        std::string text = script;
        if (stopBeforeLine > 0) {
            std::istringstream lines(script);
            std::string kept, line;
            for (int n = 1; std::getline(lines, line) && n < stopBeforeLine; ++n)
                kept += line + "\n";
            text = kept;
        }
        loom::ParsedScript parsed = loom::parseScript(text);
        if (!parsed.ok) return false;
        loom::ScriptPlayer player(std::move(parsed.commands), {});
        while (player.beforeFrame(driver->stage())) {
            if (player.failureStatus()) return false;
            driver->frames(1);
        }
        return !player.failureStatus();
    }
};

void collectEmitters(loom::Node* node, std::vector<loom::ParticleEmitter*>& out) {
    if (auto* e = dynamic_cast<loom::ParticleEmitter*>(node)) out.push_back(e);
    for (const auto& c : node->children()) collectEmitters(c.get(), out);
}

void showEverything(loom::Node* node) {
    node->setVisible(true);
    for (const auto& c : node->children()) showEverything(c.get());
}

// The cat's salon, played up to the style card's tap and on to the frame (within the 3.4 s
// before the colour card) that draws the most quads: the style grid going out while the
// colour grid comes in. Then every hair layer is shown and every emitter restarted.
std::unique_ptr<Game> playToStyleTap(std::string& error) {
    auto game = std::make_unique<Game>("GamePlaySceneCatSpa");
    const std::string script = visitScript();
    std::istringstream lines(script);
    std::string line;
    int n = 0, styleTap = 0;
    while (std::getline(lines, line)) {
        ++n;
        if (line.find(":Stylegrid/item") != std::string::npos) styleTap = n;
    }
    if (!styleTap || !game->play(script, styleTap + 1)) {
        error = "the visit script does not play on these data files";
        return nullptr;
    }
    return game;
}

std::unique_ptr<Game> busySalon(std::string& error) {
    static int busiestFrame = -1;
    if (busiestFrame < 0) {
        auto probe = playToStyleTap(error);
        if (!probe) return nullptr;
        std::size_t most = 0;
        for (int f = 1; f <= 100; ++f) {
            probe->driver->frames(1);
            if (probe->driver->frame().quads().size() > most) {
                most = probe->driver->frame().quads().size();
                busiestFrame = f;
            }
        }
    }
    auto game = playToStyleTap(error);
    if (!game) return nullptr;
    game->driver->frames(busiestFrame);
    loom::Scene* scene = game->driver->runningScene();
    if (!scene) {
        error = "no running scene";
        return nullptr;
    }
    // The colour grid takes the style grid's place; both are drawn, one over the other.
    for (const char* part : {"SpaChCat.csb:Ch", "SpaCat.csb:Stylegrid", "SpaCat.csb:Colourgrid"})
        if (loom::Node* node = game->driver->find(part)) showEverything(node);
    std::vector<loom::ParticleEmitter*> emitters;
    collectEmitters(scene, emitters);
    for (auto* e : emitters) {
        e->setVisible(true);
        e->restart();
    }
    game->driver->frames(1);
    return game;
}

// How many full screens of pixels the frame's quads cover (the blending work it asks for).
double fullScreensCovered(const loom::DrawList& list) {
    double area = 0;
    for (const auto& q : list.quads()) {
        double a = 0;
        for (int i = 0; i < 4; ++i) {
            const auto& p = q.corner[i];
            const auto& r = q.corner[(i + 1) % 4];
            a += double(p.x) * r.y - double(r.x) * p.y;
        }
        area += std::fabs(a) / 2;
    }
    return area / (960.0 * 640.0);
}

// The busy frame's coverage, measured once per process.
double busyLayers() {
    static double layers = [] {
        std::string error;
        auto game = busySalon(error);
        return game ? fullScreensCovered(game->driver->frame()) : 0.0;
    }();
    return layers;
}

double measuredFloor = 0;  // seconds per blend of the busy frame's layers, this run

struct Floor {
    int layers;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(960 * 640);
    std::vector<std::vector<std::uint32_t>> pictures;
    explicit Floor(int n) : layers(n) {
        for (int i = 0; i < n; ++i) {
            std::vector<std::uint32_t> p(960 * 640);
            for (std::size_t k = 0; k < p.size(); ++k) {
                std::uint32_t a = (k * 7 + i * 31) % 256;
                std::uint32_t c = a * 3 / 4;  // premultiplied: colour never above alpha
                p[k] = (a << 24) | (c << 16) | (c << 8) | c;
            }
            pictures.push_back(std::move(p));
        }
    }
    void run() {
        std::memcpy(frame.data(), pictures[0].data(), frame.size() * 4);
        for (int i = 1; i < layers; ++i) blendRows(frame.data(), pictures[i].data(), frame.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
};

double floorSeconds() {
    if (measuredFloor > 0) return measuredFloor;
    Floor f(std::max(1, int(std::ceil(busyLayers()))));
    for (int i = 0; i < 5; ++i) f.run();
    auto start = Clock::now();
    for (int i = 0; i < 31; ++i) f.run();
    measuredFloor = std::chrono::duration<double>(Clock::now() - start).count() / 31;
    return measuredFloor;
}

void BM_BusySalonFloor(benchmark::State& state) {
    const int layers = std::max(1, int(std::ceil(busyLayers())));
    Floor f(layers);
    for (int i = 0; i < 5; ++i) f.run();
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        f.run();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    measuredFloor = total / double(state.iterations());
    state.counters["layers"] = layers;
    state.counters["ms_per_frame"] = measuredFloor * 1e3;
}
BENCHMARK(BM_BusySalonFloor)->Unit(benchmark::kMillisecond);

// One second of game time from the busy moment, one update a step (the moment changes as it
// runs, so the step count is fixed).
void BM_BusySalonUpdate(benchmark::State& state) {
    std::string error;
    auto game = busySalon(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    loom::Stage& stage = game->driver->stage();
    // TUFT_BENCH_SHOT=file.png: a picture of the moment, to see what is measured.
    if (const char* shot = std::getenv("TUFT_BENCH_SHOT")) {
        loom::SoftwareRenderer r;
        r.draw(game->driver->frame());
        loom::writeImagePng(r.readFrame(), shot);
    }
    for (auto _ : state) stage.step();
    std::vector<loom::ParticleEmitter*> emitters;
    collectEmitters(game->driver->runningScene(), emitters);
    std::size_t particles = 0;
    for (auto* e : emitters) particles += e->liveParticles();
    state.counters["emitters"] = double(emitters.size());
    state.counters["particles"] = double(particles);
    state.counters["quads"] = double(game->driver->frame().quads().size());
}
BENCHMARK(BM_BusySalonUpdate)->Iterations(30)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_BusySalonWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run (target bench_game_xvfb)");
        return;
    }
    std::string error;
    auto game = busySalon(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    loom::WindowOptions wo;
    wo.resizable = false;
    auto window = loom::Window::open(wo);
    // range(0): 0 SDL's renderer quad by quad, 1 our rasterizer and one texture, 2 the
    // game's own choice.
    const loom::FramePath paths[] = {loom::FramePath::Renderer, loom::FramePath::Software,
                                     loom::FramePath::Automatic};
    loom::WindowRendererOptions ro;
    ro.frames = paths[state.range(0)];
    auto renderer = window ? loom::WindowRenderer::create(*window, ro) : nullptr;
    if (!renderer) {
        state.SkipWithError("no window renderer");
        return;
    }
    const char* what[] = {" (quads)", " (frames)", " (the game's choice)"};
    state.SetLabel(renderer->name() + what[state.range(0)]);
    loom::Stage& stage = game->driver->stage();
    loom::DrawList list;
    stage.draw(list);
    renderer->draw(list);  // the first frame uploads the pictures
    renderer->present();
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        window->pollEvents();
        stage.step();
        list.clear();
        stage.draw(list);
        renderer->draw(list);
        renderer->present();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    double perFrame = total / double(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["vs_floor"] = perFrame / floorSeconds();
}
BENCHMARK(BM_BusySalonWindow)
    ->DenseRange(0, 2)
    ->Iterations(30)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalonBuild(benchmark::State& state) {
    const char* salon = kSalons[state.range(0)];
    Game game(salon);
    game.driver->seconds(1.0);
    for (auto _ : state) {
        state.PauseTiming();
        loom::TextureCache::shared().purge();
        state.ResumeTiming();
        loom::ScenePtr scene = game.game().createSceneByName(salon);
        scene->enterTree();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene->exitTree();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel(salon);
}
BENCHMARK(BM_SalonBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame's pixels: the application made and launched (settings
// written, the first scene built), one frame stepped and drawn by the software renderer.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "tuft-bench-launch-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    loom::setLogEcho(false);
    loom::FileLocator::shared().setAssetsRoot(TUFT_BINARY_DIR "/assets");
    loom::AudioService::shared().useSilent();
    loom::setWritableFolder(folder + "/");
    loom::SoftwareRenderer renderer;
    for (auto _ : state) {
        state.PauseTiming();
        loom::TextureCache::shared().purge();
        fs::remove(folder + "/settings.db");
        state.ResumeTiming();
        loom::SettingsStore::shared().open(folder + "/settings.db");
        auto driver = std::make_unique<loom::HeadlessDriver>(
            [] { return createApplication(loom::kDesignSize); });
        driver->frames(1);
        renderer.draw(driver->frame());
        benchmark::DoNotOptimize(renderer.pixels());
        state.PauseTiming();
        driver.reset();
        loom::SettingsStore::shared().close();
        state.ResumeTiming();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SalonVisit(benchmark::State& state) {
    const std::string script = visitScript();
    double gameSeconds = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>("GamePlaySceneCatSpa");
        state.ResumeTiming();
        auto start = Clock::now();
        double t0 = game->driver->stage().time();
        if (!game->play(script)) {
            state.SkipWithError("the visit script does not play on these data files");
            return;
        }
        gameSeconds += game->driver->stage().time() - t0;
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["x_real_time"] = gameSeconds / wall;
}
BENCHMARK(BM_SalonVisit)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak memory of a child counts what it held before exec, and a child forked from this
// process starts as big as the benchmarks have made it. So the game is started by a small
// helper (this program again, just begun) that reports its child's peak in KiB.
int spawnAndMeasure(char** argv) {
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::printf("%ld %d\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

// The game binary in a process of its own per scene (peak memory never goes down, so each
// scene needs a fresh one): headless, the scene opened with --start and left running 3 s of
// game time; the salon also through a whole visit.
void BM_PeakMemory(benchmark::State& state) {
    const char* const scenes[] = {"",
                                  "MainMenu",
                                  "GamePlaySceneSelection",
                                  "GamePlaySceneAnimalSelection",
                                  "GamePlaySceneHairStyleSelection",
                                  "GamePlaySceneCatSpa",
                                  "GamePlaySceneGiraffSpa",
                                  "GamePlaySceneLionSpa",
                                  "GamePlaySceneTigerSpa",
                                  "GamePlaySceneCatSpa"};
    const int which = int(state.range(0));
    const bool visit = which == 9;
    const std::string start = scenes[which];
    std::string pattern = (fs::temp_directory_path() / "tuft-bench-mem-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    const std::string script = folder + "/script.txt";
    std::ofstream(script) << (visit ? visitScript() : std::string("wait 3\n"));
    long peakKb = 0;
    for (auto _ : state) {
        std::string command = fs::read_symlink("/proc/self/exe").string() +
                              " --spawn-and-measure " TUFT_BINARY_DIR
                              "/tuftalon --headless --no-ads --script " +
                              script + " --data-dir " + folder + "/data --gallery-dir " + folder +
                              "/gallery" + (start.empty() ? "" : " --start " + start);
        std::FILE* helper = popen(command.c_str(), "r");
        long kb = 0;
        int status = -1;
        if (!helper || std::fscanf(helper, "%ld %d", &kb, &status) != 2 || status != 0) {
            if (helper) pclose(helper);
            state.SkipWithError("the game did not run to the end of its script");
            break;
        }
        pclose(helper);
        peakKb = std::max(peakKb, kb);
    }
    state.SetLabel((start.empty() ? std::string("launch (Policy, Splash)") : start) +
                   (visit ? " whole visit" : ""));
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_PeakMemory)
    ->DenseRange(0, 9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--spawn-and-measure") == 0)
        return spawnAndMeasure(argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
