// The grids, the end of the treatment, judging and the photo frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/salon/salon_fixture.h"
#include "game/salon/salon_rig.h"
#include "platform/core/sprite.h"
#include "platform/core/stage.h"
#include "platform/files/user_folders.h"
#include "platform/image/png_decoder.h"
#include "platform/render/software_renderer.h"
#include "reward/level_up.h"
#include "salon/salon_scenes.h"
#include "services/settings_keys.h"

namespace salontest {
namespace {

using salon::HairRole;

int count(const std::vector<std::string>& v, const std::string& item) {
    return static_cast<int>(std::count(v.begin(), v.end(), item));
}

std::string picturePath(loom::Node* node) {
    auto* sprite = dynamic_cast<loom::Sprite*>(node);
    return sprite && sprite->image() ? sprite->image()->path : "";
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Plays up to the style grid and opens it.
void openStyleGrid(SalonRig& rig) {
    for (int i = 0; i <= 9; ++i) rig.playStage(i);
    rig.waitForTool(10);
    rig.tap(rig.toolAt(10));
    rig.wait(1.2);
}

TEST(SalonGrids, PagesPicturesAndTheBottle) {
    SalonRig rig(salon::catTable(), {.challenge = true, .styleNo = 5, .hairColour = 1});
    salon::SalonScene* s = rig.salon();
    // The target look shows in the challenge mode.
    EXPECT_TRUE(s->animalRoot()->child("Pic")->visible());
    EXPECT_TRUE(
        endsWith(picturePath(s->animalRoot()->findPath("Pic/inner")), "HairStyleSelection/5.png"));
    openStyleGrid(rig);
    EXPECT_FALSE(s->busy());
    EXPECT_FALSE(s->toolEnabled(10));
    loom::Node* grid = s->animalRoot()->child("Stylegrid");
    // Page button 0 shows the second page, page button 1 the first.
    rig.tap(rig.centre(grid->child("girdbtn0")));
    EXPECT_TRUE(grid->child("item6")->visible());
    EXPECT_FALSE(grid->child("item0")->visible());
    rig.tap(rig.centre(grid->child("girdbtn1")));
    EXPECT_TRUE(grid->child("item0")->visible());
    EXPECT_FALSE(grid->child("item11")->visible());

    // Only an item's own visibility counts: a grid hidden as a whole still answers.
    grid->setVisible(false);
    const double chose = rig.now();
    rig.chooseFromGrid(false, 0);
    EXPECT_EQ(s->chosenStyle(), 1);
    grid->setVisible(true);
    EXPECT_FLOAT_EQ(grid->child("item0")->scale(), 1.2f);
    EXPECT_TRUE(s->busy());
    EXPECT_TRUE(endsWith(picturePath(s->hairLayer(HairRole::Style)), "HairStyle/cathair/1/1.png"));
    EXPECT_EQ(rig.effectsSince(chose).back(), "sounds/select-hair-design.mp3");
    rig.wait(3.4);
    EXPECT_FALSE(s->busy());
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "StyleGridOut");

    rig.chooseFromGrid(true, 0);
    EXPECT_EQ(s->chosenColour(), 1);
    EXPECT_TRUE(endsWith(picturePath(s->hairLayer(HairRole::Colour)), "HairStyle/cathair/1/1.png"));
    EXPECT_TRUE(endsWith(picturePath(s->toolButton(11)), "HairStyle/bottle/1.png"));
    EXPECT_FALSE(s->toolEnabled(11));
    rig.wait(3.4);
    EXPECT_TRUE(s->toolEnabled(11));
    EXPECT_EQ(s->animalTimeline()->currentAnimation(), "btnAni11");

    // Put back, the bottle goes to its fixed home, not where the file stood it.
    ASSERT_NE(s->toolButton(11)->position(), s->toolHome(11));
    rig.holdAndMove(11, {100, 400}, 5);
    rig.up({100, 400});
    rig.wait(0.6);
    EXPECT_FLOAT_EQ(s->toolButton(11)->position().x, 528.93f);
    EXPECT_FLOAT_EQ(s->toolButton(11)->position().y, 134.58f);
}

// A challenge with no look stored ("StyleNo" missing or 0, or a number no card has) shows the
// "no look" card, not whichever card the file keeps, which judging could never match.
TEST(SalonTarget, ChallengeWithoutAStoredLookShowsTheNoLookCard) {
    struct Case {
        int styleNo;
        const char* card;
    };
    for (const Case c :
         {Case{0, "HairStyleSelection/0.png"}, Case{13, "HairStyleSelection/0.png"},
          Case{-4, "HairStyleSelection/0.png"}, Case{12, "HairStyleSelection/12.png"}}) {
        SCOPED_TRACE(c.styleNo);
        SalonRig rig(salon::lionTable(), {.challenge = true, .styleNo = c.styleNo});
        loom::Node* pic = rig.salon()->animalRoot()->child("Pic");
        EXPECT_TRUE(pic->visible());
        EXPECT_TRUE(endsWith(picturePath(pic->child("inner")), c.card))
            << picturePath(pic->child("inner"));
    }
}

TEST(SalonGrids, BackColourFollowsTheColour) {
    for (const salon::AnimalTable* t : {&salon::giraffeTable(), &salon::lionTable()}) {
        SCOPED_TRACE(t->className);
        SalonRig rig(*t);
        openStyleGrid(rig);
        rig.chooseFromGrid(false, 3);
        rig.wait(3.5);
        rig.chooseFromGrid(true, 9);
        EXPECT_TRUE(endsWith(picturePath(rig.salon()->hairLayer(HairRole::BackColour)),
                             std::string(t->backColourFolder) + "10.png"));
        EXPECT_TRUE(endsWith(picturePath(rig.salon()->hairLayer(HairRole::Colour)),
                             std::string(t->styleFolder) + "4/10.png"));
    }
}

// The end of the treatment in the free mode pulses only the camera; there is no judging.
TEST(SalonEnd, FreeModeHasNoDoneAndNoTarget) {
    SalonRig rig(salon::tigerTable(), {.challenge = false});
    salon::SalonScene* s = rig.salon();
    EXPECT_FALSE(s->animalRoot()->child("Pic")->visible());
    const double start = rig.now();
    rig.playTreatment(2, 2);
    EXPECT_GT(s->cameraButton()->scale(), 0.5f);
    EXPECT_FLOAT_EQ(s->doneButton()->scale(), 0);
    // The ad-loading overlay and the interstitial request came with it.
    const std::vector<std::string> out = rig.messagesOut(start);
    EXPECT_NE(std::find(out.begin(), out.end(), "requestAdMobInterstitial"), out.end());
    rig.closeAdAndBanner();
    rig.tap({280, 40});
    EXPECT_EQ(count(rig.effectsSince(start), "sounds/completion-sound-1.mp3"), 0);
}

// A banner closed on an earlier screen must not end the wait for this one at once.
TEST(SalonEnd, BigBannerWaitIsForThisBanner) {
    SalonRig rig(salon::catTable(), {.bigBannerClosedBefore = true});
    rig.playTreatment(1, 1);
    EXPECT_FALSE(rig.store().getBool(keys::BigBannerCross));
    rig.wait(6.0);
    EXPECT_TRUE(rig.salon()->busy());
    rig.closeAdAndBanner();
    EXPECT_FALSE(rig.salon()->busy());
}

TEST(SalonJudging, BothMustMatch) {
    struct Case {
        const char* what;
        int styleNo, hairColour;
        bool congratulated;
    };
    // The visit always chooses style 4 and colour 6.
    const Case cases[] = {
        {"style and colour match", 4, 6, true},
        {"matching style, another colour", 4, 7, false},
        {"another style, matching colour", 5, 6, false},
        {"no target stored (reads 0)", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalonRig rig(salon::lionTable(), {.styleNo = c.styleNo, .hairColour = c.hairColour});
        salon::SalonScene* s = rig.salon();
        rig.playTreatment(4, 6);
        rig.closeAdAndBanner();
        const double judged = rig.now();
        rig.tap(rig.centre(s->doneButton()));
        // (The closed big banner still answers every touch with its selection sound.)
        const std::vector<std::string> heard = rig.effectsSince(judged);
        const std::string result =
            c.congratulated ? "sounds/congratulation.mp3" : "sounds/try-again.mp3";
        const std::string other =
            c.congratulated ? "sounds/try-again.mp3" : "sounds/congratulation.mp3";
        EXPECT_TRUE(inOrder(heard, {"sounds/completion-sound-1.mp3", result}));
        EXPECT_EQ(count(heard, other), 0);
        EXPECT_TRUE(s->busy());
        for (loom::Node* b : {s->homeButton(), s->doneButton(), s->cameraButton()})
            EXPECT_FLOAT_EQ(b->scale(), 0);
        rig.wait(1.5);
        EXPECT_FALSE(s->busy());
        LevelUp* popup = s->rewardPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->sceneNumber(), 3);
        EXPECT_TRUE(popup->buttonsActive());
        EXPECT_EQ(popup->popupRoot()->findPath("popup/Text")->visible(), c.congratulated);
        EXPECT_EQ(popup->popupRoot()->findPath("popup/Text1")->visible(), !c.congratulated);
    }
}

TEST(SalonJudging, ReplayStartsTheSameSalonAfresh) {
    SalonRig rig(salon::giraffeTable(), {.styleNo = 2, .hairColour = 2});
    salon::SalonScene* s = rig.salon();
    rig.playTreatment(2, 2);
    rig.closeAdAndBanner();
    rig.tap(rig.centre(s->doneButton()));
    rig.wait(1.6);
    LevelUp* popup = s->rewardPopup();
    ASSERT_NE(popup, nullptr);
    loom::Node* replay = popup->popupRoot()->child("replay");
    ASSERT_NE(replay, nullptr);
    const loom::Scene* before = rig.driver().runningScene();
    rig.tap(SalonRig::centre(replay));
    rig.wait(1.0);
    ASSERT_NE(rig.driver().runningScene(), before);
    EXPECT_EQ(rig.driver().runningScene()->name(), "GamePlaySceneGiraffSpa");
    ASSERT_NE(rig.salon(), nullptr);
    EXPECT_EQ(rig.salon()->chosenStyle(), 0);
}

// The photo: no controls on it, touch locked while the frame comes in, a second photo shows
// the second file.
TEST(SalonPhoto, TwoPhotosInARow) {
    SalonRig rig(salon::catTable(), {.challenge = true});
    salon::SalonScene* s = rig.salon();
    rig.playTreatment(1, 1);
    rig.closeAdAndBanner();
    const std::string file = (rig.folder() + "/") + salon::kPhotoFile;

    const double first = rig.now();
    rig.tap(rig.centre(s->cameraButton()));
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));
    EXPECT_TRUE(count(rig.effectsSince(first), "sounds/camera.mp3") == 1 &&
                count(rig.effectsSince(first), "sounds/completion.mp3") == 1);
    for (loom::Node* b : {s->homeButton(), s->doneButton(), s->cameraButton()})
        EXPECT_FALSE(b->visible());
    rig.frames(2);
    ASSERT_EQ(rig.countEvents("capture", first), 1);
    const loom::ImageRef shot1 = loom::loadPngFile(file);
    ASSERT_NE(shot1, nullptr);
    EXPECT_EQ(shot1->width, 960);
    EXPECT_EQ(s->photoTimeline()->currentAnimation(), "snap");
    rig.wait(3.3);
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));
    rig.wait(0.3);
    EXPECT_TRUE(rig.store().getBool(keys::touchState, true));

    // The cross closes the frame and brings the controls back.
    const double crossed = rig.now();
    rig.tap(rig.centre(s->photoPicture()->parent()->child("cross")));
    EXPECT_EQ(s->photoTimeline()->currentAnimation(), "snapOut");
    EXPECT_TRUE(s->homeButton()->visible());
    EXPECT_TRUE(s->doneButton()->visible());
    const std::vector<std::string> afterCross = rig.messagesOut(crossed);
    EXPECT_EQ(std::find(afterCross.begin(), afterCross.end(), "savePhoto"), afterCross.end());
    rig.wait(1.5);

    // Something changes on screen; the second photo and its frame show it.
    s->hairLayer(HairRole::Colour)->setVisible(false);
    s->animalRoot()->child("BackBg")->setVisible(false);
    rig.tap(rig.centre(s->cameraButton()));
    rig.frames(3);
    const loom::ImageRef shot2 = loom::loadPngFile(file);
    ASSERT_NE(shot2, nullptr);
    EXPECT_NE(shot1->pixels, shot2->pixels) << "the second photo is a new picture";
    auto* pic = dynamic_cast<loom::Sprite*>(s->photoPicture());
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->image(), nullptr);
    EXPECT_EQ(pic->image()->pixels, shot2->pixels) << "the frame shows the second photo";
    // The frame's place for the photo is kept.
    EXPECT_FLOAT_EQ(pic->contentSize().width, 600);
}

