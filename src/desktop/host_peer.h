#pragma once
// The desktop host as the runner's peer: it answers the game's bridge messages and draws
// the ad placeholders over the scene.

#include <memory>

#include "host/desktop_host.h"
#include "platform/runner/runner.h"

class HostPeer final : public loom::RunnerPeer {
  public:
    explicit HostPeer(host::HostOptions options) : host_(std::move(options)) {
        host_.connectToNativeChannel();
    }
    ~HostPeer() override { host_.disconnect(); }

    void update(double dt) override { host_.update(dt); }
    void appendDraw(loom::DrawList& out) const override { host_.appendDraw(out); }
    bool handleTouch(loom::PeerTouch phase, loom::Point design) override {
        return host_.handleTouch(static_cast<host::TouchPhase>(phase), design);
    }
    void setSurfaceHeight(float pixels) override { host_.setSurfaceHeight(pixels); }

  private:
    host::DesktopHost host_;
};
