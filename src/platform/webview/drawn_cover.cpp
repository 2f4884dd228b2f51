#include "platform/webview/drawn_cover.h"

#include <algorithm>
#include <cmath>

namespace loom {
namespace {

// Below this a pixel shows more of what is under it than of itself.
constexpr float kHidingAlpha = 0.5f;

// The barycentric weights of P in the triangle (a, b, c); false when P lies outside it or the
// triangle has no area.
bool weightsIn(Point a, Point b, Point c, Point p, float& wa, float& wb, float& wc) {
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0 || !std::isfinite(area)) return false;
    wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
    wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
    wa = 1 - wb - wc;
    return wa >= 0 && wb >= 0 && wc >= 0;
}

// The quad's alpha at P, or 0 when P is not on it. The quad is drawn as the triangles
// (0, 1, 2) and (0, 2, 3), its picture sampled at the nearest texel, as the renderers do.
float alphaAt(const DrawQuad& q, Point p) {
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& t : kTriangles) {
        float w0 = 0, w1 = 0, w2 = 0;
        if (!weightsIn(q.corner[t[0]], q.corner[t[1]], q.corner[t[2]], p, w0, w1, w2)) continue;
        if (!q.image) return q.color.a;
        const Image& img = *q.image;
        const std::size_t texels = static_cast<std::size_t>(std::max(img.width, 0)) *
                                   static_cast<std::size_t>(std::max(img.height, 0));
        if (texels == 0 || !img.ready() || img.pixels.size() < texels * 4) return q.color.a;
        const float u = w0 * q.uv[t[0]].x + w1 * q.uv[t[1]].x + w2 * q.uv[t[2]].x;
        const float v = w0 * q.uv[t[0]].y + w1 * q.uv[t[1]].y + w2 * q.uv[t[2]].y;
        const int x = std::clamp(static_cast<int>(std::floor(u)), 0, img.width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(v)), 0, img.height - 1);
        const std::size_t texel =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
             static_cast<std::size_t>(x)) *
                4 +
            3;
        return q.color.a * static_cast<float>(img.pixels[texel]) / 255.0f;
    }
    return 0;
}

}  // namespace

bool hidesPoint(const DrawList& list, Point at) {
    for (const DrawQuad& q : list.quads()) {
        if (q.blend != BlendMode::Normal) continue;
        if (alphaAt(q, at) >= kHidingAlpha) return true;
    }
    return false;
}

}  // namespace loom
