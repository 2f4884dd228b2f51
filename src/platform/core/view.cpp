/*
 * Maps points between view pixels and design units, scaling each axis on its own and flipping y.
 */
#include "platform/core/view.h"

namespace loom {

void View::setDesignSize(Size s, FitPolicy policy) {
    if (s.width > 0 && s.height > 0) design_ = s;
    policy_ = policy;
}

Point View::toDesign(Point v) const {
    if (frame_.width <= 0 || frame_.height <= 0) return {};
    float sx = design_.width / frame_.width;
    float sy = design_.height / frame_.height;
    // In a 480 x 320 view with the default design size, (120, 80) gives (240, 480).
    return {v.x * sx, (frame_.height - v.y) * sy};
}

Point View::toView(Point d) const {
    if (design_.width <= 0 || design_.height <= 0) return {};
    float sx = frame_.width / design_.width;
    float sy = frame_.height / design_.height;
    return {d.x * sx, frame_.height - d.y * sy};
}

}  // namespace loom
