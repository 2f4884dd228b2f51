#pragma once
// The play-mode selection, between the main menu and the salons: the challenge card leads to
// the style selection ("ModeSelection" true), the free card to the animal selection
// ("ModeSelection" false), home to the main menu. Every "home" of the game comes back here.
//
// Every entry covers the scene with the ad-loading overlay and the big banner; the scene is
// blocked until the banner has been closed (polled every 2 s), unless the banner of the visit
// before was closed, and the mode cards answer from 0.5 s after the entry transition:
//   0 s     (entry transition over) effects stopped
//   0.5 s   "sounds/game-mode-choose.mp3", "ButtonAni" loops, the cards answer

#include <memory>

#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

class GamePlaySceneSelection : public loadAd {
  public:
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneSelection> create(GameContext& game);
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    explicit GamePlaySceneSelection(GameContext& game);
    void onEnter() override;
    void onEntryTransitionEnd() override;

    // The waits for the big banner ("BigBannerCross") and the more-apps panel
    // ("MoreAppClick") to close; each re-checks every 2 s.
    void loadBigBanner();
    void moreappCheck();

    bool onTouchBegan(const loom::Touch& touch);
    void onTouchMoved(const loom::Touch& touch);
    void onTouchEnded(const loom::Touch& touch);
    void onTouchCancelled(const loom::Touch& touch);

    static constexpr double kPollSeconds = 2.0;
    static constexpr double kCardsDelaySeconds = 0.5;

    bool blocked() const { return blocked_; }
    bool challengeEnabled() const { return challengeEnabled_; }
    bool freeEnabled() const { return freeEnabled_; }
    loom::Node* root() const { return root_.get(); }
    loom::Timeline* timeline() const { return timeline_.get(); }
    loom::Sprite* homeButton() const { return homeButton_.get(); }

  private:
    void chooseMode(bool challenge);

    std::shared_ptr<loom::TouchListener> touchListener_;
    loom::NodeRef root_;
    std::shared_ptr<loom::Timeline> timeline_;
    loom::NodeRef moreAppsButton_;
    loom::NodeRef challengeButton_;
    loom::NodeRef freeButton_;
    bool challengeEnabled_ = false;
    bool freeEnabled_ = false;
    loom::WeakNode<loom::Sprite> homeButton_;
    loom::NodeRef exitDialog_;
    bool blocked_ = false;
    std::shared_ptr<loom::ParticleEmitter> fingerTrail_;
};
