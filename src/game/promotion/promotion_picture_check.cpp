#include "game/promotion/promotion_picture_check.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A promotion picture fills at most the screen; anything far larger is a mistake or a
// decompression bomb and would cost far too much memory to decode.
constexpr png_uint_32 kMaxSide = 4096;
constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;

}  // namespace

bool promotionPictureIsUsable(const std::string& path, std::string& reason) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        reason = std::string("not a PNG picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide ||
        static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        reason = "PNG picture of " + std::to_string(image.width) + " x " +
                 std::to_string(image.height) + " pixels is too large";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        reason = std::string("damaged PNG picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
