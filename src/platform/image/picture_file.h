#pragma once
// Reading a data-file picture from disk: from its packed copy (packed_picture.h) when there
// is one made from this very PNG, otherwise by decoding the PNG. A packed copy that is
// stale, foreign or damaged is refused with a log line naming it and why, and the PNG is
// decoded instead: the PNG is the contract, the packed copy only a faster way to its pixels.
// Safe on any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/image.h"

namespace loom {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file claims in its header, without decoding anything: what a picture handed
// out ahead of its pixels shows at once. Nullopt (WHY says why) for a file that is missing,
// not a regular file, not a PNG, or of an absurd size.
std::optional<PictureSize> readPngSize(const std::string& path, std::string& why);

// The pixels of the picture at PATH, premultiplied, into OUT; false with the reason in WHY.
bool readPicturePixels(const std::string& path, std::vector<std::uint8_t>& out, int& width,
                       int& height, std::string& why);

// The whole picture at PATH, or null (logged, as decodePng does).
ImageRef loadPicture(const std::string& path);

}  // namespace loom
