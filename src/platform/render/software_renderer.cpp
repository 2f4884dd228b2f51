#include "platform/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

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
      threads_(options.threads > 0 ? options.threads : defaultThreads()) {
    frame_.assign(static_cast<std::size_t>(width_) * height_, 0);
    scratch_.resize(static_cast<std::size_t>(threads_));
    for (auto& buffer : scratch_) buffer.assign(static_cast<std::size_t>(width_), 0);
}

void SoftwareRenderer::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    frame_.assign(static_cast<std::size_t>(width_) * height_, 0);
    for (auto& buffer : scratch_) buffer.assign(static_cast<std::size_t>(width_), 0);
    drawn_ = false;
}

void SoftwareRenderer::draw(const DrawList& list) {
    // Bands of at least 32 rows: thinner ones would repeat each quad's setup for little.
    const int bands =
        std::clamp(std::min(threads_, height_ / 32), 1, static_cast<int>(scratch_.size()));
    auto bandOf = [&](int b) {
        return Band{height_ * b / bands, height_ * (b + 1) / bands,
                    scratch_[static_cast<std::size_t>(b)].data()};
    };
    std::vector<std::thread> workers;
    int drawnHere = bands;  // bands from this index on are drawn by the calling thread
    for (int b = 1; b < bands; ++b) {
        try {
            workers.emplace_back([this, &list, band = bandOf(b)] { drawBand(list, band); });
        } catch (const std::system_error&) {
            drawnHere = b;  // no thread to be had: the rest are drawn here
            break;
        }
    }
    drawBand(list, bandOf(0));
    for (int b = drawnHere; b < bands; ++b) drawBand(list, bandOf(b));
    for (auto& w : workers) w.join();
    drawn_ = true;
}

void SoftwareRenderer::drawBand(const DrawList& list, Band band) {
    std::fill(frame_.begin() + static_cast<std::ptrdiff_t>(band.top) * width_,
              frame_.begin() + static_cast<std::ptrdiff_t>(band.bottom) * width_,
              toRgba8(list.clearColor).packed());
    for (const DrawQuad& q : list.quads()) drawQuad(q, band);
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

void SoftwareRenderer::drawQuad(const DrawQuad& q, Band band) {
    if (q.color.a <= 0 && q.color.r <= 0 && q.color.g <= 0 && q.color.b <= 0)
        return;  // adds nothing
    if (q.image && !usableImage(q.image)) return;
    DesignMapping map(width_, height_);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Point p = map.toPixels(q.corner[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.uv[i].x) ||
            !std::isfinite(q.uv[i].y))
            return;
        v[i] = {p.x, p.y, q.uv[i].x, q.uv[i].y};
    }
    // A parallelogram (any affinely transformed rectangle) is one flat polygon with one
    // texture mapping; anything else is drawn as the two triangles the window path draws.
    float tol = 1e-3f * (1.0f + std::fabs(v[0].x) + std::fabs(v[0].y));
    bool flat = near(v[0].x + v[2].x, v[1].x + v[3].x, tol) &&
                near(v[0].y + v[2].y, v[1].y + v[3].y, tol) &&
                (!q.image || (near(v[0].u + v[2].u, v[1].u + v[3].u, 1e-3f) &&
                              near(v[0].v + v[2].v, v[1].v + v[3].v, 1e-3f)));
    if (flat) {
        fillPolygon(v, 4, q, band);
    } else {
        Vertex a[3] = {v[0], v[1], v[2]};
        Vertex b[3] = {v[0], v[2], v[3]};
        fillPolygon(a, 3, q, band);
        fillPolygon(b, 3, q, band);
    }
}

