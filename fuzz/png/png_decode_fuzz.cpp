// PNG decoding: pictures come from our data files and from the promotion downloads. Any
// bytes give either null or a whole picture within the size limits, whole or fitted to a box,
// and no decode holds more memory than the file can account for.
//
// Mutations almost never leave a chunk's checksum right, and the decoder refuses a chunk whose
// checksum is wrong before it looks inside; so each chunk's checksum is set right first, and
// the decoder gets to what the chunks say. (A wrong checksum is the decoder's first and
// simplest refusal; the picture tests cover it.)
//
// Memory: a file's claims are weighed before anything is set aside for them, so what a decode
// holds at once (every malloc counted, libpng's and zlib's too) stays within
// kFixedDecodeBytes plus kDecodeBytesPerFileByte for each byte of the file: rows inflate at
// most 1032 to 1 and a pixel of one bit becomes four bytes, and text inflates at most 1032 to 1
// and is kept once more. A picture of more than kClaimedPixelsTried pixels whose data could
// fill it is skipped (decoding it whole takes long and hundreds of megabytes, by right);
// one that claims them with too little data is tried, and must be refused cheaply.
//
// Run: fuzz_png_decode -max_len=65536 -dict=fuzz/png/png.dict [corpus folders]

#include <sanitizer/allocator_interface.h>
#include <zlib.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/fuzz_support.h"
#include "platform/base/log.h"
#include "platform/image/png_claims.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_fit_decoder.h"

namespace {

// libpng's and zlib's own state, row buffers of the widest picture, the fitting's sums.
constexpr std::size_t kFixedDecodeBytes = 1024 * 1024;
// A byte of the file is picture data, which inflates to at most 1032 bytes of rows and so of
// one-bit pixels, each of which becomes four bytes (32 per byte of rows); or it is text, which
// inflates as much and is held twice, inflated and kept. One more share for libpng's copies.
constexpr std::size_t kDecodeBytesPerFileByte = (32 + 3) * loom::kMaxInflateRatio;

// The most heap held at once between start() and stop(), from the sanitizer's allocator hooks.
class HeapMeter {
  public:
    HeapMeter() { __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree); }
    void start() {
        held_ = 0;
        most_ = 0;
        running_ = true;
    }
    std::size_t stop() {
        running_ = false;
        return most_ > 0 ? static_cast<std::size_t>(most_.load()) : 0;
    }

  private:
    static void count(long long bytes) {
        if (!running_) return;
        const long long now = held_ += bytes;
        if (now > most_) most_ = now;
    }
    static void onMalloc(const volatile void*, std::size_t bytes) {
        count(static_cast<long long>(bytes));
    }
    static void onFree(const volatile void* p) {
        if (p) count(-static_cast<long long>(__sanitizer_get_allocated_size(p)));
    }
    static inline std::atomic<bool> running_{false};
    static inline std::atomic<long long> held_{0}, most_{0};
};

HeapMeter& heapMeter() {
    static HeapMeter meter;
    return meter;
}

// Runs DECODE and fails the run when it held more than the file accounts for.
template <typename Decode>
auto withinMemory(const char* what, std::size_t fileBytes, Decode decode) {
    heapMeter().start();
    auto result = decode();
    const std::size_t held = heapMeter().stop();
    if (held > kFixedDecodeBytes + kDecodeBytesPerFileByte * fileBytes)
        fuzz::fail(std::string(what) + " held " + std::to_string(held) + " bytes for a file of " +
                   std::to_string(fileBytes));
    return result;
}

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
    if (!withinMemory("a fitted decode", size,
                      [&] { return loom::decodePngFitting(data, size, kBox, fitted, why); }))
        return;
    if (fitted.width < 1 || fitted.height < 1 || fitted.width > kBox.width ||
        fitted.height > kBox.height)
        fuzz::fail("a fitted picture does not fit its box");
    const std::size_t expected =
        static_cast<std::size_t>(fitted.width) * static_cast<std::size_t>(fitted.height) * 4;
    if (fitted.pixels.size() != expected) fuzz::fail("fitted pixels do not match the size");
    checkPremultiplied(fitted.pixels.data(), expected);
    if (!withinMemory("a row-by-row check", size,
                      [&] { return loom::pngDecodesWhole(data, size, why); }))
        fuzz::fail("fitted, but not whole: " + why);
}

constexpr std::size_t kSignatureBytes = 8;
constexpr std::int64_t kClaimedPixelsTried = 4 * 1024 * 1024;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Each whole chunk (length, type, data, checksum) after the signature gets the checksum of its
// type and data; a cut last chunk stays as it is.
std::vector<std::uint8_t> withChunkChecksumsSet(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> png(data, data + size);
    std::size_t at = kSignatureBytes;
    while (at + 8 <= png.size()) {  // the length and type are there
        const std::size_t length = bigEndian(&png[at]);
        if (length + 12 > png.size() - at) break;
        const auto crc =
            static_cast<std::uint32_t>(crc32(0, &png[at + 4], static_cast<uInt>(length + 4)));
        std::uint8_t* field = &png[at + 8 + length];
        for (int i = 0; i < 4; ++i) field[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

// Whether the header claims a picture large enough to cost hundreds of megabytes, within the
// decoder's limits, and with data that could fill it.
bool claimsALargePicture(const std::vector<std::uint8_t>& png) {
    const std::size_t header = kSignatureBytes + 8;  // after the first chunk's length and type
    if (png.size() < header + 8 || std::memcmp(&png[kSignatureBytes + 4], "IHDR", 4) != 0)
        return false;
    const std::int64_t width = bigEndian(&png[header]), height = bigEndian(&png[header + 4]);
    std::string why;
    return width <= loom::kMaxPictureSide && height <= loom::kMaxPictureSide &&
           width * height > kClaimedPixelsTried && width * height <= loom::kMaxPicturePixels &&
           loom::pngClaimsHold(png.data(), png.size(), why);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), heapMeter(), true);
    (void)quiet;
    const std::vector<std::uint8_t> png = withChunkChecksumsSet(data, size);
    if (claimsALargePicture(png)) return 0;
    checkFitted(png.data(), png.size());
    loom::ImageRef picture = withinMemory("a whole decode", png.size(), [&] {
        return loom::decodePng(png.data(), png.size(), "fuzz.png");
    });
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
