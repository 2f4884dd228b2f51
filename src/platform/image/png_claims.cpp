#include "platform/image/png_claims.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/image/png_decoder.h"

namespace loom {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkHeadBytes = 8;  // length, then type
constexpr std::size_t kChunkCrcBytes = 4;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool isType(const std::uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// "its tEXt chunk" for the reason, or "a chunk" when the type is not four letters (it comes
// from the file and goes to the log).
std::string chunkName(const std::uint8_t* type) {
    for (int i = 0; i < 4; ++i) {
        const bool letter =
            (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
        if (!letter) return "a chunk";
    }
    return "its " + std::string(reinterpret_cast<const char*>(type), 4) + " chunk";
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned bitsPerPixel = 0;
    bool interlaced = false;
};

// IHDR's fields, when they describe a picture libpng would read at all.
bool readHeader(const std::uint8_t* body, std::uint32_t length, Header& header) {
    if (length != 13) return false;
    header.width = bigEndian32(body);
    header.height = bigEndian32(body + 4);
    const unsigned depth = body[8], colour = body[9], interlace = body[12];
    unsigned channels = 0;
    bool depthFits = false;
    switch (colour) {
        case 0:  // grey
            channels = 1;
            depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        case 3:  // palette
            channels = 1;
            depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:  // RGB
        case 4:  // grey and alpha
        case 6:  // RGBA
            channels = colour == 2 ? 3 : colour == 4 ? 2 : 4;
            depthFits = depth == 8 || depth == 16;
            break;
        default:
            return false;
    }
    header.bitsPerPixel = depth * channels;
    header.interlaced = interlace == 1;
    return depthFits && interlace <= 1 && header.width > 0 && header.height > 0;
}

// The bytes of filtered rows the picture data must inflate to: in each pass (one, or Adam7's
// seven), every row is a filter byte and its pixels in whole bytes, and an empty pass has no
// rows at all.
std::uint64_t filteredRowBytes(const Header& h) {
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    static constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr Pass kWhole[1] = {{0, 0, 1, 1}};
    const Pass* passes = h.interlaced ? kAdam7 : kWhole;
    const int count = h.interlaced ? 7 : 1;
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const Pass& p = passes[i];
        const std::uint64_t w = h.width > p.x0 ? (h.width - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t rows = h.height > p.y0 ? (h.height - p.y0 + p.dy - 1) / p.dy : 0;
        if (w > 0 && rows > 0) total += rows * (1 + (w * h.bitsPerPixel + 7) / 8);
    }
    return total;
}

// A colour profile (iCCP) is a name of 1 to 79 bytes, a zero, the compression method and a
// zlib stream that starts with the profile's length, which libpng sets aside whole before it
// inflates the rest. Anything else about the chunk is libpng's to judge.
bool profileClaimHolds(const std::uint8_t* body, std::uint32_t length, std::string& why) {
    const std::uint8_t* end = body + length;
    const auto* zero =
        static_cast<const std::uint8_t*>(std::memchr(body, 0, std::min<std::size_t>(length, 80)));
    if (!zero || zero == body || end - zero < 2 || zero[1] != 0) return true;
    const std::uint8_t* stream = zero + 2;
    const auto streamBytes = static_cast<std::uint64_t>(end - stream);
    std::uint8_t head[4];
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return true;
    z.next_in = stream;
    z.avail_in = static_cast<uInt>(streamBytes);
    z.next_out = head;
    z.avail_out = sizeof head;
    inflate(&z, Z_SYNC_FLUSH);
    const bool gotLength = z.avail_out == 0;
    inflateEnd(&z);
    if (!gotLength) return true;
    const std::uint32_t claimed = bigEndian32(head);
    if (claimed <= kMaxInflateRatio * streamBytes) return true;
    why = "damaged PNG (its colour profile claims " + std::to_string(claimed) + " bytes from " +
          std::to_string(streamBytes) + ")";
    return false;
}

}  // namespace

bool pngClaimsHold(const std::uint8_t* data, std::size_t size, std::string& why) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return true;
    Header header;
    bool headerSeen = false;
    bool haveHeader = false;  // seen, and describing a picture
    bool pictureDataSeen = false;
    std::uint64_t pictureDataBytes = 0;
    for (std::size_t at = sizeof kSignature; size - at >= kChunkHeadBytes;) {
        const std::uint32_t length = bigEndian32(data + at);
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = type + 4;
        const std::size_t left = size - at - kChunkHeadBytes;  // what follows the chunk's head
        const std::size_t held = std::min<std::size_t>(length, left);
        if (isType(type, "IDAT")) {
            pictureDataSeen = true;
            pictureDataBytes += held;
        } else if (isType(type, "IEND")) {
            break;
        } else if (!pictureDataSeen) {
            // Chunks after the picture data cost nothing: the whole-picture decoder never
            // reads them and the row reader skips them unread.
            if (length > left) {
                why = "damaged PNG (the file ends inside " + chunkName(type) + ")";
                return false;
            }
            // libpng takes the header wherever it comes ahead of the pixels, after chunks of
            // no known type too, and refuses a second one.
            if (isType(type, "IHDR") && !headerSeen) {
                headerSeen = true;
                haveHeader = readHeader(body, length, header);
                const std::int64_t w = header.width, h = header.height;
                if (length == 13 && w > 0 && h > 0 &&
                    (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)) {
                    why = "absurd size " + std::to_string(w) + " x " + std::to_string(h);
                    return false;
                }
            }
            if (isType(type, "iCCP") && !profileClaimHolds(body, length, why)) return false;
        }
        if (left - held < kChunkCrcBytes) break;  // cut short: nothing follows
        at += kChunkHeadBytes + held + kChunkCrcBytes;
    }
    if (!haveHeader || !pictureDataSeen) return true;
    if (filteredRowBytes(header) <= kMaxInflateRatio * pictureDataBytes) return true;
    why = "damaged PNG (" + std::to_string(pictureDataBytes) +
          " bytes of picture data cannot hold " + std::to_string(header.width) + " x " +
          std::to_string(header.height) + " pixels)";
    return false;
}

}  // namespace loom
