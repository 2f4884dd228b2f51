#pragma once
// Test pictures written with libpng's own simplified writer, independent of our encoder,
// and hand-made byte sequences for the files that must be refused.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tuft_test {

// Straight (not premultiplied) RGBA rows, top to bottom.
inline std::string pngBytes(int w, int h, const std::vector<std::uint8_t>& rgba,
                            int format = PNG_FORMAT_RGBA) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = static_cast<png_uint_32>(format);
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(img, size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// A w x h picture whose every pixel is the same colour.
inline std::string solidPng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                            std::uint8_t a = 255) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    return pngBytes(w, h, px);
}

// A well-formed PNG start claiming w x h: signature, IHDR and a first IDAT holding a
// little compressed data. That is what a decompression bomb looks like: a header that
// promises a huge picture and data that would inflate to fill it.
inline std::string pngHeaderClaiming(std::uint32_t w, std::uint32_t h) {
    auto be32 = [](std::string& o, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) o.push_back(static_cast<char>(v >> shift));
    };
    auto chunk = [&](std::string& o, const std::string& typeAndData) {
        be32(o, static_cast<std::uint32_t>(typeAndData.size() - 4));
        o += typeAndData;
        be32(o,
             static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                              static_cast<uInt>(typeAndData.size()))));
    };
    std::string s = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    chunk(s, ihdr);
    std::string zeros(4096, '\0');
    std::string packed(compressBound(static_cast<uLong>(zeros.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(zeros.size()));
    packed.resize(packedSize);
    chunk(s, "IDAT" + packed);
    return s;
}

// A W x H 8-bit RGB PNG, deflated row by row, so that a picture far larger than the test's
// memory (4096 x 4096: 48 MiB of pixels, some 65 KB of file) is made without holding it.
// Row y is a band of colour (y / 64) with a one-pixel white line every 16 columns, the kind
// of detail a scaler must keep visible.
inline std::string hugeRgbPng(std::uint32_t w, std::uint32_t h) {
    auto be32 = [](std::string& o, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) o.push_back(static_cast<char>(v >> shift));
    };
    auto chunk = [&](std::string& o, const std::string& typeAndData) {
        be32(o, static_cast<std::uint32_t>(typeAndData.size() - 4));
        o += typeAndData;
        be32(o,
             static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                              static_cast<uInt>(typeAndData.size()))));
    };
    std::string s = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    chunk(s, ihdr);
    z_stream z{};
    deflateInit(&z, 9);
    std::string idat = "IDAT";
    std::vector<unsigned char> row(1 + std::size_t{w} * 3), out(1 << 16);
    for (std::uint32_t y = 0; y < h; ++y) {
        row[0] = 0;  // no filter
        for (std::uint32_t x = 0; x < w; ++x) {
            const bool line = x % 16 == 0;
            const auto band = static_cast<unsigned char>(y / 64 * 37);
            row[1 + x * 3] = line ? 255 : band;
            row[2 + x * 3] = line ? 255 : static_cast<unsigned char>(255 - band);
            row[3 + x * 3] = line ? 255 : 40;
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    chunk(s, idat);
    chunk(s, "IEND");
    return s;
}

}  // namespace tuft_test
