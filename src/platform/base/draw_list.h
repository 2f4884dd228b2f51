#pragma once
// What a frame draws, as a flat list of quads in design units (960 x 640, origin bottom
// left). The scene graph fills it in drawing order; a renderer backend turns it into
// pixels. Keeping the list plain lets the window and the headless paths draw the same thing.

#include <algorithm>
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
        pending_.clear();
        gathering_ = false;
    }
    void add(const DrawQuad& q) { quads_.push_back(q); }
    // Holds a picture until the list is cleared, so a node released mid-frame cannot free it,
    // and makes sure its pixels are decoded: every quad with a picture retains it, so no
    // renderer ever reads a picture still being decoded.
    void retain(ImageRef img) {
        if (img && !img->ready()) {
            if (gathering_)
                pending_.push_back(img.get());
            else
                img->waitReady();
        }
        keepAlive_.push_back(std::move(img));
    }

    // While the stage draws a frame, pictures still decoding are gathered instead of waited
    // for one at a time; waitForPictures() then puts them ahead of the workers' queue and
    // decodes them on this thread too, from the other end, so a frame that needs many
    // pictures at once (the first of a scene) has them decoded side by side.
    void gatherPictures() { gathering_ = true; }
    void waitForPictures() {
        for (const Image* p : pending_) PixelFill::hurry(p->fill);
        for (const Image* p : pending_) p->waitReady();
        pending_.clear();
        gathering_ = false;
    }
    const std::vector<DrawQuad>& quads() const { return quads_; }

    // The area a renderer shows (the design area, set by the stage; everything by default).
    // A picture quad wholly outside it is left out by the nodes that draw one, so that a
    // panel waiting off screen does not need its pictures decoded yet.
    void setVisibleArea(const Rect& area) { visible_ = area; }
    bool reachesVisibleArea(const DrawQuad& q) const {
        float minX = q.corner[0].x, maxX = minX, minY = q.corner[0].y, maxY = minY;
        for (const Point& c : q.corner) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        return maxX > visible_.minX() && minX < visible_.maxX() && maxY > visible_.minY() &&
               minY < visible_.maxY();
    }

    // Background colour under everything (opaque black by default).
    Color4 clearColor{0, 0, 0, 1};

  private:
    std::vector<DrawQuad> quads_;
    Rect visible_{-1e30f, -1e30f, 2e30f, 2e30f};
    std::vector<ImageRef> keepAlive_;
    std::vector<const Image*> pending_;  // retained while gathering, not yet decoded
    bool gathering_ = false;
};

}  // namespace loom
