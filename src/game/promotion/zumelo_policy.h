#pragma once
// The privacy-policy overlay the main menu opens from its privacy button: the maker's
// privacy page in a web view, on a panel with a close cross. Closing it sets "privacyload",
// which the main menu polls; the overlay itself stays in the scene, emptied.

#include <memory>
#include <string>

#include "platform/core/listener.h"
#include "platform/core/menu.h"
#include "platform/core/sprite.h"
#include "platform/webview/web_view.h"
#include "screens/animations.h"
#include "screens/music.h"
#include "services/data_contract.h"

class zumeloPolicy : public Animations, public Music {
  public:
    // Registers the overlay's touch handling, hides MENU if one is given, and stores false
    // under "privacyload". The caller adds it (the main menu at z-order 4), then calls
    // showpolicyBg().
    static std::shared_ptr<zumeloPolicy> createzumeloPolicy(GameContext& game, loom::Menu* menu,
                                                            loom::Node* layer);
    explicit zumeloPolicy(GameContext& game) : Animations(game), Music(game) {}
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);
    void showpolicyBg();

    // The page the overlay shows: the game's privacy server (GameOptions) followed by
    // "/privacy-policy.html".
    static std::string privacyPageUrl(const GameOptions& options);

    loom::Sprite* backPanel() const { return backPanel_.get(); }
    loom::Sprite* whitePanel() const { return whitePanel_.get(); }
    loom::Sprite* cross() const { return cross_.get(); }
    loom::WebView* webView() const { return webView_.get(); }

  private:
    bool onTouchBegan(const loom::Touch& touch);
    void close();

    loom::NodeRef sceneLayer_;
    std::shared_ptr<loom::TouchListener> listener_;
    loom::WeakNode<loom::Sprite> backPanel_;
    loom::WeakNode<loom::Sprite> whitePanel_;
    loom::WeakNode<loom::Sprite> cross_;
    loom::WeakNode<loom::WebView> webView_;
};
