#pragma once
// Small in-memory pictures for drawing tests.

#include <memory>

#include "platform/base/image.h"

namespace loom::testing {

inline ImageRef picture(int w, int h) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->pixels.assign(static_cast<size_t>(w * h * 4), 255);
    img->id = Image::nextId();
    return img;
}

}  // namespace loom::testing
