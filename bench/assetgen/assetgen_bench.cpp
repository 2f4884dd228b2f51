/*
 * Times asset generation at three scales: one hair style's pictures, the music loop rendered and
 * encoded to MP3, and all groups run with two jobs. The benchmarks that need a folder delete it
 * after their timed loop, so clean-up is not measured.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "core/group.h"
#include "core/runner.h"
#include "kit/text.h"
#include "pictures/hair_styles.h"
#include "sound/mp3.h"
#include "sound/sounds.h"

namespace {

// Only builds the path and creates nothing; the process id keeps simultaneous runs out of each
// other's folders.
std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("assetgen-bench-") + name + "-" + std::to_string(::getpid()));
}

void BM_HairStyleInTwelveColours(benchmark::State& state) {
    const auto dir = scratch("style");
    // One Output serves all iterations, which keeps its construction out of the timing.
    assetgen::Output out(dir);
    for (auto _ : state) assetgen::makeStylePictures(out, assetgen::Animal::Lion, 9);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HairStyleInTwelveColours)->Unit(benchmark::kMillisecond);

void BM_MusicLoopRenderAndEncode(benchmark::State& state) {
    for (auto _ : state) {
        auto pcm = assetgen::renderMusicLoop();
        auto mp3 = assetgen::encodeMp3(pcm, {.kbps = 128, .quality = 2});
        benchmark::DoNotOptimize(mp3.data());
    }
}
BENCHMARK(BM_MusicLoopRenderAndEncode)->Unit(benchmark::kMillisecond);

void BM_EveryDataFileOnTwoThreads(benchmark::State& state) {
    const auto dir = scratch("all");
    const auto groups = assetgen::allGroups();
    for (auto _ : state) {
        assetgen::RunOptions o;
        o.out = dir;
        o.src = TUFT_ASSETGEN_SOURCE_DIR;
        o.jobs = 2;
        o.force = true;
        const auto r = assetgen::runGroups(groups, o);
        // Only the first failure is reported, however many groups failed.
        if (!r.failed.empty()) state.SkipWithError(r.failed.front().c_str());
    }
    uintmax_t bytes = 0;
    // Sizes are summed after timing ends, in decimal megabytes: 25,000,000 bytes shows as 25.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) bytes += e.file_size();
    state.counters["MB"] = bytes / 1e6;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EveryDataFileOnTwoThreads)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs last, when no benchmark can still need a font.
    assetgen::releaseFonts();
    return 0;
}
