#include "platform/image/png_fit_decoder.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/image/png_claims.h"
#include "platform/image/png_decoder.h"

namespace loom {
namespace {

// libpng's row buffers, its structs and zlib's inflate state (a 32 KiB window and tables).
constexpr std::size_t kLibpngOverhead = 96 * 1024;

// What the row loop hands each straight RGBA8 row to. start() learns the picture's size
// before the first row and may refuse it.
class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual bool start(int width, int height, std::string& why) = 0;
    virtual void row(int y, const std::uint8_t* rgba) = 0;
};

// Everything libpng's call-backs reach, in one place that outlives a longjmp.
struct ReadState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    DecodeMemory memory;
    char error[160] = "";
    png_bytep rows = nullptr;  // one row, or the whole picture when interlaced
};

void readData(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<ReadState*>(png_get_io_ptr(png));
    if (n > s->size - s->offset) png_error(png, "the file ends inside the picture");
    std::memcpy(out, s->data + s->offset, n);
    s->offset += n;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* s = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(s->error, sizeof s->error, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Every block carries its size in front, so that the free can count it off.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp allocate(png_structp png, png_alloc_size_t n) {
    auto* s = static_cast<ReadState*>(png_get_mem_ptr(png));
    auto* block = static_cast<unsigned char*>(std::malloc(n + kBlockHeader));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    s->memory.current += n;
    s->memory.peak = std::max(s->memory.peak, s->memory.current);
    return block + kBlockHeader;
}

void release(png_structp png, png_voidp p) {
    if (!p) return;
    auto* s = static_cast<ReadState*>(png_get_mem_ptr(png));
    unsigned char* block = static_cast<unsigned char*>(p) - kBlockHeader;
    png_alloc_size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    s->memory.current -= n;
    std::free(block);
}

void count(ReadState& s, std::ptrdiff_t bytes) {
    s.memory.current =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(s.memory.current) + bytes);
    s.memory.peak = std::max(s.memory.peak, s.memory.current);
}

// The libpng part: no C++ object with a destructor lives in this frame, since an error
// longjmps back to the setjmp below from deep inside libpng.
bool readRows(ReadState& s, RowSink& sink, std::string& why) {
    if (s.size < 8 || png_sig_cmp(s.data, 0, 8) != 0) {
        why = "not a readable PNG";
        return false;
    }
    if (!pngClaimsHold(s.data, s.size, why)) return false;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &s, onError, onWarning, &s,
                                               allocate, release);
    if (!png) {
        why = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, s.rows);
        s.rows = nullptr;
        png_destroy_read_struct(&png, &info, nullptr);
        why = std::string("damaged PNG (") + s.error + ")";
        return false;
    }
    png_set_read_fn(png, &s, readData);
    // Only the pixels are wanted: every chunk but the header, palette, transparency and
    // picture data is skipped unread, so none of them (text of up to 2 GiB, a colour profile)
    // is ever set aside.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        std::int64_t{w} * h > kMaxPicturePixels)
        png_error(png, "absurd size");
    // Any colour type and depth arrives as 8-bit RGBA.
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t{w} * 4;
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");

    if (!sink.start(static_cast<int>(w), static_cast<int>(h), why)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (passes == 1) {
        s.rows = static_cast<png_bytep>(png_malloc(png, rowBytes));
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, s.rows, nullptr);
            sink.row(static_cast<int>(y), s.rows);
        }
    } else {
        // Interlaced rows only make sense together: the whole picture, then its rows.
        s.rows = static_cast<png_bytep>(png_malloc(png, rowBytes * h));
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, s.rows + rowBytes * y, nullptr);
        for (png_uint_32 y = 0; y < h; ++y) sink.row(static_cast<int>(y), s.rows + rowBytes * y);
    }
    png_read_end(png, nullptr);
    png_free(png, s.rows);
    s.rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Area averaging, one source row at a time. In units of 1/width of an output column, source
// column x covers [x * outWidth, (x + 1) * outWidth) and output column c covers
// [c * width, (c + 1) * width): whole numbers, so the split is exact. With outWidth <= width a
// source pixel falls into one or two output columns, a source row into one or two output rows;
// each adds its premultiplied value weighted by the share of the output pixel it covers.
class FittingSink : public RowSink {
  public:
    FittingSink(PictureSize max, ReadState& state) : max_(max), state_(state) {}

    bool start(int width, int height, std::string&) override {
        in_ = {width, height};
        out_ = fittedSize(in_, max_);
        columns_.resize(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) {
            const std::int64_t from = std::int64_t{x} * out_.width, to = from + out_.width;
            const std::int64_t first = from / width, boundary = (first + 1) * width;
            const std::int64_t inFirst = std::min(to, boundary) - from;
            columns_[static_cast<size_t>(x)] = {
                static_cast<int>(first), static_cast<float>(inFirst) / static_cast<float>(width),
                static_cast<float>(to - from - inFirst) / static_cast<float>(width)};
        }
        const size_t sums = static_cast<size_t>(out_.width) * 4;
        line_.assign(sums + 4, 0.f);  // one spare pixel for the last column's empty second share
        current_.assign(sums, 0.f);
        next_.assign(sums, 0.f);
        pixels_.resize(static_cast<size_t>(out_.width) * static_cast<size_t>(out_.height) * 4);
        count(state_, static_cast<std::ptrdiff_t>(columns_.size() * sizeof(Column) +
                                                  (3 * sums + 4) * sizeof(float) + pixels_.size()));
        return true;
    }

