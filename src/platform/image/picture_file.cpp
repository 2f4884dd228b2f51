#include "platform/image/picture_file.h"

#include <cstring>

#include "platform/base/log.h"
#include "platform/files/data_file.h"
#include "platform/image/packed_picture.h"
#include "platform/image/png_decoder.h"

namespace loom {
namespace {

// Packed pictures hold raw pixels: at most the largest picture the decoder accepts, plus
// LZ4's worst-case growth.
constexpr std::size_t kMaxPackedFileBytes = kMaxPicturePixels * 4 + kMaxPicturePixels / 64 + 1024;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

std::optional<PictureSize> readPngSize(const std::string& path, std::string& why) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
    auto head = readDataFileHead(path, 24, &why);
    if (!head) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (head->size() != 24 || std::memcmp(head->data(), kSignature, 8) != 0 ||
        std::memcmp(head->data() + 12, "IHDR", 4) != 0) {
        why = "not a readable PNG";
        return std::nullopt;
    }
    const std::int64_t w = bigEndian32(head->data() + 16), h = bigEndian32(head->data() + 20);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        w * h > kMaxPicturePixels) {
        why = "absurd size " + std::to_string(w) + " x " + std::to_string(h);
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

bool readPicturePixels(const std::string& path, std::vector<std::uint8_t>& out, int& width,
                       int& height, std::string& why) {
    auto png = readDataFile(path, kMaxPngFileBytes, &why);
    if (!png) return false;
    // A packed copy is optional: no file is the common case for pictures not shipped with
    // the game (downloads, the photo) and says nothing.
    const std::string packedPath = packedPicturePath(path);
    if (dataFileExists(packedPath)) {
        std::string refused;
        auto packed = readDataFile(packedPath, kMaxPackedFileBytes, &refused);
        if (packed && unpackPicture(packed->data(), packed->size(), png->data(), png->size(), out,
                                    width, height, refused))
            return true;
        logf("packed picture %s refused: %s; decoding the PNG", packedPath.c_str(),
             refused.c_str());
    }
    return decodePngPixels(png->data(), png->size(), out, width, height, why);
}

ImageRef loadPicture(const std::string& path) {
    auto image = std::make_shared<Image>();
    std::string why;
    if (!readPicturePixels(path, image->pixels, image->width, image->height, why)) {
        logf("picture %s not loaded: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    image->path = path;
    image->id = Image::nextId();
    return image;
}

}  // namespace loom
