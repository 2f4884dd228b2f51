#include "platform/core/quad.h"

#include <utility>

namespace loom {

DrawQuad makeQuad(const Affine& toWorld, const Rect& local, const Image* image, const Rect& source,
                  Color4 color, bool flipX, bool flipY) {
    DrawQuad q;
    q.corner[0] = toWorld.apply({local.minX(), local.minY()});
    q.corner[1] = toWorld.apply({local.maxX(), local.minY()});
    q.corner[2] = toWorld.apply({local.maxX(), local.maxY()});
    q.corner[3] = toWorld.apply({local.minX(), local.maxY()});
    // Picture rows run top to bottom, so the quad's bottom edge takes the source's last row.
    float u0 = source.minX(), u1 = source.maxX();
    float vTop = source.minY(), vBottom = source.maxY();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    q.uv[0] = {u0, vBottom};
    q.uv[1] = {u1, vBottom};
    q.uv[2] = {u1, vTop};
    q.uv[3] = {u0, vTop};
    q.image = image;
    q.color = color;
    return q;
}

}  // namespace loom
