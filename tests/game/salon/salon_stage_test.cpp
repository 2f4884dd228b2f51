// The tool stages and the tool bar, stage by stage: pick-up, put-back, the point and box
// tests, working sounds, the shows and their timings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/salon/salon_fixture.h"
#include "game/salon/salon_rig.h"
#include "platform/core/stage.h"
#include "salon/salon_scenes.h"
#include "services/settings_keys.h"
#include "shell/scene_map.h"

namespace salontest {
namespace {

using salon::HairRole;

int count(const std::vector<std::string>& v, const std::string& item) {
    return static_cast<int>(std::count(v.begin(), v.end(), item));
}

// The shampoo held over a point for N moves (the finger stays down).
void shampooAt(SalonRig& rig, loom::Point p, int n) {
    rig.waitForTool(0);
    rig.holdAndMove(0, p, n);
}

TEST(SalonToolBar, ArrivesInTimeAndRecordsHomes) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    EXPECT_EQ(rig.effectsSince(0), std::vector<std::string>{"sounds/startSP.mp3"});
    rig.wait(3.3);
    EXPECT_FALSE(s->toolEnabled(0));
    rig.frames(2);  // 1.0 + 2.333 s after the entry
    EXPECT_TRUE(s->toolEnabled(0));
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "btnAni0");
    EXPECT_TRUE(s->animalTimeline()->isLooping());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(s->toolHome(i).x, FixtureLayout::buttonX(i)) << i;
        EXPECT_FLOAT_EQ(s->toolHome(i).y, FixtureLayout::kButtonRowY) << i;
    }
    // Tool 11's home is fixed, wherever the file puts the bottle.
    EXPECT_FLOAT_EQ(s->toolHome(11).x, 528.93f);
    EXPECT_FLOAT_EQ(s->toolHome(11).y, 134.58f);
}

// Touches that must change nothing but the eye (and the finger trail).
TEST(SalonTouches, RefusedTouchesOnlyMoveTheEye) {
    struct Case {
        const char* what;
        void (*prepare)(SalonRig&);
        loom::Point (*where)(SalonRig&);
    };
    const Case cases[] = {
        {"a tool not enabled", [](SalonRig& r) { r.waitForTool(0); },
         [](SalonRig& r) { return r.toolAt(1); }},
        {"home while busy putting a tool back",
         [](SalonRig& r) {
             r.waitForTool(0);
             r.carry(r.toolAt(0), r.head(), 3);
         },
         [](SalonRig&) {
             return loom::Point{40, 40};
         }},
        {"camera before the end (scale 0)", [](SalonRig& r) { r.waitForTool(0); },
         [](SalonRig&) {
             return loom::Point{200, 40};
         }},
        {"done before the end (scale 0)", [](SalonRig& r) { r.waitForTool(0); },
         [](SalonRig&) {
             return loom::Point{280, 40};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalonRig rig(salon::catTable());
        c.prepare(rig);
        salon::SalonScene* s = rig.salon();
        const double from = rig.now();
        const size_t listeners = rig.driver().stage().events().count();
        rig.down(c.where(rig));
        rig.frames(1);
        rig.move(c.where(rig) + loom::Point{40, 40});
        rig.frames(1);
        EXPECT_TRUE(rig.effectsSince(from).empty());
        for (int i = 0; i < salon::kToolCount; ++i) EXPECT_FALSE(s->toolHeld(i)) << i;
        EXPECT_EQ(rig.driver().stage().events().count(), listeners);
        EXPECT_EQ(rig.countEvents("capture", from), 0);
        EXPECT_TRUE(rig.store().getBool(keys::touchState, true));
        rig.up(c.where(rig));
        rig.frames(1);
    }
}

TEST(SalonTouches, EyeFollowsTheFingerAndComesBack) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    loom::Node* lens =
        s->animalRoot()->findPath("Ch/" + std::string(salon::catTable().eyeLensPath));
    ASSERT_NE(lens, nullptr);
    const loom::Point rest = lens->position();
    rig.down({900, 620});
    rig.frames(1);
    EXPECT_GT(lens->position().x, rest.x);
    EXPECT_GT(lens->position().y, rest.y);
    rig.up({900, 620});
    rig.frames(1);
    EXPECT_EQ(lens->position(), rest);
}

TEST(SalonStages, ReleaseBeforeTheEndKeepsProgress) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    shampooAt(rig, rig.head(), 100);
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 100);
    EXPECT_TRUE(s->progressBar()->visible());
    EXPECT_NEAR(s->progressFill()->scaleX(), 0.4f, 1e-4);
    EXPECT_FLOAT_EQ(s->toolButton(0)->rotation(), -28);
    const double released = rig.now();
    rig.up(rig.head());
    rig.frames(1);
    EXPECT_TRUE(s->busy());
    EXPECT_EQ(s->expressionTimeline()->currentAnimation(), "hairEmpty");
    EXPECT_FLOAT_EQ(s->toolButton(0)->rotation(), 0);
    EXPECT_EQ(rig.countEvents("stop-effects", released), 1);
    rig.wait(0.3);
    EXPECT_EQ(s->toolButton(0)->position(), s->toolHome(0));
    rig.wait(0.2);
    EXPECT_FALSE(s->busy());
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "btnAni0");
    // The progress stays, the bar too, until the stage is finished.
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 100);
    EXPECT_TRUE(s->progressBar()->visible());
    EXPECT_NEAR(s->progressFill()->scaleX(), 0.4f, 1e-4);
    EXPECT_EQ(rig.playStage(0), 140 + 1);
}

