#pragma once
// The loading scene: resets the promotion keys, plays the loading loop with touches locked,
// and then hands over to the main menu.
//
// From the moment its fade in starts:
//   0 s     "loadingAni" loops; touches locked
//   3.0 s   "Empty" plays once
//   3.5 s   touches open, every listener removed, change to the main menu

#include <memory>

#include "platform/core/scene.h"
#include "platform/scenefile/timeline.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

class Splash : public loadAd {
  public:
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<Splash> create(GameContext& game);
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    // Empties the texture cache, writes the promotion start values, shows the loading screen.
    explicit Splash(GameContext& game);

    static constexpr double kLoadingSeconds = 3.0;
    static constexpr double kClosingSeconds = 0.5;
    static constexpr int kLoadingScreenZ = 20;

    loom::Node* loadingScreen() const { return loadingScreen_.get(); }
    loom::Timeline* loadingTimeline() const { return loadingTimeline_.get(); }

  private:
    void showLoadingScreen();
    void leave();

    loom::NodeRef loadingScreen_;
    std::shared_ptr<loom::Timeline> loadingTimeline_;
};
