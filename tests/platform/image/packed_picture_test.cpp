// Packed pictures: the loader takes the packed copy only when it was made from the PNG beside
// it and is whole, and the file layout is the same on every processor.

#include "platform/image/packed_picture.h"

#include <gtest/gtest.h>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/image/heap_meter.h"
#include "platform/image/picture_file.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_fixtures.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::TraceCapture;

const std::uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

loom::Image solid(int w, int h, std::uint8_t r, std::uint8_t a = 255) {
    loom::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, 0, 0, a});
    return img;
}

std::string packed(const loom::Image& img, const std::string& png) {
    auto p = loom::packPicture(img, bytes(png), png.size());
    return std::string(p.begin(), p.end());
}

// The loader reads the packed copy, not the PNG, when it can: the copy below is made to
// hold other pixels than its PNG, so the pixels tell which file was read.
TEST(PackedPicture, ACopyMadeFromThisPngIsPreferredAndAnyOtherIsRefusedForThePng) {
    ScratchFolder dir;
    const std::string png = tuft_test::solidPng(4, 2, 10, 0, 0);
    const std::string otherPng = tuft_test::solidPng(4, 2, 11, 0, 0);
    const std::string copy = packed(solid(4, 2, 77), png);
    std::string scribbled = copy;
    scribbled[loom::kPackedHeaderBytes + 2] ^= 0x40;
    std::string otherLayout = copy;
    otherLayout[8] = 2;
    struct Case {
        const char* what;
        std::string packedFile;
        int red;              // what the loaded picture shows
        const char* refusal;  // the log line's reason, or null when the copy is used
    } cases[] = {
        {"whole and made from this PNG", copy, 77, nullptr},
        {"made from another PNG (stale or foreign)", packed(solid(4, 2, 77), otherPng), 10,
         "made from another version of the PNG"},
        {"a byte of its pixels changed", scribbled, 10, "damaged"},
        {"cut short", copy.substr(0, copy.size() - 5), 10, "damaged"},
        {"only half a header", copy.substr(0, 20), 10, "not a packed picture"},
        {"another layout", otherLayout, 10, "unknown pixel layout 2"},
        {"not a packed picture at all", "hello", 10, "not a packed picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.put("p.png", png);
        dir.put("p.png.lzpic", c.packedFile);
        TraceCapture trace;
        auto img = loom::loadPicture(path);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 4);
        EXPECT_EQ(img->height, 2);
        EXPECT_EQ(img->pixels[0], c.red);
        if (c.refusal) {
            EXPECT_TRUE(trace.has(
                {"packed picture", "p.png.lzpic", "refused", c.refusal, "decoding the PNG"}))
                << trace.dump();
        } else {
            EXPECT_EQ(trace.count({"packed picture"}), 0) << trace.dump();
        }
    }
}

TEST(PackedPicture, APngWithoutACopyIsDecodedSilently) {
    ScratchFolder dir;
    const std::string path = dir.put("photo.png", tuft_test::solidPng(3, 3, 5, 0, 0));
    TraceCapture trace;
    auto img = loom::loadPicture(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixels[0], 5);
    EXPECT_TRUE(trace.lines().empty()) << trace.dump();
}

// A cross build ships the native build's packed files: every field has a fixed place and
// byte order, and nothing in the file depends on the processor or on memory left over.
TEST(PackedPicture, TheLayoutIsFixedLittleEndianWithNoGaps) {
    const std::string png = tuft_test::solidPng(3, 2, 200, 0, 0, 128);
    auto decoded = loom::decodePng(bytes(png), png.size(), "p");
    ASSERT_TRUE(decoded);
    const std::string file = packed(*decoded, png);
    const std::uint64_t pngHash = loom::pictureHash(bytes(png), png.size());
    auto le = [](std::uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
        return s;
    };
    const std::string payload = file.substr(loom::kPackedHeaderBytes);
    const std::string header = std::string("LOOMPIC1") + le(1, 4) + le(3, 4) + le(2, 4) +
                               le(payload.size(), 4) + le(png.size(), 8) + le(pngHash, 8) +
                               le(loom::pictureHash(bytes(payload), payload.size()), 8);
    ASSERT_EQ(header.size(), loom::kPackedHeaderBytes);
    EXPECT_EQ(file.substr(0, loom::kPackedHeaderBytes), header);
    // The hash itself is the same on every processor (XXH3's canonical value, as `xxhsum -H3`
    // prints it).
    EXPECT_EQ(loom::pictureHash(bytes(std::string("Tuftalon")), 8), 0x2f982e1cbd7811c8ull);

    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    std::string why;
    ASSERT_TRUE(
        loom::unpackPicture(bytes(file), file.size(), bytes(png), png.size(), pixels, w, h, why))
        << why;
    EXPECT_EQ(pixels, decoded->pixels) << "premultiplied, as the PNG decoder gives them";
}

TEST(PackedPicture, AnAbsurdSizeInTheHeaderIsRefusedBeforeAnythingIsAllocated) {
    const std::string png = tuft_test::solidPng(1, 1, 1, 0, 0);
    std::string file = packed(solid(1, 1, 1), png);
    for (int i = 0; i < 4; ++i) file[12 + i] = file[16 + i] = static_cast<char>(0x7f);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    std::string why;
    EXPECT_FALSE(
        loom::unpackPicture(bytes(file), file.size(), bytes(png), png.size(), pixels, w, h, why));
    EXPECT_NE(why.find("absurd size"), std::string::npos) << why;
    EXPECT_TRUE(pixels.empty());
}

// An LZ4 block unpacks to at most 255 times its size: a header claiming 8192 x 8192 over a
// 5-byte payload (hashes and all made to match) is refused before its 256 MiB are set aside.
TEST(PackedPicture, ASizeItsPayloadCannotUnpackToIsRefusedBeforeThePixelsAreSetAside) {
    const std::string png = tuft_test::solidPng(1, 1, 1, 0, 0);
    std::string file = packed(solid(1, 1, 1), png);
    for (int at : {12, 16}) file.replace(static_cast<size_t>(at), 4, std::string("\0\x20\0\0", 4));
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    std::string why;
    tuft_test::HeapMeter meter;
    EXPECT_FALSE(
        loom::unpackPicture(bytes(file), file.size(), bytes(png), png.size(), pixels, w, h, why));
    EXPECT_LT(meter.peak(), 64u * 1024);
    EXPECT_NE(why.find("cannot unpack to 8192 x 8192 pixels"), std::string::npos) << why;
}

}  // namespace
