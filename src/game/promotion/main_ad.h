#pragma once
// The main menu's overlay: its promotion panel ("mainAd.csb") and its own leave-the-game
// dialog ("exitMenu.csb"). The back key opens and closes the dialog; "yes" ends the game and
// "no" closes the dialog. The panel's promotion pictures stay hidden, since nothing marks
// them as downloaded. The overlay sends no bridge messages and never claims a touch.
//
// The dialog's buttons are tested without asking whether the dialog is open: "exitMenu.csb"
// keeps them out of reach at frame 0 and at the end of "exitOut".

#include <memory>

#include "platform/core/listener.h"
#include "platform/core/menu.h"
#include "platform/scenefile/timeline.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

class mainAd : public loadAd {
  public:
    // The main menu passes no menu and itself as LAYER, then adds the overlay at z-order 30.
    static std::shared_ptr<mainAd> createmainAd(GameContext& game, loom::Menu* menu,
                                                loom::Node* layer);
    explicit mainAd(GameContext& game) : loadAd(game) {}
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);
    // Builds the exit dialog and starts listening for the back key.
    void loadDefault2();

    // Scene touches come back this long after the dialog has closed.
    static constexpr double kReopenTouchSeconds = 0.5;
    // How long touches are held off after creation, unless the dialog is built at once.
    static constexpr double kCreationGuardSeconds = 4.0;

    bool exitShown() const { return exitShown_; }
    bool touchGuard() const { return touchGuard_; }
    loom::Node* panelRoot() const { return panelRoot_.get(); }
    loom::Timeline* panelTimeline() const { return panelTimeline_.get(); }
    loom::Node* exitRoot() const { return exitRoot_.get(); }
    loom::Timeline* exitTimeline() const { return exitTimeline_.get(); }

  private:
    void buildPanel();
    void onBackKey();
    void onTouchBegan(const loom::Touch& touch);
    void closeDialog();
    void setMenuEnabled(bool enabled);

    loom::WeakNode<loom::Menu> menu_;
    loom::NodeRef layer_;
    loom::NodeRef panelRoot_;
    std::shared_ptr<loom::Timeline> panelTimeline_;
    loom::NodeRef ad_, adCross_, newImg_, newAppImages_, privacyBtn_;
    loom::NodeRef modalCross_, modalLink_, modalOk_;
    loom::NodeRef exitRoot_;
    std::shared_ptr<loom::Timeline> exitTimeline_;
    loom::NodeRef text_, yes_, no_;
    bool exitShown_ = false;
    bool touchGuard_ = false;
    bool adImageDownloaded_ = false;
    bool thumbImageDownloaded_ = false;
    bool exitImageDownloaded_ = false;
    std::shared_ptr<loom::TouchListener> touchListener_;
    std::shared_ptr<loom::KeyListener> keyListener_;
};
