/*
 * Decodes PNG bytes through libpng's simplified reader into premultiplied RGBA8. The file's claims
 * are weighed first, then the size libpng reports, and only then is the pixel buffer allocated.
 * The file and memory loaders wrap this one decoder and turn its reason into a log line and a null
 * picture.
 */
#include "platform/image/png_decoder.h"

#include <png.h>

#include "platform/base/log.h"
#include "platform/files/data_file.h"
#include "platform/image/png_claims.h"

namespace loom {
namespace {

ImageRef refuse(const std::string& name, const std::string& reason) {
    logf("picture %s not loaded: %s", name.c_str(), reason.c_str());
    return nullptr;
}

// c * a / 255, rounded, without a division.
inline std::uint8_t scale(unsigned c, unsigned a) {
    // Adding x >> 8 corrects for dividing by 256 instead of 255. For c = 255, a = 254, x is 64898
    // and x >> 8 is 253; their sum, 65151, shifted gives 254, where x alone would give 253.
    unsigned x = c * a + 128;
    return static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
}

}  // namespace

void premultiplyAlpha(std::uint8_t* p, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        // Scaling by 255 would change nothing, so opaque pixels are skipped.
        if (a == 255) continue;
        p[0] = scale(p[0], a);
        p[1] = scale(p[1], a);
        p[2] = scale(p[2], a);
    }
}

bool decodePngPixels(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                     int& width, int& height, std::string& why) {
    // libpng's simplified reader takes no memory limits of its own: what a file claims is
    // weighed first, before the reader sets aside a chunk or the picture for it.
    if (!pngClaimsHold(data, size, why)) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        why = std::string("not a readable PNG (") + png.message + ")";
        return false;
    }
    const std::int64_t w = png.width, h = png.height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        w * h > kMaxPicturePixels) {
        // After a successful begin, libpng holds state that must be freed when the read is
        // abandoned. png_image_finish_read frees it itself, whether it succeeds or fails.
        png_image_free(&png);
        why = "absurd size " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from the format: four
    // bytes a pixel here.
    png.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.data(), 0, nullptr)) {
        why = std::string("damaged PNG (") + png.message + ")";
        std::vector<std::uint8_t>().swap(out);  // a picture that never came holds no memory
        return false;
    }
    premultiplyAlpha(out.data(), out.size() / 4);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

ImageRef decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    auto image = std::make_shared<Image>();
    std::string why;
    if (!decodePngPixels(data, size, image->pixels, image->width, image->height, why))
        return refuse(name, why);
    image->path = name;
    // Reached only after a successful decode, so a refused file uses up no id.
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
