#pragma once
// What the big-banner and more-apps panel tests share: a headless game hosting one empty
// screen, a loopback feed server that the promotion client of the test asks, and helpers to
// find and tap the panels' controls.
//
// The promotion client is a process-wide singleton; each rig makes it anew (for its own
// writable folder and feed server) and drops it at the end, so no test sees another's.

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
    explicit PanelRig(const std::function<void(loom::SettingsStore&)>& prepare = {})
        : savedFeedServer_(Promotion::feedServer()) {
        dropPromotion();
        Promotion::setFeedServer(server.baseUrl());
        rig_ = std::make_unique<shelltest::Rig>(shelltest::hostFactory(), prepare);
        screen = rig_->screen<shelltest::HostScreen>();
        if (!screen) ADD_FAILURE() << "no host screen";
    }
    ~PanelRig() {
        dropPromotion();
        rig_.reset();
        Promotion::setFeedServer(savedFeedServer_);
    }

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
        return net_test::pumpUntil([] { return loom::netTransfersInFlight() == 0; });
    }

    std::size_t clicks() { return rig_->events("effect").size(); }

    tuft_test::TestHttpServer server;
    shelltest::HostScreen* screen = nullptr;

  private:
    static void dropPromotion() {
        delete Promotion::s_instance;
        Promotion::s_instance = nullptr;
    }

    std::string savedFeedServer_;
    std::unique_ptr<shelltest::Rig> rig_;
};

// The picture a sprite control shows (null for none or for a node that is no sprite).
inline loom::ImageRef pictureOf(const loom::Node* node) {
    auto* sprite = dynamic_cast<const loom::Sprite*>(node);
    return sprite ? sprite->image() : nullptr;
}

}  // namespace panel_test
