#pragma once
// PNG files into pictures (premultiplied RGBA8). Everything about the input is distrusted:
// pictures come from our data files but also from downloads. A file that is missing,
// truncated, not a PNG, or that claims an absurd size (a decompression bomb: a few bytes
// that would inflate to gigabytes) is refused before anything big is allocated; the file
// name and the reason go to the log and the result is null. Safe on any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/image.h"

namespace loom {

constexpr int kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = 64ll * 1024 * 1024;
// A PNG file larger than this is not read at all.
constexpr std::size_t kMaxPngFileBytes = 64u * 1024 * 1024;

// The pixels of a PNG in memory, premultiplied, into OUT (width * height * 4 bytes); false
// with the reason in WHY. Logs nothing.
bool decodePngPixels(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                     int& width, int& height, std::string& why);

// `name` is only for the log line and Image::path.
ImageRef decodePng(const std::uint8_t* data, std::size_t size, const std::string& name);
ImageRef loadPngFile(const std::string& path);

// Straight RGBA8 to premultiplied, in place.
void premultiplyAlpha(std::uint8_t* rgba, std::size_t pixelCount);

}  // namespace loom
