// The desktop web view: what it draws and the address picture it draws with.

#include "platform/webview/web_view.h"

#include <gtest/gtest.h>

#include "platform/core/draw_tree.h"
#include "platform/core/scene.h"
#include "platform/webview/address_picture.h"

namespace {

TEST(WebView, DrawsItsPanelAndAddressInsideItsRectangle) {
    auto scene = loom::Scene::create();
    auto holder = std::make_shared<loom::Node>();
    holder->setPosition(100, 50);
    holder->setScale(0.5f);
    scene->add(holder);
    auto page = std::make_shared<loom::WebView>();
    page->loadUrl("https://www.zumelo.com/privacy-policy.html");
    page->setContentSize({800, 400});
    page->setPosition(475.26f, 304.47f);
    holder->add(page);

    loom::DrawList list;
    loom::drawTree(*scene, list);
    ASSERT_EQ(list.quads().size(), 3u) << "edge, paper, address";
    // The page is 800 x 400 centred on (475.26, 304.47), at half scale, from (100, 50).
    const loom::Rect outer(100 + 0.5f * (475.26f - 400), 50 + 0.5f * (304.47f - 200), 400, 200);
    for (const loom::DrawQuad& q : list.quads())
        for (const loom::Point& c : q.corner) {
            EXPECT_GE(c.x, outer.minX() - 1e-3);
            EXPECT_LE(c.x, outer.maxX() + 1e-3);
            EXPECT_GE(c.y, outer.minY() - 1e-3);
            EXPECT_LE(c.y, outer.maxY() + 1e-3);
        }
    EXPECT_EQ(list.quads()[0].image, nullptr);
    EXPECT_NE(list.quads()[2].image, nullptr);
}

TEST(AddressPicture, OneGlyphCellPerCharacterAndLongTextsCut) {
    EXPECT_EQ(loom::makeAddressPicture(""), nullptr);
    auto pic = loom::makeAddressPicture("a/\x01");  // a character the font lacks is a box
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width, 3 * 4 - 1);
    EXPECT_EQ(pic->height, loom::kGlyphHeight);
    EXPECT_EQ(pic->pixels.size(), static_cast<size_t>(pic->width * pic->height * 4));
    // The box's top left dot is set; the gap column after the first glyph is empty.
    const auto alpha = [&](int x, int y) { return pic->pixels[(y * pic->width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(8, 0), 0xFF);
    EXPECT_EQ(alpha(3, 0), 0);

    auto longer = loom::makeAddressPicture(std::string(5000, 'w'));
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->width, loom::kMaxAddressChars * 4 - 1);
}

}  // namespace
