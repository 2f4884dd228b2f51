#pragma once
// The leave-the-game dialog of every scene but the main menu. A scene builds it on entry and
// adds it over itself; it waits, out of sight, for the back key. "yes" ends the game, "no"
// and a second back key close it.
//
// The buttons are tested without looking at whether the dialog is open: the scene file keeps
// them out of reach at frame 0 and at the end of "exitOut".

#include <memory>

#include "platform/core/listener.h"
#include "platform/core/menu.h"
#include "platform/scenefile/timeline.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

class exitMenu : public loadAd {
  public:
    // Scenes pass no menu and themselves as LAYER, then set the dialog's global z-order to 3
    // and add it at z-order 3.
    static std::shared_ptr<exitMenu> createExitMenu(GameContext& game, loom::Menu* menu,
                                                    loom::Node* layer);
    explicit exitMenu(GameContext& game) : loadAd(game) {}
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);
    // Builds the dialog from "exitMenu.csb" and starts listening for the back key.
    void loadDefault();

    // After the back key, scene touches stay locked this long once the dialog has closed.
    static constexpr double kReopenTouchSeconds = 0.5;
    // Touches are ignored this long after creation (unless the dialog is built at once).
    static constexpr double kCreationGuardSeconds = 1.0;

    bool shown() const { return shown_; }
    bool touchGuard() const { return touchGuard_; }
    loom::Node* dialogRoot() const { return dialogRoot_.get(); }
    loom::Timeline* dialogTimeline() const { return dialogTimeline_.get(); }

  private:
    void onBackKey();
    void onTouchBegan(const loom::Touch& touch);
    // Closes the dialog; the scene's touches come back kReopenTouchSeconds later.
    void hideDialog();

    // The scene that owns the dialog. The menu handed in is the inherited menu_.
    loom::NodeRef ownerLayer_;
    loom::NodeRef dialogRoot_;
    std::shared_ptr<loom::Timeline> dialogTimeline_;
    loom::NodeRef text_, yes_, no_;
    bool shown_ = false;
    bool touchGuard_ = false;
    bool onMain_ = false;
    bool onLoading_ = false;
    std::shared_ptr<loom::TouchListener> touchListener_;
    std::shared_ptr<loom::KeyListener> keyListener_;
};
