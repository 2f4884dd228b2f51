#include "platform/render/picture_coverage.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace loom {
namespace {

// First column in [x, w) whose texel is not clear, or w.
int firstNonClear(const std::uint32_t* row, int x, int w) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= w; x += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, zero)) != 0xFFFF) break;
    }
#endif
    while (x < w && row[x] == 0) ++x;
    return x;
}

// First column in [x, w) whose texel is clear, or w; `alphas` gathers the alpha bytes passed.
int firstClear(const std::uint32_t* row, int x, int w, std::uint32_t& alphas) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i all = _mm_set1_epi32(-1);
    for (; x + 4 <= w; x += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, zero)) != 0) break;
        all = _mm_and_si128(all, v);
    }
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
    alphas &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
    for (; x < w && row[x] != 0; ++x) alphas &= row[x];
    return x;
}

constexpr std::int64_t kOne = 65536;  // one texel in the walk's 16.16 fixed point
// A span that reads from this many rows or more is not followed: their runs together would
// leave little out.
constexpr int kMostRows = 8;
// Output pixels between two parts worth drawing separately.
constexpr int kJoinedGap = 8;

// A span's positions along one axis, p + i * d for pixel i, in 16.16 fixed point.
struct Axis {
    std::int64_t p, d;
    double perUnit;  // 1 / d, for the guesses below

    Axis(std::int64_t start, std::int64_t step)
        : p(start), d(step), perUnit(step ? 1.0 / static_cast<double>(step) : 0.0) {}

    std::int64_t texel(std::int64_t i) const { return (p + i * d) >> 16; }

    // The first pixel i in [from, to] whose position is at least BOUND (d > 0) or below it
    // (d < 0); `to` if none is. The guess in double lands within a pixel of it, and exact steps
    // settle the rest: a division per run of a span would cost several times as much.
    std::int64_t firstPast(std::int64_t bound, int from, int to) const {
        auto past = [&](std::int64_t i) { return d > 0 ? p + i * d >= bound : p + i * d < bound; };
        const double guess = static_cast<double>(bound - p) * perUnit;
        auto i = static_cast<std::int64_t>(std::clamp(guess, double(from), double(to)));
        while (i > from && past(i - 1)) --i;
        while (i < to && !past(i)) ++i;
        return i;
    }
};

int clampIndex(std::int64_t i, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(i, 0, size - 1));
}

// A bound on texel columns; an unlimited one stands for the picture's edge, beyond which the
// edge texel repeats.
struct Bound {
    bool limited;
    std::int64_t column;
};

// Pixels i in [from, to) whose column lies within [lo, hi], as a part.
SpanPart pixelsBetween(const Axis& u, int from, int to, Bound lo, Bound hi) {
    // The position must lie in [low, high).
    const std::int64_t low = lo.column * kOne, high = (hi.column + 1) * kOne;
    std::int64_t first = from, last = to;
    if (u.d > 0) {
        if (lo.limited) first = u.firstPast(low, from, to);
        if (hi.limited) last = u.firstPast(high, from, to);
    } else if (u.d < 0) {
        if (hi.limited) first = u.firstPast(high, from, to);
        if (lo.limited) last = u.firstPast(low, from, to);
    } else if ((lo.limited && u.p < low) || (hi.limited && u.p >= high)) {
        return {from, from};
    }
    if (first >= last) return {from, from};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// Gathers parts left to right, joining those that nearly touch.
struct Joiner {
    std::vector<SpanPart>& out;
    SpanPart pending{0, 0};
    bool any = false;

    void add(SpanPart p) {
        if (p.begin >= p.end) return;
        if (any && p.begin <= pending.end + kJoinedGap) {
            pending.end = std::max(pending.end, p.end);
            return;
        }
        if (any) out.push_back(pending);
        pending = p;
        any = true;
    }
    void finish() {
        if (any) out.push_back(pending);
    }
};

using Run = PictureCoverage::Run;

// A and B's runs together, overlapping or touching ones as one, left to right, into OUT.
void unionOf(std::span<const Run> a, std::span<const Run> b, std::vector<Run>& out) {
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const Run next =
            j >= b.size() || (i < a.size() && a[i].begin < b[j].begin) ? a[i++] : b[j++];
        if (!out.empty() && next.begin <= out.back().end)
            out.back().end = std::max(out.back().end, next.end);
        else
            out.push_back(next);
    }
}

