// The privacy overlay: its page, its close cross and what closing tells the main menu.

#include "promotion/zumelo_policy.h"

#include <gtest/gtest.h>

#include "game/shell/shell_test_rig.h"
#include "services/settings_keys.h"

namespace {

using shelltest::HostScreen;
using shelltest::Rig;

// Puts the privacy overlay over a host screen with a menu below it and plays the visits a player
// can make: closing it on the cross, or tapping the page. PrivacyScene adds the menu first, hands
// the overlay a plain pointer to it, and calls showpolicyBg only once the overlay is on the
// screen. The tests then read the results from the rig's settings, messages, sound events and
// opened addresses.
struct PrivacyScene {
    HostScreen* screen = nullptr;
    zumeloPolicy* overlay = nullptr;
    std::shared_ptr<loom::Menu> menu = std::make_shared<loom::Menu>();
    explicit PrivacyScene(Rig& rig) {
        screen = rig.screen<HostScreen>();
        screen->add(menu);
        auto made = zumeloPolicy::createzumeloPolicy(screen->game(), menu.get(), screen);
        screen->add(made, 4);
        made->showpolicyBg();
        overlay = made.get();
    }
};

class Privacy : public ::testing::Test {};

TEST_F(Privacy, PageAddressIsTheServerSettingAndThePolicyPath) {
    struct Case {
        const char* server;
        const char* page;
    };
    const Case cases[] = {
        {"", "https://www.zumelo.com/privacy-policy.html"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123/privacy-policy.html"},
        {"https://example.org//", "https://example.org/privacy-policy.html"},
    };
    loom::Context platform;
    loom::Stage stage;
    for (const Case& c : cases) {
        GameOptions options;
        options.privacyServer = c.server;
        GameContext game(platform, stage, options);
        EXPECT_EQ(zumeloPolicy::privacyPageUrl(game.options()), c.page) << c.server;
    }
}

TEST_F(Privacy, ShowsThePageAndClosesOnTheCross) {
    GameOptions options;
    options.privacyServer = "http://127.0.0.1:8123";
    Rig rig(shelltest::hostFactory(options));
    PrivacyScene scene(rig);
    // The default of true makes this prove that false was really stored; a missing key would fail.
    EXPECT_FALSE(rig.store().getBool(keys::privacyload, true));
    EXPECT_FALSE(scene.menu->enabled());
    EXPECT_FALSE(scene.menu->visible());
    ASSERT_NE(scene.overlay->webView(), nullptr);
    EXPECT_EQ(scene.overlay->webView()->url(), "http://127.0.0.1:8123/privacy-policy.html");
    EXPECT_EQ(scene.overlay->webView()->contentSize(), (loom::Size{800, 400}));
    EXPECT_TRUE(scene.overlay->webView()->scalesPageToFit());

    // A touch away from the cross only clicks.
    rig.tap({40, 600});
    EXPECT_TRUE(rig.messageNames().empty());
    EXPECT_EQ(rig.events("effect").size(), 1u);

    // The centre of the cross. Closing stores the flag, sends one message and takes the page away.
    rig.tap({926.2f, 45.63f});
    EXPECT_TRUE(rig.store().getBool(keys::privacyload));
    EXPECT_EQ(rig.messageNames(), std::vector<std::string>{"showAd"});
    EXPECT_EQ(scene.overlay->webView(), nullptr) << "the page is removed";
    EXPECT_FALSE(scene.overlay->backPanel()->visible());
    EXPECT_FALSE(scene.overlay->whitePanel()->visible());
    EXPECT_FALSE(scene.overlay->cross()->visible());

    // Closed: the overlay stays and still clicks, but the cross is gone for good.
    rig.tap({926.2f, 45.63f});
    EXPECT_EQ(rig.messageNames().size(), 1u);
    // Three taps, three clicks: one away from the cross, one on it, one where it used to be. The
    // message count stays at one because a hidden cross no longer answers.
    EXPECT_EQ(rig.events("effect").size(), 3u);
    for (const auto& e : rig.events("effect")) EXPECT_EQ(e.get("file"), "sounds/selection.mp3");
}

TEST_F(Privacy, TappingThePageOpensItInTheBrowser) {
    Rig rig(shelltest::hostFactory());
    PrivacyScene scene(rig);
    // A point inside the page, so the web view gets the touch before the overlay can click.
    rig.tap({475.26f, 304.47f});
    EXPECT_EQ(rig.openedUrls(),
              std::vector<std::string>{"https://www.zumelo.com/privacy-policy.html"});
    EXPECT_TRUE(rig.events("effect").empty()) << "the page takes the touch, as a real one does";
}

}  // namespace
