#pragma once
// The headless drawing backend: a scanline rasterizer in plain C++. Quads are filled by
// spans (pixel centres inside, top-left rule, as a GPU fills them), pictures are sampled
// through the quad's affine texture mapping, and spans are blended premultiplied.

#include <cstdint>
#include <vector>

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
};

class SoftwareRenderer final : public Renderer {
  public:
    explicit SoftwareRenderer(SoftwareRendererOptions options = {});

    void draw(const DrawList& list) override;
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
    // The frame in place: width * height pixels, bytes R G B A, rows top to bottom.
    const std::uint32_t* pixels() const { return frame_.data(); }

  private:
    struct Vertex {
        float x, y, u, v;
    };
    // Rows [top, bottom) of the frame and the span buffer of the thread drawing them.
    struct Band {
        int top, bottom;
        std::uint32_t* scratch;
    };
    void drawBand(const DrawList& list, Band band);
    void drawQuad(const DrawQuad& q, Band band);
    void fillPolygon(const Vertex* poly, int count, const DrawQuad& q, Band band);
    void drawSpan(int y, int x0, int x1, const DrawQuad& q, const float* uvAt, bool direct,
                  std::uint32_t* scratch);

    int width_, height_;
    Sampling sampling_;
    int threads_;
    bool drawn_ = false;
    std::vector<std::uint32_t> frame_;
    std::vector<std::vector<std::uint32_t>> scratch_;  // per band: one span's fetched texels
};

}  // namespace loom
