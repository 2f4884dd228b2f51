// On a phone SDL reports touches as fingers, the app's going to the background and coming
// back as app events, and the back button as a key: the window hands them on as the desktop's
// own mouse button, minimise, restore and back key, which the runner turns into the game's
// touches, background, foreground and back. SDL's dummy video driver stands in for the
// phone's window.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/render/window.h"

namespace {

using loom::WindowEvent;
using loom::WindowKey;

SDL_Event eventOf(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

std::unique_ptr<loom::Window> phoneWindow() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    loom::WindowOptions options;  // 960 x 640
    options.visible = false;
    auto window = loom::Window::open(options);
    EXPECT_TRUE(window) << SDL_GetError();
    if (window) window->pollEvents();  // whatever came with opening
    return window;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e = eventOf(type);
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(PhoneEvents, TheFirstFingerIsTheTouch) {
    auto window = phoneWindow();
    ASSERT_TRUE(window);
    SDL_Event events[] = {
        fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        fingerEvent(SDL_FINGERDOWN, 8, 0.9f, 0.9f),  // a second finger: not the touch
        fingerEvent(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
        fingerEvent(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
        fingerEvent(SDL_FINGERUP, 8, 0.8f, 0.8f),
        fingerEvent(SDL_FINGERUP, 7, 0.25f, 0.5f),
        fingerEvent(SDL_FINGERDOWN, 8, 1.0f, 1.0f),  // the next touch may be any finger
    };
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    // What SDL makes up from the same touches must not count twice.
    SDL_Event madeUp = eventOf(SDL_MOUSEBUTTONDOWN);
    madeUp.button.button = SDL_BUTTON_LEFT;
    madeUp.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&madeUp);

    using K = WindowEvent::Kind;
    struct Expected {
        K kind;
        int x, y;
        bool pressed;
    };
    const Expected expected[] = {{K::MouseDown, 480, 160, true},
                                 {K::MouseMove, 240, 320, true},
                                 {K::MouseUp, 240, 320, false},
                                 {K::MouseDown, 960, 640, true}};
    auto got = window->pollEvents();
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].x, expected[i].x) << i;
        EXPECT_EQ(got[i].y, expected[i].y) << i;
        EXPECT_EQ(got[i].pressed, expected[i].pressed) << i;
    }
}

TEST(PhoneEvents, PauseResumeAndBackReachTheGameAsTheDesktopsOwn) {
    auto window = phoneWindow();
    ASSERT_TRUE(window);

    // The order SDL's activity sends them in for a pause and a resume, then the back button.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND,
                        SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event e = eventOf(type);
        SDL_PushEvent(&e);
    }
    SDL_Event back = eventOf(SDL_KEYUP);
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&back);

    using K = WindowEvent::Kind;
    auto events = window->pollEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, K::Minimized);
    EXPECT_EQ(events[1].kind, K::Restored);
    EXPECT_EQ(events[2].kind, K::KeyUp);
    EXPECT_EQ(events[2].key, WindowKey::Back);
}

// A pause takes the finger: its "up" may never come, and the first finger after the return is
// the touch. Coming back, SDL may report that the drawing device or its render targets were
// reset; the window hands both on, so that the pictures are uploaded again.
TEST(PhoneEvents, APauseFreesTheTouchAndRenderResetsAreHandedOn) {
    auto window = phoneWindow();
    ASSERT_TRUE(window);
    SDL_Event events[] = {
        fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f), eventOf(SDL_APP_WILLENTERBACKGROUND),
        eventOf(SDL_APP_DIDENTERFOREGROUND),        eventOf(SDL_RENDER_DEVICE_RESET),
        eventOf(SDL_RENDER_TARGETS_RESET),          fingerEvent(SDL_FINGERDOWN, 9, 0.25f, 0.25f),
    };
    for (SDL_Event& e : events) SDL_PushEvent(&e);

    using K = WindowEvent::Kind;
    std::vector<K> kinds;
    for (const WindowEvent& e : window->pollEvents()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::MouseDown, K::Minimized, K::Restored, K::RenderReset,
                                     K::RenderReset, K::MouseDown}));
}

}  // namespace
