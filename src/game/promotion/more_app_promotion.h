#pragma once
// The more-apps panel: up to eleven promoted apps as tiles on two pages, with next and back
// buttons and a close cross. Touching a tile opens that app's link once the feed's pictures
// are on disk.
//
// The panel never removes itself: closing stores true under "MoreAppClick" (which the scene
// polls), sends "showAd", gives the scene its touches back 0.5 s later and plays "Empty"; the
// panel then stays in its scene and still clicks for every touch that reaches it. Opening the
// panel again adds a new one over the old.
//
// Which tiles and buttons are visible on each page, and after closing, is up to the
// animations "showScreen", "nextScreen" and "Empty" of "promotion/moreappPromotionland.csb":
// a control is hit only while its node is visible.

#include <array>
#include <memory>

#include "platform/core/listener.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/scenefile/timeline.h"
#include "screens/animations.h"
#include "screens/music.h"
#include "services/data_contract.h"

class MoreAppPromotion : public Animations, public Music {
  public:
    static constexpr int kTileCount = 11;

    // Builds the panel for LAYER (the scene that opens it) on its first page. MENU, if given,
    // is disabled and hidden. Asks the promotion client for the more-apps feed. The caller
    // stores false under "MoreAppClick" first and adds the panel (z-order 5 in the menus,
    // 3 in the salons). Never null.
    static std::shared_ptr<MoreAppPromotion> createMoreAppPromotion(GameContext& game,
                                                                    loom::Menu* menu,
                                                                    loom::Node* layer);
    explicit MoreAppPromotion(GameContext& game) : Animations(game), Music(game) {}
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    static constexpr const char* kSceneFile = "promotion/moreappPromotionland.csb";
    // After closing, the scene's touches come back this much later.
    static constexpr double kSceneTouchDelaySeconds = 0.5;

    // "downloadmoreapps" as it was when the panel was built.
    bool downloaded() const { return downloaded_; }
    loom::Node* panelRoot() const { return panelRoot_.get(); }
    loom::Timeline* panelTimeline() const { return panelTimeline_.get(); }
    loom::Node* closeButton() const { return cross_.get(); }
    loom::Node* nextButton() const { return next_.get(); }
    loom::Node* backButton() const { return back_.get(); }
    // Tile I (0..10), or null if the scene file has none.
    loom::Node* tile(int i) const;

  private:
    void build(loom::Menu* menu, loom::Node* layer);
    void showDownloadedPictures();
    bool onTouchBegan(const loom::Touch& touch);
    void close();
    void openLink(int tile);

    loom::NodeRef sceneLayer_;
    std::shared_ptr<loom::TouchListener> listener_;
    loom::NodeRef panelRoot_;
    std::shared_ptr<loom::Timeline> panelTimeline_;
    loom::NodeRef cross_, next_, back_;
    std::array<loom::NodeRef, kTileCount> tiles_;
    bool downloaded_ = false;
};
