#pragma once
// The ad-loading overlay, and the base of every scene layer. Before an interstitial ad the
// scene covers itself with a full-screen picture and a bar that fills while the Java side
// loads the ad; then the overlay goes away and the interstitial is asked to show.
//
// Timeline with the start values ("useCase" 2, "load" 5, "show" 1), from the call:
//   0 s     overlay up, bar at 0 %, "hideAd", "requestAdMobInterstitial"
//   1 s     the bar starts filling
//   6 s     bar full; "isOnLoading" false; "loadAdMobInterstitial"
//   6.2 s   overlay gone; "BigBannerload" true
// Use case 3 skips the bar: the interstitial is asked for at 0.2 s and the overlay goes at
// 0.4 s. Any other use case runs as 2 (only 2 is ever stored).

#include "platform/core/menu.h"
#include "platform/core/progress_bar.h"
#include "platform/core/sprite.h"
#include "platform/values/value.h"
#include "screens/animations.h"
#include "screens/music.h"
#include "services/data_contract.h"

class loadAd : public Animations, public Music {
  public:
    explicit loadAd(GameContext& game) : Animations(game), Music(game) {}

    // Called on the scene itself, with itself as LAYER and no menu.
    void loadInterAd(loadAd* layer, loom::Menu* menu);
    void showImage();

    // Bridge call-backs.
    void returnFromAD(loom::Node* sender, const loom::Value* data);
    void onCloseReturn(loom::Node* sender, const loom::Value* data);

    // Where the bar sits: centred, 16 % of the visible height from the bottom.
    static loom::Point barPosition();
    // The ad-loading overlay's pictures, for the data contracts.
    static void declareData(DataContracts& out);
    loom::Sprite* overlayBackground() const { return background_.get(); }
    loom::ProgressBar* overlayBar() const { return bar_.get(); }

  protected:
    // Enables or disables MENU_, if there is one.
    void setMenuEnabled(bool enabled);

    loom::WeakNode<loadAd> sceneLayer_;
    loom::WeakNode<loom::Menu> menu_;

  private:
    // Asks the Java side to show the interstitial; its close comes back as "onCloseReturn".
    void requestInterstitial();
    void removeOverlay();

    loom::WeakNode<loom::Sprite> background_;
    loom::WeakNode<loom::Sprite> strip_;
    loom::WeakNode<loom::ProgressBar> bar_;
};
