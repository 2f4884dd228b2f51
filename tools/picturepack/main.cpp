// picturepack ASSETS_DIR: packs every PNG below ASSETS_DIR into its packed copy beside it
// ("x.png" -> "x.png.lzpic", see src/platform/image/packed_picture.h), so that the game reads
// shipped pictures without inflating PNGs. Runs at build time on the build machine; the
// copies are byte-order independent, so a cross build ships the same folder.
//
// A copy that was already made from the same PNG bytes is left alone, so a rebuild after
// editing one picture packs one picture. Copies whose PNG is gone are removed. Every copy is
// written to a temporary file and renamed into place: a build stopped halfway leaves whole
// copies or none. Exit status 1 if any PNG could not be packed (it is named on stderr).

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/image/packed_picture.h"
#include "platform/image/png_decoder.h"

namespace fs = std::filesystem;

namespace {

struct Totals {
    std::atomic<int> packed{0}, kept{0}, failed{0};
    std::atomic<std::uint64_t> pngBytes{0}, packedBytes{0};
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool upToDate(const std::string& packedPath, const std::vector<std::uint8_t>& png) {
    std::string why;
    auto packed = loom::readWholeFile(packedPath, loom::kPackedHeaderBytes + (1u << 30), &why);
    if (!packed) return false;
    auto header = loom::readPackedHeader(packed->data(), packed->size(), why);
    return header && loom::packedMatchesPng(*header, png.data(), png.size()) &&
           packed->size() == loom::kPackedHeaderBytes + header->payloadBytes;
}

void packOne(const std::string& pngPath, Totals& totals, std::mutex& errors) {
    auto fail = [&](const std::string& why) {
        std::lock_guard<std::mutex> lock(errors);
        std::fprintf(stderr, "picturepack: %s: %s\n", pngPath.c_str(), why.c_str());
        ++totals.failed;
    };
    std::string why;
    auto png = loom::readWholeFile(pngPath, loom::kMaxPngFileBytes, &why);
    if (!png) return fail(why);
    const std::string packedPath = loom::packedPicturePath(pngPath);
    totals.pngBytes += png->size();
    if (upToDate(packedPath, *png)) {
        totals.packedBytes += fs::file_size(packedPath);
        ++totals.kept;
        return;
    }
    loom::Image image;
    if (!loom::decodePngPixels(png->data(), png->size(), image.pixels, image.width, image.height,
                               why))
        return fail(why);
    const std::vector<std::uint8_t> packed = loom::packPicture(image, png->data(), png->size());
    if (!loom::writeFileAtomically(packedPath, packed.data(), packed.size(), &why))
        return fail("cannot write " + packedPath + ": " + why);
    totals.packedBytes += packed.size();
    ++totals.packed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturepack ASSETS_DIR\n");
        return 2;
    }
    loom::setLogEcho(false);
    const fs::path root = argv[1];
    std::error_code ec;
    std::vector<std::string> pngs;
    std::vector<fs::path> orphans;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string p = it->path().string();
        if (endsWith(p, ".png")) pngs.push_back(p);
        if (endsWith(p, loom::kPackedPictureSuffix) &&
            !fs::exists(p.substr(0, p.size() - std::string(loom::kPackedPictureSuffix).size())))
            orphans.push_back(it->path());
    }
    if (ec) {
        std::fprintf(stderr, "picturepack: cannot read %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    for (const fs::path& o : orphans) fs::remove(o, ec);

    // Largest first, so that the long jobs do not end up last on one thread.
    std::sort(pngs.begin(), pngs.end(), [](const std::string& a, const std::string& b) {
        return fs::file_size(a) > fs::file_size(b);
    });
    Totals totals;
    std::mutex errors;
    std::atomic<std::size_t> next{0};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i; (i = next++) < pngs.size();) packOne(pngs[i], totals, errors);
        });
    for (auto& t : pool) t.join();

    std::printf(
        "picturepack: %zu PNGs (%.1f MB): %d packed, %d already up to date, %d failed; "
        "packed copies %.1f MB\n",
        pngs.size(), double(totals.pngBytes) / 1e6, totals.packed.load(), totals.kept.load(),
        totals.failed.load(), double(totals.packedBytes) / 1e6);
    return totals.failed ? 1 : 0;
}
