#include "platform/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/render/band_workers.h"
#include "platform/render/design_mapping.h"
#include "platform/render/pixel_spans.h"
#include "platform/render/texture_sampler.h"

namespace loom {
namespace {

std::uint8_t toByte(float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

spans::Rgba8 toRgba8(const Color4& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

bool usableImage(const Image* img) {
    return img && img->width > 0 && img->height > 0 &&
           img->pixels.size() >= static_cast<std::size_t>(img->width) * img->height * 4;
}

bool near(float a, float b, float eps) {
    return std::fabs(a - b) < eps;
}

// The texture mapping of a flat polygon: u = u0 + ux * x + uy * y (pixels), same for v.
struct UvPlane {
    float u0, ux, uy, v0, vx, vy;
};

bool planeThrough(const float (*p)[4], UvPlane& out) {
    // p[i] = {x, y, u, v}; solves the affine map from the first three points.
    float ex1 = p[1][0] - p[0][0], ey1 = p[1][1] - p[0][1];
    float ex2 = p[2][0] - p[0][0], ey2 = p[2][1] - p[0][1];
    float det = ex1 * ey2 - ex2 * ey1;
    if (std::fabs(det) < 1e-6f) return false;
    float du1 = p[1][2] - p[0][2], du2 = p[2][2] - p[0][2];
    float dv1 = p[1][3] - p[0][3], dv2 = p[2][3] - p[0][3];
    out.ux = (du1 * ey2 - du2 * ey1) / det;
    out.uy = (du2 * ex1 - du1 * ex2) / det;
    out.vx = (dv1 * ey2 - dv2 * ey1) / det;
    out.vy = (dv2 * ex1 - dv1 * ex2) / det;
    out.u0 = p[0][2] - out.ux * p[0][0] - out.uy * p[0][1];
    out.v0 = p[0][3] - out.vx * p[0][0] - out.vy * p[0][1];
    return true;
}

// Pictures drawn narrower than this get no coverage: stepping over their clear pixels
// would cost about what drawing them does.
constexpr float kCoverageMinWidth = 32;

// std::llround without the call into the maths library (four of them a span): below 2^52
// the fraction x - trunc(x) is exact, so rounding halves away from zero gives its very result.
std::int64_t roundHalfAway(double x) {
    if (!(std::fabs(x) < 0x1p52)) return std::llround(x);
    const double whole = std::trunc(x), part = x - whole;
    return static_cast<std::int64_t>(whole) + (part >= 0.5) - (part <= -0.5);
}

// Texels kept from one frame to the next, in frames' worth of pixels: a frame whose still
// pictures together cover two screens keeps them all.
constexpr std::size_t kKeptScreens = 2;

std::size_t keptBudget(int width, int height) {
    return kKeptScreens * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

int SoftwareRenderer::defaultThreads() {
    int processors = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // Counted as the scheduler lets this process run (taskset, containers), not as built.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = CPU_COUNT(&allowed);
#endif
    return std::clamp(processors, 1, 4);
}

SoftwareRenderer::SoftwareRenderer(SoftwareRendererOptions options)
    : width_(std::max(1, options.width)),
      height_(std::max(1, options.height)),
      sampling_(options.sampling),
      threads_(options.threads > 0 ? options.threads : defaultThreads()),
      leaveOutUnseen_(options.leaveOutUnseen),
      keepSpans_(options.keepSpans),
      kept_(keptBudget(width_, height_)) {
    frame_.assign(static_cast<std::size_t>(width_) * height_, 0);
    buffers_.resize(static_cast<std::size_t>(threads_));
    for (auto& b : buffers_) b.texels.assign(static_cast<std::size_t>(width_), 0);
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    frame_.assign(static_cast<std::size_t>(width_) * height_, 0);
    for (auto& b : buffers_) b.texels.assign(static_cast<std::size_t>(width_), 0);
    kept_.clear(keptBudget(width_, height_));
    drawn_ = false;
}

void SoftwareRenderer::draw(const DrawList& list, const FrameCopy& copy) {
    prepare(list);
    copy_ = copy;
    // Bands of at least 32 rows, thinner ones would repeat each row's edge walk for little;
    // several per thread, so that one slow band does not keep the others waiting.
    const int bands = threads_ == 1 ? 1 : std::clamp(height_ / 32, 1, 4 * threads_);
    if (bands > 1 && !workers_) workers_ = std::make_unique<BandWorkers>(threads_ - 1);
    auto drawOne = [this, bands](int b, int thread) {
        drawBand(Band{height_ * b / bands, height_ * (b + 1) / bands, thread});
    };
    if (bands > 1)
        workers_->run(bands, drawOne);
    else
        drawOne(0, 0);
    coverage_.endFrame();
    kept_.endFrame();
    drawn_ = true;
}

void SoftwareRenderer::prepare(const DrawList& list) {
    prepared_.clear();
    const DesignMapping map(width_, height_);
    for (const DrawQuad& q : list.quads()) {
        if (q.color.a <= 0 && q.color.r <= 0 && q.color.g <= 0 && q.color.b <= 0)
            continue;  // adds nothing
        if (q.image && !usableImage(q.image)) continue;
        Vertex v[4];
        bool finite = true;
        for (int i = 0; i < 4 && finite; ++i) {
            Point p = map.toPixels(q.corner[i]);
            finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.uv[i].x) &&
                     std::isfinite(q.uv[i].y);
            v[i] = {p.x, p.y, q.uv[i].x, q.uv[i].y};
        }
        if (!finite) continue;
        Prepared p{&q, toRgba8(q.color), nullptr, {}, 0};
        // A parallelogram (any affinely transformed rectangle) is one flat polygon with one
        // texture mapping; anything else is drawn as the two triangles the window path draws.
        float tol = 1e-3f * (1.0f + std::fabs(v[0].x) + std::fabs(v[0].y));
        bool flat = near(v[0].x + v[2].x, v[1].x + v[3].x, tol) &&
                    near(v[0].y + v[2].y, v[1].y + v[3].y, tol) &&
                    (!q.image || (near(v[0].u + v[2].u, v[1].u + v[3].u, 1e-3f) &&
                                  near(v[0].v + v[2].v, v[1].v + v[3].v, 1e-3f)));
        if (flat) {
            if (preparePolygon(v, 4, q, p.polygon[p.polygons])) ++p.polygons;
        } else {
            const Vertex a[3] = {v[0], v[1], v[2]};
            const Vertex b[3] = {v[0], v[2], v[3]};
            if (preparePolygon(a, 3, q, p.polygon[p.polygons])) ++p.polygons;
            if (preparePolygon(b, 3, q, p.polygon[p.polygons])) ++p.polygons;
        }
        if (p.polygons == 0) continue;
        if (q.image && leaveOutUnseen_) {
            float left = p.polygon[0].left, right = p.polygon[0].right;
            for (int k = 1; k < p.polygons; ++k) {
                left = std::min(left, p.polygon[k].left);
                right = std::max(right, p.polygon[k].right);
            }
            if (right - left >= kCoverageMinWidth) p.coverage = coverage_.get(*q.image);
        }
        prepared_.push_back(p);
    }
    // What the last quad to hide the whole frame hides is never seen.
    firstDrawn_ = 0;
    clears_ = true;
    clearColour_ = toRgba8(list.clearColor).packed();
    for (std::size_t i = prepared_.size(); leaveOutUnseen_ && i-- > 0;) {
        if (hidesTheFrame(prepared_[i])) {
            firstDrawn_ = i;
            clears_ = false;
            break;
        }
    }
    if (keepSpans_) claimKeptSpans();
}

// Every sampled polygon drawn this frame looks for its texels of the frame before.
void SoftwareRenderer::claimKeptSpans() {
    const float fw = static_cast<float>(width_);
    for (std::size_t i = firstDrawn_; i < prepared_.size(); ++i) {
        Prepared& p = prepared_[i];
        if (!p.quad->image) continue;
        for (int k = 0; k < p.polygons; ++k) {
            Polygon& poly = p.polygon[k];
            if (poly.direct) continue;  // copied, not sampled
            KeptSpans::Key key;
            key.picture = p.quad->image->id;
            key.corners = poly.count;
            for (int c = 0; c < poly.count; ++c) {
                const Vertex& v = poly.v[c];
                const float at[4] = {v.x, v.y, v.u, v.v};
                std::copy_n(at, 4, key.at[c]);
            }
            // Every span lies within a pixel of the corners' columns.
            const int x0 = static_cast<int>(std::clamp(std::floor(poly.left) - 1, 0.0f, fw));
            const int x1 = static_cast<int>(std::clamp(std::ceil(poly.right) + 1, 0.0f, fw));
            poly.kept = kept_.claim(key, std::max(poly.rowBegin, 0), std::min(poly.rowEnd, height_),
                                    x0, x1);
        }
    }
}

bool SoftwareRenderer::preparePolygon(const Vertex* poly, int count, const DrawQuad& q,
                                      Polygon& out) const {
    UvPlane plane{};
    bool direct = false;
    if (q.image) {
        // For a quad, corners 0, 1 and 3 span it; for a triangle, its three corners.
        const Vertex& p2 = count == 4 ? poly[3] : poly[2];
        const float pts[3][4] = {{poly[0].x, poly[0].y, poly[0].u, poly[0].v},
                                 {poly[1].x, poly[1].y, poly[1].u, poly[1].v},
                                 {p2.x, p2.y, p2.u, p2.v}};
        if (!planeThrough(pts, plane)) return false;  // degenerate: no area
        // One texel per pixel on the pixel grid: pixels can be read straight from the picture.
        direct = near(plane.ux, 1, 1e-4f) && near(plane.uy, 0, 1e-4f) && near(plane.vx, 0, 1e-4f) &&
                 near(plane.vy, 1, 1e-4f) && near(plane.u0, std::round(plane.u0), 1e-3f) &&
                 near(plane.v0, std::round(plane.v0), 1e-3f);
    }
    float xMin = poly[0].x, xMax = poly[0].x, yMin = poly[0].y, yMax = poly[0].y;
    for (int i = 1; i < count; ++i) {
        xMin = std::min(xMin, poly[i].x);
        xMax = std::max(xMax, poly[i].x);
        yMin = std::min(yMin, poly[i].y);
        yMax = std::max(yMax, poly[i].y);
    }
    const float fh = static_cast<float>(height_);
    out.count = count;
    std::copy_n(poly, count, out.v);
    out.direct = direct;
    // Every side vertical or horizontal, and the vertical ones reaching from the top to the
    // bottom (a four-cornered polygon of such sides is a rectangle).
    out.upright = count == 4;
    for (int i = 0; i < count && out.upright; ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % count];
        out.upright =
            (a.x == b.x && std::min(a.y, b.y) == yMin && std::max(a.y, b.y) == yMax) || a.y == b.y;
    }
    out.left = xMin;
    out.right = xMax;
    out.top = yMin;
    out.bottom = yMax;
    out.kept = nullptr;
    const float uvAt[6] = {plane.u0, plane.ux, plane.uy, plane.v0, plane.vx, plane.vy};
    std::copy_n(uvAt, 6, out.uvAt);
    out.rowBegin = static_cast<int>(std::ceil(std::clamp(yMin - 0.5f, -1.0f, fh)));
    out.rowEnd = static_cast<int>(std::ceil(std::clamp(yMax - 0.5f, -1.0f, fh)));
    return true;
}

// An opaque picture, untinted but for colour, blended over every pixel of the frame: an
// axis-aligned rectangle reaching past all four edges covers every pixel centre, and every
// texel it samples has alpha 255, so each pixel is replaced whatever lay under it.
bool SoftwareRenderer::hidesTheFrame(const Prepared& p) const {
    if (!p.coverage || !p.coverage->opaque() || p.quad->blend != BlendMode::Normal ||
        p.colour.a != 255 || p.polygons != 1 || !p.polygon[0].upright)
        return false;
    const Polygon& poly = p.polygon[0];
    return poly.left <= 0 && poly.top <= 0 && poly.right >= static_cast<float>(width_) &&
           poly.bottom >= static_cast<float>(height_);
}

void SoftwareRenderer::drawBand(Band band) {
    if (clears_)
        spans::fill(frame_.data() + static_cast<std::ptrdiff_t>(band.top) * width_,
                    (band.bottom - band.top) * width_, clearColour_);
    for (std::size_t i = firstDrawn_; i < prepared_.size(); ++i) {
        const Prepared& p = prepared_[i];
        for (int k = 0; k < p.polygons; ++k) {
            const Polygon& poly = p.polygon[k];
            if (poly.rowBegin < band.bottom && poly.rowEnd > band.top) fillPolygon(p, poly, band);
        }
    }
    if (!copy_.pixels) return;
    for (int y = band.top; y < band.bottom; ++y) {
        const std::uint32_t* from = frame_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        auto* to = reinterpret_cast<std::uint32_t*>(copy_.pixels +
                                                    static_cast<std::ptrdiff_t>(y) * copy_.pitch);
        if (copy_.swapRedBlue)
            spans::swapRedBlue(to, from, width_);
        else
            std::memcpy(to, from, static_cast<std::size_t>(width_) * 4);
    }
}

Image SoftwareRenderer::readFrame() {
    Image out;
    if (!drawn_) return out;
    out.width = width_;
    out.height = height_;
    out.id = Image::nextId();
    out.pixels.resize(frame_.size() * 4);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(frame_.data()), out.pixels.size(),
                out.pixels.data());
    return out;
}

void SoftwareRenderer::fillPolygon(const Prepared& p, const Polygon& poly, Band band) {
    const float fw = static_cast<float>(width_);
    const int rowBegin = std::max(poly.rowBegin, band.top);
    const int rowEnd = std::min(poly.rowEnd, band.bottom);
    ThreadBuffers& buffers = buffers_[static_cast<std::size_t>(band.thread)];
    // An upright rectangle meets the same two sides at every row between its top and bottom,
    // so the span found at one such row holds, to the bit, for all of them.
    bool spanKept = false;
    int x0 = 0, x1 = 0;
    for (int y = rowBegin; y < rowEnd; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        const bool between = poly.upright && yc >= poly.top && yc < poly.bottom;
        if (!(spanKept && between)) {
            float xl = INFINITY, xr = -INFINITY;
            for (int i = 0; i < poly.count; ++i) {
                const Vertex& a = poly.v[i];
                const Vertex& b = poly.v[(i + 1) % poly.count];
                if (a.y == b.y) continue;
                float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
                if (yc < lo || yc >= hi) continue;
                float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
            x0 = x1 = 0;
            if (xl < xr) {
                x0 = std::max(static_cast<int>(std::ceil(std::clamp(xl - 0.5f, -1.0f, fw))), 0);
                x1 =
                    std::min(static_cast<int>(std::ceil(std::clamp(xr - 0.5f, -1.0f, fw))), width_);
            }
            spanKept = between;
        }
        if (x0 < x1) drawSpan(y, x0, x1, p, poly, buffers);
    }
}

void SoftwareRenderer::drawSpan(int y, int x0, int x1, const Prepared& p, const Polygon& poly,
                                ThreadBuffers& buffers) {
    std::uint32_t* dst = frame_.data() + static_cast<std::size_t>(y) * width_ + x0;
    std::uint32_t* scratch = buffers.texels.data();
    const int n = x1 - x0;
    const DrawQuad& q = *p.quad;
    if (!q.image) {
        if (q.blend == BlendMode::Additive)
            spans::fillAdd(dst, n, p.colour);
        else
            spans::fillOver(dst, n, p.colour);
        return;
    }
    const Image& img = *q.image;
    const float* uvAt = poly.uvAt;
    if (poly.direct) {
        int tx = x0 + static_cast<int>(std::lround(uvAt[0]));
        int ty = y + static_cast<int>(std::lround(uvAt[3]));
        if (tx >= 0 && tx + n <= img.width && ty >= 0 && ty < img.height) {
            finishSpan(dst,
                       reinterpret_cast<const std::uint32_t*>(img.pixels.data()) +
                           static_cast<std::size_t>(ty) * img.width + tx,
                       n, p, scratch);
            return;
        }
    }
    float cx = static_cast<float>(x0) + 0.5f, cy = static_cast<float>(y) + 0.5f;
    // Bounded so that stepping across a whole span cannot overflow; far outside the
    // picture every texel clamps to the edge anyway.
    auto fixed = [](double texels) {
        return roundHalfAway(std::clamp(texels, -1e9, 1e9) * 65536.0);
    };
    TexelWalk walk;
    walk.u = fixed(uvAt[0] + uvAt[1] * cx + uvAt[2] * cy);
    walk.v = fixed(uvAt[3] + uvAt[4] * cx + uvAt[5] * cy);
    walk.du = fixed(uvAt[1]);
    walk.dv = fixed(uvAt[4]);
    // A span kept from the frame before is blended again as it was sampled then.
    KeptSpans::Row* kept = poly.kept ? poly.kept->row(y) : nullptr;
    if (kept && poly.kept->filled) {
        if (kept->kept && kept->begin == x0 && kept->end == x1) {
            const std::uint32_t* texels = poly.kept->texelsAt(y, x0);
            for (int i = 0; i < kept->parts; ++i) {
                const SpanPart& part = kept->part[i];
                finishSpan(dst + part.begin, texels + part.begin, part.end - part.begin, p,
                           scratch);
            }
            return;
        }
        kept = nullptr;  // this row was not kept: sampled as usual
    }
    // A span being kept is fetched straight into its place among the kept texels.
    if (kept && (x0 < poly.kept->left || x1 > poly.kept->left + poly.kept->columns)) kept = nullptr;
    std::uint32_t* keptTexels = kept ? poly.kept->texelsAt(y, x0) : nullptr;
    auto fetchAndFinish = [&](const TexelWalk& from, int begin, int count) {
        std::uint32_t* texels = keptTexels ? keptTexels + begin : scratch;
        if (sampling_ == Sampling::Nearest)
            fetchNearest(img, from, texels, count);
        else
            fetchBilinear(img, from, texels, count);
        finishSpan(dst + begin, texels, count, p, scratch);
    };
    auto keep = [&](const SpanPart* parts, std::size_t count) {
        if (!kept || count > static_cast<std::size_t>(KeptSpans::kMostParts)) return;
        kept->kept = true;
        kept->begin = x0;
        kept->end = x1;
        kept->parts = static_cast<int>(count);
        std::copy_n(parts, count, kept->part);
    };
    if (p.coverage && coveredParts(*p.coverage, walk, n, buffers.parts)) {
        // Each part starts where the whole span's walk would be by then, to the bit.
        for (const SpanPart& part : buffers.parts) {
            TexelWalk from = walk;
            from.u += walk.du * part.begin;
            from.v += walk.dv * part.begin;
            fetchAndFinish(from, part.begin, part.end - part.begin);
        }
        keep(buffers.parts.data(), buffers.parts.size());
        return;
    }
    fetchAndFinish(walk, 0, n);
    const SpanPart whole{0, n};
    keep(&whole, 1);
}

// Tints the span's texels and blends them into the frame.
void SoftwareRenderer::finishSpan(std::uint32_t* dst, const std::uint32_t* src, int n,
                                  const Prepared& p, std::uint32_t* scratch) {
    if (!p.colour.isOpaqueWhite()) {
        spans::modulate(scratch, src, n, p.colour);
        src = scratch;
    }
    if (p.quad->blend == BlendMode::Additive)
        spans::blendAdd(dst, src, n);
    else
        spans::blendOver(dst, src, n);
}

}  // namespace loom
