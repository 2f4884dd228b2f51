// Whole visits of each salon, played the way a finger plays them: every stage from the tool
// bar's arrival to the end of the treatment, then the photo and (in the challenge mode) the
// judging.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/salon/salon_rig.h"
#include "platform/core/sprite.h"
#include "platform/files/user_folders.h"
#include "reward/level_up.h"
#include "salon/salon_scenes.h"

namespace salontest {
namespace {

using salon::AnimalTable;
using salon::HairRole;

struct Visit {
    const char* name;
    const AnimalTable& (*table)();
    bool challenge;
    Data data = Data::Fixture;
};

std::string visitName(const testing::TestParamInfo<Visit>& info) {
    return std::string(info.param.name) + (info.param.challenge ? "Challenge" : "Free") +
           (info.param.data == Data::Real ? "RealData" : "");
}

bool isPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in && std::string(sig, 8) == "\x89PNG\r\n\x1a\n";
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SalonVisit : public testing::TestWithParam<Visit> {};

// Every stage in order, with its move count, its end sound and the layers it leaves behind;
// then the end of the treatment, the photo and, in the challenge mode, a matching look.
TEST_P(SalonVisit, WholeVisit) {
    const AnimalTable& animal = GetParam().table();
    const bool challenge = GetParam().challenge;
    if (GetParam().data == Data::Real && !SalonRig::realDataHas(animal))
        GTEST_SKIP() << "no real data files for " << animal.className << " in this build";
    SalonRig rig(animal,
                 {.challenge = challenge, .styleNo = 3, .hairColour = 8, .data = GetParam().data});
    salon::SalonScene* s = rig.salon();
    ASSERT_NE(s, nullptr);
    const auto opacity = [&](HairRole r) { return s->hairLayer(r)->opacity(); };
    const bool hasCurlB = animal.layer(HairRole::CurlB) != nullptr;

    // Steps each stage takes from the start opacities (the finishing move is one more).
    EXPECT_EQ(rig.playStage(0), 240 + 1);
    EXPECT_EQ(opacity(HairRole::Foam), 255);
    EXPECT_EQ(rig.playStage(1), 235 + 1);
    EXPECT_EQ(opacity(HairRole::Foam), 0);
    EXPECT_EQ(opacity(HairRole::Water), 255);
    EXPECT_EQ(rig.playStage(2), 235 + 1);
    EXPECT_EQ(opacity(HairRole::Water), 0);
    const int dryer = rig.playStage(3);
    EXPECT_NEAR(dryer, 1000, 2);
    EXPECT_EQ(rig.playStage(4), 235 + 1);
    EXPECT_EQ(opacity(HairRole::RoughA), 0);
    EXPECT_EQ(opacity(HairRole::RoughB), 0);
    EXPECT_EQ(rig.playStage(5), 1);
    EXPECT_EQ(rig.playStage(6), 1);
    const int growth = rig.playStage(7);
    EXPECT_NEAR(growth, animal.progressiveTool(7)->fillStep > 0.0015f ? 500 : 1000, 2);
    EXPECT_EQ(rig.playStage(8), 240 + 1);
    EXPECT_EQ(opacity(HairRole::CurlA), 255);
    if (hasCurlB) {
        EXPECT_EQ(opacity(HairRole::CurlB), 255);
    }
    EXPECT_EQ(rig.playStage(9), 1);
    rig.waitForTool(10);
    EXPECT_EQ(opacity(HairRole::CurlA), 0);
    if (hasCurlB) {
        EXPECT_EQ(opacity(HairRole::CurlB), 0);
    }

    rig.tap(rig.toolAt(10));
    rig.wait(1.2);
    rig.chooseFromGrid(false, 2);
    EXPECT_EQ(s->chosenStyle(), 3);
    EXPECT_FALSE(s->hairLayer(HairRole::Cut)->visible());
    EXPECT_TRUE(s->hairLayer(HairRole::Style)->visible());
    rig.wait(3.5);
    rig.chooseFromGrid(true, 7);
    EXPECT_EQ(s->chosenColour(), 8);
    EXPECT_EQ(rig.playStage(11), 240 + 1);
    EXPECT_EQ(opacity(HairRole::Style), 0);
    EXPECT_EQ(opacity(HairRole::Colour), 255);
    if (animal.layer(HairRole::BackColour)) {
        EXPECT_EQ(opacity(HairRole::BackColour), 255);
    }

    // The end sound of every stage, in order.
    std::vector<std::string> ends = {"sounds/shampooend.mp3", "sounds/showerend.mp3"};
    if (animal.tools[2].endSound) ends.push_back("sounds/towelend.mp3");
    for (const char* e :
         {"sounds/dryerend.mp3", "sounds/comb-layersend.mp3", "sounds/hand-showerend.mp3",
          "sounds/cuttingend.mp3", "sounds/while-growend.mp3", "sounds/select-hairs1.mp3",
          "sounds/staitner-layersend2.mp3"})
        ends.push_back(e);
    if (animal.straightener == salon::StraightenerShow::Long)
        ends.push_back("sounds/staitner-layersend1.mp3");
    ends.push_back("sounds/select-hair-design.mp3");
    ends.push_back("sounds/colour-done.mp3");
    const std::vector<std::string> heard = rig.effectsSince(0);
    EXPECT_TRUE(inOrder(heard, ends));
    if (!animal.tools[2].endSound) {
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "sounds/towelend.mp3"), 0);
    }

