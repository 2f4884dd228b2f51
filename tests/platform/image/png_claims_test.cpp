// Small files that claim far more than they hold cost what they hold, not what they claim, in
// every PNG path; honest files, however tightly packed, still decode.

#include "platform/image/png_claims.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/image/heap_meter.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_fit_decoder.h"
#include "platform/image/png_fixtures.h"

namespace {

const std::uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Whatever a refused file cost, libpng's and zlib's memory included, stays under this.
constexpr std::size_t kRefusalBytes = 256 * 1024;

// The three ways a PNG is read: whole (data files, the photo), fitted to a tile (promotion
// pictures) and checked row by row (a downloaded picture before it is kept).
struct Decoder {
    const char* name;
    std::function<bool(const std::string&, std::string&)> decode;
};

const Decoder kDecoders[] = {
    {"whole",
     [](const std::string& png, std::string& why) {
         std::vector<std::uint8_t> pixels;
         int w = 0, h = 0;
         return loom::decodePngPixels(bytes(png), png.size(), pixels, w, h, why);
     }},
    {"fitted",
     [](const std::string& png, std::string& why) {
         loom::Image tile;
         return loom::decodePngFitting(bytes(png), png.size(), {170, 170}, tile, why);
     }},
    {"checked",
     [](const std::string& png, std::string& why) {
         return loom::pngDecodesWhole(bytes(png), png.size(), why);
     }},
};

// The measure below is only as good as the meter: it must see libpng's own allocations, which
// an honest picture with 1 MB of compressed text makes in the whole decoder.
TEST(PngClaims, TheMeterSeesWhatLibpngItselfSetsAside) {
    const std::string png = tuft_test::pngWithTextInflatingTo(1'000'000);
    std::string why;
    tuft_test::HeapMeter meter;
    EXPECT_TRUE(kDecoders[0].decode(png, why)) << why;
    EXPECT_GE(meter.peak(), 1'000'000u);
}

// Unweighed, each of these cost what it claims in at least one decoder: the header's picture
// (256 MiB) set aside whole, a text chunk's 2 GiB set aside and zeroed before its first byte is
// read, a colour profile's 8 MB.
TEST(PngClaims, AFileClaimingMoreThanItHoldsIsRefusedHavingHeldNextToNothing) {
    // libpng reads a header that comes after a chunk of no known type just the same.
    std::string headerLater = tuft_test::pngHeaderClaiming(8192, 8192);
    std::string privateChunk;
    tuft_test::appendChunk(privateChunk, "prVtttttt");
    headerLater.insert(8, privateChunk);
    struct Case {
        const char* what;
        std::string png;
        const char* reason;
    } cases[] = {
        {"8192 x 8192 pixels over 25 bytes of data", tuft_test::pngHeaderClaiming(8192, 8192),
         "bytes of picture data cannot hold 8192 x 8192 pixels"},
        {"the same, interlaced", tuft_test::pngHeaderClaiming(8192, 8192, true),
         "bytes of picture data cannot hold 8192 x 8192 pixels"},
        {"the same, the header after a private chunk", headerLater,
         "bytes of picture data cannot hold 8192 x 8192 pixels"},
        {"a text chunk claiming 2 GiB, cut after 9 bytes",
         tuft_test::pngWithChunkCutShort("tEXt", 0x7fffffff),
         "the file ends inside its tEXt chunk"},
        {"a compressed text chunk the same", tuft_test::pngWithChunkCutShort("zTXt", 0x7fffffff),
         "the file ends inside its zTXt chunk"},
        {"a chunk of no known type the same",
         tuft_test::pngWithChunkCutShort("\x01\x02\x03\x04", 0x7fffffff),
         "the file ends inside a chunk"},
        {"a colour profile claiming 8 MB from 40 bytes",
         tuft_test::pngWithProfileClaiming(8'000'000), "its colour profile claims 8000000 bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.png.size(), 256u) << c.what;
        for (const Decoder& d : kDecoders) {
            SCOPED_TRACE(std::string(c.what) + ", " + d.name);
            std::string why;
            tuft_test::HeapMeter meter;
            EXPECT_FALSE(d.decode(c.png, why));
            EXPECT_LT(meter.peak(), kRefusalBytes);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}

// The row readers want the pixels only and skip every other chunk unread: text that inflates
// to megabytes (read, 4 MB of text held 8 MB: libpng inflates it and keeps a copy), or a chunk
// after the pixels cut short. The whole decoder never reads past the pixels, so a file cut
// short there still gives it its picture.
TEST(PngClaims, TheRowReadersSkipWhatThePixelsDoNotNeed) {
    std::string cutAfterPixels = tuft_test::solidPng(2, 2, 10, 20, 30);
    cutAfterPixels.resize(cutAfterPixels.size() - 12);  // IEND
    cutAfterPixels += std::string("\x7f\xff\xff\xfftEXtkey\0value", 17);
    struct Case {
        const char* what;
        std::string png;
        const char* refusal;  // or null: the picture comes
    } cases[] = {
        {"text inflating to 4 MB", tuft_test::pngWithTextInflatingTo(4'000'000), nullptr},
        {"a text chunk cut short after the pixels", cutAfterPixels,
         "the file ends inside the picture"},
    };
    for (const Case& c : cases) {
        for (const Decoder& d : {kDecoders[1], kDecoders[2]}) {
            SCOPED_TRACE(std::string(c.what) + ", " + d.name);
            std::string why;
            tuft_test::HeapMeter meter;
            EXPECT_EQ(d.decode(c.png, why), c.refusal == nullptr) << why;
            EXPECT_LT(meter.peak(), kRefusalBytes);
            if (c.refusal) {
                EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            }
        }
    }
    std::string why;
    EXPECT_TRUE(kDecoders[0].decode(cutAfterPixels, why)) << why;
}

// The bound is deflate's own, not a guess: rows packed as tightly as zlib can, close to it,
// pass, interlaced or not, and decode in every path.
TEST(PngClaims, APictureDeflatedAsTightlyAsZlibCanStillDecodes) {
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
        const std::string png = tuft_test::tightestPng(2048, 2048, interlaced);
        const std::size_t rowBytes = 2048u * (1 + 2048 / 8);  // a filter byte, 2048 bits a row
        EXPECT_GT(rowBytes / png.size(), 850u) << "rows to file, headers included";
        for (const Decoder& d : kDecoders) {
            SCOPED_TRACE(d.name);
            std::string why;
            EXPECT_TRUE(d.decode(png, why)) << why;
        }
        auto picture = loom::decodePng(bytes(png), png.size(), "tight");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 2048);
        EXPECT_EQ(picture->pixels[picture->pixels.size() - 1], 255) << "opaque black";
    }
}

}  // namespace
