// The desktop web view: what it draws, the address picture it draws with, and which touches
// are the page's.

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