// The runs of rows FIRST to LAST together, left to right: the row itself, or a union kept in
// this thread's buffers until the next call.
std::span<const Run> runsOfRows(const PictureCoverage& coverage, int first, int last) {
    if (first == last) return coverage.row(first);
    thread_local std::vector<Run> merged, next;
    unionOf(coverage.row(first), coverage.row(first + 1), merged);
    for (int y = first + 2; y <= last; ++y) {
        unionOf(merged, coverage.row(y), next);
        merged.swap(next);
    }
    return merged;
}

}  // namespace

PictureCoverage::PictureCoverage(const Image& img) : width_(img.width), height_(img.height) {
    const auto* texels = reinterpret_cast<const std::uint32_t*>(img.pixels.data());
    std::uint32_t alphas = 0xFFFFFFFFu;
    rowStart_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        const std::size_t rowFirst = runs_.size();
        rowStart_.push_back(static_cast<int>(rowFirst));
        const std::uint32_t* row = texels + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_;) {
            const int begin = firstNonClear(row, x, width_);
            if (begin > x) opaque_ = false;  // a clear texel
            if (begin == width_) break;
            const int end = firstClear(row, begin, width_, alphas);
            if (runs_.size() > rowFirst && begin - runs_.back().end < kMergedGap)
                runs_.back().end = end;
            else
                runs_.push_back({begin, end});
            x = end;
        }
    }
    rowStart_.push_back(static_cast<int>(runs_.size()));
    if ((alphas >> 24) != 255) opaque_ = false;
}

bool coveredParts(const PictureCoverage& coverage, const TexelWalk& walk, int n,
                  std::vector<SpanPart>& out) {
    out.clear();
    if (n <= 0) return true;
    const int w = coverage.width(), h = coverage.height();
    // As the sampler does: shifted half a texel, the whole part of a position names the
    // upper-left texel of the four a pixel reads (nearest reads one of the same four).
    const Axis u(walk.u - kOne / 2, walk.du), v(walk.v - kOne / 2, walk.dv);
    // Every row the span reads from, together: a turned span crosses a few rows, and a pixel
    // reading clear texels in all of them reads clear texels in its own two.
    const std::int64_t yFirst = v.texel(0), yLast = v.texel(n - 1);
    const int top = clampIndex(std::min(yFirst, yLast), h);
    const int bottom = clampIndex(std::max(yFirst, yLast) + 1, h);
    if (bottom - top >= kMostRows) return false;
    const std::span<const Run> runs = runsOfRows(coverage, top, bottom);
    // The columns the span reads from: a run's edge needs finding only where it lies among
    // them.
    const std::int64_t first = u.texel(0), last = u.texel(n - 1);
    const std::int64_t leftmost = std::min(first, last), rightmost = std::max(first, last);
    Joiner joined{out};
    auto addRun = [&](const Run& run) {
        // A pixel reads from the run if the left of its two columns is within [lo, hi]
        // (beyond the picture's edges, the edge texel repeats).
        Bound lo{run.begin > 0, std::int64_t(run.begin) - 1};
        Bound hi{run.end < w, std::int64_t(run.end) - 1};
        if ((lo.limited && lo.column > rightmost) || (hi.limited && hi.column < leftmost)) return;
        lo.limited = lo.limited && lo.column > leftmost;
        hi.limited = hi.limited && hi.column < rightmost;
        joined.add(pixelsBetween(u, 0, n, lo, hi));
    };
    // Left to right on screen: a mirrored walk meets the picture's runs right to left.
    if (u.d < 0)
        std::for_each(runs.rbegin(), runs.rend(), addRun);
    else
        std::for_each(runs.begin(), runs.end(), addRun);
    joined.finish();
    return true;
}

}  // namespace loom
