/*
 * Builds small node trees, runs drawTree over them and compares the resulting quads with values
 * worked out by hand. The tests cover drawing order, visibility, inherited opacity and tint,
 * source rectangles and a partly filled bar. drawTree appends to the list it is given, so a test
 * that draws twice into one list finds the second result after the first.
 */
#include <gtest/gtest.h>

#include "platform/core/draw_tree.h"
#include "platform/core/progress_bar.h"
#include "platform/core/sprite.h"
#include "test_images.h"

namespace loom {
namespace {

using testing::picture;

TEST(Draw, OrderIsGlobalZThenLocalZThenArrival) {
    auto root = std::make_shared<Node>();
    ImageRef img = picture(2, 2);
    // The x position doubles as the sprite's identity: the drawing order is read back as a list of
    // x values, so each sprite needs its own.
    auto sprite = [&](Node& parent, int z, float gz, float x) {
        auto s = std::make_shared<Sprite>(img);
        s->setPosition(x, 0);
        s->setGlobalZ(gz);
        parent.add(s, z);
        return s;
    };
    auto a = sprite(*root, 0, 0, 1);
    sprite(*root, 0, 5, 2);   // drawn last: highest global z
    sprite(*a, -1, 0, 3);     // under its parent
    sprite(*root, -2, 0, 4);  // before everything at global z 0
    sprite(*root, 0, 0, 5);   // arrives after a
    DrawList list;
    drawTree(*root, list);
    std::vector<float> xs;
    for (auto& q : list.quads()) xs.push_back(q.corner[0].x + 1);  // undo the centred anchor
    // a's child sits in a's space, whose origin is a's corner (x 0): 0 + 3.
    EXPECT_EQ((std::vector<float>{4, 3, 1, 5, 2}), xs);
}

TEST(Draw, InvisibleSubtreesAreSkippedAndOpacityAndTintCascade) {
    auto root = std::make_shared<Node>();
    root->setOpacity(128);
    root->setColor({255, 0, 255});
    auto shown = std::make_shared<Sprite>(picture(4, 4));
    shown->setOpacity(128);
    shown->setColor({255, 255, 0});
    root->add(shown);
    auto hidden = std::make_shared<Node>();
    hidden->setVisible(false);
    hidden->add(std::make_shared<Sprite>(picture(4, 4)));
    root->add(hidden);
    root->add(std::make_shared<Sprite>());  // no picture: nothing drawn
    DrawList list;
    drawTree(*root, list);
    ASSERT_EQ(1u, list.quads().size());
    Color4 c = list.quads()[0].color;
    // Opacities multiply: 128/255 twice gives about 0.252. The tints multiply per channel to (255,
    // 0, 0), so after premultiplying, red equals the alpha while green and blue are 0.
    float a = (128 / 255.0f) * (128 / 255.0f);
    EXPECT_NEAR(a, c.a, 1e-5);
    EXPECT_NEAR(a, c.r, 1e-5);  // premultiplied
    EXPECT_NEAR(0, c.g, 1e-5);
    EXPECT_NEAR(0, c.b, 1e-5);
}

TEST(Draw, SpriteShowsItsSourceRectangleFlippedOnRequest) {
    auto s = std::make_shared<Sprite>(picture(64, 32), Rect(8, 4, 16, 8));
    s->setAnchor({0, 0});
    EXPECT_EQ(Size(16, 8), s->contentSize());
    DrawList list;
    drawTree(*s, list);
    const DrawQuad& q = list.quads().at(0);
    EXPECT_EQ(Point(16, 8), q.corner[2]);
    EXPECT_EQ(Point(8, 12), q.uv[0]);  // bottom-left corner shows the source's bottom row
    EXPECT_EQ(Point(24, 4), q.uv[2]);
    // The source spans x 8..24, so the flip moves the first corner from 8 to 24 and leaves its y
    // of 12 alone.
    s->setFlipX(true);
    drawTree(*s, list);
    EXPECT_EQ(Point(24, 12), list.quads().at(1).uv[0]);
}

TEST(Draw, ProgressBarShowsTheLeftPartOfItsPicture) {
    auto bar = std::make_shared<ProgressBar>(picture(200, 20));
    bar->setAnchor({0, 0});
    bar->setMidpoint({0, 0.5f});
    bar->setChangeRate({1, 0});
    DrawList list;
    drawTree(*bar, list);
    EXPECT_TRUE(list.quads().empty());  // 0 %
    // 25 % of 200 is 50 wide; the change rate of 0 in y keeps the full height of 20. The draw at 0
    // % added no quad, so this one lands at index 0.
    bar->setPercentage(25);
    drawTree(*bar, list);
    const DrawQuad& q = list.quads().at(0);
    EXPECT_EQ(Point(0, 0), q.corner[0]);
    EXPECT_EQ(Point(50, 20), q.corner[2]);
    EXPECT_EQ(Point(50, 0), q.uv[2]);
    bar->setPercentage(140);
    EXPECT_EQ(100, bar->percentage());
    EXPECT_EQ(Rect(0, 0, 200, 20), bar->shownRect());
}

}  // namespace
}  // namespace loom
