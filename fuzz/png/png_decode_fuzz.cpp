// PNG decoding: pictures come from our data files and from the promotion downloads. Any
// bytes give either null or a whole picture within the size limits, whole or fitted to a box.
//
// Run: fuzz_png_decode -max_len=65536 -dict=fuzz/png/png.dict [corpus folders]

#include <cstddef>
#include <cstdint>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), true);
    (void)quiet;
    checkFitted(data, size);
    loom::ImageRef picture = loom::decodePng(data, size, "fuzz.png");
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
