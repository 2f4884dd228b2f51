// The launch sequence and the first two scenes, end to end on the virtual clock.

#include <gtest/gtest.h>

#include "launch_writes.h"
#include "platform/core/stage.h"
#include "services/settings_keys.h"
#include "shell/policy.h"
#include "shell/splash.h"
#include "shell_test_rig.h"

namespace {

using shelltest::Rig;
using shelltest::sameTime;

TEST(Launch, WritesTheStartUpSettingsInOrder) {
    Rig rig(shelltest::appFactory());
    // Everything written by the launch itself, before the first frame.
    EXPECT_EQ(rig.settingWrites(0, 0), shelltest::launchSettingWrites());

    rig.runUntil(1.0);
    // The loading scene is built 0.4 s in. Promotion answers may land in the same frame, so
    // only the loading scene's own keys are compared.
    std::vector<std::string> loading;
    for (const std::string& w : rig.settingWrites(0.4, 0.4))
        if (w.rfind("internetoff", 0) != 0 && w.rfind("download", 0) != 0 &&
            w.rfind("rulesload", 0) != 0)
            loading.push_back(w);
    const std::vector<std::string> expected = {
        "touchState=true",  // the loading scene's layer
        "rulesMetaResponce=NULL", "rulesExitMetaResponce=NULL", "exitImagePath=NULL",
        "adImagePath=NULL",       "newImagePath=NULL",          "laodingImages=true",
        "touchState=false",  // locked for the whole loading screen
    };
    // The three download-complete keys and "status" are written between those two.
    std::vector<std::string> withoutDownloads;
    for (const std::string& w : loading)
        if (w != "status=false") withoutDownloads.push_back(w);
    EXPECT_EQ(withoutDownloads, expected);
    std::vector<std::string> all = rig.settingWrites(0.4, 0.4);
    auto pos = [&](const std::string& w) { return std::find(all.begin(), all.end(), w); };
    EXPECT_TRUE(pos("laodingImages=true") < pos("downloadAdImageComplete=false"));
    EXPECT_TRUE(pos("downloadAdImageComplete=false") < pos("downloadExitImageComplete=false"));
    EXPECT_TRUE(pos("downloadExitImageComplete=false") < pos("downloadThumbImageComplete=false"));
    EXPECT_TRUE(pos("downloadThumbImageComplete=false") < pos("status=false"));
    EXPECT_TRUE(pos("status=false") < pos("touchState=false"));
}

TEST(Launch, SendsOneBannerRequestAndRunsPolicyThenSplash) {
    Rig rig(shelltest::appFactory());
    rig.runUntil(5.0);

    int banners = 0;
    for (const shelltest::Message& m : rig.messages()) {
        if (m.name != "loadAdMobBanner") continue;
        ++banners;
        EXPECT_TRUE(sameTime(m.t, 0));
        EXPECT_FALSE(m.hasParams) << m.params;
    }
    EXPECT_EQ(banners, 1);

    auto scenes = rig.events("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].get("name"), "Policy");
    EXPECT_TRUE(sameTime(scenes[0].t, 0));
    // 0.4 s on the first scene, then the 0.5 s fade.
    EXPECT_EQ(scenes[1].get("name"), "Splash");
    EXPECT_TRUE(sameTime(scenes[1].t, 0.9)) << scenes[1].t;
}

TEST(Launch, LoadingScreenLocksTouchesThenOpensIntoTheMainMenu) {
    Rig rig(shelltest::appFactory());
    rig.runUntil(1.0);
    auto* splash = rig.screen<Splash>();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->loadingTimeline(), nullptr);

    rig.runUntil(2.0);
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));
    EXPECT_EQ(splash->loadingTimeline()->currentAnimation(), "loadingAni");
    EXPECT_TRUE(splash->loadingTimeline()->isLooping());
    // Taps all over the loading screen (two frames each) neither skip it nor make a sound.
    for (float x = 80; x < 960; x += 200)
        for (float y = 80; y < 640; y += 200) rig.tap({x, y});
    ASSERT_LT(rig.now(), 3.0);
    EXPECT_TRUE(rig.events("effect").empty());
    EXPECT_EQ(rig.events("scene").size(), 2u);

    rig.runUntil(3.6);
    EXPECT_EQ(splash->loadingTimeline()->currentAnimation(), "Empty");
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));

    // 3.5 s after the fade began at 0.4 s the lock opens and the main menu fades in, to be
    // fully shown at 4.4 s.
    rig.runUntil(3.9);
    EXPECT_TRUE(rig.store().getBool(keys::touchState, false));
    auto opens = rig.settingWrites(3.8, 4.0);
    ASSERT_FALSE(opens.empty());
    EXPECT_EQ(opens.front(), "touchState=true");
    rig.runUntil(4.5);
    auto scenes = rig.events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[2].get("name"), "MainMenu");
    EXPECT_TRUE(sameTime(scenes[2].t, 4.4)) << scenes[2].t;
}

