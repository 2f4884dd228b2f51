#pragma once
// The challenge mode's first scene: twelve target looks, four to a page on three pages.
// Choosing one stores its style and colour ("StyleNo", "HairColour") and opens the salon of
// the animal it belongs to, which judges the finished look against them.
//
// The scene file shows page 0 at start; the arrows page by showing and hiding the cards, and
// only visible cards and arrows answer.

#include <array>
#include <memory>

#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

// One target look: what choosing card "btn" + index writes, and where it leads.
struct TargetLook {
    int styleNo;
    int hairColour;
    const char* salon;  // the class name of the salon it leads to
};

class GamePlaySceneHairStyleSelection : public loadAd {
  public:
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneHairStyleSelection> create(GameContext& game);
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    explicit GamePlaySceneHairStyleSelection(GameContext& game);
    void onEnter() override;
    void onEntryTransitionEnd() override;

    // Home, sound button and finger trail.
    void LoadButton();
    // The wait for the more-apps panel to close ("MoreAppClick"), re-checked every 2 s.
    void moreappCheck();

    bool onTouchBegan(const loom::Touch& touch);
    void onTouchMoved(const loom::Touch& touch);
    void onTouchEnded(const loom::Touch& touch);
    void onTouchCancelled(const loom::Touch& touch);

    static constexpr double kPollSeconds = 2.0;
    static constexpr int kLooks = 12;
    static constexpr int kLooksPerPage = 4;
    // Card "btn" + i.
    static const std::array<TargetLook, kLooks>& looks();

    int page() const { return page_; }
    bool blocked() const { return blocked_; }
    loom::Node* root() const { return root_.get(); }
    loom::Node* styleButton(int i) const { return styleButtons_[i].get(); }
    loom::Node* arrow(int i) const { return arrows_[i].get(); }
    loom::Sprite* homeButton() const { return homeButton_.get(); }

  private:
    void pageForward();
    void pageBack();
    void showPage(int page, bool visible);
    void chooseLook(int i);

    loom::NodeRef exitDialog_;
    loom::WeakNode<loom::Sprite> homeButton_;
    std::array<loom::NodeRef, kLooks> styleButtons_;
    std::array<loom::NodeRef, 2> arrows_;  // "nextbtn0" forward, "nextbtn1" back
    int page_ = 0;
    loom::NodeRef moreAppsButton_;
    loom::NodeRef root_;
    std::shared_ptr<loom::Timeline> timeline_;
    bool blocked_ = false;
    std::shared_ptr<loom::ParticleEmitter> fingerTrail_;
    std::shared_ptr<loom::TouchListener> touchListener_;
};
