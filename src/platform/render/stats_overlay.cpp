/*
 * Keeps frame times in a ring, where next_ is the slot written next and count_ how many are
 * filled, and turns them into solid quads in design units, appended back to front.
 */
#include "platform/render/stats_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/design_mapping.h"

namespace loom {
namespace {

constexpr float kBarWidth = 3;           // design units per frame
constexpr float kUnitsPerSecond = 2000;  // the 1/30 s budget is 66.7 units tall
constexpr float kMaxBar = 120;
constexpr float kMargin = 6;

DrawQuad box(float x, float y, float w, float h, Color4 c) {
    DrawQuad q;
    q.corner[0] = {x, y};
    q.corner[1] = {x + w, y};
    q.corner[2] = {x + w, y + h};
    q.corner[3] = {x, y + h};
    q.color = c;
    return q;
}

}  // namespace

void StatsOverlay::addFrameTime(double seconds) {
    // One NaN or infinity would spoil the average until its slot is overwritten, kFrames frames
    // later.
    if (!std::isfinite(seconds) || seconds < 0) return;
    seconds_[static_cast<std::size_t>(next_)] = static_cast<float>(seconds);
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

double StatsOverlay::averageSeconds() const {
    if (count_ == 0) return 0;
    double sum = 0;
    // Until the ring is full the filled slots are 0 to count_ - 1, and a sum needs no order.
    for (int i = 0; i < count_; ++i) sum += seconds_[static_cast<std::size_t>(i)];
    return sum / count_;
}

void StatsOverlay::appendTo(DrawList& list) const {
    if (!enabled_) return;
    const float left = kMargin, bottom = kDesignHeight - kMargin - kMaxBar;
    list.add(box(left - 2, bottom - 2, kFrames * kBarWidth + 4, kMaxBar + 4, {0, 0, 0, 0.6f}));
    // Oldest frame on the left.
    for (int i = 0; i < count_; ++i) {
        // Adding kFrames keeps the remainder from going negative: with count_ 60 and next_ 5, i =
        // 0 gives slot 5, the oldest.
        int slot = (next_ - count_ + i + kFrames) % kFrames;
        float s = seconds_[static_cast<std::size_t>(slot)];
        // Even a zero time shows as one unit; 60 ms or more fills the height.
        float h = std::clamp(s * kUnitsPerSecond, 1.0f, kMaxBar);
        Color4 c = s <= kBudgetSeconds ? Color4{0.2f, 0.9f, 0.3f, 1} : Color4{0.95f, 0.2f, 0.2f, 1};
        list.add(box(left + static_cast<float>(i) * kBarWidth, bottom, kBarWidth - 1, h, c));
    }
    float budget = static_cast<float>(kBudgetSeconds) * kUnitsPerSecond;
    list.add(box(left, bottom + budget, kFrames * kBarWidth, 1, {0.5f, 0.5f, 0.5f, 0.5f}));
}

}  // namespace loom
