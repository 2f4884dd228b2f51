#pragma once
// Small pictures and frame checks shared by the drawing tests.

#include <cstdint>
#include <memory>

#include "platform/base/draw_list.h"
#include "platform/base/image.h"

namespace loom::testing {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline Rgba pixelAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A picture filled by fn(x, y) -> Rgba (premultiplied).
template <class Fn>
std::shared_ptr<Image> makePicture(int w, int h, Fn fn) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->id = Image::nextId();
    img->pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = fn(x, y);
            std::uint8_t* p = img->pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = static_cast<std::uint8_t>(c.a);
        }
    return img;
}

// An axis-aligned quad over the design rectangle showing the whole picture (or a fill).
inline DrawQuad rectQuad(float x, float y, float w, float h, const Image* img = nullptr,
                         Color4 c = {}) {
    DrawQuad q;
    q.corner[0] = {x, y};
    q.corner[1] = {x + w, y};
    q.corner[2] = {x + w, y + h};
    q.corner[3] = {x, y + h};
    float iw = img ? static_cast<float>(img->width) : 0,
          ih = img ? static_cast<float>(img->height) : 0;
    q.uv[0] = {0, ih};
    q.uv[1] = {iw, ih};
    q.uv[2] = {iw, 0};
    q.uv[3] = {0, 0};
    q.image = img;
    q.color = c;
    return q;
}

// A picture's quad through an affine transform of its pixel rectangle (design units).
inline DrawQuad transformedQuad(const Image* img, const Affine& m, Color4 c = {},
                                BlendMode blend = BlendMode::Normal) {
    DrawQuad q =
        rectQuad(0, 0, static_cast<float>(img->width), static_cast<float>(img->height), img, c);
    for (auto& p : q.corner) p = m.apply(p);
    q.blend = blend;
    return q;
}

}  // namespace loom::testing
