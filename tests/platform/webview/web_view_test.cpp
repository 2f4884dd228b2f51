// The desktop web view: what it draws, the stand-in page it draws, the lettering and
// shapes the stand-in is made of, and which touches are the page's.

#include "platform/webview/web_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/context.h"
#include "platform/base/log.h"
#include "platform/core/draw_tree.h"
#include "platform/core/scene.h"
#include "platform/core/sprite.h"
#include "platform/core/stage.h"
#include "platform/webview/address_picture.h"
#include "platform/webview/stand_in_art.h"

namespace {

// A stage with one scene and a platform context; addresses the page opens are written
// down, not opened.
struct PageStage {
    PageStage() {
        loom::setLogEcho(false);
        context.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        stage.setContext(&context);
        stage.scenes().runFirst(scene);
        stage.step();
    }
    // Down and up at a design point, a frame each.
    void tap(loom::Point design) {
        const loom::Point view{design.x, 640 - design.y};
        stage.input().touchDown(view);
        stage.step();
        stage.input().touchUp(view);
        stage.step();
    }
    loom::Context context;
    loom::Stage stage;
    loom::ScenePtr scene = loom::Scene::create();
    std::vector<std::string> opened;
};

// A W x H picture, opaque but for a fully transparent left half.
loom::ImageRef halfClearPicture(int w, int h) {
    auto img = std::make_shared<loom::Image>();
    img->width = w;
    img->height = h;
    img->id = loom::Image::nextId();
    img->pixels.assign(static_cast<size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int c = 0; c < 4; ++c) img->pixels[static_cast<size_t>((y * w + x) * 4 + c)] = 0;
    return img;
}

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

// The page takes a touch only where the player sees it: a picture drawn over it keeps the
// touches on its opaque pixels (they are that picture's), not those on its transparent margin,
// and glow, faint or hidden things hide nothing.
TEST(WebView, TakesTouchesOnlyWhereNothingDrawnOverItHidesThePage) {
    PageStage app;
    auto page = std::make_shared<loom::WebView>();
    page->loadUrl("https://www.zumelo.com/privacy-policy.html");
    page->setContentSize({800, 400});
    page->setPosition(480, 320);  // x 80 to 880, y 120 to 520
    app.scene->add(page, 0);
    // A 200 x 100 panel centred at (480, 320): clear from x 380 to 480, opaque from 480 to 580.
    auto panel = std::make_shared<loom::Sprite>(halfClearPicture(200, 100));
    panel->setPosition(480, 320);
    app.scene->add(panel, 1);
    // Three more things over the page, each hiding nothing.
    auto glow = std::make_shared<loom::Sprite>(halfClearPicture(200, 100));
    glow->setBlend(loom::BlendMode::Additive);
    glow->setPosition(250, 200);  // opaque from x 250 to 350
    app.scene->add(glow, 1);
    auto faint = std::make_shared<loom::Sprite>(halfClearPicture(200, 100));
    faint->setOpacity(100);
    faint->setPosition(250, 450);
    app.scene->add(faint, 1);
    auto hidden = std::make_shared<loom::Sprite>(halfClearPicture(200, 100));
    hidden->setVisible(false);
    hidden->setPosition(700, 200);
    app.scene->add(hidden, 1);
    // Drawn under the page, a picture hides nothing either.
    auto below = std::make_shared<loom::Sprite>(halfClearPicture(200, 100));
    below->setPosition(700, 450);
    app.scene->add(below, -1);

    struct Case {
        const char* where;
        loom::Point at;
        bool opens;
    };
    const Case cases[] = {
        {"the panel's opaque half", {530, 320}, false},
        {"the panel's clear half", {430, 320}, true},
        {"the page beside the panel", {150, 320}, true},
        {"glow", {300, 200}, true},
        {"a faint picture", {300, 450}, true},
        {"a hidden picture", {750, 200}, true},
        {"a picture under the page", {750, 450}, true},
        {"outside the page", {40, 320}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        app.opened.clear();
        app.tap(c.at);
        EXPECT_EQ(app.opened.size(), c.opens ? 1u : 0u);
    }

    // A gate that says no holds the whole page; a page that is not drawn takes nothing.
    bool open = false;
    page->setTouchGate([&open] { return open; });
    app.opened.clear();
    app.tap({150, 320});
    EXPECT_TRUE(app.opened.empty()) << "the gate was not asked";
    open = true;
    page->setVisible(false);
    app.tap({150, 320});
    EXPECT_TRUE(app.opened.empty()) << "a hidden page took a touch";
    page->setVisible(true);
    app.tap({150, 320});
    EXPECT_EQ(app.opened.size(), 1u);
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
