#pragma once
// The headless drawing backend: a scanline rasterizer in plain C++. Quads are filled by
// spans (pixel centres inside, top-left rule, as a GPU fills them), pictures are sampled
// through the quad's affine texture mapping, and spans are blended premultiplied.
//
// A frame is drawn in three steps:
//  1. every quad is set up once (its corners in pixels, texture mapping, rows, tint), and the
//     last quad that hides the whole frame under opaque pixels is found: nothing before it,
//     the clear included, can show;
//  2. horizontal bands of rows are drawn at once on the calling thread and the helpers, each
//     band the whole list over its own rows, so the picture is the same whatever the number;
//  3. in a span of a picture, only the pixels that can sample a texel that is not clear are
//     fetched and blended (picture_coverage.h): the others would leave the frame as it was.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/coverage_cache.h"
#include "platform/render/kept_spans.h"
#include "platform/render/picture_coverage.h"
#include "platform/render/pixel_spans.h"
#include "platform/render/renderer.h"

namespace loom {

struct SoftwareRendererOptions {
    int width = 960;
    int height = 640;
    Sampling sampling = Sampling::Bilinear;
    // Horizontal bands drawn at once on their own threads; 0 picks one per processor
    // this process may run on, up to 4. Every band draws the whole list over its own rows, so the
    // picture is the same whatever the number.
    int threads = 0;
    // Leave out what cannot change the frame (step 1's hidden quads, step 3's clear pixels).
    // The frame is the same either way; off only to show that it is.
    bool leaveOutUnseen = true;
    // Keep the sampled texels of pictures drawn exactly where they were the frame before, and
    // blend them again instead of sampling (kept_spans.h). The frame is the same either way.
    bool keepSpans = true;
};

class BandWorkers;

// A copy of the frame made as it is drawn: each band copies its rows there from the thread
// that drew them, while they are still in the cache (a window's surface, in its byte order).
struct FrameCopy {
    std::uint8_t* pixels = nullptr;  // null: no copy
    int pitch = 0;                   // bytes from one row to the next
    bool swapRedBlue = false;        // bytes B G R A rather than R G B A
};

class SoftwareRenderer final : public Renderer {
  public:
    explicit SoftwareRenderer(SoftwareRendererOptions options = {});
    ~SoftwareRenderer() override;

    void draw(const DrawList& list) override { draw(list, FrameCopy{}); }
    // Draws LIST and copies the frame into COPY (width() x height() pixels) on the way.
    void draw(const DrawList& list, const FrameCopy& copy);
    Image readFrame() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::string name() const override { return "software"; }
    // Bands drawn at once (threads, the calling one included).
    int threads() const { return threads_; }
    // What threads = 0 picks on this machine.
    static int defaultThreads();

    // Changes the output size; the next draw() fills the new frame.
    void resize(int width, int height);
    // Texels kept from the last frame for the next (kept_spans.h).
    std::size_t keptTexels() const { return kept_.keptTexels(); }
    // The frame in place: width * height pixels, bytes R G B A, rows top to bottom.
    const std::uint32_t* pixels() const { return frame_.data(); }

  private:
    struct Vertex {
        float x, y, u, v;
    };
    // One flat polygon of a quad, ready to fill.
    struct Polygon {
        Vertex v[4];
        int count;
        float uvAt[6];      // u = [0] + [1] x + [2] y, v = [3] + [4] x + [5] y, in pixels
        bool direct;        // one texel per pixel on the pixel grid: copied, not sampled
        bool upright;       // a rectangle with sides along the pixel grid: one span for every row
        float left, right;  // its least and greatest x
        float top, bottom;  // its least and greatest y
        KeptSpans::Entry* kept;  // its texels of the frame before, or where to keep this one's
        int rowBegin, rowEnd;
    };
    // A quad as set up for this frame: one polygon, or two triangles.
    struct Prepared {
        const DrawQuad* quad;
        spans::Rgba8 colour;              // the tint
        const PictureCoverage* coverage;  // null: every pixel of a span is drawn
        Polygon polygon[2];
        int polygons;
    };
    // Rows [top, bottom) of the frame, drawn on `thread` (an index into buffers_).
    struct Band {
        int top, bottom, thread;
    };
    // What one drawing thread works in, on cache lines of its own: the threads write their
    // part lists at every span, and sharing a line would have them wait on each other.
    struct alignas(64) ThreadBuffers {
        std::vector<std::uint32_t> texels;  // one span's fetched texels
        std::vector<SpanPart> parts;        // one span's parts worth drawing
    };
    void prepare(const DrawList& list);
    bool preparePolygon(const Vertex* poly, int count, const DrawQuad& q, Polygon& out) const;
    bool hidesTheFrame(const Prepared& p) const;
    void claimKeptSpans();
    void drawBand(Band band);
    void fillPolygon(const Prepared& p, const Polygon& poly, Band band);
    void drawSpan(int y, int x0, int x1, const Prepared& p, const Polygon& poly,
                  ThreadBuffers& buffers);
    void finishSpan(std::uint32_t* dst, const std::uint32_t* src, int n, const Prepared& p,
                    std::uint32_t* scratch);

    int width_, height_;
    Sampling sampling_;
    int threads_;
    bool leaveOutUnseen_;
    bool keepSpans_;
    bool drawn_ = false;
    std::vector<std::uint32_t> frame_;
    std::vector<ThreadBuffers> buffers_;  // one per drawing thread
    std::unique_ptr<BandWorkers> workers_;
    CoverageCache coverage_;
    KeptSpans kept_;
    // This frame's quads (step 1), the first of them drawn, and the clear colour, if drawn.
    std::vector<Prepared> prepared_;
    std::size_t firstDrawn_ = 0;
    bool clears_ = true;
    std::uint32_t clearColour_ = 0;
    FrameCopy copy_;
};

}  // namespace loom
