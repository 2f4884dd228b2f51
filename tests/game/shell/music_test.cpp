// The per-screen sound player: the sound button, the music switch and effects.

#include "screens/music.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "services/settings_keys.h"
#include "shell_test_rig.h"

namespace {

using shelltest::HostScreen;
using shelltest::Rig;

// Both the place where the tests put the button and the point they tap, so a tap lands on it only
// while the two uses share this value.
constexpr loom::Point kButton{880, 570};

std::string pictureName(const loom::ImageMenuItem* item) {
    if (!item || !item->normalImage()) return "<none>";
    const std::string& path = item->normalImage()->path;
    return path.substr(path.find_last_of('/') + 1);
}

TEST(SoundButton, TurnsTheMusicOffAndOnWhenTouchesAreOpen) {
    Rig rig(shelltest::hostFactory(),
            [](loom::SettingsStore& s) { s.setBool(keys::soundState, true); });
    auto* screen = rig.screen<HostScreen>();
    screen->addSoundButton(kButton.x, kButton.y, screen);
    ASSERT_EQ(pictureName(screen->soundButton()), "soundOn.png");

    rig.tap(kButton);
    EXPECT_FALSE(screen->musicOn());
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check too.
    EXPECT_FALSE(rig.store().getBool(keys::soundState, true));
    EXPECT_FLOAT_EQ(rig.context().audio().musicVolume(), 0.0f);
    EXPECT_EQ(pictureName(screen->soundButton()), "soundOff.png");
    // The pressed picture has to change along with the normal one, or a finger held on the button
    // would bring up the old state.
    EXPECT_EQ(screen->soundButton()->pressedImage(), screen->soundButton()->normalImage());

    rig.driver().seconds(0.5);
    rig.tap(kButton);
    EXPECT_TRUE(screen->musicOn());
    EXPECT_TRUE(rig.store().getBool(keys::soundState, false));
    EXPECT_FLOAT_EQ(rig.context().audio().musicVolume(), 1.0f);
    EXPECT_EQ(pictureName(screen->soundButton()), "soundOn.png");
}

TEST(SoundButton, OnlyPulsesWhileTheTouchLockIsClosed) {
    Rig rig(shelltest::hostFactory(),
            [](loom::SettingsStore& s) { s.setBool(keys::soundState, true); });
    auto* screen = rig.screen<HostScreen>();
    screen->addSoundButton(kButton, screen);
    screen->disableSceneTouch();
    // Counted after the lock is closed, because closing it writes touchState itself; a count taken
    // earlier would not match the one at the end.
    const size_t writes = rig.settingWrites().size();

    rig.tap(kButton);
    // The pulse runs from the frame after the tap: 0.8 at 0.2 s, back to 1 at 0.4 s.
    rig.driver().frames(1);
    // One frame in, the scale is somewhere between 1 and 0.8, so only its direction is checked.
    EXPECT_LT(screen->soundButton()->scale(), 1.0f);
    rig.driver().seconds(0.5);
    EXPECT_FLOAT_EQ(screen->soundButton()->scale(), 1.0f);

    EXPECT_TRUE(screen->musicOn());
    EXPECT_EQ(pictureName(screen->soundButton()), "soundOn.png");
    EXPECT_EQ(rig.settingWrites().size(), writes) << "nothing may be written";
}

TEST(SoundButton, TheNextScreenTakesTheSwitchFromTheStore) {
    Rig rig(shelltest::hostFactory(),
            [](loom::SettingsStore& s) { s.setBool(keys::soundState, true); });
    auto* screen = rig.screen<HostScreen>();
    screen->addSoundButton(kButton, screen);
    rig.tap(kButton);

    // Built on the same game while the first screen is still there: the two share the store, so
    // the switch turned off by the tap has to reach this one through it.
    auto next = HostScreen::create(rig.game());
    next->addSoundButton(kButton, next.get());
    EXPECT_FALSE(next->musicOn());
    EXPECT_EQ(pictureName(next->soundButton()), "soundOff.png");
    EXPECT_FLOAT_EQ(rig.context().audio().musicVolume(), 0.0f);
}

TEST(Music, OffMeansSilentMusicButAudibleEffects) {
    Rig rig(shelltest::hostFactory(),
            [](loom::SettingsStore& s) { s.setBool(keys::soundState, false); });
    auto* screen = rig.screen<HostScreen>();
    screen->playbackGroundMusic("bg.mp3");
    screen->playEffect("sounds/selection.mp3", false);
    // With the switch off the request leaves no music event at all, not even a muted one.
    EXPECT_TRUE(rig.events("music").empty());
    auto effects = rig.events("effect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].get("file"), "sounds/selection.mp3");
    EXPECT_EQ(effects[0].get("loop"), "false");

    // Turning the music on does not start music that was never started.
    screen->addSoundButton(kButton, screen);
    rig.tap(kButton);
    EXPECT_TRUE(screen->musicOn());
    EXPECT_TRUE(rig.events("music").empty());
    // The same request now gets through, and the single event shows that the earlier one was
    // dropped, not kept for later.
    screen->playbackGroundMusic("bg.mp3");
    auto music = rig.events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].get("loop"), "true");
}

TEST(Music, ShowingAndHidingTheButton) {
    Rig rig(shelltest::hostFactory(),
            [](loom::SettingsStore& s) { s.setBool(keys::soundState, true); });
    auto* screen = rig.screen<HostScreen>();
    // Without a button both do nothing.
    screen->hideSoundBtn();
    screen->showSoundBtn();

    screen->addSoundButton(kButton, screen);
    screen->hideSoundBtn();
    rig.tap(kButton);
    EXPECT_TRUE(screen->musicOn()) << "a hidden button cannot be tapped";
    screen->showSoundBtn();
    // Also proves that the hidden tap changed nothing: had it turned the music off, this one would
    // turn it on again and the check below would fail.
    rig.tap(kButton);
    EXPECT_FALSE(screen->musicOn());
}

}  // namespace
