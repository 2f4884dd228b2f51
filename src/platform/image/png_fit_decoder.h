#pragma once
// PNG pictures from outside (promotion pictures) read row by row, never whole: a small file
// can claim a huge picture (4096 x 4096 pixels is 64 MiB decoded, 65 KB as a PNG), and a
// picture shown in a 170-unit tile needs no more than the tile's pixels. Rows are scaled down
// on the way in with an area average of premultiplied pixels (every source pixel counts by the
// share of the output pixel it covers), so thin lines and text shrink smoothly instead of
// flickering in and out as nearest-neighbour picking would.
//
// Everything the decoder allocates, libpng's and zlib's own memory included, goes through a
// counter, so callers and tests know what a decode really cost. Safe on any thread.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/image.h"
#include "platform/image/picture_budget.h"
#include "platform/image/picture_file.h"

namespace loom {

// Bytes a decode allocated: now, and the most at any moment.
struct DecodeMemory {
    std::size_t current = 0;
    std::size_t peak = 0;
};

// The size a picture of SOURCE pixels is decoded at to fit within MAX: each side scaled down
// to at most MAX's (never up, and never below 1).
PictureSize fittedSize(PictureSize source, PictureSize max);

// The most decodePngFitting allocates for a picture of SOURCE pixels fitted within MAX, its
// result included: what a memory budget is asked for before the decode starts.
std::size_t fittingDecodeBytes(PictureSize source, PictureSize max, bool interlaced);

// The header facts the budget needs, without decoding: size and whether rows are interlaced
// (Adam7 rows come in seven passes, so such a picture is decoded whole before it is scaled).
struct PngFacts {
    PictureSize size;
    bool interlaced = false;
};
bool readPngFacts(const std::uint8_t* data, std::size_t size, PngFacts& facts, std::string& why);

// The picture scaled down to fit MAX (fittedSize), premultiplied, into OUT (its size, pixels
// and a new id; its path is left as it is); false with WHY on failure.
bool decodePngFitting(const std::uint8_t* data, std::size_t size, PictureSize max, Image& out,
                      std::string& why, DecodeMemory* memory = nullptr);

// The PNG file at PATH (a plain file: pictures from outside live in the writable folder)
// decoded to fit MAX within BUDGET: the decode's working memory is taken from the budget
// before it starts, and the picture holds its own share for as long as anyone shows it. Null
// with WHY when the file cannot be read or decoded, or its shares do not fit.
ImageRef loadPngFileFitting(const std::string& path, PictureSize max, PictureBudget& budget,
                            std::string& why);

// Whether the PNG decodes whole (every row and checksum), reading it one row at a time.
bool pngDecodesWhole(const std::uint8_t* data, std::size_t size, std::string& why,
                     DecodeMemory* memory = nullptr);

}  // namespace loom
