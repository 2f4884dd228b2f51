// The exit dialog: the back key, "no", "yes", and what it tells the Java side.

#include <gtest/gtest.h>

#include "game/shell/shell_test_rig.h"
#include "platform/core/menu.h"
#include "platform/core/stage.h"
#include "promotion/exit_menu.h"
#include "services/settings_keys.h"

namespace {

using shelltest::HostScreen;
using shelltest::Rig;
using shelltest::sameTime;

// A scene with the dialog added the way every scene does it.
struct DialogScene {
    // Both pointers are plain observers. The shared pointer to the dialog ends with the
    // constructor, so from then on the dialog lives only because it was added to the screen;
    // neither pointer may be used after the rig has gone.
    HostScreen* screen = nullptr;
    exitMenu* dialog = nullptr;
    explicit DialogScene(Rig& rig) {
        screen = rig.screen<HostScreen>();
        auto made = exitMenu::createExitMenu(screen->game(), nullptr, screen);
        made->setGlobalZ(3);
        screen->add(made, 3);
        dialog = made.get();
    }
    // The centre of a button, in world units, where the player sees it now.
    loom::Point button(const char* name) const {
        // The bounding box is in the space of the button's parent, so its centre goes through the
        // parent to reach world units. The answer follows the timeline: ask again after the dialog
        // has moved, since a kept point goes stale.
        loom::Node* node = dialog->dialogRoot()->findPath(std::string("text/") + name);
        loom::Rect box = node->boundingBox();
        return node->parent()->toWorldSpace(box.center());
    }
};

// Creation alone sends the messages, so both flags have to be in the store before the scene is
// built. "showAd" goes out in each case, and either flag by itself adds "hideAd" after it; the
// order of the two is part of the check.
TEST(ExitDialog, CreationLetsTheBannerShowAndHidesItFromTheMenuOrLoading) {
    struct Case {
        bool onMain, onLoading;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {false, false, {"showAd"}},
        {true, false, {"showAd", "hideAd"}},
        {false, true, {"showAd", "hideAd"}},
    };
    for (const Case& c : cases) {
        Rig rig(shelltest::hostFactory(), [&](loom::SettingsStore& s) {
            s.setBool(keys::isOnMain, c.onMain);
            s.setBool(keys::isOnLoading, c.onLoading);
        });
        DialogScene scene(rig);
        EXPECT_EQ(rig.messageNames(), c.sent) << c.onMain << c.onLoading;
        EXPECT_FALSE(scene.dialog->shown());
    }
}

TEST(ExitDialog, BackOpensAndBackClosesWithTheBannerBack) {
    Rig rig(shelltest::hostFactory());
    DialogScene scene(rig);
    rig.driver().seconds(1);

    rig.driver().keyRelease(loom::Key::Back);
    rig.driver().frames(1);
    EXPECT_TRUE(scene.dialog->shown());
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check instead of passing by default.
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));
    EXPECT_EQ(scene.dialog->dialogTimeline()->currentAnimation(), "exitIn");
    rig.driver().seconds(1);
    // 320 - 165 + 62 puts the centre of "yes" at y = 217 once "exitIn" has had a second to run.
    EXPECT_NEAR(scene.button("yes").y, 320 - 165 + 62, 1) << "the dialog is on screen";

    // The key is handled in the frame that follows it, so the closing time is one frame of 1/30 s
    // ahead of now. It is worked out before the key goes in, and both the "showAd" time and the
    // return of the touches are measured from it.
    const double closedAt = rig.now() + 1.0 / 30;
    rig.driver().keyRelease(loom::Key::Escape);
    rig.driver().frames(1);
    EXPECT_FALSE(scene.dialog->shown());
    EXPECT_EQ(scene.dialog->dialogTimeline()->currentAnimation(), "exitOut");
    auto sent = rig.messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "showAd");
    EXPECT_TRUE(sameTime(sent.back().t, closedAt));

    // Scene touches come back 0.5 s after the dialog closed, not before.
    rig.runUntil(closedAt + 0.5 - 2.0 / 30);
    // Two frames short of the deadline, about 0.433 s after the close, the lock must still hold;
    // the next check, at 0.5 s, finds it open. Together they pin the delay to within two frames.
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true));
    rig.runUntil(closedAt + 0.5);
    EXPECT_TRUE(rig.store().getBool(keys::touchState, false));
    EXPECT_GT(scene.button("yes").y, 640) << "after exitOut the buttons are out of reach";
}

