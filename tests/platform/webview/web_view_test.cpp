// The desktop web view: what it draws, the stand-in page it draws, and the lettering and
// shapes the stand-in is made of.

#include "platform/webview/web_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/draw_tree.h"
#include "platform/core/scene.h"
#include "platform/webview/address_picture.h"
#include "platform/webview/stand_in_art.h"

namespace {

TEST(WebView, DrawsItsEdgeAndTheStandInPageInsideItsRectangle) {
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
    ASSERT_EQ(list.quads().size(), 2u) << "edge, page";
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
    ASSERT_NE(list.quads()[1].image, nullptr);
    // Made once for the view's size (inside its 3-unit edge), not again every frame.
    EXPECT_EQ(list.quads()[1].image->width, 794);
    EXPECT_EQ(list.quads()[1].image->height, 394);
    loom::DrawList again;
    loom::drawTree(*scene, again);
    EXPECT_EQ(again.quads()[1].image, list.quads()[1].image);
}

TEST(StandInPage, TitleIsReadFromTheAddress) {
    const struct {
        const char* url;
        const char* title;
    } cases[] = {
        {"https://www.zumelo.com/privacy-policy.html", "Privacy Policy"},
        {"http://example.com/some_page/?x=1#top", "Some Page"},
        {"https://example.com/", "example.com"},
        {"example.com", "example.com"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(loom::pageTitle(c.url), c.title) << c.url;
}

// Straight alpha of a premultiplied picture's pixel, and whether it is nearly white.
int alphaAt(const loom::Image& img, int x, int y) {
    return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}
bool inkAt(const loom::Image& img, int x, int y) {
    const auto* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
    return p[3] > 200 && (p[0] < 200 || p[1] < 200);
}

TEST(StandInPage, IsAWholePageWithItsTitleAndSurvivesAnyAddress) {
    EXPECT_EQ(loom::makeStandInPage("", 800, 400), nullptr);
    EXPECT_EQ(loom::makeStandInPage("https://a.b/c", 0, 400), nullptr);
    auto page = loom::makeStandInPage("https://www.zumelo.com/privacy-policy.html", 794, 394);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, 794);
    EXPECT_EQ(page->height, 394);
    EXPECT_EQ(alphaAt(*page, 397, 200), 255) << "the page is opaque inside";
    int titleInk = 0;
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < page->width; ++x) titleInk += inkAt(*page, x, y);
    EXPECT_GT(titleInk, 2000) << "the header holds a title";

    // Long addresses, bytes the font lacks and tiny views all give a page.
    const std::string odd = std::string(5000, 'w') + "\x01\xff";
    for (auto [w, h] : {std::pair{800, 400}, {7, 5}, {1, 1}})
        EXPECT_NE(loom::makeStandInPage("https://x.y/" + odd, w, h), nullptr) << w << "x" << h;
}

TEST(StandInPicture, LettersStandOneDotApartAndUnknownOnesAreBoxes) {
    EXPECT_EQ(loom::StandInPicture::textWidth("", 3), 0);
    EXPECT_EQ(loom::StandInPicture::textWidth("ab", 3), (2 * 6 - 1) * 3);
    EXPECT_EQ(loom::StandInPicture::textHeight(2), 18);

    loom::StandInPicture pic(60, 40);
    const float w = pic.text("\x01", {10, 5}, 4, {0, 0, 0, 1});  // a character the font lacks
    EXPECT_EQ(w, 5 * 4);
    auto img = pic.finish();
    // A box: its corners are inked, its middle is empty.
    EXPECT_GT(alphaAt(*img, 12, 7), 200);
    EXPECT_GT(alphaAt(*img, 27, 31), 200);
    EXPECT_EQ(alphaAt(*img, 20, 18), 0);
    // Drawing past the picture's edges is clipped, not a crash.
    loom::StandInPicture small(8, 8);
    small.text("Hello", {-20, -3}, 5, {1, 0, 0, 1});
    small.roundRect({-10, -10, 100, 100}, 30, {0, 1, 0, 0.5f});
    small.line({-50, 4}, {50, 4}, 3, {0, 0, 1, 1});
    EXPECT_EQ(small.finish()->pixels.size(), 8u * 8 * 4);
}

}  // namespace
