// The more-apps panel never claims a touch, so every tap on it also reaches the screen below.
// Over the main menu two things there still answer while the panel is up: the rate-us button
// and the title. No control of the panel, on either page, may lie on them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/app/context.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/timeline.h"
#include "shell/app_delegate.h"

namespace {

class MoreAppLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        context_.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
        appendGameSearchPaths(context_.files());
    }
    const loom::DataSources& sources() { return context_.dataSources(); }
    loom::Context context_;
};

// The node's box in the space of the root's parent: the screen's layer.
loom::Rect boxOf(const loom::Node& node) {
    return node.parent()->toWorld().applyToRect(node.boundingBox());
}

// The panel's controls that are visible once ANIMATION has run (a page of the panel).
std::vector<std::pair<std::string, loom::Rect>> panelControls(const loom::DataSources& sources,
                                                              const std::string& animation) {
    const char* file = "promotion/moreappPromotionland.csb";
    auto root = loom::loadSceneTree(file, sources);
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    auto timeline = loom::loadTimeline(file, sources);
    root->run(timeline);
    timeline->holdAt(0);
    timeline->play(animation, false);
    for (int i = 0; i < 60; ++i) timeline->step(1.0 / 30);
    std::vector<std::pair<std::string, loom::Rect>> out;
    std::vector<std::string> names = {"crossbtn", "nextbtn", "backbtn"};
    for (int i = 0; i <= 10; ++i) names.push_back("exitAd_" + std::to_string(i));
    for (const std::string& name : names) {
        const loom::Node* n = root->findPath(name);
        if (!n) {
            ADD_FAILURE() << "no " << name;
            continue;
        }
        if (n->visibleInTree()) out.push_back({name, boxOf(*n)});
    }
    return out;
}

TEST_F(MoreAppLayout, NoControlLiesOnWhatTheMainMenuStillAnswersBelowIt) {
    auto menu = loom::loadSceneTree("mainMenu.csb", sources());
    loom::Node* title = menu->findPath("title");
    loom::Node* rateUs = menu->findPath("rateusbtn");
    ASSERT_TRUE(title && rateUs);
    title->setScale(1.03f);  // the largest its idle sway makes it
    const std::pair<const char*, loom::Rect> below[] = {{"title", boxOf(*title)},
                                                        {"rateusbtn", boxOf(*rateUs)}};
    for (const char* page : {"showScreen", "nextScreen"}) {
        SCOPED_TRACE(page);
        const auto controls = panelControls(sources(), page);
        EXPECT_GE(controls.size(), 6u);
        for (const auto& [name, box] : controls)
            for (const auto& [menuName, menuBox] : below)
                EXPECT_FALSE(box.intersects(menuBox)) << name << " lies on the menu's " << menuName;
    }
}

}  // namespace
