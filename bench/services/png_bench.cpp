// PNG decode and packed-copy unpack per megapixel and capture encode time, for a 960 x 640
// picture that looks like game art (smooth gradients, a few hard edges, translucent borders) rather
// than noise or a flat colour, which would flatter or punish zlib.

#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/image/capture_writer.h"
#include "platform/image/packed_picture.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_encoder.h"

namespace {

constexpr int kW = 960, kH = 640;

std::vector<std::uint8_t> artLikePixels(bool opaque) {
    std::vector<std::uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            double d = std::hypot(x - 480.0, y - 320.0);
            bool ring = static_cast<int>(d / 40) % 2 == 0;
            p[0] = static_cast<std::uint8_t>(x * 255 / kW);
            p[1] = static_cast<std::uint8_t>(ring ? 200 : y * 255 / kH);
            p[2] = static_cast<std::uint8_t>((x * y / 97 + (x ^ y) % 7) & 255);
            p[3] = opaque ? 255 : static_cast<std::uint8_t>(d > 300 ? 0 : d > 280 ? 128 : 255);
        }
    return px;
}

// What the asset generator writes: libpng's defaults, straight alpha.
std::string assetPng() {
    auto px = artLikePixels(false);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = kW;
    img.height = kH;
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(img, size, 0, px.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr);
    out.resize(size);
    return out;
}

void BM_PngDecode960x640(benchmark::State& state) {
    const std::string file = assetPng();
    for (auto _ : state) {
        auto img = loom::decodePng(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(),
                                   "bench");
        benchmark::DoNotOptimize(img);
    }
    const double megapixels = kW * kH / 1e6;
    state.counters["MP_per_s"] =
        benchmark::Counter(megapixels, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_KiB"] = static_cast<double>(file.size()) / 1024;
}
BENCHMARK(BM_PngDecode960x640)->Unit(benchmark::kMillisecond);

// The same picture from its packed copy (what the game reads for its shipped pictures): the
// header checks (the PNG's hash included, as the loader does) and the LZ4 unpack.
void BM_PackedDecode960x640(benchmark::State& state) {
    const std::string png = assetPng();
    const auto* pngBytes = reinterpret_cast<const std::uint8_t*>(png.data());
    auto decoded = loom::decodePng(pngBytes, png.size(), "bench");
    const std::vector<std::uint8_t> packed = loom::packPicture(*decoded, pngBytes, png.size());
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        int w = 0, h = 0;
        std::string why;
        pixels.clear();
        pixels.shrink_to_fit();  // a fresh picture each time, as the cache makes one
        if (!loom::unpackPicture(packed.data(), packed.size(), pngBytes, png.size(), pixels, w, h,
                                 why))
            state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["MP_per_s"] =
        benchmark::Counter(kW * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_KiB"] = static_cast<double>(packed.size()) / 1024;
}
BENCHMARK(BM_PackedDecode960x640)->Unit(benchmark::kMillisecond);

void BM_CaptureEncode960x640(benchmark::State& state) {
    const auto px = artLikePixels(true);
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = loom::encodePng({kW, kH, px.data(), 0, false, false});
        bytes = png->size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_CaptureEncode960x640)->Unit(benchmark::kMillisecond);

// Encode plus the atomic write (temporary file, fsync, rename, folder fsync) to a real disk.
void BM_CaptureEncodeAndWrite960x640(benchmark::State& state) {
    loom::setLogEcho(false);
    loom::CapturedFrame frame{kW, kH, artLikePixels(true), false, false};
    std::string pattern = (std::filesystem::temp_directory_path() / "tuft-bench-XXXXXX").string();
    std::string dir = ::mkdtemp(pattern.data());
    const std::string path = dir + "/GalleryImageName.png";
    for (auto _ : state) benchmark::DoNotOptimize(loom::writeCaptureNow(frame, path));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CaptureEncodeAndWrite960x640)->Unit(benchmark::kMillisecond);

}  // namespace