    void row(int y, const std::uint8_t* rgba) override {
        std::fill(line_.begin(), line_.end(), 0.f);
        for (size_t x = 0; x < columns_.size(); ++x, rgba += 4) {
            const float a = rgba[3];
            if (a == 0) continue;
            const float k = a / 255.f;
            const float p[4] = {rgba[0] * k, rgba[1] * k, rgba[2] * k, a};
            const Column& c = columns_[x];
            float* first = &line_[static_cast<size_t>(c.first) * 4];
            for (int i = 0; i < 4; ++i) {
                first[i] += p[i] * c.inFirst;
                first[4 + i] += p[i] * c.inSecond;
            }
        }
        const std::int64_t from = std::int64_t{y} * out_.height, to = from + out_.height;
        const std::int64_t boundary = (std::int64_t{row_} + 1) * in_.height;
        const std::int64_t overlap = std::min(to, boundary) - from;
        const float inFirst = static_cast<float>(overlap) / static_cast<float>(in_.height);
        const float inSecond =
            static_cast<float>(to - from - overlap) / static_cast<float>(in_.height);
        for (size_t i = 0; i < current_.size(); ++i) {
            current_[i] += line_[i] * inFirst;
            next_[i] += line_[i] * inSecond;
        }
        if (to >= boundary && row_ < out_.height) {
            emit(row_++);
            current_.swap(next_);
            std::fill(next_.begin(), next_.end(), 0.f);
        }
    }

    PictureSize size() const { return out_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

  private:
    struct Column {
        int first;
        float inFirst, inSecond;
    };

    void emit(int outRow) {
        std::uint8_t* out =
            &pixels_[static_cast<size_t>(outRow) * static_cast<size_t>(out_.width) * 4];
        for (size_t i = 0; i < current_.size(); ++i)
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(current_[i]), 0l, 255l));
    }

    PictureSize max_;
    ReadState& state_;
    PictureSize in_, out_;
    int row_ = 0;  // the output row being summed in current_
    std::vector<Column> columns_;
    std::vector<float> line_, current_, next_;
    std::vector<std::uint8_t> pixels_;
};

class DiscardingSink : public RowSink {
  public:
    bool start(int, int, std::string&) override { return true; }
    void row(int, const std::uint8_t*) override {}
};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

PictureSize fittedSize(PictureSize source, PictureSize max) {
    return {std::clamp(source.width, 1, std::max(1, max.width)),
            std::clamp(source.height, 1, std::max(1, max.height))};
}

std::size_t fittingDecodeBytes(PictureSize source, PictureSize max, bool interlaced) {
    const PictureSize out = fittedSize(source, max);
    const std::size_t rowBytes = std::size_t(source.width) * 4;
    const std::size_t rows = interlaced ? rowBytes * std::size_t(source.height) : rowBytes;
    return kLibpngOverhead + 2 * rowBytes + rows + std::size_t(source.width) * 12 +
           std::size_t(out.width) * 3 * 4 * sizeof(float) +
           std::size_t(out.width) * std::size_t(out.height) * 4;
}

bool readPngFacts(const std::uint8_t* data, std::size_t size, PngFacts& facts, std::string& why) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height, depth, colour
    // type, compression, filter, interlace.
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 29 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4)) {
        why = "not a readable PNG";
        return false;
    }
    const std::int64_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        w * h > kMaxPicturePixels) {
        why = "absurd size " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    facts.size = {static_cast<int>(w), static_cast<int>(h)};
    facts.interlaced = data[28] != 0;
    return true;
}

bool decodePngFitting(const std::uint8_t* data, std::size_t size, PictureSize max, Image& out,
                      std::string& why, DecodeMemory* memory) {
    ReadState state;
    state.data = data;
    state.size = size;
    FittingSink sink(max, state);
    const bool ok = readRows(state, sink, why);
    if (memory) *memory = state.memory;
    if (!ok) return false;
    out.width = sink.size().width;
    out.height = sink.size().height;
    out.pixels = std::move(sink.pixels());
    out.id = Image::nextId();
    return true;
}

namespace {

// A fitted picture and its share of the budget, released together.
struct BudgetedImage {
    Image image;
    std::shared_ptr<void> share;
};

std::string spent(const PictureBudget& budget) {
    return "the memory for pictures from outside is spent (" +
           std::to_string(budget.inUse() / 1024) + " of " + std::to_string(budget.limit() / 1024) +
           " KiB held)";
}

}  // namespace

ImageRef loadPngFileFitting(const std::string& path, PictureSize max, PictureBudget& budget,
                            std::string& why) {
    auto png = readWholeFile(path, kMaxPngFileBytes, &why);
    if (!png) return nullptr;
    PngFacts facts;
    if (!readPngFacts(png->data(), png->size(), facts, why)) return nullptr;
    const std::shared_ptr<void> work =
        budget.reserve(fittingDecodeBytes(facts.size, max, facts.interlaced));
    if (!work) {
        why = spent(budget);
        return nullptr;
    }
    auto held = std::make_shared<BudgetedImage>();
    if (!decodePngFitting(png->data(), png->size(), max, held->image, why)) return nullptr;
    held->image.path = path;
    // The picture's own share is taken before the decode's working share goes.
    held->share = budget.reserve(held->image.pixels.size());
    if (!held->share) {
        why = spent(budget);
        return nullptr;
    }
    return ImageRef(held, &held->image);
}

bool pngDecodesWhole(const std::uint8_t* data, std::size_t size, std::string& why,
                     DecodeMemory* memory) {
    ReadState state;
    state.data = data;
    state.size = size;
    DiscardingSink sink;
    const bool ok = readRows(state, sink, why);
    if (memory) *memory = state.memory;
    return ok;
}

}  // namespace loom
