/*
 * Decides which polygons keep their sampled texels between frames, and owns that storage. A key is
 * noted in its first frame, gets an entry to fill in the second and finds it filled in the third,
 * so endFrame() must follow the claims of each frame to move keys and entries on.
 */
#include "platform/render/kept_spans.h"

#include <cstring>

namespace loom {

bool KeptSpans::Key::operator==(const Key& other) const {
    // Compares bits, in step with the hash: 0.0 and -0.0 make different keys.
    return picture == other.picture && corners == other.corners &&
           std::memcmp(at, other.at, sizeof at) == 0;
}

std::size_t KeptSpans::KeyHash::operator()(const Key& k) const {
    // FNV-1a over the picture id and the corners' bits.
    std::uint64_t h = 14695981039346656037ull;
    // Fields are mixed one by one because the struct's padding bytes have no set value.
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(&k.picture, sizeof k.picture);
    mix(&k.corners, sizeof k.corners);
    mix(k.at, sizeof k.at);
    return static_cast<std::size_t>(h);
}

KeptSpans::Entry* KeptSpans::claim(const Key& key, int top, int bottom, int left, int right) {
    if (key.picture == 0 || top >= bottom || left >= right) return nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) {
        Entry& e = it->second;
        // An entry left unclaimed because its rectangle changed is dropped by endFrame(), and the
        // key starts over.
        if (e.used || e.top != top || e.rows != bottom - top || e.left != left ||
            e.columns != right - left)
            return nullptr;
        e.used = true;
        return &e;
    }
    if (!seenBefore_.contains(key)) {
        seenNow_.insert(key);
        return nullptr;
    }
    const std::size_t texels =
        static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(right - left);
    // Noting the key again lets it try next frame, when dropped entries may have made room.
    if (used_ + texels > budget_) {
        seenNow_.insert(key);
        return nullptr;
    }
    // Map growth does not move elements, so the returned pointer holds until endFrame() erases the
    // entry or clear() is called.
    Entry& e = entries_[key];
    e.top = top;
    e.rows = bottom - top;
    e.left = left;
    e.columns = right - left;
    e.used = true;
    e.texels.resize(texels);
    e.rowParts.assign(static_cast<std::size_t>(e.rows), Row{});
    used_ += texels;
    return &e;
}

void KeptSpans::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.used) {
            used_ -= e.texels.size();
            it = entries_.erase(it);
            continue;
        }
        e.filled = true;
        e.used = false;
        ++it;
    }
    seenBefore_.swap(seenNow_);
    seenNow_.clear();
}

void KeptSpans::clear(std::size_t budget) {
    budget_ = budget;
    entries_.clear();
    seenBefore_.clear();
    seenNow_.clear();
    used_ = 0;
}

}  // namespace loom
