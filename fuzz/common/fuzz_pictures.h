#pragma once
// A small picture in memory and a small software frame, for targets that build and draw
// node trees: drawing is where extreme numbers from a data file would turn into pixels.

#include <cstdint>
#include <memory>

#include "platform/base/draw_list.h"
#include "platform/base/image.h"
#include "platform/render/software_renderer.h"

namespace fuzz {

// 4 x 4, premultiplied, alpha varying so both blends have work to do.
inline loom::ImageRef smallPicture() {
    static const loom::ImageRef picture = [] {
        auto image = std::make_shared<loom::Image>();
        image->width = 4;
        image->height = 4;
        image->id = loom::Image::nextId();
        image->pixels.resize(4 * 4 * 4);
        for (int i = 0; i < 16; ++i) {
            auto a = static_cast<std::uint8_t>(i * 17);
            image->pixels[static_cast<std::size_t>(i) * 4 + 0] = a;
            image->pixels[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(a / 2);
            image->pixels[static_cast<std::size_t>(i) * 4 + 2] = 0;
            image->pixels[static_cast<std::size_t>(i) * 4 + 3] = a;
        }
        return loom::ImageRef(image);
    }();
    return picture;
}

// A thirtieth of the design size on one thread: every quad still goes through the
// rasterizer's clipping and sampling, while a scene file of hundreds of screen-sized
// sprites stays well inside the time a fuzz input is given.
inline void drawSmallFrame(const loom::DrawList& list) {
    static loom::SoftwareRenderer renderer(
        loom::SoftwareRendererOptions{32, 20, loom::Sampling::Bilinear, 1});
    renderer.draw(list);
}

}  // namespace fuzz
