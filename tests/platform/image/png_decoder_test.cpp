/*
 * Writes small PNGs into a scratch folder, loads them with loom::loadPngFile, or from memory with
 * loom::decodePng, and compares the result with exact bytes worked out by hand. A refused file
 * gives back an empty result with no reason in it, so the refusal tests also read the captured
 * trace for the file's name and the cause.
 */
#include "platform/image/png_decoder.h"

#include <gtest/gtest.h>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/image/png_fixtures.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::TraceCapture;

TEST(PngDecoder, PixelsArePremultipliedRgbaTopRowFirst) {
    ScratchFolder dir;
    // Top row: opaque red, half-transparent white; bottom row: invisible green, 25% blue.
    std::string path = dir.put(
        "p.png", tuft_test::pngBytes(
                     2, 2, {255, 0, 0, 255, 255, 255, 255, 128, 0, 255, 0, 0, 0, 0, 200, 64}));
    auto img = loom::loadPngFile(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(img->height, 2);
    EXPECT_EQ(img->path, path);
    EXPECT_NE(img->id, 0u);
    // Each colour is scaled by alpha / 255: white at alpha 128 becomes 128, blue 200 at alpha 64
    // becomes 200 * 64 / 255 = 50.2, stored as 50, and the green at alpha 0 leaves no colour
    // behind.
    std::vector<std::uint8_t> want = {255, 0, 0, 255, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 50, 64};
    EXPECT_EQ(img->pixels, want);

    auto again = loom::loadPngFile(path);
    ASSERT_TRUE(again);
    EXPECT_NE(again->id, img->id) << "every decoded picture gets its own id";
}

TEST(PngDecoder, OtherColourTypesArriveAsRgba) {
    auto grey = tuft_test::pngBytes(2, 1, {10, 200}, PNG_FORMAT_GRAY);
    auto img =
        loom::decodePng(reinterpret_cast<const std::uint8_t*>(grey.data()), grey.size(), "g");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixels, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

TEST(PngDecoder, BadFilesAreRefusedWithTheirNameAndAReason) {
    ScratchFolder dir;
    const std::string good = tuft_test::solidPng(64, 64, 1, 2, 3);
    std::string damagedData = good;
    // The first 33 bytes, signature and IHDR chunk, stay whole, so the damage is met only after a
    // good header.
    for (size_t i = 60; i < damagedData.size() - 20; ++i) damagedData[i] = static_cast<char>(i * 7);
    struct Case {
        const char* file;
        std::string content;
        const char* reason;
    } cases[] = {
        {"empty.png", "", "not a readable PNG"},
        {"text.png", "hello, I am not a picture", "not a readable PNG"},
        {"truncated.png", good.substr(0, good.size() / 2), "damaged PNG"},
        {"header-only.png", good.substr(0, 33), "not a readable PNG"},
        {"scribbled.png", damagedData, "PNG"},
        {"bomb.png", tuft_test::pngHeaderClaiming(60000, 60000), "absurd size 60000 x 60000"},
        {"wide.png", tuft_test::pngHeaderClaiming(8193, 1), "absurd size 8193 x 1"},
        {"tall.png", tuft_test::pngHeaderClaiming(1, 8193), "absurd size 1 x 8193"},
    };
    for (const auto& c : cases) {
        std::string path = dir.put(c.file, c.content);
        TraceCapture trace;
        EXPECT_FALSE(loom::loadPngFile(path)) << c.file;
        EXPECT_TRUE(trace.has({"picture " + path + " not loaded", c.reason})) << trace.dump();
    }
    TraceCapture trace;
    EXPECT_FALSE(loom::loadPngFile(dir / "missing.png"));
    EXPECT_TRUE(trace.has({"missing.png not loaded", "cannot open"})) << trace.dump();
    // The largest side allowed still gets through the size check (and fails on its data).
    TraceCapture edge;
    // One row of 8192 RGBA pixels takes 1 + 4 * 8192 = 32769 bytes, but the fixture packs only
    // 4096, so the load must fail for a reason other than size.
    EXPECT_FALSE(loom::loadPngFile(dir.put("edge.png", tuft_test::pngHeaderClaiming(8192, 1))));
    EXPECT_FALSE(edge.has({"absurd"})) << edge.dump();
}

}  // namespace
