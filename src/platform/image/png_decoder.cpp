#include "platform/image/png_decoder.h"

#include <png.h>

#include "platform/base/log.h"
#include "platform/files/data_file.h"

namespace loom {
namespace {

ImageRef refuse(const std::string& name, const std::string& reason) {
    logf("picture %s not loaded: %s", name.c_str(), reason.c_str());
    return nullptr;
}

// c * a / 255, rounded, without a division.
inline std::uint8_t scale(unsigned c, unsigned a) {
    unsigned x = c * a + 128;
    return static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
}

}  // namespace

void premultiplyAlpha(std::uint8_t* p, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = scale(p[0], a);
        p[1] = scale(p[1], a);
        p[2] = scale(p[2], a);
    }
}

ImageRef decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return refuse(name, std::string("not a readable PNG (") + png.message + ")");
    const std::int64_t w = png.width, h = png.height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        w * h > kMaxPicturePixels) {
        png_image_free(&png);
        return refuse(name, "absurd size " + std::to_string(w) + " x " + std::to_string(h));
    }
    auto image = std::make_shared<Image>();
    image->width = static_cast<int>(w);
    image->height = static_cast<int>(h);
    image->path = name;
    png.format = PNG_FORMAT_RGBA;
    image->pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr))
        return refuse(name, std::string("damaged PNG (") + png.message + ")");
    premultiplyAlpha(image->pixels.data(), image->pixels.size() / 4);
    image->id = Image::nextId();
    return image;
}

ImageRef loadPngFile(const std::string& path) {
    std::string why;
    auto bytes = readDataFile(path, kMaxPngFileBytes, &why);
    if (!bytes) return refuse(path, why);
    return decodePng(bytes->data(), bytes->size(), path);
}

}  // namespace loom
