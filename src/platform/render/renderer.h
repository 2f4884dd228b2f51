#pragma once
// One small interface for turning a frame's DrawList into pixels. Two backends sit behind
// it: SoftwareRenderer (headless, pure C++) and WindowRenderer (an SDL window). Both draw
// the 960 x 640 design area stretched over their whole output, so one list gives one
// picture whatever the output size.

#include <string>

#include "platform/base/draw_list.h"
#include "platform/base/image.h"

namespace loom {

// Texture filtering for pictures drawn scaled or rotated.
enum class Sampling {
    Nearest,
    Bilinear,
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws the whole list over the list's clear colour. The result stays readable with
    // readFrame() until the next draw() or present().
    virtual void draw(const DrawList& list) = 0;
    // The frame last drawn, as premultiplied RGBA8, rows top to bottom, at output size.
    // Returns an empty image (0 x 0) if nothing was drawn or reading back failed.
    virtual Image readFrame() = 0;
    // Shows the frame (a window swaps buffers; headless this does nothing).
    virtual void present() {}

    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Drops every uploaded copy of a picture (the texture cache was emptied).
    virtual void purgeTextures() {}
    // The system reset the drawing device or its render targets (a phone's app came back
    // with a new OpenGL context): every uploaded copy is stale, and is made again on use.
    virtual void renderReset() { purgeTextures(); }
    // A short name for logs and benchmarks ("software", "sdl:opengl", ...).
    virtual std::string name() const = 0;
};

}  // namespace loom
