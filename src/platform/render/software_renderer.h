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
};

class SoftwareRenderer final : public Renderer {
  public:
    explicit SoftwareRenderer(SoftwareRendererOptions options = {});

    void draw(const DrawList& list) override;
    Image readFrame() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::string name() const override { return "software"; }

    // Changes the output size; the next draw() fills the new frame.
    void resize(int width, int height);
    // The frame in place: width * height pixels, bytes R G B A, rows top to bottom.
    const std::uint32_t* pixels() const { return frame_.data(); }

  private:
    struct Vertex {
        float x, y, u, v;
    };
    void drawQuad(const DrawQuad& q);
    void fillPolygon(const Vertex* poly, int count, const DrawQuad& q);
    void drawSpan(int y, int x0, int x1, const DrawQuad& q, const float* uvAt, bool direct);

    int width_, height_;
    Sampling sampling_;
    bool drawn_ = false;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint32_t> scratch_;  // one span's fetched texels
};

}  // namespace loom
