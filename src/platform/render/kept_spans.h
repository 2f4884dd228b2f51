#pragma once
// The sampled texels of pictures drawn exactly where they were drawn the frame before, kept
// for the next frame. A picture standing still between frames (a button, a panel, an animal
// at rest) has the same polygon, texture coordinates and picture from frame to frame, so
// every span samples the same texels; keeping them, such a polygon costs the next frame only
// its tint and blend. Kept per polygon: picture id (ids are never reused, and a picture's
// pixels never change once ready) and every corner's position and texture coordinates, bit
// for bit.
//
// A polygon seen in one frame is recorded in the next one it is seen in again, and read from
// the frame after, so that pictures that move every frame cost nothing here but a look-up.
// What a frame did not draw is dropped at its end, and the texels kept stay within a budget.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/picture_coverage.h"

namespace loom {

class KeptSpans {
  public:
    // A polygon as drawn: its picture and its corners {x, y, u, v} in pixels and texels.
    struct Key {
        std::uint64_t picture = 0;
        int corners = 0;
        float at[4][4] = {};
        bool operator==(const Key& other) const;
    };

    // The parts of one row's span that were fetched and blended, as SpanParts of that span.
    static constexpr int kMostParts = 6;
    struct Row {
        bool kept = false;  // false: this row is fetched as usual
        int begin = 0, end = 0;
        int parts = 0;
        SpanPart part[kMostParts];
    };

    // One polygon's texels, rows [top, top + rows) by columns [left, left + columns).
    struct Entry {
        int top = 0, rows = 0, left = 0, columns = 0;
        bool filled = false;  // false: being recorded this frame
        bool used = false;    // claimed this frame
        std::vector<std::uint32_t> texels;
        std::vector<Row> rowParts;

        Row* row(int y) {
            return y >= top && y < top + rows ? &rowParts[std::size_t(y - top)] : nullptr;
        }
        std::uint32_t* texelsAt(int y, int x) {
            return texels.data() + static_cast<std::size_t>(y - top) * std::size_t(columns) +
                   (x - left);
        }
    };

    // At most BUDGET texels kept at once.
    explicit KeptSpans(std::size_t budget) : budget_(budget) {}

    // The entry of the polygon KEY drawn over rows [top, bottom) and columns [left, right) of
    // the frame: filled (read its rows), being recorded (fetch into it), or null (the polygon
    // was not drawn the frame before, is drawn twice in this one, or exceeds the budget).
    Entry* claim(const Key& key, int top, int bottom, int left, int right);
    // Ends a frame: what was recorded can be read next frame; what was not drawn is dropped.
    void endFrame();
    // Drops everything and keeps at most BUDGET texels from now on (a new frame size).
    void clear(std::size_t budget);

    std::size_t keptTexels() const { return used_; }

  private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    std::size_t budget_;
    std::size_t used_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_set<Key, KeyHash> seenBefore_, seenNow_;
};

}  // namespace loom
