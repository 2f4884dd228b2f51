// PNG decoding: pictures come from our data files and from the promotion downloads. Any
// bytes give either null or a whole picture within the size limits, whole or fitted to a box.
//
// Mutations almost never leave a chunk's checksum right, and the decoder refuses a chunk whose
// checksum is wrong before it looks inside; so each chunk's checksum is set right first, and
// the decoder gets to what the chunks say. (A wrong checksum is the decoder's first and
// simplest refusal; the picture tests cover it.)
//
// Some claims cost memory before anything is read: a header may claim up to 64 M pixels, for
// which the decoder sets aside the whole picture, and a text chunk's length (up to 2 GiB) is
// set aside whole before its first byte is read. A few such inputs would hold gigabytes and
// stop the run as out of memory, though each only fails once the data runs out. Inputs with
// such claims are skipped: pictures of more than kClaimedPixelsTried pixels within the limits
// (those over the limits are refused before anything is set aside, and are still tried), and
// a chunk cut short that claims more than kClaimedChunkBytesTried.
//
// Run: fuzz_png_decode -max_len=65536 -dict=fuzz/png/png.dict [corpus folders]

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/fuzz_support.h"
#include "platform/base/log.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_fit_decoder.h"

namespace {

// Premultiplied: no colour channel may exceed its alpha.
void checkPremultiplied(const std::uint8_t* p, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 4)
        if (p[i] > p[i + 3] || p[i + 1] > p[i + 3] || p[i + 2] > p[i + 3])
            fuzz::fail("a pixel is not premultiplied");
}

// Promotion pictures are read row by row and scaled down to their place: the result fits the
// box it was asked for, and a file the row reader takes decodes whole.
void checkFitted(const std::uint8_t* data, std::size_t size) {
    constexpr loom::PictureSize kBox{48, 32};
    loom::Image fitted;
    std::string why;
    if (!loom::decodePngFitting(data, size, kBox, fitted, why)) return;
    if (fitted.width < 1 || fitted.height < 1 || fitted.width > kBox.width ||
        fitted.height > kBox.height)
        fuzz::fail("a fitted picture does not fit its box");
    const std::size_t expected =
        static_cast<std::size_t>(fitted.width) * static_cast<std::size_t>(fitted.height) * 4;
    if (fitted.pixels.size() != expected) fuzz::fail("fitted pixels do not match the size");
    checkPremultiplied(fitted.pixels.data(), expected);
    if (!loom::pngDecodesWhole(data, size, why)) fuzz::fail("fitted, but not whole: " + why);
}

constexpr std::size_t kSignatureBytes = 8;
constexpr std::int64_t kClaimedPixelsTried = 4 * 1024 * 1024;
constexpr std::size_t kClaimedChunkBytesTried = 16 * 1024 * 1024;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Each whole chunk (length, type, data, checksum) after the signature gets the checksum of its
// type and data; a cut last chunk stays as it is, and its claimed length goes to *cutClaim.
std::vector<std::uint8_t> withChunkChecksumsSet(const std::uint8_t* data, std::size_t size,
                                                std::size_t* cutClaim) {
    std::vector<std::uint8_t> png(data, data + size);
    std::size_t at = kSignatureBytes;
    *cutClaim = 0;
    while (at + 8 <= png.size()) {  // the length and type are there
        const std::size_t length = bigEndian(&png[at]);
        if (length + 12 > png.size() - at) {
            *cutClaim = length;
            break;
        }
        const auto crc =
            static_cast<std::uint32_t>(crc32(0, &png[at + 4], static_cast<uInt>(length + 4)));
        std::uint8_t* field = &png[at + 8 + length];
        for (int i = 0; i < 4; ++i) field[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

// Whether the header claims a picture large enough to cost hundreds of megabytes, yet within
// the decoder's limits.
bool claimsALargePicture(const std::vector<std::uint8_t>& png) {
    const std::size_t header = kSignatureBytes + 8;  // after the first chunk's length and type
    if (png.size() < header + 8 || std::memcmp(&png[kSignatureBytes + 4], "IHDR", 4) != 0)
        return false;
    const std::int64_t width = bigEndian(&png[header]), height = bigEndian(&png[header + 4]);
    return width <= loom::kMaxPictureSide && height <= loom::kMaxPictureSide &&
           width * height > kClaimedPixelsTried && width * height <= loom::kMaxPicturePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), true);
    (void)quiet;
    std::size_t cutClaim = 0;
    const std::vector<std::uint8_t> png = withChunkChecksumsSet(data, size, &cutClaim);
    if (claimsALargePicture(png) || cutClaim > kClaimedChunkBytesTried) return 0;
    checkFitted(png.data(), png.size());
    loom::ImageRef picture = loom::decodePng(png.data(), png.size(), "fuzz.png");
    if (!picture) return 0;
    if (picture->width <= 0 || picture->height <= 0 || picture->width > loom::kMaxPictureSide ||
        picture->height > loom::kMaxPictureSide)
        fuzz::fail("picture size out of bounds");
    std::size_t expected =
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4;
    if (picture->pixels.size() != expected) fuzz::fail("pixel buffer does not match the size");
    checkPremultiplied(picture->pixels.data(), expected);
    return 0;
}
