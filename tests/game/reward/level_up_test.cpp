// The reward popup through the headless game: hidden until shown, the celebration's steps,
// the two messages, and where "home" and "replay" lead.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/reward/level_up_rig.h"
#include "platform/core/actions.h"
#include "platform/core/menu.h"
#include "platform/files/file_locator.h"
#include "services/settings_keys.h"

namespace {

using rewardtest::kFrame;
using rewardtest::PopupScene;
using shelltest::HostScreen;
using shelltest::Rig;

// Drives the reward popup on a virtual clock and judges it by what it leaves behind: sound and
// scene events, setting writes, log lines and the state of its nodes. The order under test is
// fixed: the popup is created hidden, the salon may pick the other message, showLevel runs timed
// steps, and the buttons answer only after the last of them. The first button touched then closes
// the touch lock, plays the leaving animation and changes the scene. Each test builds its own Rig,
// so no events or settings carry over.
const char* const kSparkle = "sounds/when-sparkles-drop.mp3";
const char* const kSelection = "sounds/selection.mp3";

// Shows the popup and lets the celebration run to its end; the time showLevel's first step ran.
double celebrate(Rig& rig, PopupScene& scene) {
    scene.popup->showLevel();
    // The last step comes 1.48 s after the call, so after 2 s the buttons are active.
    rig.driver().seconds(2);
    auto effects = rig.events("effect");
    EXPECT_FALSE(effects.empty());
    // EXPECT_FALSE does not stop the function, so an empty list must not reach front().
    return effects.empty() ? 0 : effects.front().t;
}

TEST(LevelUpFile, HoldsEveryNameThePopupUsesWithNothingMissing) {
    Rig rig(shelltest::hostFactory());
    PopupScene scene(rig);
    // The popup logs each name it cannot find in its file instead of failing, so a silent log is
    // the proof that the names are there.
    for (const std::string& line : rig.driver().logLines()) {
        EXPECT_EQ(line.find("levelUpMenu.csb"), std::string::npos) << line;
        EXPECT_EQ(line.find("particle file"), std::string::npos) << line;
    }
    for (const char* name : {"heart0", "heart1", "star"}) {
        // emitter() casts the node, so null here can also mean a node of that name with another
        // type.
        loom::ParticleEmitter* e = scene.emitter(name);
        ASSERT_NE(e, nullptr) << name << " is an emitter";
        EXPECT_EQ(e->parent(), scene.popup->popupRoot()) << name;
    }
    for (const char* name : {"home", "replay", "popup"})
        EXPECT_EQ(scene.node(name)->parent(), scene.popup->popupRoot()) << name;
    // Without a call to returncapture "popup/Text" is the message that shows.
    EXPECT_TRUE(scene.node("popup/Text")->visible());
    EXPECT_FALSE(scene.node("popup/Text1")->visible());
    for (const char* animation : {"ToyRewardGiven", "TextAni", "inComingRewardRound"})
        EXPECT_TRUE(scene.popup->timeline()->hasAnimation(animation)) << animation;

    loom::Node* root = scene.popup->popupRoot();
    EXPECT_EQ(root->parent(), scene.popup);
    EXPECT_EQ(root->localZ(), 15);
    EXPECT_FLOAT_EQ(root->globalZ(), 10);
    // The middle of the 960 x 640 screen.
    EXPECT_EQ(root->position(), loom::Point(480, 320));
}

TEST(LevelUpPopup, StaysOutOfViewOutOfReachAndSilentUntilShown) {
    Rig rig(shelltest::hostFactory());
    PopupScene scene(rig);
    int below = 0;
    auto lower = std::make_shared<loom::TouchListener>();
    // Counts the touch, then returns false through the comma operator, so the listener sees each
    // touch without claiming it.
    lower->onBegin = [&](const loom::Touch&) { return ++below, false; };
    rig.driver().stage().events().addTouch(lower, *scene.screen);
    rig.driver().seconds(3);

    for (const char* name : {"popup", "popup/Text", "home", "replay"})
        EXPECT_FALSE(scene.shownOnScreen(name)) << name;
    for (const char* name : {"heart0", "heart1", "star"}) {
        EXPECT_FALSE(scene.emitter(name)->emitting()) << name;
        EXPECT_EQ(scene.emitter(name)->liveParticles(), 0u) << name;
    }

    // Anywhere on the screen, the buttons' future places included: nothing answers.
    const double from = rig.now();
    // x runs from 20 to 900 in 12 steps and y from 20 to 580 in 8, which makes the 96 taps counted
    // below.
    for (float x = 20; x < 960; x += 80)
        for (float y = 20; y < 640; y += 80) rig.tap({x, y});
    EXPECT_TRUE(rewardtest::effectsSince(rig, from).empty());
    EXPECT_EQ(rig.events("scene").size(), 1u) << "only the host screen's own";
    // The default is false, so this passes only if the touch lock is stored as open.
    EXPECT_TRUE(rig.store().getBool(keys::touchState, false));
    EXPECT_EQ(below, 12 * 8) << "the popup never claims a touch";
    EXPECT_FALSE(scene.popup->buttonsActive());
}

TEST(LevelUpPopup, CelebrationStepsComeOnTime) {
    Rig rig(shelltest::hostFactory());
    PopupScene scene(rig);
    rig.driver().seconds(1);

    const double called = rig.now();
    scene.popup->showLevel();
    double heart0 = -1, heart1 = -1, star = -1, active = -1, text = -1;
    // Keeps the first frame at which a condition holds; -1 means it has not happened yet.
    auto mark = [&](double& at, bool now) {
        if (at < 0 && now) at = rig.now();
    };
    // One frame at a time, because a longer run would hide the frame in which a step took effect.
    // 60 frames are 2 s, enough for the last step at 1.48 s.
    for (int i = 0; i < 60; ++i) {
        rig.driver().frames(1);
        mark(heart0, scene.emitter("heart0")->emitting());
        mark(heart1, scene.emitter("heart1")->emitting());
        mark(star, scene.emitter("star")->emitting());
        mark(active, scene.popup->buttonsActive());
        mark(text, scene.popup->timeline()->currentAnimation() == "TextAni");
    }
    auto effects = rig.events("effect");
    ASSERT_EQ(effects.size(), 1u) << "the popup plays no result sound of its own";
    EXPECT_EQ(effects[0].get("file"), kSparkle);
    EXPECT_EQ(effects[0].get("loop"), "false");
    EXPECT_LE(effects[0].t - called, kFrame + 1e-6) << "the first step runs in the next frame";

    // Counted from the call, each step lands on the first frame at or after its time.
    const struct {
        const char* step;
        double at, expected;
    } steps[] = {{"heart0", heart0, 0.33}, {"heart1", heart1, 0.48}, {"star", star, 1.48}};
    // Frames come every 1/30 s: the step at 0.33 s shows at 10/30 = 0.333, the one at 0.48 s at
    // 15/30 = 0.5 and the one at 1.48 s at 45/30 = 1.5. A step that never ran still holds -1 and
    // fails the lower bound.
    for (const auto& s : steps) {
        EXPECT_GE(s.at - called, s.expected - 1e-3) << s.step;
        EXPECT_LT(s.at - called, s.expected + kFrame) << s.step;
    }
    // The buttons and the looping text start in the same frame as the star. The loop above has
    // already ruled out that star is -1, so two steps that never ran cannot pass as equal.
    EXPECT_DOUBLE_EQ(active, star);
    EXPECT_DOUBLE_EQ(text, star);
    EXPECT_TRUE(scene.popup->timeline()->isLooping()) << "TextAni loops";

    // "ToyRewardGiven" brought the panel, the message and both buttons into view.
    for (const char* name : {"popup", "popup/Text", "home", "replay"})
        EXPECT_TRUE(scene.shownOnScreen(name)) << name;
    EXPECT_GT(scene.emitter("heart0")->liveParticles() + scene.emitter("star")->liveParticles(),
              0u);
}

TEST(LevelUpPopup, ShowsTheMessageTheSalonChoseThroughTheWholeCelebration) {
    struct Case {
        bool tryAgain;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c :
         {Case{false, "popup/Text", "popup/Text1"}, Case{true, "popup/Text1", "popup/Text"}}) {
        Rig rig(shelltest::hostFactory());
        PopupScene scene(rig);
        if (c.tryAgain) scene.popup->returncapture();  // while still hidden, as the salon does
        scene.popup->showLevel();
        // 90 frames are 3 s, which covers the change to "TextAni" at 1.48 s; neither animation may
        // bring the other message back.
        for (int i = 0; i < 90; ++i) {
            rig.driver().frames(1);
            ASSERT_TRUE(scene.node(c.shown)->visibleInTree()) << c.shown << " at frame " << i;
            ASSERT_FALSE(scene.node(c.hidden)->visibleInTree()) << c.hidden << " at frame " << i;
        }
        EXPECT_TRUE(scene.shownOnScreen(c.shown));
    }
}

TEST(LevelUpPopup, TouchesThatMustDoNothing) {
    struct Case {
        const char* what;
        double afterShow;  // seconds after showLevel
        bool onHome;       // else between the buttons, under the panel
        bool locked;       // the touch lock closed: the exit dialog is over the popup
    };
    // 1.2 s falls between the second heart at 0.48 s and the star at 1.48 s, when the buttons are
    // in view but not yet active. At 2.0 s they are active, so there only the place of the touch
    // or the lock can hold it back.
    const Case cases[] = {
        {"home, celebration still running", 1.2, true, false},
        {"outside both buttons, active", 2.0, false, false},
        {"home, active, under the exit dialog", 2.0, true, true},
    };
    for (const Case& c : cases) {
        Rig rig(shelltest::hostFactory());
        PopupScene scene(rig);
        int below = 0;
        auto lower = std::make_shared<loom::TouchListener>();
        lower->onBegin = [&](const loom::Touch&) { return ++below, false; };
        rig.driver().stage().events().addTouch(lower, *scene.screen);
        scene.popup->showLevel();
        rig.driver().seconds(c.afterShow);
        // Without this a tap on a button that is still out of view would pass for the wrong
        // reason.
        ASSERT_TRUE(scene.shownOnScreen("home")) << c.what;
        if (c.locked) rig.store().setBool(keys::touchState, false);
        // Moves the clock on, so that the lock's own setting write lies before the time taken next
        // and is not counted against the popup.
        rig.driver().frames(1);

        const double from = rig.now();
        const loom::Rect home = scene.worldBox("home");
        const loom::Rect replay = scene.worldBox("replay");
        // The second choice is halfway between the right edge of home and the left edge of replay,
        // at the height of home.
        rig.tap(c.onHome ? home.center()
                         : loom::Point((home.maxX() + replay.minX()) / 2, home.center().y));
        rig.driver().seconds(1);
        EXPECT_EQ(rewardtest::effectsSince(rig, from), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(rig.events("scene").size(), 1u) << c.what;
        EXPECT_EQ(rig.settingWrites(from), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(below, 1) << c.what << ": the touch goes on to the screen below";
        EXPECT_NE(scene.popup->timeline()->currentAnimation(), "inComingRewardRound") << c.what;
    }
}

TEST(LevelUpPopup, HomeLeavesForThePlayModeSelection) {
    Rig rig(shelltest::hostFactory());
    PopupScene scene(rig);
    bool ownerActionRan = false;
    // Due 3 s after this call. The celebration takes 2 s of that, so the action is still waiting
    // when home is tapped.
    scene.screen->run(loom::sequence({
        loom::wait(3),
        loom::call([&] { ownerActionRan = true; }),
    }));
    celebrate(rig, scene);

    const double from = rig.now();
    rig.tap(scene.centre("home"));
    EXPECT_EQ(scene.popup->timeline()->currentAnimation(), "inComingRewardRound");
    // The order matters: stopping the effects after the selection sound would cut that sound off
    // as well.
    EXPECT_EQ(rewardtest::effectsSince(rig, from),
              (std::vector<std::string>{"<stop>", kSelection}));
    ASSERT_FALSE(rig.settingWrites(from).empty());
    // The lock closes before any other setting is written, so touches that follow find it shut.
    EXPECT_EQ(rig.settingWrites(from).front(), "touchState=false");

    rig.driver().seconds(3);
    EXPECT_FALSE(ownerActionRan) << "the salon layer's actions are stopped";
    rewardtest::expectSceneChangeTo(rig, "GamePlaySceneSelection");
}

TEST(LevelUpPopup, ReplayStartsAFreshSceneOfTheSalonOfItsNumber) {
    const char* const salons[] = {"GamePlaySceneTigerSpa", "GamePlaySceneCatSpa",
                                  "GamePlaySceneLionSpa", "GamePlaySceneGiraffSpa"};
    // Scene numbers count from 1 and the table from 0: number 3 is salons[2], the lion salon.
    for (int number = 1; number <= 4; ++number) {
        Rig rig(shelltest::hostFactory());
        PopupScene scene(rig, number);
        celebrate(rig, scene);
        const double from = rig.now();
        rig.tap(scene.centre("replay"));
        EXPECT_EQ(rewardtest::effectsSince(rig, from),
                  (std::vector<std::string>{"<stop>", kSelection}))
            << number;
        rig.driver().seconds(1);
        rewardtest::expectSceneChangeTo(rig, salons[number - 1]);
        // The check above accepts a scene that came in or a logged request, so the other three
        // salons are ruled out in both ways too.
        for (const char* other : salons) {
            if (other == salons[number - 1]) continue;
            EXPECT_FALSE(rewardtest::askedForScene(rig, other)) << number << " " << other;
        }
    }
}

TEST(LevelUpPopup, OnlyTheFirstButtonTouchCounts) {
    Rig rig(shelltest::hostFactory());
    // Scene 3 would make replay lead to the lion salon, a different place from home, so the end
    // shows which touch won.
    PopupScene scene(rig, 3);
    celebrate(rig, scene);
    const double from = rig.now();
    // Both touches reach the game in the same frame, the second while the first is leaving.
    auto& driver = rig.driver();
    // Taken now: once the scene has changed the popup is gone.
    const loom::Point home = driver.viewPoint(scene.centre("home"));
    const loom::Point replay = driver.viewPoint(scene.centre("replay"));
    driver.touchDown(home);
    driver.touchUp(home);
    driver.touchDown(replay);
    driver.touchUp(replay);
    driver.seconds(0.2);  // inside the fade, before the next screen plays anything
    // One stop and one sound; a second touch that counted would have added another pair.
    EXPECT_EQ(rewardtest::effectsSince(rig, from),
              (std::vector<std::string>{"<stop>", kSelection}));
    driver.seconds(0.5);  // the fade ends
    rewardtest::expectSceneChangeTo(rig, "GamePlaySceneSelection");
    EXPECT_FALSE(rewardtest::askedForScene(rig, "GamePlaySceneLionSpa"));
}

TEST(LevelUpPopup, AGivenMenuIsDisabledAndHiddenForGood) {
    Rig rig(shelltest::hostFactory());
    HostScreen* screen = rig.screen<HostScreen>();
    auto menu = std::make_shared<loom::Menu>();
    screen->add(menu, 2);
    // Creating the popup is enough to disable and hide the menu, before showLevel is called.
    PopupScene scene(rig, 2, menu.get());
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->visible());
    celebrate(rig, scene);
    // A tap in the corner, away from both buttons, must not bring the menu back either.
    rig.tap({20, 20});
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->visible());
}

TEST(LevelUpPopup, RunSceneNumberOutsideTheTableChangesNothing) {
    // The table holds 1 to 4: 0 and 5 lie just outside its ends, and -1 is negative.
    for (int number : {0, 5, -1}) {
        Rig rig(shelltest::hostFactory());
        PopupScene scene(rig, number);
        scene.popup->runSceneNumber(number);
        rig.driver().seconds(1);
        EXPECT_EQ(rig.events("scene").size(), 1u) << number;
        // A request for an unknown screen leaves a log line and no scene event, so the event count
        // alone would miss it.
        for (const std::string& line : rig.driver().logLines()) {
            EXPECT_EQ(line.find("no screen is called"), std::string::npos) << number << line;
        }
    }
}

TEST(LevelUpPopup, APopupFileWithoutItsNamesIsReportedAndNothingBreaks) {
    // The first file is well formed but holds only a bare root; the second cannot be parsed at
    // all.
    const char* const files[] = {
        R"({"format": "loom-scene", "version": 1, "root": {"type": "node", "name": "bare"}})",
        "not a scene file",
    };
    for (const char* content : files) {
        shelltest::TempFolder assets;
        std::filesystem::create_directories(assets.path() + "/scenes");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the popup reads it.
        std::ofstream(assets.path() + "/scenes/levelUpMenu.csb") << content;
        Rig rig(shelltest::hostFactory());
        // Has to come before createLevelUp, which loads the scene file from this folder.
        rig.context().files().setAssetsRoot(assets.path());
        HostScreen* screen = rig.screen<HostScreen>();
        auto popup = LevelUp::createLevelUp(screen->game(), nullptr, screen, 2);
        ASSERT_NE(popup, nullptr) << content;
        screen->add(popup, 15);
        EXPECT_TRUE(rig.driver().logged("levelUpMenu.csb: \"heart0\" is missing")) << content;

        // Both calls work on nodes that this file does not have, and must get past them.
        popup->returncapture();
        popup->showLevel();
        rig.driver().seconds(2);
        EXPECT_TRUE(popup->buttonsActive()) << content << ": the celebration runs on";
        const double from = rig.now();
        // Eight taps from x = 40 to 880. The buttons count as active, but no node is there to be
        // hit, so no sound or scene change may follow.
        for (float x = 40; x < 960; x += 120) rig.tap({x, 150});
        EXPECT_EQ(rewardtest::effectsSince(rig, from), std::vector<std::string>{}) << content;
        EXPECT_EQ(rig.events("scene").size(), 1u) << content;
    }
}

}  // namespace
