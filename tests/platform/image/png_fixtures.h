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

inline void appendBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// A chunk: the length of its data, TYPE_AND_DATA, and the checksum over both.
inline void appendChunk(std::string& out, const std::string& typeAndData) {
    appendBigEndian32(out, static_cast<std::uint32_t>(typeAndData.size() - 4));
    out += typeAndData;
    appendBigEndian32(
        out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                              static_cast<uInt>(typeAndData.size()))));
}

inline std::string zlibPacked(const std::string& raw) {
    std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    return packed;
}

// The signature and an 8-bit RGBA header claiming w x h.
inline std::string pngSignatureAndHeader(std::uint32_t w, std::uint32_t h,
                                         bool interlaced = false) {
    std::string s = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    appendBigEndian32(ihdr, w);
    appendBigEndian32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00", 4);  // 8-bit RGBA, deflate, adaptive filters
    ihdr.push_back(interlaced ? 1 : 0);
    appendChunk(s, ihdr);
    return s;
}

// A well-formed PNG claiming w x h: signature, IHDR, one IDAT holding 4096 bytes of rows
// deflated to some 20, and IEND. That is what a decompression bomb looks like: a header that
// promises a huge picture and data that would inflate to fill it.
inline std::string pngHeaderClaiming(std::uint32_t w, std::uint32_t h, bool interlaced = false) {
    std::string s = pngSignatureAndHeader(w, h, interlaced);
    appendChunk(s, "IDAT" + zlibPacked(std::string(4096, '\0')));
    appendChunk(s, "IEND");
    return s;
}

// A 1 x 1 picture's header, then a chunk of TYPE whose length claims CLAIMED bytes, and the
// file ends 9 bytes into it: a file cut short, or lying.
inline std::string pngWithChunkCutShort(const char* type, std::uint32_t claimed) {
    std::string s = pngSignatureAndHeader(1, 1);
    appendBigEndian32(s, claimed);
    s += type;
    s += std::string("key\0value", 9);
    return s;
}

// A whole 1 x 1 picture whose colour profile (iCCP) claims PROFILE_BYTES but holds only the
// 132-byte profile header, deflated to a few dozen bytes. The header is one libpng accepts
// (a monitor's RGB profile with the D50 white point), so that it goes on to set the whole
// claimed length aside; the 79-letter name makes the chunk as long as libpng reads a profile's
// name and start in one go.
inline std::string pngWithProfileClaiming(std::uint32_t profileBytes) {
    std::string profile(132, '\0');
    for (int i = 0; i < 4; ++i)
        profile[static_cast<size_t>(i)] = static_cast<char>(profileBytes >> (24 - 8 * i));
    profile.replace(12, 12, "mntrRGB XYZ ");
    profile.replace(36, 4, "acsp");
    profile.replace(68, 12, std::string("\x00\x00\xf6\xd6\x00\x01\x00\x00\x00\x00\xd3\x2d", 12));
    std::string s = pngSignatureAndHeader(1, 1);
    appendChunk(s, "iCCP" + std::string(79, 'p') + std::string(2, '\0') + zlibPacked(profile));
    appendChunk(s, "IDAT" + zlibPacked(std::string(5, '\0')));
    appendChunk(s, "IEND");
    return s;
}

// A whole 1 x 1 picture carrying, ahead of its pixels, a compressed text chunk that inflates
// to TEXT_BYTES: a few kilobytes of file that libpng, reading text, inflates and keeps whole.
inline std::string pngWithTextInflatingTo(std::size_t textBytes) {
    std::string s = pngSignatureAndHeader(1, 1);
    appendChunk(s, "zTXtkey" + std::string(2, '\0') + zlibPacked(std::string(textBytes, 'a')));
    appendChunk(s, "IDAT" + zlibPacked(std::string(5, '\0')));
    appendChunk(s, "IEND");
    return s;
}

// Has libpng's writer PNG append the file it writes to OUT.
inline void writeInto(png_structp png, std::string& out) {
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
}

// An all-black 1-bit grey picture deflated as tightly as zlib can: about 1000 bytes of rows
// to one byte of file, near the 1032 deflate can reach at all, and written by libpng itself.
inline std::string tightestPng(std::uint32_t w, std::uint32_t h, bool interlaced) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    writeInto(png, out);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, w, h, 1, PNG_COLOR_TYPE_GRAY,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row((w + 7) / 8, 0);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (std::uint32_t y = 0; y < h; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A W x H 8-bit RGB PNG, deflated row by row, so that a picture far larger than the test's
// memory (4096 x 4096: 48 MiB of pixels, some 65 KB of file) is made without holding it.
// Row y is a band of colour (y / 64) with a one-pixel white line every 16 columns, the kind
// of detail a scaler must keep visible.
inline std::string hugeRgbPng(std::uint32_t w, std::uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    appendBigEndian32(ihdr, w);
    appendBigEndian32(ihdr, h);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    appendChunk(s, ihdr);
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
    appendChunk(s, idat);
    appendChunk(s, "IEND");
    return s;
}

}  // namespace tuft_test
