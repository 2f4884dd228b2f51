/*
 * Drives a menu with real touches on a stage and checks when an item's handler runs. A touch is
 * queued on the stage's input and takes effect when a frame is stepped, so each test queues, steps
 * and then looks at the item, the tap count and the sender. The later tests change the picture,
 * move the menu out of the scene and back, and drop the menu from inside a handler.
 */
#include <gtest/gtest.h>

#include "platform/core/menu.h"
#include "platform/core/stage_fixture.h"
#include "test_images.h"

namespace loom {
namespace {

using testing::picture;
using testing::StageFixture;

struct MenuFixture : StageFixture {
    // Same size but two separate images, so comparing the item's image tells which state it shows.
    ImageRef normal = picture(40, 20), pressed = picture(40, 20);
    Node* sender = nullptr;
    int taps = 0;
    std::shared_ptr<ImageMenuItem> item;
    std::shared_ptr<Menu> menu;
    MenuFixture() {
        // The handler keeps a pointer to the fixture, so the fixture must stay where it was built.
        item = std::make_shared<ImageMenuItem>(normal, pressed, [this](Node* s) {
            sender = s;
            ++taps;
        });
        item->setPosition(100, 100);  // covers 80..120 x 90..110
        menu = std::make_shared<Menu>(std::vector{item});
        scene->add(menu, 1);
    }
    // Design point to view point for the default 960 x 640 surface.
    static Point view(Point d) { return {d.x, 640 - d.y}; }
    // Takes design points and flips them for the input queue: (100, 100) goes in as (100, 540).
    // Press and lift get a frame each, so the item is seen held down in between.
    void tap(Point d, Point up) {
        stage.input().touchDown(view(d));
        frames(1);
        stage.input().touchUp(view(up));
        frames(1);
    }
};

TEST(Menu, TapOnAnItemCallsItsHandlerWithItself) {
    MenuFixture f;
    f.stage.input().touchDown(f.view({110, 95}));
    f.frames(1);
    EXPECT_TRUE(f.item->pressed());
    EXPECT_EQ(f.pressed, f.item->image());
    f.stage.input().touchUp(f.view({110, 95}));
    f.frames(1);
    EXPECT_EQ(1, f.taps);
    EXPECT_EQ(f.item.get(), f.sender);
    EXPECT_EQ(f.normal, f.item->image());
}

TEST(Menu, WhenATapDoesNotCount) {
    struct Case {
        const char* name;
        // A plain function pointer, so the setups can't capture; they get the fixture as their
        // argument.
        void (*setup)(MenuFixture&);
        Point down, up;
    } cases[] = {
        {"outside the item", [](MenuFixture&) {}, {200, 200}, {200, 200}},
        {"lifted off the item", [](MenuFixture&) {}, {100, 100}, {300, 300}},
        {"menu hidden", [](MenuFixture& f) { f.menu->setVisible(false); }, {100, 100}, {100, 100}},
        {"parent hidden",
         [](MenuFixture& f) { f.scene->setVisible(false); },
         {100, 100},
         {100, 100}},
        {"menu disabled",
         [](MenuFixture& f) { f.menu->setEnabled(false); },
         {100, 100},
         {100, 100}},
        {"item disabled",
         [](MenuFixture& f) { f.item->setEnabled(false); },
         {100, 100},
         {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case keeps a hidden or disabled part from leaking into the next.
        MenuFixture f;
        c.setup(f);
        f.tap(c.down, c.up);
        EXPECT_EQ(0, f.taps);
        EXPECT_FALSE(f.item->pressed());
    }
}

TEST(Menu, AHiddenMenuLetsTheTouchThrough) {
    MenuFixture f;
    f.menu->setVisible(false);
    bool below = false;
    auto l = std::make_shared<TouchListener>();
    // Assigns and returns true in one go, so the listener also claims the touch.
    l->onBegin = [&](const Touch&) { return below = true; };
    f.stage.events().addTouch(l, *f.scene);
    f.tap({100, 100}, {100, 100});
    EXPECT_TRUE(below);
}

TEST(Menu, ChangingThePictureKeepsTheItemWorking) {
    MenuFixture f;
    ImageRef other = picture(10, 10);
    f.item->setNormalImage(other);
    f.item->setPressedImage(other);
    EXPECT_EQ(Size(10, 10), f.item->contentSize());
    // The 10 x 10 picture shrinks the item to 95..105 on both axes, so the lift at (104, 104) is
    // still inside.
    f.tap({100, 100}, {104, 104});
    EXPECT_EQ(1, f.taps);
}

TEST(Menu, AMenuMovedElsewhereAnswersThereWithOrWithoutCleanup) {
    for (bool cleanup : {false, true}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        MenuFixture f;
        // A second reference keeps the menu alive while no scene holds it.
        auto keep = f.menu;
        keep->removeFromParent(cleanup);
        f.tap({100, 100}, {100, 100});
        EXPECT_EQ(0, f.taps);  // out of the scene: nobody answers
        f.scene->add(keep, 1);
        f.tap({100, 100}, {100, 100});
        EXPECT_EQ(1, f.taps);
        EXPECT_EQ(1u, f.stage.events().count());  // one listener, not one per entry
    }
}

TEST(Menu, AHandlerMayReleaseTheMenu) {
    MenuFixture f;
    auto item = std::make_shared<ImageMenuItem>(f.normal, nullptr, [&](Node*) {
        f.menu->removeFromParent();
        f.menu.reset();
    });
    item->setPosition(300, 300);
    f.menu->addItem(item);
    // Drops the test's own reference, so nothing here keeps the item alive once its handler has
    // released the menu.
    item.reset();
    f.tap({300, 300}, {300, 300});
    // Only the handler resets this pointer, so null also proves that the tap reached it.
    EXPECT_EQ(nullptr, f.menu);
}

}  // namespace
}  // namespace loom
