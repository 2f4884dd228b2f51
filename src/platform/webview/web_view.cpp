#include "platform/webview/web_view.h"

#include <algorithm>

#include "platform/app/context.h"
#include "platform/base/log.h"
#include "platform/core/draw_tree.h"
#include "platform/core/listener.h"
#include "platform/core/quad.h"
#include "platform/core/scene.h"
#include "platform/core/stage.h"
#include "platform/webview/address_picture.h"
#include "platform/webview/drawn_cover.h"

namespace loom {
namespace {

constexpr float kBorder = 3;
constexpr float kMargin = 24;
// Dots are drawn this many design units wide at most, so a short address stays readable
// without looking like a poster.
constexpr float kMaxDotSize = 4;

Color4 scaled(Color4 base, const DrawState& state) {
    const Color4 m = state.color();
    return {base.r * m.r, base.g * m.g, base.b * m.b, base.a * m.a};
}

}  // namespace

WebView::WebView() {
    setAnchor({0.5f, 0.5f});
}

WebView::~WebView() = default;

void WebView::loadUrl(const std::string& url) {
    url_ = url;
    address_ = makeAddressPicture(url);
}

void WebView::onEnter() {
    if (listener_ && listener_->registered()) return;
    listener_ = std::make_shared<TouchListener>();
    listener_->swallow = true;
    listener_->onBegin = [this](const Touch& t) { return takesTouchAt(t.location); };
    listener_->onEnd = [this](const Touch& t) {
        if (!inside(t.location) || url_.empty()) return;
        if (Stage* st = stage(); st && st->context())
            st->context()->openUrl(url_);
        else
            logf("web view: no application to open %s", url_.c_str());
    };
    listener_->onCancel = [](const Touch&) {};
    if (Stage* st = stage()) st->events().addTouch(listener_, *this);
}

bool WebView::inside(Point world) const {
    const Size s = contentSize();
    return Rect(0, 0, s.width, s.height).contains(toNodeSpace(world));
}

bool WebView::takesTouchAt(Point world) {
    if (!inside(world)) return false;
    if (touchGate_ && !touchGate_()) return false;
    Scene* shown = scene();
    if (!shown) return false;
    // Only what could cover this one point is drawn (and its pictures decoded).
    DrawList over;
    over.setVisibleArea(Rect(world.x - 0.5f, world.y - 0.5f, 1, 1));
    if (!drawTreeOver(*shown, *this, over)) return false;  // the page is not drawn at all
    return !hidesPoint(over, world);
}

void WebView::draw(DrawList& out, const DrawState& state) const {
    const Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    const Color4 edge = scaled({0.72f, 0.70f, 0.76f, 1}, state);
    const Color4 paper = scaled({1, 1, 1, 1}, state);
    out.add(makeQuad(state.toWorld, {0, 0, s.width, s.height}, nullptr, {}, edge));
    out.add(makeQuad(state.toWorld,
                     {kBorder, kBorder, s.width - 2 * kBorder, s.height - 2 * kBorder}, nullptr, {},
                     paper));
    if (!address_) return;
    const float w = static_cast<float>(address_->width);
    const float h = static_cast<float>(address_->height);
    const float dot = std::min({kMaxDotSize, (s.width - 2 * kMargin) / w, s.height / (3 * h)});
    if (dot <= 0) return;
    const Rect text((s.width - w * dot) / 2, (s.height - h * dot) / 2, w * dot, h * dot);
    out.retain(address_);
    out.add(makeQuad(state.toWorld, text, address_.get(), {0, 0, w, h}, state.color()));
}

}  // namespace loom