// A tool held as the game goes to the background: the system takes the finger, so the tool
// is put back as on a release (its looping sound stops at once), and back in front the
// player can pick it up again. The finger's own "up", lifted in the background, is lost.
TEST(SalonStages, ToolHeldWhenTheGameLeavesGoesHomeAsOnARelease) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    shampooAt(rig, rig.head(), 100);
    ASSERT_TRUE(s->toolHeld(0));
    const double left = rig.now();
    rig.driver().background();
    EXPECT_FALSE(s->toolHeld(0));
    EXPECT_EQ(rig.countEvents("stop-effects", left), 1);
    rig.up(rig.head());
    rig.wait(3);
    rig.driver().foreground();
    rig.wait(0.6);
    EXPECT_EQ(s->toolButton(0)->position(), s->toolHome(0));
    EXPECT_FLOAT_EQ(s->toolButton(0)->rotation(), 0);
    EXPECT_FALSE(s->busy());
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "btnAni0");
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 100) << "the progress stays";
    EXPECT_EQ(rig.playStage(0), 140 + 1);
}

TEST(SalonStages, DragThatNeverReachesTheHeadChangesNothing) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    const double from = rig.now();
    shampooAt(rig, {100, 400}, 50);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/drop.mp3"), 0);
    EXPECT_FALSE(s->toolButton(0)->child("drop")->visible());
    EXPECT_FALSE(s->progressBar()->visible());
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 0);
    EXPECT_FLOAT_EQ(s->progressFill()->scaleX(), 0);
    // The tool follows the finger all the same.
    EXPECT_NEAR(s->toolButton(0)->position().x, 100, 1.5);
}

// Leaving the head stops every sound at once; coming back starts the working sound anew.
TEST(SalonStages, LeavingAndComingBackRestartsTheSound) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    const double from = rig.now();
    shampooAt(rig, rig.head(), 10);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/drop.mp3"), 1);
    EXPECT_TRUE(s->toolButton(0)->child("drop")->visible());
    const double left = rig.now();
    rig.move({100, 400});
    rig.frames(1);
    EXPECT_EQ(rig.countEvents("stop-effects", left), 1);
    EXPECT_FALSE(s->toolButton(0)->child("drop")->visible());
    for (int k = 0; k < 5; ++k) rig.move(rig.head());
    rig.frames(1);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/drop.mp3"), 2);
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 15);
}

