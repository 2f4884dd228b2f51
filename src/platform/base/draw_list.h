#pragma once
// What a frame draws, as a flat list of quads in design units (960 x 640, origin bottom
// left). The scene graph fills it in drawing order; a renderer backend turns it into
// pixels. Keeping the list plain lets the window and the headless paths draw the same thing.

#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/image.h"

namespace loom {

enum class BlendMode : std::uint8_t {
    Normal,    // premultiplied source-over
    Additive,  // glow, for particles
};

struct Color4 {
    // Premultiplied modulation applied to the picture's pixels; opacity already folded in.
    float r = 1, g = 1, b = 1, a = 1;
};

struct DrawQuad {
    // Corners in design units: bottom-left, bottom-right, top-right, top-left.
    Point corner[4];
    // Texture coordinates in the picture's pixels (top-left origin) for the same corners.
    // Ignored when `image` is null: the quad is then a solid fill of `color`.
    Point uv[4];
    const Image* image = nullptr;
    Color4 color;
    BlendMode blend = BlendMode::Normal;
};

class DrawList {
  public:
    void clear() {
        quads_.clear();
        keepAlive_.clear();
    }
    void add(const DrawQuad& q) { quads_.push_back(q); }
    // Holds a picture until the list is cleared, so a node released mid-frame cannot free it.
    void retain(ImageRef img) { keepAlive_.push_back(std::move(img)); }
    const std::vector<DrawQuad>& quads() const { return quads_; }

    // Background colour under everything (opaque black by default).
    Color4 clearColor{0, 0, 0, 1};

  private:
    std::vector<DrawQuad> quads_;
    std::vector<ImageRef> keepAlive_;
};

}  // namespace loom
