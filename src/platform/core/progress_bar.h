#pragma once
// A progress display of the horizontal-bar kind: shows the part of its picture that the
// percentage uncovers. The shown part grows from MIDPOINT along CHANGE RATE: midpoint
// (0, 0.5) with rate (1, 0) fills from left to right.

#include "platform/base/image.h"
#include "platform/core/node.h"

namespace loom {

class ProgressBar : public Node {
  public:
    // Anchor (0.5, 0.5); content size = picture size (0 without a picture); 0 %.
    explicit ProgressBar(ImageRef image = nullptr);

    const ImageRef& image() const { return image_; }
    void setImage(ImageRef image);
    Point midpoint() const { return midpoint_; }
    void setMidpoint(Point m) { midpoint_ = m; }
    Point changeRate() const { return rate_; }
    void setChangeRate(Point r) { rate_ = r; }
    float percentage() const { return percent_; }
    // Clamped to 0..100.
    void setPercentage(float p);
    // The part shown now, in node space (same numbers as picture pixels, y up).
    Rect shownRect() const;

    void draw(DrawList& out, const DrawState& state) const override;

  private:
    ImageRef image_;
    Point midpoint_{0, 0.5f};
    Point rate_{1, 0};
    float percent_ = 0;
};

}  // namespace loom
