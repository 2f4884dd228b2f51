#pragma once
// The drawing view and the design area. The game lays out in 960 x 640 design units; the
// stretch policy scales that area to the whole view, x and y independently (no border, no
// cut, distortion when the aspect differs). View points come top-left origin, y down, in
// view pixels; design points are bottom-left origin, y up.

#include <string>

#include "platform/base/geometry.h"

namespace loom {

inline constexpr Size kDesignSize{960, 640};

enum class FitPolicy { Stretch };

class View {
  public:
    View(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) {}

    const std::string& name() const { return name_; }
    // The view's own size in pixels (the window, the device screen).
    Size frameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    Size designSize() const { return design_; }
    void setDesignSize(Size s, FitPolicy policy = FitPolicy::Stretch);
    FitPolicy policy() const { return policy_; }

    Point toDesign(Point viewPoint) const;
    Point toView(Point designPoint) const;

  private:
    std::string name_;
    Size frame_;
    Size design_ = kDesignSize;
    FitPolicy policy_ = FitPolicy::Stretch;
};

}  // namespace loom
