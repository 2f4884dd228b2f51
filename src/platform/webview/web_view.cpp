#include "platform/webview/web_view.h"

#include <algorithm>
#include <cmath>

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
    // draw() compares only sizes, so without this a view of unchanged size would go on showing the
    // old address.
    page_ = nullptr;
}

void WebView::onEnter() {
    // Entering again while still registered must not add a second listener, which would answer the
    // same touch.
    if (listener_ && listener_->registered()) return;
    listener_ = std::make_shared<TouchListener>();
    listener_->swallow = true;
    listener_->onBegin = [this](const Touch& t) { return takesTouchAt(t.location); };
    listener_->onEnd = [this](const Touch& t) {
        // A finger that slides off the view before lifting opens nothing.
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
    // The cheap tests run first, since the cover test below walks the scene.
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
    // Fills the whole view. The page is laid inset by kBorder on top, leaving this as its frame.
    out.add(makeQuad(state.toWorld, {0, 0, s.width, s.height}, nullptr, {}, edge));
    // The stand-in page, made for the view's size when it is first drawn at that size.
    const int pw = static_cast<int>(std::lround(s.width - 2 * kBorder));
    const int ph = static_cast<int>(std::lround(s.height - 2 * kBorder));
    if (!page_ || page_->width != pw || page_->height != ph) page_ = makeStandInPage(url_, pw, ph);
    if (!page_) return;
    // The quad gets a bare pointer, while page_ may be replaced later, so the list is handed the
    // shared reference as well.
    out.retain(page_);
    out.add(makeQuad(state.toWorld,
                     {kBorder, kBorder, s.width - 2 * kBorder, s.height - 2 * kBorder}, page_.get(),
                     {0, 0, static_cast<float>(pw), static_cast<float>(ph)}, state.color()));
}

}  // namespace loom
