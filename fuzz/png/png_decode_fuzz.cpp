// PNG decoding: pictures come from our data files and from the promotion downloads. Any
// bytes give either null or a whole picture within the size limits.
//
// Run: fuzz_png_decode -max_len=65536 -dict=fuzz/png/png.dict [corpus folders]

#include <cstddef>
#include <cstdint>

#include "common/fuzz_support.h"
#include "platform/base/log.h"
#include "platform/image/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), true);
    (void)quiet;
    loom::ImageRef picture = loom::decodePng(data, size, "fuzz.png");
    if (!picture) return 0;
    if (picture->width <= 0 || picture->height <= 0 || picture->width > loom::kMaxPictureSide ||
        picture->height > loom::kMaxPictureSide)
        fuzz::fail("picture size out of bounds");
    std::size_t expected =
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4;
    if (picture->pixels.size() != expected) fuzz::fail("pixel buffer does not match the size");
    // Premultiplied: no colour channel may exceed its alpha.
    const std::uint8_t* p = picture->pixels.data();
    for (std::size_t i = 0; i < expected; i += 4)
        if (p[i] > p[i + 3] || p[i + 1] > p[i + 3] || p[i + 2] > p[i + 3])
            fuzz::fail("a pixel is not premultiplied");
    return 0;
}
