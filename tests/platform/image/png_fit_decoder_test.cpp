// Pictures from outside read row by row and scaled down on the way in: the area average, the
// memory a huge picture really costs, interlaced and odd colour types, damaged files.

#include "platform/image/png_fit_decoder.h"

#include <gtest/gtest.h>

#include "platform/image/picture_budget.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_fixtures.h"

namespace {

const std::uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

loom::Image fit(const std::string& png, loom::PictureSize max,
                loom::DecodeMemory* memory = nullptr) {
    loom::Image out;
    std::string why;
    EXPECT_TRUE(loom::decodePngFitting(bytes(png), png.size(), max, out, why, memory)) << why;
    return out;
}

// An Adam7-interlaced RGBA picture, written with libpng's own writer.
std::string interlacedPng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    tuft_test::writeInto(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y)
        rows.push_back(const_cast<png_bytep>(&rgba[static_cast<size_t>(y * w * 4)]));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngFitDecoder, ShrinksByTheAreaAverageOfPremultipliedPixels) {
    // Two 2 x 2 blocks: opaque red and white in the first; one opaque red pixel among three
    // clear ones in the second, which must come out as a quarter-strong red, not pink.
    const std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0,   255, 0, 255, 0, 0,
        255, 0, 0, 255, 255, 255, 255, 255, 0,   0, 255, 0,   0, 0,   0, 0,
    };
    loom::Image half = fit(tuft_test::pngBytes(4, 2, rgba), {2, 1});
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.height, 1);
    EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{255, 128, 128, 255, 64, 0, 0, 64}));

    // Three columns into two: the middle one is shared half and half.
    loom::Image thirds =
        fit(tuft_test::pngBytes(3, 1, {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255}), {2, 1});
    EXPECT_EQ(thirds.pixels, (std::vector<std::uint8_t>{30, 30, 30, 255, 150, 150, 150, 255}));
}

TEST(PngFitDecoder, APictureThatFitsAlreadyComesOutAsTheWholeDecoderGivesIt) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 5 * 3; ++i)
        rgba.insert(rgba.end(),
                    {std::uint8_t(i * 17), std::uint8_t(i * 5), 200, std::uint8_t(i * 16)});
    struct Case {
        const char* what;
        std::string png;
    } cases[] = {
        {"RGBA", tuft_test::pngBytes(5, 3, rgba)},
        {"grey", tuft_test::pngBytes(5, 3, std::vector<std::uint8_t>(15, 99), PNG_FORMAT_GRAY)},
        {"interlaced", interlacedPng(5, 3, rgba)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loom::Image same = fit(c.png, {100, 100});
        auto whole = loom::decodePng(bytes(c.png), c.png.size(), "whole");
        ASSERT_TRUE(whole);
        EXPECT_EQ(same.width, 5);
        EXPECT_EQ(same.height, 3);
        EXPECT_EQ(same.pixels, whole->pixels);
    }
}

// What a feed can send: a 4096 x 4096 picture in 65 KB. Decoded whole it is 64 MiB; fitted to
// a tile it costs a few rows, libpng's and zlib's own memory included.
TEST(PngFitDecoder, AHugePictureCostsItsRowsNotItsSize) {
    const std::string png = tuft_test::hugeRgbPng(4096, 4096);
    EXPECT_LT(png.size(), 200u * 1024);
    loom::DecodeMemory memory;
    loom::Image tile = fit(png, {170, 170}, &memory);
    EXPECT_EQ(tile.width, 170);
    EXPECT_EQ(tile.height, 170);
    EXPECT_LT(memory.peak, 512u * 1024) << "bytes the decoder held at once";
    EXPECT_LE(memory.peak, loom::fittingDecodeBytes({4096, 4096}, {170, 170}, false));
    // Lines one pixel wide every 16 columns shrink to a light tint everywhere, not to a few
    // bright columns and many dark ones.
    int brightest = 0, darkest = 255;
    for (int x = 0; x < 170; ++x) {
        brightest = std::max<int>(brightest, tile.pixels[static_cast<size_t>(x) * 4 + 2]);
        darkest = std::min<int>(darkest, tile.pixels[static_cast<size_t>(x) * 4 + 2]);
    }
    EXPECT_LT(brightest - darkest, 20);

    loom::DecodeMemory checked;
    std::string why;
    EXPECT_TRUE(loom::pngDecodesWhole(bytes(png), png.size(), why, &checked)) << why;
    EXPECT_LT(checked.peak, 256u * 1024);
}

TEST(PngFitDecoder, ADamagedFileIsRefusedAndGivesBackWhatItTook) {
    const std::string good = tuft_test::hugeRgbPng(512, 512);
    struct Case {
        const char* what;
        std::string png;
        const char* reason;
    } cases[] = {
        {"cut inside the pixels", good.substr(0, good.size() / 2), "damaged PNG"},
        {"not a PNG", "GIF89a", "not a readable PNG"},
        {"an absurd size", tuft_test::pngHeaderClaiming(60000, 60000), "absurd size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loom::Image out;
        loom::DecodeMemory memory;
        std::string why;
        EXPECT_FALSE(
            loom::decodePngFitting(bytes(c.png), c.png.size(), {64, 64}, out, why, &memory));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_TRUE(out.pixels.empty());
        why.clear();
        EXPECT_FALSE(loom::pngDecodesWhole(bytes(c.png), c.png.size(), why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(PictureBudget, SharesAreRefusedPastTheLimitAndGivenBackWithTheirTokens) {
    auto shared = loom::PictureBudget::make(100);
    loom::PictureBudget& budget = *shared;
    auto a = budget.reserve(60);
    ASSERT_TRUE(a);
    EXPECT_FALSE(budget.reserve(41)) << "41 more would make 101";
    auto b = budget.reserve(40);
    ASSERT_TRUE(b);
    EXPECT_EQ(budget.inUse(), 100u);
    a.reset();
    EXPECT_EQ(budget.inUse(), 40u);
    EXPECT_TRUE(budget.reserve(60));
    EXPECT_EQ(budget.peak(), 100u);
}

}  // namespace
