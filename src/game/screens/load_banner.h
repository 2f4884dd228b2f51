#pragma once
// The banner request, and the base of every screen: a full-screen layer. The Java side shows
// the banner itself; the game only asks for one (while no banner height is known and the main
// menu has allowed it) and tells the Java side when it may be seen again.

#include "platform/core/layer.h"
#include "platform/values/value.h"
#include "services/game_context.h"

class loadBanner : public loom::Layer {
  public:
    // GAME: the context of the game this screen belongs to; it outlives every screen.
    explicit loadBanner(GameContext& game) : game_(game) {}

    // The game this screen belongs to, for its services and the screens it builds.
    GameContext& game() const { return game_; }

    // On scene entry: lets the banner show, and asks for one if none has reported its height
    // yet and the main menu has allowed banners.
    void setSceneScale(loadBanner* layer);
    // Asks the Java side for a banner and a report of its height.
    void setScale();
    // Bridge call-back for "returnFromBanner". The height itself is stored by the bridge
    // before any call-back would run, so there is nothing left to do here.
    void returnFromBanner(loom::Node* sender, const loom::Value* data);

  protected:
    loom::WeakNode<loadBanner> bannerLayer_;

  private:
    GameContext& game_;
};
