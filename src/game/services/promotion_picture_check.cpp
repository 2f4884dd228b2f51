#include "game/services/promotion_picture_check.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/files/file_io.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_fit_decoder.h"

namespace {

// A promotion picture fills at most the screen. The platform's decoder accepts far larger
// pictures (up to 256 MiB of pixels); a downloaded one that big is a mistake or a
// decompression bomb, so it is refused from its header, before anything is decoded.
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

bool promotionPictureIsUsable(const std::string& path, std::string& reason) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
    unsigned char head[24] = {0};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        reason = "not a PNG picture";
        return false;
    }
    std::uint32_t width = bigEndian32(head + 16), height = bigEndian32(head + 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        std::uint64_t{width} * height > kMaxPixels) {
        reason = "PNG picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels is too large";
        return false;
    }
    // Read through row by row: a picture that passes the size test above may still be 64 MiB
    // decoded, and the panels decode it again at the size they show it.
    std::string why;
    auto png = loom::readWholeFile(path, loom::kMaxPngFileBytes, &why);
    if (!png || !loom::pngDecodesWhole(png->data(), png->size(), why)) {
        reason = "damaged PNG picture";
        return false;
    }
    return true;
}