void SoftwareRenderer::fillPolygon(const Vertex* poly, int count, const DrawQuad& q, Band band) {
    UvPlane plane{};
    bool direct = false;
    if (q.image) {
        // For a quad, corners 0, 1 and 3 span it; for a triangle, its three corners.
        const Vertex& p2 = count == 4 ? poly[3] : poly[2];
        const float pts[3][4] = {{poly[0].x, poly[0].y, poly[0].u, poly[0].v},
                                 {poly[1].x, poly[1].y, poly[1].u, poly[1].v},
                                 {p2.x, p2.y, p2.u, p2.v}};
        if (!planeThrough(pts, plane)) return;  // degenerate: no area
        // One texel per pixel on the pixel grid: pixels can be read straight from the picture.
        direct = near(plane.ux, 1, 1e-4f) && near(plane.uy, 0, 1e-4f) && near(plane.vx, 0, 1e-4f) &&
                 near(plane.vy, 1, 1e-4f) && near(plane.u0, std::round(plane.u0), 1e-3f) &&
                 near(plane.v0, std::round(plane.v0), 1e-3f);
    }
    float yMin = poly[0].y, yMax = poly[0].y;
    for (int i = 1; i < count; ++i) {
        yMin = std::min(yMin, poly[i].y);
        yMax = std::max(yMax, poly[i].y);
    }
    const float fh = static_cast<float>(height_), fw = static_cast<float>(width_);
    int rowBegin = static_cast<int>(std::ceil(std::clamp(yMin - 0.5f, -1.0f, fh)));
    int rowEnd = static_cast<int>(std::ceil(std::clamp(yMax - 0.5f, -1.0f, fh)));
    rowBegin = std::max(rowBegin, band.top);
    rowEnd = std::min(rowEnd, band.bottom);
    const float uvAt[6] = {plane.u0, plane.ux, plane.uy, plane.v0, plane.vx, plane.vy};
    for (int y = rowBegin; y < rowEnd; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float xl = INFINITY, xr = -INFINITY;
        for (int i = 0; i < count; ++i) {
            const Vertex& a = poly[i];
            const Vertex& b = poly[(i + 1) % count];
            if (a.y == b.y) continue;
            float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            if (yc < lo || yc >= hi) continue;
            float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (!(xl < xr)) continue;
        int x0 = static_cast<int>(std::ceil(std::clamp(xl - 0.5f, -1.0f, fw)));
        int x1 = static_cast<int>(std::ceil(std::clamp(xr - 0.5f, -1.0f, fw)));
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width_);
        if (x0 < x1) drawSpan(y, x0, x1, q, uvAt, direct, band.scratch);
    }
}

void SoftwareRenderer::drawSpan(int y, int x0, int x1, const DrawQuad& q, const float* uvAt,
                                bool direct, std::uint32_t* scratch) {
    std::uint32_t* dst = frame_.data() + static_cast<std::size_t>(y) * width_ + x0;
    const int n = x1 - x0;
    const spans::Rgba8 colour = toRgba8(q.color);
    const bool additive = q.blend == BlendMode::Additive;
    if (!q.image) {
        if (additive)
            spans::fillAdd(dst, n, colour);
        else
            spans::fillOver(dst, n, colour);
        return;
    }
    const Image& img = *q.image;
    const std::uint32_t* src = nullptr;
    if (direct) {
        int tx = x0 + static_cast<int>(std::lround(uvAt[0]));
        int ty = y + static_cast<int>(std::lround(uvAt[3]));
        if (tx >= 0 && tx + n <= img.width && ty >= 0 && ty < img.height)
            src = reinterpret_cast<const std::uint32_t*>(img.pixels.data()) +
                  static_cast<std::size_t>(ty) * img.width + tx;
    }
    if (!src) {
        float cx = static_cast<float>(x0) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        // Bounded so that stepping across a whole span cannot overflow; far outside the
        // picture every texel clamps to the edge anyway.
        auto fixed = [](double texels) {
            return std::llround(std::clamp(texels, -1e9, 1e9) * 65536.0);
        };
        TexelWalk walk;
        walk.u = fixed(uvAt[0] + uvAt[1] * cx + uvAt[2] * cy);
        walk.v = fixed(uvAt[3] + uvAt[4] * cx + uvAt[5] * cy);
        walk.du = fixed(uvAt[1]);
        walk.dv = fixed(uvAt[4]);
        if (sampling_ == Sampling::Nearest)
            fetchNearest(img, walk, scratch, n);
        else
            fetchBilinear(img, walk, scratch, n);
        src = scratch;
    }
    if (!colour.isOpaqueWhite()) {
        spans::modulate(scratch, src, n, colour);
        src = scratch;
    }
    if (additive)
        spans::blendAdd(dst, src, n);
    else
        spans::blendOver(dst, src, n);
}

}  // namespace loom
