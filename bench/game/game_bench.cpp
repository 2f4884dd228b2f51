// The whole game's figures, on the built data files:
//   BM_BusySalonUpdate    one update of the busiest salon moment (goal < 0.5 ms)
//   BM_BusySalonFloor     blending as many screens of pixels as that frame covers on screen,
//                         in memory, on the widest vector unit and the renderer's threads
//   BM_BusySalonDraw      that frame's draw list drawn by the software renderer, headless,
//                         every picture sampled (none kept from the frame before)
//   BM_BusySalonFrames    that moment going on, frame after frame, drawn headless (with and
//                         without keeping the still pictures' texels)
//   BM_BusySalonWindow    update + draw + present in the window path (needs a display);
//                         each repetition also times the floor, "vs_floor" is the ratio
//                         (goal at most 2.5x on 2 cores), and an empty frame drawn and
//                         shown in the same window ("vs_floor_and_empty": over both)
//   BM_SalonBuild         building a salon scene after the texture cache was emptied (< 50 ms)
//   BM_LaunchToFirstFrame the application made, launched and its first frame drawn (< 100 ms)
//   BM_SalonVisit         a whole scripted visit headless, "x_real_time" (goal > 200x)
//   BM_PeakMemory         the game binary's peak resident memory in each scene (salon < 150 MB)
//   BM_LaunchToFirstPresent  the game binary from exec to its first shown frame, headless
//                         (< 50 ms) and in a window (< 100 ms, needs a display)
//   BM_WindowPeakMemory   the game binary in a window on the main menu (< 100 MB)
// TUFT_BENCH_FRAMES=N draws N frames a repetition in BM_BusySalonWindow instead of 30 (for
// a profiler).
// TUFT_BENCH_BEFORE=path/to/an/older/tuftalon adds that binary to the last three, measured
// in turn with this build's in the same run.
// The busiest moment: the cat's salon just after the style card's tap (its burst at its
// height), both grids drawn, every hair layer shown, every particle emitter restarted.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
        : HeadlessGame("tuft-bench-game", start, [](loom::SettingsStore& store) {
              store.setBool("ModeSelection", true);
              store.setInt("StyleNo", 9);
              store.setInt("HairColour", 4);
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

// The busy frame's on-screen coverage in screens, measured once per process.
double busyLayers() {
    static double layers = [] {
        std::string error;
        auto game = busySalon(error);
        return game ? benchsupport::screensCovered(game->driver->frame()) : 0.0;
    }();
    return layers;
}

benchsupport::BlendFloor& busyFloor() {
    static benchsupport::BlendFloor floor(busyLayers(), loom::SoftwareRenderer::defaultThreads());
    return floor;
}

// Seconds per floor blend, over ITERATIONS blends.
double timeFloor(benchmark::IterationCount iterations) {
    auto& floor = busyFloor();
    auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i) floor.run();
    return std::chrono::duration<double>(Clock::now() - start).count() / double(iterations);
}

void BM_BusySalonFloor(benchmark::State& state) {
    auto& floor = busyFloor();
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        floor.run();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["screens"] = floor.screens();
    state.counters["threads"] = floor.threads();
    state.counters["ms_per_frame"] = total / double(state.iterations()) * 1e3;
    state.SetLabel(floor.unit());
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

// The busiest frame itself drawn again and again by the software renderer, headless: the
// drawing alone, the same list every time (the frame a profiler should look at).
void BM_BusySalonDraw(benchmark::State& state) {
    std::string error;
    auto game = busySalon(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    const loom::DrawList& list = game->driver->frame();
    // The same list every time: kept texels would leave nothing to sample, so none are kept
    // (BM_BusySalonWindow's frames, where the game moves on, keep what stands still).
    loom::SoftwareRendererOptions options;
    options.keepSpans = false;
    loom::SoftwareRenderer renderer(options);
    renderer.draw(list);
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        renderer.draw(list);
        benchmark::DoNotOptimize(renderer.pixels());
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perFrame = total / double(state.iterations());
    const double floor = timeFloor(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["vs_floor"] = perFrame / floor;
    state.counters["quads"] = double(list.quads().size());
}
BENCHMARK(BM_BusySalonDraw)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The busy moment going on, frame after frame, drawn headless by the software renderer:
// the window's drawing without the window. range(0) 1 keeps the texels of the pictures that
// stand still from one frame to the next, 0 samples every picture in every frame.
void BM_BusySalonFrames(benchmark::State& state) {
    std::string error;
    auto game = busySalon(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    loom::SoftwareRendererOptions options;
    options.keepSpans = state.range(0) == 1;
    loom::SoftwareRenderer renderer(options);
    loom::Stage& stage = game->driver->stage();
    loom::DrawList list;
    double total = 0, kept = 0;
    for (auto _ : state) {
        stage.step();
        list.clear();
        stage.draw(list);
        auto start = Clock::now();
        renderer.draw(list);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        kept += double(renderer.keptTexels());
    }
    const double n = double(state.iterations());
    const double floor = timeFloor(state.iterations());
    state.counters["draw_ms"] = total / n * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["vs_floor"] = total / n / floor;
    state.counters["kept_screens"] = kept / n / (double(renderer.width()) * renderer.height());
    state.SetLabel(options.keepSpans ? "still pictures kept" : "every picture sampled");
}
BENCHMARK(BM_BusySalonFrames)
    ->DenseRange(0, 1)
    ->Iterations(120)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

benchmark::IterationCount framesPerRepetition() {
    const char* frames = std::getenv("TUFT_BENCH_FRAMES");
    return frames && std::atoi(frames) > 0 ? std::atoi(frames) : 30;
}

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
    // range(0): 0 SDL's renderer quad by quad, 1 our rasterizer through the window surface,
    // 2 the game's own choice, 3 our rasterizer sampling every picture in every frame (none
    // of the still ones' texels kept).
    const loom::FramePath paths[] = {loom::FramePath::Renderer, loom::FramePath::Software,
                                     loom::FramePath::Automatic, loom::FramePath::Software};
    loom::WindowRendererOptions ro;
    ro.frames = paths[state.range(0)];
    ro.keepSpans = state.range(0) != 3;
    auto renderer = window ? loom::WindowRenderer::create(*window, ro) : nullptr;
    if (!renderer) {
        state.SkipWithError("no window renderer");
        return;
    }
    const char* what[] = {" (quads)", " (our frames)", " (the game's choice)",
                          " (our frames, nothing kept)"};
    state.SetLabel(renderer->name() + what[state.range(0)]);
    loom::Stage& stage = game->driver->stage();
    loom::DrawList list;
    stage.draw(list);
    renderer->draw(list);  // the first frame uploads the pictures
    renderer->present();
    // Each frame's time in its four parts: the game's update (events included), building
    // the draw list, drawing it, and showing it in the window.
    double parts[4] = {};
    for (auto _ : state) {
        auto t0 = Clock::now();
        window->pollEvents();
        stage.step();
        auto t1 = Clock::now();
        list.clear();
        stage.draw(list);
        auto t2 = Clock::now();
        renderer->draw(list);
        auto t3 = Clock::now();
        renderer->present();
        auto t4 = Clock::now();
        parts[0] += std::chrono::duration<double>(t1 - t0).count();
        parts[1] += std::chrono::duration<double>(t2 - t1).count();
        parts[2] += std::chrono::duration<double>(t3 - t2).count();
        parts[3] += std::chrono::duration<double>(t4 - t3).count();
    }
    const double n = double(state.iterations());
    const double perFrame = (parts[0] + parts[1] + parts[2] + parts[3]) / n;
    // The floor of this very repetition, right after its frames, and what showing a frame
    // with nothing on it costs in this window: a cost every windowed frame pays whatever it
    // draws, reported beside the floor (not folded into it). The empty frames alternate
    // between two clear colours, so that each one changes every pixel and is shown whole.
    const double floor = timeFloor(state.iterations());
    loom::DrawList empty;
    auto emptyStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        empty.clearColor = i % 2 ? loom::Color4{0, 0, 0, 1} : loom::Color4{1, 1, 1, 1};
        renderer->draw(empty);
        renderer->present();
    }
    const double emptyFrame = std::chrono::duration<double>(Clock::now() - emptyStart).count() / n;
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["update_ms"] = parts[0] / n * 1e3;
    state.counters["list_ms"] = parts[1] / n * 1e3;
    state.counters["draw_ms"] = parts[2] / n * 1e3;
    state.counters["present_ms"] = parts[3] / n * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["empty_frame_ms"] = emptyFrame * 1e3;
    state.counters["vs_floor"] = perFrame / floor;
    state.counters["vs_floor_and_empty"] = perFrame / (floor + emptyFrame);
}
BENCHMARK(BM_BusySalonWindow)
    ->DenseRange(0, 3)
    ->Iterations(framesPerRepetition())
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalonBuild(benchmark::State& state) {
    const char* salon = kSalons[state.range(0)];
    Game game(salon);
    game.driver->seconds(1.0);
    for (auto _ : state) {
        state.PauseTiming();
        game.context.textures().purge();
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
    loom::Context context;
    context.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
    context.audio().useSilent();
    context.folders().setWritable(folder + "/");
    loom::SoftwareRenderer renderer;
    for (auto _ : state) {
        state.PauseTiming();
        context.textures().purge();
        fs::remove(folder + "/settings.db");
        state.ResumeTiming();
        context.settings().open(folder + "/settings.db");
        auto driver = std::make_unique<loom::HeadlessDriver>(
            context, [](loom::Context& c) { return createApplication(c, loom::kDesignSize); });
        driver->frames(1);
        renderer.draw(driver->frame());
        benchmark::DoNotOptimize(renderer.pixels());
        state.PauseTiming();
        driver.reset();
        context.settings().close();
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

// This build's game and, with TUFT_BENCH_BEFORE, an older one to set beside it.
std::vector<std::string> gameBinaries() {
    std::vector<std::string> out = {TUFT_BINARY_DIR "/tuftalon"};
    if (const char* before = std::getenv("TUFT_BENCH_BEFORE"); before && *before)
        out.push_back(before);
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A scratch folder with a script that leaves the game running 0.3 s and ends it.
struct LaunchFolder {
    std::string path;
    LaunchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tuft-bench-start-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        std::ofstream(path + "/script.txt") << "wait 0.3\nquit\n";
    }
    ~LaunchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Seconds from just before BINARY is started to the first frame it shows (it prints the
// clock then, with --report-first-frame), or -1 with WHY set. Waits for the game's end.
double secondsToFirstFrame(const std::string& binary, const LaunchFolder& folder, bool window,
                           std::string* why = nullptr) {
    std::vector<std::string> args = {
        binary,       "--report-first-frame", "--script",      folder.path + "/script.txt",
        "--data-dir", folder.path + "/data",  "--gallery-dir", folder.path + "/gallery"};
    if (!window) args.push_back("--headless");
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::FILE* err = fdopen(pipeFds[0], "r");
    double seconds = -1;
    char line[4096];
    std::string lastLine;
    while (err && std::fgets(line, sizeof line, err)) {
        lastLine = line;
        // Anywhere in the line: the sound library's own messages come from another thread,
        // in pieces, and may wrap around it.
        const char* mark = std::strstr(line, "first frame: ");
        long long ns = 0;
        if (seconds < 0 && mark && std::sscanf(mark, "first frame: %lld ns", &ns) == 1) {
            auto shown = Clock::time_point(std::chrono::nanoseconds(ns));
            seconds = std::chrono::duration<double>(shown - start).count();
        }
    }
    if (err) std::fclose(err);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (why && (!ok || seconds < 0))
        *why = "status " + std::to_string(status) + ", last line: " + lastLine;
    return ok ? seconds : -1;
}

// range(0): 0 headless, 1 in a window. Each iteration starts every binary once, in turn,
// so that an older build is measured under the same load.
void BM_LaunchToFirstPresent(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run (target bench_game_xvfb)");
        return;
    }
    const auto binaries = gameBinaries();
    LaunchFolder folder;
    secondsToFirstFrame(binaries[0], folder, window);  // the settings file made, files cached
    std::vector<std::vector<double>> times(binaries.size());
    bool reversed = false;
    for (auto _ : state) {
        // The order turns every iteration: a binary started right after another finds more
        // of the shared libraries in the caches.
        for (std::size_t k = 0; k < binaries.size(); ++k) {
            const std::size_t b = reversed ? binaries.size() - 1 - k : k;
            std::string why;
            double t = secondsToFirstFrame(binaries[b], folder, window, &why);
            if (t < 0) {
                state.SkipWithError(("no first frame from " + binaries[b] + ": " + why).c_str());
                return;
            }
            times[b].push_back(t);
        }
        state.SetIterationTime(times[0].back());
        reversed = !reversed;
    }
    state.counters["first_frame_ms"] = median(times[0]) * 1e3;
    if (binaries.size() > 1) {
        state.counters["before_ms"] = median(times[1]) * 1e3;
        state.counters["vs_before"] = median(times[0]) / median(times[1]);
    }
    state.SetLabel(window ? "window" : "headless");
}
BENCHMARK(BM_LaunchToFirstPresent)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The game binary in a window on the main menu for 3 s of game time: its peak memory.
void BM_WindowPeakMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run (target bench_game_xvfb)");
        return;
    }
    const auto binaries = gameBinaries();
    LaunchFolder folder;
    std::ofstream(folder.path + "/menu.txt") << "wait 3\n";
    std::vector<double> peakMb(binaries.size(), 0);
    for (auto _ : state) {
        for (std::size_t b = 0; b < binaries.size(); ++b) {
            std::string command =
                fs::read_symlink("/proc/self/exe").string() + " --spawn-and-measure " +
                binaries[b] + " --no-ads --script " + folder.path + "/menu.txt --data-dir " +
                folder.path + "/data --gallery-dir " + folder.path + "/gallery --start MainMenu";
            std::FILE* helper = popen(command.c_str(), "r");
            long kb = 0;
            int status = -1;
            if (!helper || std::fscanf(helper, "%ld %d", &kb, &status) != 2 || status != 0) {
                if (helper) pclose(helper);
                state.SkipWithError(("the game did not run its script: " + binaries[b]).c_str());
                return;
            }
            pclose(helper);
            peakMb[b] = std::max(peakMb[b], double(kb) / 1024.0);
        }
    }
    state.counters["peak_MB"] = peakMb[0];
    if (binaries.size() > 1) state.counters["before_MB"] = peakMb[1];
    state.SetLabel("MainMenu in a window");
}
BENCHMARK(BM_WindowPeakMemory)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
