#pragma once
// Packed pictures: a data-file PNG's pixels decoded and premultiplied ahead of time, at build
// time, and compressed with LZ4, which inflates some five times faster than PNG's zlib. The
// PNG stays the source: the packed copy lies beside it ("home.png" -> "home.png.lzpic") and
// is used only when it was made from that very PNG.
//
// File layout, every number little-endian whatever the processor (an arm64 build reads what
// the native build packed), no gaps:
//
//   offset  size  field
//        0     8  magic "LOOMPIC1"
//        8     4  pixel layout: 1 = premultiplied RGBA8, rows top to bottom, no row padding
//       12     4  width in pixels
//       16     4  height in pixels
//       20     4  payload size in bytes
//       24     8  size of the PNG it was made from, in bytes
//       32     8  XXH3-64 of that PNG's bytes
//       40     8  XXH3-64 of the payload
//       48     .  payload: one LZ4 block holding width * height * 4 bytes
//
// A copy made from another PNG (stale after an edit, or foreign) is told apart by the PNG's
// size and hash; a damaged one by the payload's hash and LZ4's own bounds checks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/image.h"

namespace loom {

inline constexpr const char* kPackedPictureSuffix = ".lzpic";
inline constexpr std::size_t kPackedHeaderBytes = 48;

std::string packedPicturePath(const std::string& pngPath);

// XXH3-64 of a byte range: the PNG fingerprint in the header.
std::uint64_t pictureHash(const std::uint8_t* data, std::size_t size);

struct PackedHeader {
    std::uint32_t layout = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t payloadBytes = 0;
    std::uint64_t pngBytes = 0;
    std::uint64_t pngHash = 0;
    std::uint64_t payloadHash = 0;
};

// The header of a packed file, or nullopt with the reason in WHY (not one, another layout).
std::optional<PackedHeader> readPackedHeader(const std::uint8_t* data, std::size_t size,
                                             std::string& why);

// Packs IMAGE (premultiplied, as the decoder gives it) made from the PNG bytes PNG.
std::vector<std::uint8_t> packPicture(const Image& image, const std::uint8_t* png,
                                      std::size_t pngSize);

// Whether PACKED was made from exactly these PNG bytes (its header only; nothing inflated).
bool packedMatchesPng(const PackedHeader& header, const std::uint8_t* png, std::size_t pngSize);

// Unpacks into OUT (width * height * 4 bytes), after checking that the file was made from
// these PNG bytes and is whole. False with the reason in WHY: the caller decodes the PNG.
bool unpackPicture(const std::uint8_t* packed, std::size_t packedSize, const std::uint8_t* png,
                   std::size_t pngSize, std::vector<std::uint8_t>& out, int& width, int& height,
                   std::string& why);

}  // namespace loom