// The shower works as soon as its head overlaps the animal's; the shampoo needs the finger.
TEST(SalonStages, BoxTestAgainstPointTest) {
    const loom::Point belowHead{FixtureLayout::kHead.x,
                                FixtureLayout::kHead.y - FixtureLayout::kHeadSide / 2 - 20};
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    shampooAt(rig, belowHead, 20);
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 0) << "shampoo: the finger is outside";
    rig.up(belowHead);
    rig.frames(1);
    rig.playStage(0);
    rig.waitForTool(1);
    rig.holdAndMove(1, belowHead, 20);
    EXPECT_EQ(s->hairLayer(HairRole::Foam)->opacity(), 255 - 20) << "shower: its box overlaps";
    EXPECT_EQ(s->hairLayer(HairRole::Water)->opacity(), 20);
}

// The towel is heard on its 30th, 60th... step; leaving the head starts the count again.
TEST(SalonStages, TowelSoundEveryThirtiethStep) {
    SalonRig rig(salon::catTable());
    rig.playStage(0);
    rig.playStage(1);
    rig.waitForTool(2);
    const double from = rig.now();
    rig.holdAndMove(2, rig.head(), 29);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/towel.mp3"), 0);
    rig.move(rig.head());
    rig.frames(1);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/towel.mp3"), 1);
    const double left = rig.now();
    rig.move({100, 400});  // the count starts again, the sounds are left alone
    rig.frames(1);
    EXPECT_EQ(rig.countEvents("stop-effects", left), 0);
    EXPECT_EQ(rig.salon()->towelSteps(), 0);
    for (int k = 0; k < 59; ++k) rig.move(rig.head());
    rig.frames(1);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/towel.mp3"), 2);
    rig.move(rig.head());
    rig.frames(1);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/towel.mp3"), 3);
}

TEST(SalonStages, DryerShakesTheHairWhileOverTheHead) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    for (int i = 0; i < 3; ++i) rig.playStage(i);
    rig.waitForTool(3);
    const double from = rig.now();
    rig.holdAndMove(3, rig.head(), 30);
    EXPECT_TRUE(s->dryerRunning());
    EXPECT_EQ(s->expressionTimeline()->currentAnimation(), "hairAni");
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/dryer.mp3"), 1);
    EXPECT_NEAR(s->progressFill()->scaleX(), 0.03f, 1e-4);
    rig.move({100, 400});
    rig.frames(1);
    EXPECT_FALSE(s->dryerRunning());
    EXPECT_EQ(s->expressionTimeline()->currentAnimation(), "hairEmpty");
    rig.move(rig.head());
    rig.frames(1);
    EXPECT_EQ(count(rig.effectsSince(from), "sounds/dryer.mp3"), 2);
    EXPECT_EQ(s->expressionTimeline()->currentAnimation(), "hairAni");
}

// A stage finished during a drag: the tool flies home with the finger still down, and the
// rest of the drag and the lift do nothing to it.
TEST(SalonStages, FinishMidDragIgnoresTheRest) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    shampooAt(rig, rig.head(), 241);
    EXPECT_FALSE(s->toolHeld(0));
    EXPECT_FALSE(s->toolEnabled(0));
    EXPECT_FALSE(s->progressBar()->visible());
    EXPECT_FLOAT_EQ(s->progressFill()->scaleX(), 0);
    EXPECT_EQ(s->expressionTimeline()->currentAnimation(), "MainAni");
    for (int k = 0; k < 20; ++k) rig.move(rig.head());
    rig.frames(12);
    EXPECT_EQ(s->toolButton(0)->position(), s->toolHome(0));
    const double lifted = rig.now();
    rig.up(rig.head());
    rig.frames(1);
    EXPECT_FALSE(s->busy());
    EXPECT_EQ(rig.countEvents("stop-effects", lifted), 0);
    // 0.5 s after the finish: the burst and the end sound; 2.0 s later the shower.
    rig.wait(0.2);
    EXPECT_EQ(count(rig.effectsSince(0), "sounds/shampooend.mp3"), 1);
    EXPECT_FALSE(s->toolEnabled(1));
    rig.wait(2.0);
    EXPECT_TRUE(s->toolEnabled(1));
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "btnAni1");
}

