#pragma once
// An embedded web page. The desktop has no browser engine to embed, so the view stands in
// for one: inside its rectangle it shows a stand-in page (the page's title and address, and
// that a tap opens it; address_picture.h), and a tap inside it opens the page in the system
// browser (its stage's Context::openUrl, which only opens http, https and store addresses).
// Like a real embedded page it takes a touch that begins inside its rectangle, where the
// player sees the page: not where something drawn over it (a dialog, a button) hides that
// point, and not while its touch gate says no.
//
// Content size is the rectangle in design units; the anchor starts at (0.5, 0.5).

#include <functional>
#include <memory>
#include <string>

#include "platform/base/image.h"
#include "platform/core/node.h"

namespace loom {

class TouchListener;

class WebView : public Node {
  public:
    WebView();
    ~WebView() override;

    void loadUrl(const std::string& url);
    const std::string& url() const { return url_; }
    // Kept for the device's web view; the desktop panel always shows the whole address.
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    // Asked as a touch begins on the page; while it says no the page takes no touch (a game
    // holds its page still under a dialog this way). Unset, the page takes every touch.
    void setTouchGate(std::function<bool()> gate) { touchGate_ = std::move(gate); }

    void onEnter() override;
    void draw(DrawList& out, const DrawState& state) const override;

  private:
    bool inside(Point world) const;
    // Whether a touch beginning at WORLD is the page's.
    bool takesTouchAt(Point world);

    std::string url_;
    mutable ImageRef page_;  // made when first drawn at the view's size
    bool scalesPageToFit_ = false;
    std::function<bool()> touchGate_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace loom