TEST(SalonPhoto, PhotoLeavesOutTheControls) {
    SalonRig rig(salon::catTable(), {.challenge = true});
    salon::SalonScene* s = rig.salon();
    rig.playTreatment(1, 1);
    rig.closeAdAndBanner();
    rig.tap(rig.centre(s->cameraButton()));
    rig.frames(3);
    const loom::ImageRef photo = loom::loadPngFile((rig.folder() + "/") + salon::kPhotoFile);
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(s->soundMenu()->visible()) << "hidden until save or cross";

    // The same screen drawn with the controls shown differs where each control sits.
    for (loom::Node* b : {s->homeButton(), s->doneButton(), s->cameraButton()}) {
        b->setVisible(true);
        b->stopActions();
        b->setScale(1);
    }
    s->showSoundBtn();
    s->photoPicture()->parent()->setVisible(false);
    loom::DrawList list;
    rig.driver().stage().draw(list);
    loom::SoftwareRenderer renderer;
    renderer.draw(list);
    const loom::Image shown = renderer.readFrame();
    const auto pixelAt = [](const loom::Image& img, loom::Point p) {
        const int x = static_cast<int>(p.x), y = img.height - 1 - static_cast<int>(p.y);
        const size_t at = (static_cast<size_t>(y) * img.width + x) * 4;
        return std::vector<std::uint8_t>(img.pixels.begin() + at, img.pixels.begin() + at + 4);
    };
    for (loom::Point p :
         {loom::Point{40, 40}, loom::Point{120, 40}, loom::Point{200, 40}, loom::Point{280, 40}}) {
        SCOPED_TRACE(p.x);
        EXPECT_NE(pixelAt(*photo, p), pixelAt(shown, p));
    }
}

// A failed capture: the frame stays out, touches come back 0.2 s later, the buttons stay
// hidden (their areas still answer).
TEST(SalonPhoto, FailedCapture) {
    SalonRig rig(salon::catTable(), {.challenge = true});
    salon::SalonScene* s = rig.salon();
    rig.playTreatment(1, 1);
    rig.closeAdAndBanner();
    // A folder where the photo should be: the file cannot be written.
    std::filesystem::create_directories((rig.folder() + "/") + salon::kPhotoFile + "/x");
    rig.tap(rig.centre(s->cameraButton()));
    rig.frames(2);
    EXPECT_EQ(s->photoTimeline()->currentAnimation(), "");
    rig.wait(0.25);
    EXPECT_TRUE(rig.store().getBool(keys::touchState, true));
    EXPECT_FALSE(s->homeButton()->visible());
    rig.tap({40, 40});
    EXPECT_TRUE(rig.wentToSelection()) << "the hidden home still leads home";
}

}  // namespace
}  // namespace salontest
