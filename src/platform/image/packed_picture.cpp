/*
 * Builds and reads the packed copy of a decoded PNG: a 48-byte header followed by one LZ4 block.
 * Packing compresses first and fills in the header afterwards, from the result. Unpacking goes the
 * other way, through a chain of checks that starts with the header and the source PNG's
 * fingerprint, and inflates only when all of them hold. Both directions share the same byte-order
 * helpers and hash, so a change to either must keep the two sides in step.
 */
#include "platform/image/packed_picture.h"

#include <lz4.h>
#include <lz4hc.h>
#include <xxhash.h>

#include <cstring>

#include "platform/image/png_decoder.h"

namespace loom {
namespace {

// Spelled as single characters, so sizeof is exactly 8 with no terminating zero to be written or
// compared.
constexpr char kMagic[8] = {'L', 'O', 'O', 'M', 'P', 'I', 'C', '1'};
constexpr std::uint32_t kPremultipliedRgba8 = 1;
// An LZ4 block never unpacks to more than 255 times its size: a match's token and offset (3
// bytes) give at most 19 bytes, each further length byte adds at most 255, and a literal
// gives itself.
constexpr std::uint64_t kMaxUnpackRatio = 255;

// Lowest byte first, by shifts rather than a memory copy, so the processor's own order doesn't
// matter: 258 is stored as 2, 1, 0, 0.
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Starts at the highest byte and shifts each one up: 2, 1, 0, 0 gives 1 * 256 + 2 = 258.
std::uint32_t get32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
std::uint64_t get64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

std::string packedPicturePath(const std::string& pngPath) {
    return pngPath + kPackedPictureSuffix;
}

// Used for the PNG and the payload alike, when packing and when checking. Another hash here would
// make existing packed files fail their checks.
std::uint64_t pictureHash(const std::uint8_t* data, std::size_t size) {
    return XXH3_64bits(data, size);
}

std::optional<PackedHeader> readPackedHeader(const std::uint8_t* data, std::size_t size,
                                             std::string& why) {
    // The length is tested first: the last field ends at 40 + 8 = 48, so the reads below stay
    // inside the data. Apart from the layout, the fields are returned as found; unpackPicture
    // weighs them.
    if (size < kPackedHeaderBytes || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        why = "not a packed picture";
        return std::nullopt;
    }
    PackedHeader h;
    h.layout = get32(data + 8);
    h.width = get32(data + 12);
    h.height = get32(data + 16);
    h.payloadBytes = get32(data + 20);
    h.pngBytes = get64(data + 24);
    h.pngHash = get64(data + 32);
    h.payloadHash = get64(data + 40);
    if (h.layout != kPremultipliedRgba8) {
        why = "unknown pixel layout " + std::to_string(h.layout);
        return std::nullopt;
    }
    return h;
}

std::vector<std::uint8_t> packPicture(const Image& image, const std::uint8_t* png,
                                      std::size_t pngSize) {
    const int rawBytes = static_cast<int>(image.pixels.size());
    // Sized for LZ4's worst case, since the packed size is known only after compressing; the
    // surplus is cut off below.
    std::vector<std::uint8_t> out(kPackedHeaderBytes +
                                  static_cast<std::size_t>(LZ4_compressBound(rawBytes)));
    const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(image.pixels.data()),
                                       reinterpret_cast<char*>(out.data() + kPackedHeaderBytes),
                                       rawBytes, LZ4_compressBound(rawBytes), LZ4HC_CLEVEL_DEFAULT);
    out.resize(kPackedHeaderBytes + static_cast<std::size_t>(packed));
    // The header comes last because it records the packed size and the hash of the finished
    // payload.
    const std::uint8_t* payload = out.data() + kPackedHeaderBytes;
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    put32(out.data() + 8, kPremultipliedRgba8);
    put32(out.data() + 12, static_cast<std::uint32_t>(image.width));
    put32(out.data() + 16, static_cast<std::uint32_t>(image.height));
    put32(out.data() + 20, static_cast<std::uint32_t>(packed));
    put64(out.data() + 24, pngSize);
    put64(out.data() + 32, pictureHash(png, pngSize));
    put64(out.data() + 40, pictureHash(payload, static_cast<std::size_t>(packed)));
    return out;
}

bool packedMatchesPng(const PackedHeader& header, const std::uint8_t* png, std::size_t pngSize) {
    // A different size settles it without hashing the PNG.
    return header.pngBytes == pngSize && header.pngHash == pictureHash(png, pngSize);
}

bool unpackPicture(const std::uint8_t* packed, std::size_t packedSize, const std::uint8_t* png,
                   std::size_t pngSize, std::vector<std::uint8_t>& out, int& width, int& height,
                   std::string& why) {
    std::optional<PackedHeader> h = readPackedHeader(packed, packedSize, why);
    if (!h) return false;
    if (!packedMatchesPng(*h, png, pngSize)) {
        why = "made from another version of the PNG";
        return false;
    }
    // The product is taken in 64 bits so that it cannot wrap. Within these limits the pixels take
    // at most 67108864 * 4 = 268435456 bytes, which fits the int that LZ4 takes.
    if (h->width == 0 || h->height == 0 || h->width > kMaxPictureSide ||
        h->height > kMaxPictureSide || std::int64_t{h->width} * h->height > kMaxPicturePixels) {
        why = "absurd size " + std::to_string(h->width) + " x " + std::to_string(h->height);
        return false;
    }
    const std::uint8_t* payload = packed + kPackedHeaderBytes;
    // The subtraction cannot wrap, as readPackedHeader refused anything shorter than a header. The
    // length must match exactly, and is compared before the hash so that hashing never runs past
    // the data.
    if (packedSize - kPackedHeaderBytes != h->payloadBytes ||
        pictureHash(payload, h->payloadBytes) != h->payloadHash) {
        why = "damaged (its contents do not match its header)";
        return false;
    }
    // 1024 x 1024 needs 4194304 bytes, so a payload under 16449 bytes is refused by the ratio
    // below.
    const std::size_t raw = std::size_t{h->width} * h->height * 4;
    // The header's size is weighed against the payload before the pixels are set aside.
    if (raw > kMaxUnpackRatio * h->payloadBytes) {
        why = "damaged (" + std::to_string(h->payloadBytes) + " bytes cannot unpack to " +
              std::to_string(h->width) + " x " + std::to_string(h->height) + " pixels)";
        return false;
    }
    out.resize(raw);
    const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(payload),
                                        reinterpret_cast<char*>(out.data()),
                                        static_cast<int>(h->payloadBytes), static_cast<int>(raw));
    // LZ4 returns a negative number for a malformed block, otherwise the bytes it wrote; too few
    // is a failure as well. OUT then keeps its size and whatever was written, so only the return
    // value tells whether it can be used.
    if (got < 0 || static_cast<std::size_t>(got) != raw) {
        why = "damaged (the pixels do not unpack)";
        return false;
    }
    width = static_cast<int>(h->width);
    height = static_cast<int>(h->height);
    return true;
}

}  // namespace loom
