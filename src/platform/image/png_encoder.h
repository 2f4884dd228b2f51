#pragma once
// Pixels into PNG bytes, tuned for speed over size: zlib level 1 and one fixed filter.
// A 960 x 640 screen takes some 360 ms at zlib's default level and a fraction of that here,
// which matters because the player is waiting for the photo. Safe on any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loom {

struct PixelRows {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;  // 4 bytes a pixel
    std::size_t stride = 0;              // bytes from one row to the next; 0 means width * 4
    bool premultiplied = false;          // the platform's pictures are; PNG files are not
    bool bottomUp = false;               // first row in memory is the bottom of the picture
};

// Nullopt (reason in *why) for impossible dimensions or an encoder error. Pictures with no
// transparent pixel are written as RGB: smaller and quicker to read back.
std::optional<std::vector<std::uint8_t>> encodePng(const PixelRows& pixels,
                                                   std::string* why = nullptr);

}  // namespace loom