    // The end of the treatment: camera (and done) pulse, the big banner keeps the salon busy.
    rig.wait(2.6);
    const std::vector<std::string> all = rig.effectsSince(0);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& f) {
        return f.rfind("sounds/HairColourExp/", 0) == 0;
    })) << "no colour end sound";
    EXPECT_GT(s->cameraButton()->scale(), 0.5f);
    EXPECT_EQ(s->doneButton()->scale() > 0.5f, challenge);
    EXPECT_TRUE(s->busy());
    rig.wait(4.0);
    EXPECT_TRUE(s->busy()) << "the banner is still open";
    rig.closeAdAndBanner();
    EXPECT_FALSE(s->busy());

    // A photo: the file is a real PNG, the frame shows it, "save" sends "savePhoto".
    rig.tap(rig.centre(s->cameraButton()));
    rig.frames(3);
    const std::string photo = (rig.folder() + "/") + salon::kPhotoFile;
    ASSERT_TRUE(isPng(photo)) << photo;
    auto* pic = dynamic_cast<loom::Sprite*>(s->photoPicture());
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->image(), nullptr);
    EXPECT_EQ(pic->image()->path, photo);
    rig.wait(3.6);
    const double saved = rig.now();
    const std::string shot = fileBytes(photo);
    // Pressed twice before the frame has moved: two copies asked for, of the same file.
    const loom::Point save = rig.centre(s->photoPicture()->parent()->child("save"));
    for (int k = 0; k < 2; ++k) {
        rig.down(save);
        rig.up(save);
    }
    rig.frames(1);
    const std::vector<std::string> out = rig.messagesOut(saved);
    EXPECT_EQ(std::count(out.begin(), out.end(), "savePhoto"), 2);
    EXPECT_EQ(fileBytes(photo), shot);
    EXPECT_TRUE(s->homeButton()->visible());

    if (!challenge) return;
    // The look chosen before matches: congratulation, and the popup's success message.
    rig.wait(1.0);
    const double judged = rig.now();
    rig.tap(rig.centre(s->doneButton()));
    const std::vector<std::string> result = rig.effectsSince(judged);
    EXPECT_TRUE(inOrder(result, {"sounds/completion-sound-1.mp3", "sounds/congratulation.mp3"}));
    rig.wait(1.6);
    LevelUp* popup = s->rewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->buttonsActive());
    EXPECT_TRUE(popup->popupRoot()->findPath("popup/Text")->visible());
}

INSTANTIATE_TEST_SUITE_P(FourAnimals, SalonVisit,
                         testing::Values(Visit{"Cat", &salon::catTable, true},
                                         Visit{"Cat", &salon::catTable, false},
                                         Visit{"Giraffe", &salon::giraffeTable, true},
                                         Visit{"Giraffe", &salon::giraffeTable, false},
                                         Visit{"Lion", &salon::lionTable, true},
                                         Visit{"Lion", &salon::lionTable, false},
                                         Visit{"Tiger", &salon::tigerTable, true},
                                         Visit{"Tiger", &salon::tigerTable, false}),
                         visitName);

// The same visits on the data files the game ships.
INSTANTIATE_TEST_SUITE_P(RealData, SalonVisit,
                         testing::Values(Visit{"Cat", &salon::catTable, true, Data::Real},
                                         Visit{"Cat", &salon::catTable, false, Data::Real},
                                         Visit{"Giraffe", &salon::giraffeTable, true, Data::Real},
                                         Visit{"Giraffe", &salon::giraffeTable, false, Data::Real},
                                         Visit{"Lion", &salon::lionTable, true, Data::Real},
                                         Visit{"Lion", &salon::lionTable, false, Data::Real},
                                         Visit{"Tiger", &salon::tigerTable, true, Data::Real},
                                         Visit{"Tiger", &salon::tigerTable, false, Data::Real}),
                         visitName);

}  // namespace
}  // namespace salontest