// The one-touch tools start their show on the first contact, whatever the drag does next.
TEST(SalonStages, OneTouchShows) {
    SalonRig rig(salon::tigerTable());
    salon::SalonScene* s = rig.salon();
    for (int i = 0; i < 5; ++i) rig.playStage(i);
    rig.waitForTool(5);
    rig.holdAndMove(5, rig.head(), 1);
    EXPECT_FALSE(s->toolHeld(5));
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "HandShowerWorking");
    rig.move({100, 400});
    rig.up({100, 400});
    rig.wait(2.5);
    EXPECT_NEAR(s->hairLayer(HairRole::Water)->opacity(), 255 / 2, 10) << "half way in";
    rig.wait(2.6);
    EXPECT_EQ(count(rig.effectsSince(0), "sounds/hand-showerend.mp3"), 1);
    rig.wait(2.0);
    EXPECT_EQ(s->hairLayer(HairRole::Water)->opacity(), 0);
    rig.waitForTool(6);
    const double cut = rig.now();
    rig.holdAndMove(6, rig.head(), 1);
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "ScissorCutting");
    EXPECT_FALSE(s->toolButton(6)->visible());
    EXPECT_EQ(s->toolButton(6)->position(), s->toolHome(6));
    rig.up(rig.head());
    rig.wait(4.05);
    EXPECT_TRUE(s->toolButton(6)->visible());
    auto* cutLayer = dynamic_cast<loom::Sprite*>(s->hairLayer(HairRole::Cut));
    ASSERT_NE(cutLayer, nullptr);
    ASSERT_NE(cutLayer->image(), nullptr);
    EXPECT_NE(cutLayer->image()->path.find("TigerHair/2.png"), std::string::npos);
    EXPECT_TRUE(std::find(rig.effectsSince(cut).begin(), rig.effectsSince(cut).end(),
                          "sounds/cuttingend.mp3") != rig.effectsSince(cut).end());
    rig.waitForTool(7, 2.1);
}

