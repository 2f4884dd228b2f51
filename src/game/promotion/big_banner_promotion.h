#pragma once
// The big banner: one promoted app as a large picture with a close cross, put over a scene
// together with the ad-loading overlay. Touching the picture opens the app's link; the cross
// closes the panel. Touches are ignored until the overlay has finished ("BigBannerload").
//
// The panel never removes itself: closing stores true under "BigBannerCross" (which the scene
// polls), sends "showAd", gives the scene its touches back 0.5 s later and plays "Empty",
// which takes the picture and the cross out of view; the panel then stays in its scene.
//
// What is visible and reachable is up to "promotion/BigBannerland.csb": a control is hit only
// while its node is visible; buttons the file keeps at scale 0 are out of reach.

#include <memory>
#include <string>

#include "platform/core/listener.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"
#include "platform/scenefile/timeline.h"
#include "screens/animations.h"
#include "screens/music.h"
#include "services/data_contract.h"

class BigBannerPromotion : public Animations, public Music {
  public:
    // Builds the panel for LAYER (the scene that opens it). MENU, if given, is disabled and
    // hidden. Asks the promotion client for the big-banner feed and stores false under
    // "BigBannerCross". The caller adds the panel (z-order 4). Never null.
    static std::shared_ptr<BigBannerPromotion> createBigBannerPromotion(GameContext& game,
                                                                        loom::Menu* menu,
                                                                        loom::Node* layer);
    explicit BigBannerPromotion(GameContext& game) : Animations(game), Music(game) {}
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    // The readiness poll: ready once "BigBannerload" is true, else asks again kPollSeconds
    // later.
    void returnfromAdCheck();

    static constexpr const char* kSceneFile = "promotion/BigBannerland.csb";
    static constexpr double kPollSeconds = 2.0;
    // After closing, the scene's touches come back this much later.
    static constexpr double kSceneTouchDelaySeconds = 0.5;

    bool ready() const { return ready_; }
    // "downloadBigBanner" as it was when the panel was built.
    bool downloaded() const { return downloaded_; }
    loom::Node* panelRoot() const { return panelRoot_.get(); }
    loom::Timeline* panelTimeline() const { return panelTimeline_.get(); }
    loom::Node* cross() const { return cross_.get(); }
    loom::Node* picture() const { return white_.get(); }

  private:
    void build(loom::Menu* menu, loom::Node* layer);
    void showDownloadedPicture();
    bool onTouchBegan(const loom::Touch& touch);
    void close();
    void openLink();

    loom::NodeRef sceneLayer_;
    std::shared_ptr<loom::TouchListener> listener_;
    loom::NodeRef panelRoot_;
    std::shared_ptr<loom::Timeline> panelTimeline_;
    loom::NodeRef cross_;
    loom::NodeRef white_;
    bool downloaded_ = false;
    bool ready_ = false;
};
