// On a phone SDL reports the app's going to the background and coming back as app events,
// and the back button as a key: the window hands them on as the desktop's own minimise,
// restore and back key, which the runner turns into the game's background, foreground and
// back. SDL's dummy video driver stands in for the phone's window.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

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

TEST(PhoneEvents, PauseResumeAndBackReachTheGameAsTheDesktopsOwn) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    loom::WindowOptions options;
    options.visible = false;
    auto window = loom::Window::open(options);
    ASSERT_TRUE(window) << SDL_GetError();
    window->pollEvents();  // whatever came with opening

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

}  // namespace
