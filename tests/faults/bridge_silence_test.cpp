// A Java side that never answers: the real game booted in this process with no host behind
// the bridge, so every message goes out and nothing ever comes back. The ad-loading overlay
// runs out on its own timeline, the big banner still becomes ready, and the game plays on
// from launch to the cat's salon.

#include <gtest/gtest.h>

#include "game/shell/shell_test_rig.h"

namespace faults {
namespace {

// Taps the centre of a node's box (script form); false when the node is not there.
bool tapNode(shelltest::Rig& rig, const std::string& spec) {
    loom::Node* node = rig.driver().find(spec);
    if (!node) return false;
    loom::Point centre = node->boundingBox().center();
    if (node->parent()) centre = node->parent()->toWorldSpace(centre);
    rig.tap(centre);
    return true;
}

std::string running(shelltest::Rig& rig) {
    std::string name;
    for (const auto& e : rig.events("scene")) name = e.get("name");
    return name;
}

TEST(BridgeSilence, NoAnswerHoldsNothingUp) {
    shelltest::Rig rig(shelltest::appFactory());
    ASSERT_TRUE(rig.driver().until([&] { return running(rig) == "MainMenu"; }, 6));
    rig.runUntil(6.0);
    rig.tap({840, 75});  // the cookies notice
    ASSERT_TRUE(tapNode(rig, "mainMenu.csb:playBtn"));
    ASSERT_TRUE(rig.driver().until([&] { return running(rig) == "GamePlaySceneSelection"; }, 2.5));
    const double entered = rig.now();
    // The overlay asks for an interstitial and nobody answers; the banner's cross comes.
    rig.driver().seconds(10);
    ASSERT_TRUE(tapNode(rig, "promotion/BigBannerland.csb:cross"));
    rig.driver().seconds(2.7);
    ASSERT_TRUE(tapNode(rig, "selection1.csb:btnback0"));
    ASSERT_TRUE(
        rig.driver().until([&] { return running(rig) == "GamePlaySceneHairStyleSelection"; }, 1.0));
    ASSERT_TRUE(tapNode(rig, "selectionHairStyle.csb:nextbtn0"));
    ASSERT_TRUE(tapNode(rig, "selectionHairStyle.csb:btn6"));
    EXPECT_TRUE(rig.driver().until([&] { return running(rig) == "GamePlaySceneCatSpa"; }, 1.0))
        << "stuck in " << running(rig);

    EXPECT_TRUE(rig.messages("in").empty()) << "something answered";
    std::vector<std::string> asked;
    for (const auto& m : rig.messages())
        if (m.t >= entered) asked.push_back(m.name);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "loadAdMobInterstitial"), asked.end());
    EXPECT_TRUE(rig.driver().logged("i am back form hell"));
    EXPECT_FALSE(rig.driver().logged("i am called onCloseReturn"));
}

}  // namespace
}  // namespace faults