TEST(Launch, ResetsWhatTheLastRunLeftButKeepsWhatMustSurvive) {
    Rig rig(shelltest::appFactory(), [](loom::SettingsStore& s) {
        s.setBool(keys::soundState, false);
        s.setBool(keys::touchState, false);
        s.setString(keys::rulesMetaResponce, "<feed/>");
        s.setBool(keys::cookiesShow, true);
        s.setInt(keys::StyleNo, 7);
    });
    rig.runUntil(1.0);
    EXPECT_TRUE(rig.store().getBool(keys::soundState));
    EXPECT_TRUE(rig.screen<Splash>()->musicOn());
    EXPECT_EQ(rig.store().getString(keys::rulesMetaResponce), "NULL");
    EXPECT_TRUE(rig.store().getBool(keys::cookiesShow));
    EXPECT_EQ(rig.store().getInt(keys::StyleNo), 7);
}

TEST(Launch, UsesAViewThatExistsAndSetsTheFrameAndDesign) {
    loom::View* made = nullptr;
    Rig rig([&made](loom::Context& context) {
        auto app = createApplication(context, {1920, 1080});
        made = &app->stage().createView("runner");
        return app;
    });
    loom::Stage& st = rig.driver().stage();
    EXPECT_EQ(st.view(), made);
    EXPECT_EQ(st.view()->name(), "runner");
    EXPECT_EQ(st.view()->designSize(), loom::kDesignSize);
    EXPECT_DOUBLE_EQ(st.frameInterval(), 1.0 / 30.0);
    EXPECT_FALSE(st.showsStats());
    // A 16:9 screen: the top right corner of the screen is the design area's.
    loom::Point corner = st.view()->toDesign({1920, 0});
    EXPECT_NEAR(corner.x, 960, 1e-3);
    EXPECT_NEAR(corner.y, 640, 1e-3);
}

TEST(Launch, FindsBareFileNamesThroughTheSearchPath) {
    Rig rig(shelltest::appFactory());
    const std::string found = rig.context().files().fullPath("soundOn.png");
    EXPECT_NE(found.find("/misc/soundOn.png"), std::string::npos) << found;
    EXPECT_NE(rig.context().files().fullPath("loadingSc.csb"), "");
}

TEST(Launch, TheBackgroundHoldsTheSceneWhereItIs) {
    Rig rig(shelltest::appFactory());
    rig.runUntil(0.2);
    rig.driver().background();
    rig.driver().seconds(2.0);
    EXPECT_EQ(rig.events("scene").size(), 1u);
    EXPECT_NE(rig.screen<Policy>(), nullptr);
    rig.driver().foreground();
    // The 0.2 s left of the first scene, then the fade.
    rig.driver().seconds(0.7);
    auto scenes = rig.events("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].get("name"), "Splash");
}

TEST(Launch, StartsOnTheScreenAskedFor) {
    struct Case {
        const char* start;
        const char* firstScene;
    };
    for (const Case& c : {Case{"Splash", "Splash"}, Case{"NoSuchScreen", "Policy"}}) {
        Rig rig([&](loom::Context& context) {
            return createApplication(context, loom::kDesignSize, c.start);
        });
        auto scenes = rig.events("scene");
        ASSERT_EQ(scenes.size(), 1u) << c.start;
        EXPECT_EQ(scenes[0].get("name"), c.firstScene) << c.start;
        // The launch's own settings are written either way.
        EXPECT_EQ(rig.store().getInt(keys::useCase), 2);
    }
}

}  // namespace
