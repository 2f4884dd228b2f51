#pragma once
// What the big-banner and more-apps panel tests share: a headless game hosting one empty
// screen, a loopback feed server that the game's promotion client asks, and helpers to find
// and tap the panels' controls. Each rig's game has a promotion client of its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/services/promotion.h"
#include "game/shell/shell_test_rig.h"
#include "platform/base/geometry.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"
#include "platform/net/net_activity.h"
#include "platform/net/net_test_support.h"
#include "support/http_server.h"

namespace panel_test {

class PanelRig {
  public:
    explicit PanelRig(const std::function<void(loom::SettingsStore&)>& prepare = {}) {
        GameOptions options;
        options.feedServer = server.baseUrl();
        rig_ = std::make_unique<shelltest::Rig>(shelltest::hostFactory(options), prepare);
        screen = rig_->screen<shelltest::HostScreen>();
        if (!screen) ADD_FAILURE() << "no host screen";
    }
    ~PanelRig() { rig_.reset(); }

    shelltest::Rig& rig() { return *rig_; }
    loom::SettingsStore& store() { return rig_->store(); }

    // The centre of NODE's box on the screen (design units).
    static loom::Point centre(const loom::Node* node) {
        const loom::Node* parent = node->parent();
        loom::Rect box =
            parent ? parent->toWorld().applyToRect(node->boundingBox()) : node->boundingBox();
        return box.center();
    }
    void tap(const loom::Node* node) { rig_->tap(centre(node)); }
    void tap(loom::Point at) { rig_->tap(at); }
    void seconds(double s) { rig_->driver().seconds(s); }

    // Runs the game thread's queue (no game time passes) until every feed request and
    // picture download has been answered.
    bool settleNetwork() {
        return net_test::pumpUntil(rig_->context().gameThread(),
                                   [] { return loom::netTransfersInFlight() == 0; });
    }

    std::size_t clicks() { return rig_->events("effect").size(); }

    tuft_test::TestHttpServer server;
    shelltest::HostScreen* screen = nullptr;

  private:
    std::unique_ptr<shelltest::Rig> rig_;
};

// The picture a sprite control shows (null for none or for a node that is no sprite).
inline loom::ImageRef pictureOf(const loom::Node* node) {
    auto* sprite = dynamic_cast<const loom::Sprite*>(node);
    return sprite ? sprite->image() : nullptr;
}

}  // namespace panel_test