// The first close comes at about 2.0 s, so its touches are due at about 2.5 s. The dialog opens
// again at 2.2 s and the lock is read at 3.2 s, well after the old delay ran out: a delayed step
// that ignored the reopening would have written true by then.
TEST(ExitDialog, OpenedAgainWithinHalfASecondItKeepsTheSceneLocked) {
    Rig rig(shelltest::hostFactory());
    DialogScene scene(rig);
    rig.driver().seconds(1);
    rig.driver().keyRelease(loom::Key::Back);  // open
    rig.driver().seconds(1);
    rig.driver().keyRelease(loom::Key::Back);  // close: touches due back in 0.5 s
    rig.driver().seconds(0.2);
    rig.driver().keyRelease(loom::Key::Back);  // open again before that
    rig.driver().seconds(1);
    EXPECT_TRUE(scene.dialog->shown());
    EXPECT_FALSE(rig.store().getBool(keys::touchState, true))
        << "the scene under an open dialog must not answer";
}

TEST(ExitDialog, NoClosesItWithoutAWordToTheJavaSide) {
    Rig rig(shelltest::hostFactory());
    DialogScene scene(rig);
    rig.driver().seconds(1);
    // Where the buttons will be: nothing there before the dialog opens.
    rig.tap({480 - 120, 320 - 165 + 62});
    // The two taps land at (360, 217) and (600, 217). One of them is where "yes" will stand, and a
    // hit on it would finish the stage.
    rig.tap({480 + 120, 320 - 165 + 62});
    EXPECT_FALSE(rig.driver().stage().finished());

    rig.driver().keyRelease(loom::Key::Backspace);
    rig.driver().seconds(1);
    // Counted after the dialog has opened, so that only messages sent by closing it can change the
    // number. This is where "no" differs from the back key, whose close sends "showAd".
    const size_t sentBefore = rig.messages().size();
    rig.tap(scene.button("no"));
    EXPECT_FALSE(scene.dialog->shown());
    EXPECT_EQ(scene.dialog->dialogTimeline()->currentAnimation(), "exitOut");
    rig.driver().seconds(1);
    EXPECT_EQ(rig.messages().size(), sentBefore);
    EXPECT_TRUE(rig.store().getBool(keys::touchState, false));
    EXPECT_FALSE(rig.driver().stage().finished());
}

// DialogScene passes no menu, so this test builds its own scene. The dialog gets a plain pointer,
// and the local shared pointer keeps the menu alive to the end of the test.
TEST(ExitDialog, AGivenMenuIsOffWhileTheDialogIsOpen) {
    Rig rig(shelltest::hostFactory());
    auto* screen = rig.screen<HostScreen>();
    auto menu = std::make_shared<loom::Menu>();
    screen->add(menu);
    auto dialog = exitMenu::createExitMenu(screen->game(), menu.get(), screen);
    screen->add(dialog, 3);
    EXPECT_TRUE(menu->enabled());

    rig.driver().keyRelease(loom::Key::Back);
    rig.driver().seconds(1);
    EXPECT_FALSE(menu->enabled()) << "open";
    rig.driver().keyRelease(loom::Key::Back);
    // One frame is enough here: the menu is enabled as the dialog closes, while touchState follows
    // only half a second later.
    rig.driver().frames(1);
    EXPECT_TRUE(menu->enabled()) << "closed by the back key";

    rig.driver().keyRelease(loom::Key::Back);
    rig.driver().seconds(1);
    EXPECT_FALSE(menu->enabled()) << "open again";
    loom::Node* no = dialog->dialogRoot()->findPath("text/no");
    rig.tap(no->parent()->toWorldSpace(no->boundingBox().center()));
    EXPECT_TRUE(menu->enabled()) << "closed by no";
}

TEST(ExitDialog, YesEndsTheGameWithStatusZeroAndKeepsTheSettings) {
    std::string storePath;
    {
        Rig rig(shelltest::hostFactory());
        storePath = rig.storePath();
        DialogScene scene(rig);
        // Written during the run and not seeded beforehand, so finding it in the file later shows
        // that a change made in play survives the exit.
        rig.store().setInt(keys::StyleNo, 9);
        rig.driver().seconds(1);
        rig.driver().keyRelease(loom::Key::Back);
        rig.driver().seconds(1);
        rig.tap(scene.button("yes"));
        EXPECT_TRUE(rig.driver().stage().finished());
        EXPECT_EQ(rig.driver().stage().exitStatus(), 0);
        auto exits = rig.events("exit");
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].get("status"), "0");

        // What was written is on disk for the next run, read by a store of its own.
        loom::SettingsStore next;
        // The rig is still alive at this point, so the file must already hold the values; nothing
        // here may rely on a write made when the rig is torn down.
        ASSERT_TRUE(next.open(storePath));
        EXPECT_EQ(next.getInt(keys::StyleNo), 9);
        // Opening the dialog wrote false, and leaving through "yes" does not give the touches
        // back, so false is what the file keeps.
        EXPECT_FALSE(next.getBool(keys::touchState, true)) << "the dialog's own lock write";
    }
}

}  // namespace
