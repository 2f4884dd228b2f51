#pragma once
// Building DrawQuads from a node's local rectangle, for draw hooks.

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"
#include "platform/base/image.h"

namespace loom {

// A quad covering LOCAL (node space) through TO_WORLD, showing the pixels SOURCE of IMAGE
// (picture pixels, top-left origin). Flips mirror the picture inside the quad. With a null
// image the quad is a solid fill of COLOR.
DrawQuad makeQuad(const Affine& toWorld, const Rect& local, const Image* image, const Rect& source,
                  Color4 color, bool flipX = false, bool flipY = false);

}  // namespace loom
