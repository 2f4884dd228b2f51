// The menus' data files as built: every node and animation the menus look up, the character
// files' bones, and a layout in which no two buttons a screen tests share a point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/context.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/timeline.h"
#include "shell/app_delegate.h"

namespace {

class MenuDataFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        context_.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
        appendGameSearchPaths(context_.files());
    }
    const loom::DataSources& sources() { return context_.dataSources(); }
    loom::Context context_;
};

TEST_F(MenuDataFiles, HaveEveryNodeAndAnimationTheMenusLookUp) {
    struct Case {
        std::string file;
        std::vector<std::string> nodes;
        std::vector<std::string> animations;
    };
    std::vector<Case> cases = {
        {"mainMenu.csb",
         {"privacybtn", "playBtn", "moreFun", "title", "rateusbtn", "Animal0", "Animal1", "Animal2",
          "Animal3"},
         {}},
        {"MainplayBtn.csb", {}, {"inComing", "ani", "outGoing"}},
        {"MainmoreFun.csb", {}, {"inComing", "ani"}},
        {"Maintitle.csb", {}, {"inComing", "ani", "touchani"}},
        {"rateusland.csb", {"yes", "no"}, {"rateusShow", "rateusout"}},
        {"mainAd.csb",
         {"ad", "ad/cross", "newImg", "newImg/newAppImages", "privacyBtn", "modal/cross",
          "modal/link", "modal/btnOk"},
         {"policyOutGoing"}},
        {"selection1.csb", {"apppromotionbtn", "btnback0", "btnback1"}, {"ButtonAni"}},
        {"selection2.csb",
         {"apppromotionbtn", "Animal1", "Animal2", "Animal3", "Animal4", "btn0", "btn1", "btn2",
          "btn3",
          // The eyes that follow the finger, through the embedded character files.
          "Animal1/MainBone/faceBone/lenBone/len",
          "Animal2/MainBone/BodyupperBone/faceBone/lenBone/len",
          "Animal4/MainBone/BodyBone/faceBone/lenBone/len"},
         {}},
        {"selectionHairStyle.csb", {"apppromotionbtn", "nextbtn0", "nextbtn1"}, {}},
    };
    for (int i = 0; i < 12; ++i) cases.back().nodes.push_back("btn" + std::to_string(i));
    for (int i = 0; i <= 4; ++i)
        cases.push_back(
            {"MainAnimal" + std::to_string(i) + ".csb", {"MainBone"}, {"Breathing", "MainAni"}});
    // The main menu's two eyes.
    cases.push_back({"MainAnimal1.csb", {"MainBone/faceBone/lenBone/len"}, {}});
    cases.push_back({"MainAnimal2.csb", {"MainBone/BodyupperBone/faceBone/lenBone/len"}, {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(loom::sceneFileLoads(c.file, sources()));
        std::shared_ptr<loom::Node> root = loom::loadSceneTree(c.file, sources());
        for (const std::string& n : c.nodes) EXPECT_NE(root->findPath(n), nullptr) << n;
        std::shared_ptr<loom::Timeline> timeline = loom::loadTimeline(c.file, sources());
        for (const std::string& a : c.animations) EXPECT_TRUE(timeline->hasAnimation(a)) << a;
    }
}

// The box of the node at PATH in the root's parent's space (the screen's layer).
loom::Rect boxAt(loom::Node& root, const std::string& path) {
    loom::Node* n = root.findPath(path);
    if (!n) {
        ADD_FAILURE() << "no " << path;
        return {};
    }
    const loom::Rect b = n->boundingBox();
    loom::Point lo = n->parent()->toWorldSpace({b.minX(), b.minY()});
    loom::Point hi = n->parent()->toWorldSpace({b.maxX(), b.maxY()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A box of W x H centred on (X, Y): what a screen adds itself (home, sound, cookies OK).
loom::Rect centred(float x, float y, float w, float h) {
    return {x - w / 2, y - h / 2, w, h};
}

using Boxes = std::vector<std::pair<std::string, loom::Rect>>;

// No box of the file's buttons shares a point with another, nor with what the screen adds at
// places the game fixes (those may touch each other: home and sound sit side by side).
void expectApart(const Boxes& file, const Boxes& added) {
    for (size_t i = 0; i < file.size(); ++i) {
        for (size_t j = i + 1; j < file.size(); ++j)
            EXPECT_FALSE(file[i].second.intersects(file[j].second))
                << file[i].first << " and " << file[j].first;
        for (const auto& [name, box] : added)
            EXPECT_FALSE(file[i].second.intersects(box)) << file[i].first << " and " << name;
    }
}

TEST_F(MenuDataFiles, NoTwoButtonsOfAScreenOverlap) {
    // The main menu with its buttons in (scale 1) and the rate-us panel shown, plus what the
    // menu adds itself: the sound button and the cookies OK button.
    std::shared_ptr<loom::Node> menu = loom::loadSceneTree("mainMenu.csb", sources());
    for (const char* b : {"playBtn", "moreFun", "title"}) menu->findPath(b)->setScale(1);
    std::shared_ptr<loom::Node> rate = loom::loadSceneTree("rateusland.csb", sources());
    rate->setPosition(480, 320);
    rate->setAnchor({0.5f, 0.5f});
    auto rateTimeline = loom::loadTimeline("rateusland.csb", sources());
    rate->run(rateTimeline);
    rateTimeline->holdAt(int(rateTimeline->data().find("rateusShow")->end));
    Boxes boxes;
    for (const char* b : {"privacybtn", "playBtn", "moreFun", "title", "rateusbtn"})
        boxes.push_back({b, boxAt(*menu, b)});
    boxes.push_back({"yes", boxAt(*rate, "yes")});
    boxes.push_back({"no", boxAt(*rate, "no")});
    {
        SCOPED_TRACE("main menu");
        expectApart(boxes, {{"sound", centred(480, 50, 76, 76)},
                            {"cookies OK", centred(840, 74.94f, 170 * 0.72f, 84 * 0.72f)}});
    }

    const loom::Rect home130 = centred(130, 50, 84, 84), sound210 = centred(210, 50, 76, 76);
    struct Screen {
        const char* file;
        std::vector<std::string> buttons;
        Boxes added;
    };
    const std::vector<Screen> screens = {
        {"selection1.csb",
         {"apppromotionbtn", "btnback0", "btnback1"},
         {{"home", centred(530, 45, 84, 84)}, {"sound", centred(600, 45, 76, 76)}}},
        {"selection2.csb",
         {"apppromotionbtn", "btn0", "btn1", "btn2", "btn3"},
         {{"home", home130}, {"sound", sound210}}},
        {"selectionHairStyle.csb",
         {"apppromotionbtn", "nextbtn0", "nextbtn1", "btn0", "btn1", "btn2", "btn3"},
         {{"home", home130}, {"sound", sound210}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.file);
        std::shared_ptr<loom::Node> root = loom::loadSceneTree(s.file, sources());
        Boxes b;
        for (const std::string& name : s.buttons) b.push_back({name, boxAt(*root, name)});
        expectApart(b, s.added);
    }
}

TEST_F(MenuDataFiles, StyleSelectionShowsPageZeroAndTheRateUsPanelStartsOutOfView) {
    std::shared_ptr<loom::Node> styles = loom::loadSceneTree("selectionHairStyle.csb", sources());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(styles->findPath("btn" + std::to_string(i))->visible(), i < 4) << i;
    EXPECT_TRUE(styles->findPath("nextbtn0")->visible());
    EXPECT_FALSE(styles->findPath("nextbtn1")->visible());

    std::shared_ptr<loom::Node> rate = loom::loadSceneTree("rateusland.csb", sources());
    auto timeline = loom::loadTimeline("rateusland.csb", sources());
    rate->run(timeline);
    timeline->holdAt(0);
    for (const char* n : {"panel", "yes", "no"}) EXPECT_GT(boxAt(*rate, n).minY(), 640) << n;
}

}  // namespace