// The back-of-head layers and the second curl follow their front layer step by step.
TEST(SalonStages, LayersSteppedTogether) {
    struct Expect {
        HairRole role;
        int opacity;
    };
    struct Case {
        const salon::AnimalTable& (*table)();
        int tool;
        int moves;
        std::vector<Expect> layers;
    };
    const Case cases[] = {
        {&salon::lionTable, 0, 100, {{HairRole::Foam, 100}, {HairRole::BackFoam, 100}}},
        {&salon::lionTable,
         1,
         50,
         {{HairRole::Foam, 205},
          {HairRole::BackFoam, 205},
          {HairRole::Water, 50},
          {HairRole::BackWater, 50}}},
        {&salon::lionTable, 2, 55, {{HairRole::Water, 200}, {HairRole::BackWater, 200}}},
        {&salon::lionTable, 4, 30, {{HairRole::RoughA, 225}, {HairRole::RoughB, 225}}},
        {&salon::catTable,
         4,
         30,
         {{HairRole::RoughA, 225}, {HairRole::RoughB, 225}, {HairRole::RoughC, 225}}},
        {&salon::catTable, 8, 60, {{HairRole::CurlA, 60}, {HairRole::CurlB, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table().className) + " tool " + std::to_string(c.tool));
        SalonRig rig(c.table());
        for (int i = 0; i < c.tool; ++i) rig.playStage(i);
        rig.waitForTool(c.tool);
        rig.holdAndMove(c.tool, rig.head(), c.moves);
        for (const Expect& e : c.layers)
            EXPECT_EQ(rig.salon()->hairLayer(e.role)->opacity(), e.opacity)
                << "role " << static_cast<int>(e.role);
    }
}

// The lion's hand shower wets the back of its head too; the cat's cut layer moves.
TEST(SalonStages, ShowsOnTheBackOfTheHeadAndTheCatsCut) {
    SalonRig lion(salon::lionTable());
    for (int i = 0; i < 5; ++i) lion.playStage(i);
    lion.waitForTool(5);
    lion.holdAndMove(5, lion.head(), 1);
    lion.wait(2.5);
    EXPECT_NEAR(lion.salon()->hairLayer(HairRole::BackWater)->opacity(), 127, 10);

    SalonRig cat(salon::catTable());
    for (int i = 0; i < 6; ++i) cat.playStage(i);
    cat.waitForTool(6);
    cat.holdAndMove(6, cat.head(), 1);
    EXPECT_EQ(cat.salon()->animalTimeline()->currentAnimation(), "ScissorWorking");
    cat.wait(4.05);
    const loom::Point at = cat.salon()->hairLayer(HairRole::Cut)->position();
    EXPECT_FLOAT_EQ(at.x, 32.56f);
    EXPECT_FLOAT_EQ(at.y, -86.75f);
}

// From the straightener's contact to the style grid button's highlight.
TEST(SalonStages, StraightenerTimings) {
    struct Case {
        const salon::AnimalTable& (*table)();
        double seconds;
    };
    for (const Case& c : {Case{&salon::giraffeTable, 12.0}, Case{&salon::catTable, 11.5},
                          Case{&salon::lionTable, 11.5}, Case{&salon::tigerTable, 11.5}}) {
        SCOPED_TRACE(c.table().className);
        SalonRig rig(c.table());
        salon::SalonScene* s = rig.salon();
        for (int i = 0; i <= 8; ++i) rig.playStage(i);
        rig.waitForTool(9);
        rig.holdAndMove(9, rig.head(), 1);
        const double contact = rig.now() - loom::kFrameSeconds;  // the moves came last frame
        EXPECT_EQ(s->animalTimeline()->currentAnimation(), "StarnerWorking");
        const bool came = rig.driver().until(
            [&] { return s->animalTimeline()->currentAnimation() == "btnAni10"; }, 15);
        ASSERT_TRUE(came);
        EXPECT_NEAR(rig.now() - contact, c.seconds, 1.5 * loom::kFrameSeconds);
        EXPECT_TRUE(s->toolEnabled(10));
        EXPECT_EQ(s->hairLayer(HairRole::CurlA)->opacity(), 0);
    }
}

TEST(SalonPanels, MoreAppsButtonWaitsForThePanelToClose) {
    SalonRig rig(salon::catTable());
    salon::SalonScene* s = rig.salon();
    rig.waitForTool(0);
    const double from = rig.now();
    rig.tap(FixtureLayout::kAppPromotion);
    EXPECT_TRUE(s->busy());
    EXPECT_EQ(rig.messagesOut(from), std::vector<std::string>{"hideAd"});
    EXPECT_FALSE(rig.store().getBool(keys::MoreAppClick, true));
    EXPECT_EQ(rig.effectsSince(from).front(), "sounds/selection.mp3");
    rig.wait(4.0);
    EXPECT_TRUE(s->busy());
    rig.store().setBool(keys::MoreAppClick, true);
    rig.wait(2.0);
    EXPECT_FALSE(s->busy());
}

TEST(SalonLeaving, HomeStopsEverythingAndAsksForTheSelection) {
    SalonRig rig(salon::catTable());
    rig.waitForTool(0);
    rig.carry(rig.toolAt(0), rig.head(), 10);
    rig.wait(1.0);
    const double from = rig.now();
    rig.tap({40, 40});
    // The next scene is built at once (and opens the touch lock and listens for itself).
    EXPECT_EQ(rig.countEvents("stop-effects", from), 1);
    EXPECT_EQ(rig.effectsSince(from).front(), "sounds/selection.mp3");
    EXPECT_EQ(rig.salon()->runningActions(), 0u);
    EXPECT_TRUE(rig.wentToSelection());
}

TEST(SalonEntry, LionAsksForTheBannerOthersDoNot) {
    for (const salon::AnimalTable* t : {&salon::lionTable(), &salon::catTable()}) {
        SCOPED_TRACE(t->className);
        SalonRig rig(*t);
        const std::vector<std::string> out = rig.messagesOut(0);
        const bool lion = t == &salon::lionTable();
        // The exit dialog sends "showAd" in every salon; the lion's banner call one more.
        EXPECT_EQ(count(out, "showAd"), lion ? 2 : 1);
    }
}

}  // namespace
}  // namespace salontest
