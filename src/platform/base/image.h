#pragma once
// A decoded picture in memory: RGBA, 8 bits a channel, PREMULTIPLIED alpha, rows top to
// bottom with no padding. Pictures are shared read-only between the texture cache, sprites
// and the renderer; the renderer keys its uploaded copies by `id`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace loom {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint64_t id = 0;              // unique per decoded picture in this process
    std::string path;                  // where it came from, for log lines ("" if made in memory)

    static std::uint64_t nextId();
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace loom
