// The banner request made on scene entry, and the height report that ends it.

#include <gtest/gtest.h>

#include "game/shell/shell_test_rig.h"
#include "platform/jni/native_channel.h"
#include "screens/load_banner.h"
#include "services/settings_keys.h"

namespace {

using shelltest::HostScreen;
using shelltest::Rig;

// "showAd" goes out in every case, and "loadAdMobBanner" follows it only when the height is
// unknown and the banner is allowed. A known height is enough to stop the request even while the
// banner is allowed.
TEST(BannerRequest, AsksOnlyWhileAllowedAndNoHeightIsKnown) {
    struct Case {
        bool heightKnown, allowed;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {false, true, {"showAd", "loadAdMobBanner"}},
        {false, false, {"showAd"}},  // the main menu was never shown
        {true, true, {"showAd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heightKnown << c.allowed);
        Rig rig(shelltest::hostFactory(), [&](loom::SettingsStore& s) {
            // Despite its name, this key is a flag here: true means that a banner height has been
            // reported.
            s.setBool(keys::scaleY, c.heightKnown);
            s.setBool(keys::bannerAllowed, c.allowed);
        });
        auto* screen = rig.screen<HostScreen>();
        screen->setSceneScale(screen);
        EXPECT_EQ(rig.messageNames(), c.sent);
        for (const auto& m : rig.messages()) {
            if (m.name != "loadAdMobBanner") continue;
            EXPECT_EQ(m.params, R"({"bundleid":"loadADMob"})");
        }
    }
}

TEST(BannerRequest, TheHeightReportStopsFurtherRequests) {
    Rig rig(shelltest::hostFactory(), [](loom::SettingsStore& s) {
        s.setBool(keys::scaleY, false);
        s.setBool(keys::bannerAllowed, true);
    });
    auto* screen = rig.screen<HostScreen>();
    screen->setSceneScale(screen);
    // The height arrives as the text "150" and is stored as the number 150, and the same report
    // sets the flag that stops requests. The frames after it give the message time to be handled.
    loom::native::deliverInbound(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"150"}})");
    rig.driver().frames(2);
    EXPECT_EQ(rig.store().getInt(keys::adData), 150);
    EXPECT_TRUE(rig.store().getBool(keys::scaleY));

    // Messages from the first screen are filtered out by time, so the list holds only what the
    // second screen sent. Both screens share the rig's store, which is how the second one knows
    // the height.
    const double later = rig.now();
    auto next = HostScreen::create(rig.game());
    next->setSceneScale(next.get());
    EXPECT_EQ(rig.messageNames(later), std::vector<std::string>{"showAd"});
}

}  // namespace
