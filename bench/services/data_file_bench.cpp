// Data files are read through SDL's file streams (which read the APK's packed assets on a
// phone); the same file read with plain POSIX calls shows what the streams cost. A name found
// in the fourth folder of the search path shows the cost of the existence checks.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/data_file.h"
#include "platform/files/file_io.h"
#include "platform/files/file_locator.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with a picture-sized file, removed at exit.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("tuft-bench-data-" + std::to_string(::getpid()));
    Folder() {
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/picture.png", std::ios::binary) << std::string(1 << 20, 'p');
    }
    ~Folder() { fs::remove_all(dir); }
    std::string file() const { return (dir / "scenes/picture.png").string(); }
};

const Folder& folder() {
    static Folder f;
    return f;
}

void BM_ReadDataFileThroughSdl1MiB(benchmark::State& state) {
    const std::string path = folder().file();
    for (auto _ : state) benchmark::DoNotOptimize(loom::readDataFile(path, 8u << 20));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 20);
}
BENCHMARK(BM_ReadDataFileThroughSdl1MiB)->Unit(benchmark::kMicrosecond);

void BM_ReadWholeFilePosix1MiB(benchmark::State& state) {
    const std::string path = folder().file();
    for (auto _ : state) benchmark::DoNotOptimize(loom::readWholeFile(path, 8u << 20));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 20);
}
BENCHMARK(BM_ReadWholeFilePosix1MiB)->Unit(benchmark::kMicrosecond);

void BM_FindNameInTheFourthFolder(benchmark::State& state) {
    loom::FileLocator locator(folder().dir.string());
    for (const char* p : {"Armatures", "misc", "scenes", "sounds", "promotion"})
        locator.appendSearchPath(p);
    for (auto _ : state) benchmark::DoNotOptimize(locator.fullPath("picture.png"));
}
BENCHMARK(BM_FindNameInTheFourthFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
