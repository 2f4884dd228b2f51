#include "host/placeholder_art.h"

#include "platform/base/portable_math.h"

namespace host {
namespace {

void fill(loom::DrawList& out, const loom::Rect& r, loom::Color4 color) {
    loom::DrawQuad q;
    q.corner[0] = {r.minX(), r.minY()};
    q.corner[1] = {r.maxX(), r.minY()};
    q.corner[2] = {r.maxX(), r.maxY()};
    q.corner[3] = {r.minX(), r.maxY()};
    q.color = color;
    out.add(q);
}

// A bar of LENGTH x THICKNESS centred on C, turned by DEGREES.
void bar(loom::DrawList& out, loom::Point c, float length, float thickness, float degrees,
         loom::Color4 color) {
    float rad = degrees * 3.14159265f / 180.0f;
    float cs = loom::portableCos(rad), sn = loom::portableSin(rad);
    auto at = [&](float x, float y) {
        return loom::Point(c.x + x * cs - y * sn, c.y + x * sn + y * cs);
    };
    float hl = length / 2, ht = thickness / 2;
    loom::DrawQuad q;
    q.corner[0] = at(-hl, -ht);
    q.corner[1] = at(hl, -ht);
    q.corner[2] = at(hl, ht);
    q.corner[3] = at(-hl, ht);
    q.color = color;
    out.add(q);
}

constexpr loom::Color4 kDark{0.08f, 0.08f, 0.10f, 1};
constexpr loom::Color4 kPanel{0.22f, 0.24f, 0.30f, 1};
constexpr loom::Color4 kAdvert{0.85f, 0.62f, 0.20f, 1};
constexpr loom::Color4 kLight{0.92f, 0.92f, 0.92f, 1};

}  // namespace

void drawBanner(loom::DrawList& out, const loom::Rect& banner) {
    fill(out, banner, kPanel);
    float w = banner.size.width - 8, h = banner.size.height - 8;
    loom::Point c = banner.center();
    fill(out, {c.x - w / 2, c.y - h / 2, w, h}, kAdvert);
}

void drawInterstitial(loom::DrawList& out, const loom::Rect& closeButton) {
    fill(out, {0, 0, 960, 640}, kDark);
    fill(out, {120, 80, 720, 480}, kPanel);
    fill(out, {330, 250, 300, 140}, kAdvert);
    fill(out, closeButton, kLight);
    loom::Point c = closeButton.center();
    float length = closeButton.size.width * 0.7f;
    bar(out, c, length, 5, 45, kDark);
    bar(out, c, length, 5, -45, kDark);
}

}  // namespace host
