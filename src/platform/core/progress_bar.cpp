#include "platform/core/progress_bar.h"

#include <algorithm>

#include "platform/core/quad.h"

namespace loom {

ProgressBar::ProgressBar(ImageRef image) {
    setAnchor({0.5f, 0.5f});
    setImage(std::move(image));
}

void ProgressBar::setImage(ImageRef image) {
    image_ = std::move(image);
    setContentSize(image_
                       ? Size(static_cast<float>(image_->width), static_cast<float>(image_->height))
                       : Size());
}

void ProgressBar::setPercentage(float p) {
    percent_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressBar::shownRect() const {
    float f = percent_ / 100.0f;
    Size cs = contentSize();
    // Along a changing axis the shown part is F of the whole; along a fixed axis, all of it.
    float fx = 1 - rate_.x + rate_.x * f;
    float fy = 1 - rate_.y + rate_.y * f;
    float w = cs.width * fx, h = cs.height * fy;
    // The part grows away from the midpoint: a midpoint at 0 keeps its left edge at 0.
    float x = (cs.width - w) * std::clamp(midpoint_.x, 0.0f, 1.0f);
    float y = (cs.height - h) * std::clamp(midpoint_.y, 0.0f, 1.0f);
    return {x, y, w, h};
}

void ProgressBar::draw(DrawList& out, const DrawState& state) const {
    if (!image_) return;
    Rect shown = shownRect();
    if (shown.empty()) return;
    // Node space has y up; picture rows go down from the top.
    Rect source{shown.minX(), static_cast<float>(image_->height) - shown.maxY(), shown.size.width,
                shown.size.height};
    DrawQuad q = makeQuad(state.toWorld, shown, image_.get(), source, state.color());
    if (!out.reachesVisibleArea(q)) return;
    out.add(q);
    out.retain(image_);
}

}  // namespace loom
