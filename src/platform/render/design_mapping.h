#pragma once
// The stretch from design units (960 x 640, origin bottom left, y up) to output pixels
// (origin top left, y down). Non-uniform: the design area always fills the output.

#include "platform/base/geometry.h"

namespace loom {

inline constexpr float kDesignWidth = 960.0f;
inline constexpr float kDesignHeight = 640.0f;

struct DesignMapping {
    float scaleX = 1, scaleY = 1, outHeight = kDesignHeight;

    DesignMapping(int pixelWidth, int pixelHeight)
        : scaleX(static_cast<float>(pixelWidth) / kDesignWidth),
          scaleY(static_cast<float>(pixelHeight) / kDesignHeight),
          outHeight(static_cast<float>(pixelHeight)) {}

    Point toPixels(Point design) const {
        return {design.x * scaleX, outHeight - design.y * scaleY};
    }
};

}  // namespace loom
