#pragma once
// The reward popup that closes a challenge in the salon. Each salon scene builds one, hidden,
// with its controls and shows it once it has judged the finished look (after playing the
// result sound itself). The popup celebrates (sparkle sound, two heart bursts, a star burst,
// the looping message) and then offers "home" (play-mode selection) and "replay" (a fresh
// scene of the same salon). It never closes by itself: the only way out is a scene change.
//
// "levelUpMenu.csb" keeps the popup out of view and out of reach until "ToyRewardGiven"
// plays; the buttons are also ignored until the celebration's last step.

#include <memory>

#include "platform/core/listener.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "screens/animations.h"
#include "screens/music.h"
#include "services/data_contract.h"

class LevelUp : public Animations, public Music {
  public:
    // Builds the popup over LAYER (the salon layer that shows it). MENU, if given, is
    // disabled and hidden for good. SCENE_NUMBER picks the salon "replay" starts: 1 tiger,
    // 2 cat, 3 lion, 4 giraffe. The popup comes back inactive and out of view; the caller adds
    // it to its scene and later calls showLevel. Null only if the layer cannot be set up.
    static std::shared_ptr<LevelUp> createLevelUp(GameContext& game, loom::Menu* menu,
                                                  loom::Node* layer, int sceneNumber);
    explicit LevelUp(GameContext& game) : Animations(game), Music(game) {}
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    // Runs the celebration; the buttons answer from its last step on (kButtonsActiveSeconds).
    void showLevel();
    // Switches the message from success ("Text") to try-again ("popup/Text1"). Call it before
    // showLevel when the judged look did not match; it is fine while the popup is hidden.
    void returncapture();
    // Starts a fresh scene of salon N (1 tiger, 2 cat, 3 lion, 4 giraffe) through the fading
    // scene change; any other N does nothing but log.
    void runSceneNumber(int n);

    void onEntryTransitionEnd() override {}
    // Handles a touch on "home" or "replay" once active. Never claims the touch, so listeners
    // below the popup still get it.
    virtual bool onTouchBegan(const loom::Touch& touch);
    virtual bool init(loom::Menu* menu, loom::Node* layer, int sceneNumber);

    // The celebration's steps, seconds after the one before.
    static constexpr double kFirstHeartDelay = 0.33;
    static constexpr double kSecondHeartDelay = 0.15;
    static constexpr double kStarDelay = 1.0;
    static constexpr double kButtonsActiveSeconds =
        kFirstHeartDelay + kSecondHeartDelay + kStarDelay;

    bool buttonsActive() const { return buttonsActive_; }
    int sceneNumber() const { return sceneNumber_; }
    loom::Node* popupRoot() const { return popupRoot_.get(); }
    loom::Timeline* timeline() const { return timeline_.get(); }

  private:
    enum class Exit { Home, Replay };
    void leave(Exit exit);

    std::shared_ptr<loom::TouchListener> touchListener_;
    loom::NodeRef ownerLayer_;
    loom::NodeRef replayButton_;
    loom::NodeRef homeButton_;
    loom::NodeRef successText_;
    int sceneNumber_ = 0;
    loom::NodeRef popupRoot_;
    std::shared_ptr<loom::Timeline> timeline_;
    loom::WeakNode<loom::ParticleEmitter> heart0_, heart1_, star_;
    bool buttonsActive_ = false;
};
