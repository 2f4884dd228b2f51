#pragma once
// The title screen: the title, four animals breathing and playing, play, more fun, privacy,
// rate us and the sound button; two animals follow the finger with their eyes and a particle
// trail follows it too. The promotion overlay (with the back key's exit dialog) is put over
// the menu at every entry, and on first use a cookies notice runs along the bottom edge until
// the player acknowledges it.
//
// From the end of the entry transition:
//   0 s     the animals start "MainAni"
//   0.5 s   "sounds/welcome.mp3"
//   0.9 s   more fun, title and play come in ("inComing")
//   2.9 s   their idle loops start ("ani"); the title answers taps from now on
//
// Play: the ad messages go out at the tap, every listener is removed, and the play-mode
// selection follows 1.5 s later.
//
// Buttons are tested by hand, in a fixed order, against boxes in the menu root's space (the
// root sits at the layer's origin, unscaled); more than one can fire for one touch when boxes
// overlap, which the layout avoids.

#include <array>
#include <memory>

#include "platform/base/geometry.h"
#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

class MainMenu : public loadAd {
  public:
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<MainMenu> create(GameContext& game);
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    // Builds the whole menu; touches are handled from the start.
    explicit MainMenu(GameContext& game);
    void onEnter() override;
    void onEntryTransitionEnd() override;

    // The waits for the privacy overlay and the more-apps panel to close: each looks at its
    // key ("privacyload", "MoreAppClick") every 2 s and switches the buttons back on.
    void privacyload();
    void morefunload();

    bool onTouchBegan(const loom::Touch& touch);
    void onTouchMoved(const loom::Touch& touch);
    void onTouchEnded(const loom::Touch& touch);
    void onTouchCancelled(const loom::Touch& touch);

    static constexpr double kPollSeconds = 2.0;
    static constexpr double kPlayLeadSeconds = 1.5;
    static constexpr double kTitleRestSeconds = 2.0;
    static constexpr double kRateUsAnswerSeconds = 0.5;
    static constexpr float kEyeRadius = 6;
    static constexpr const char* kStoreLink = "market://details?id=com.zumelo.tuftalon";

    // For tests and tools.
    bool privacyActive() const { return privacyActive_; }
    bool playActive() const { return playActive_; }
    bool moreFunActive() const { return moreFunActive_; }
    bool titleActive() const { return titleActive_; }
    bool yesActive() const { return yesActive_; }
    bool noActive() const { return noActive_; }
    bool cookiesShown() const { return cookiesShown_; }
    loom::Node* menuRoot() const { return menuRoot_.get(); }
    loom::Node* promotionOverlay() const { return promotionOverlay_.get(); }
    loom::Sprite* cookiesBar() const { return cookiesBar_.get(); }
    loom::Sprite* cookiesOk() const { return cookiesOk_.get(); }
    loom::Node* eye(int which) const { return (which == 1 ? eye1_ : eye2_).get(); }
    loom::Point eyeRest(int which) const { return which == 1 ? eye1Rest_ : eye2Rest_; }
    loom::Node* rateUsPanel() const { return rateUsPanel_.get(); }
    loom::ParticleEmitter* fingerTrail() const { return fingerTrail_.get(); }

  private:
    void buildCookiesNotice();
    void buildMenu();
    void buildAnimals();
    void buildRateUs();
    // The privacy overlay or the more-apps panel has been seen closed: the buttons answer again.
    void overlayClosed();
    void moveEyes(loom::Point p);
    void restEyes();
    // The touch steps, in the order they run; Play returns whether it fired, which ends the
    // touch unclaimed.
    void cookiesStep(loom::Point p);
    void privacyStep(loom::Point p);
    void moreFunStep(loom::Point p);
    bool playStep(loom::Point p);
    void titleStep(loom::Point p);
    void rateUsStep(loom::Point p);
    void yesStep(loom::Point p);
    void noStep(loom::Point p);

    std::shared_ptr<loom::TouchListener> touchListener_;
    loom::NodeRef promotionOverlay_;
    loom::NodeRef privacyButton_;
    bool privacyActive_ = false;
    loom::NodeRef menuRoot_;
    loom::NodeRef playButton_;
    loom::NodeRef moreFunButton_;
    loom::NodeRef title_;
    std::array<loom::NodeRef, 4> animals_;
    std::shared_ptr<loom::Timeline> menuTimeline_;
    std::shared_ptr<loom::Timeline> moreFunTimeline_;
    std::shared_ptr<loom::Timeline> playTimeline_;
    std::shared_ptr<loom::Timeline> titleTimeline_;
    std::array<std::shared_ptr<loom::Timeline>, 4> animalIdle_;
    std::array<std::shared_ptr<loom::Timeline>, 4> animalEntry_;
    bool moreFunActive_ = false;
    bool playActive_ = false;
    bool yesActive_ = false;
    loom::WeakNode<loom::Sprite> cookiesBar_;
    loom::WeakNode<loom::Sprite> cookiesOk_;
    bool cookiesShown_ = false;
    loom::NodeRef eye1_, eye2_;
    loom::Point eye1Rest_, eye2Rest_;
    bool titleActive_ = false;
    loom::NodeRef rateUsPanel_;
    std::shared_ptr<loom::Timeline> rateUsTimeline_;
    loom::NodeRef rateUsButton_;
    loom::NodeRef yesButton_, noButton_;
    bool noActive_ = false;
    std::shared_ptr<loom::ParticleEmitter> fingerTrail_;
};
