/*
 * Opens an SDL window and turns SDL's event queue into plain window events. Opening brings up the
 * video subsystem under a temporary environment and then creates the window; the destructor undoes
 * the two in reverse. Polling drains the queue and drops what the program does not use. Touches
 * become the same events as the left mouse button, and the finger being followed is remembered
 * from one poll to the next.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/base/log.h"

namespace loom {

QuietVideoStart::QuietVideoStart() {
    setIfUnset("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    setIfUnset("XCOMPOSEFILE", "/dev/null");
}

QuietVideoStart::~QuietVideoStart() {
    for (const char* name : set_) unsetenv(name);
}

// A variable that exists is kept and not recorded, so the destructor removes only what this object
// added. That also makes nesting work: inside a caller's own QuietVideoStart, the one in
// Window::open finds both names set, records nothing and leaves them in place when it ends.
void QuietVideoStart::setIfUnset(const char* name, const char* value) {
    if (std::getenv(name)) return;
    setenv(name, value, 1);
    // Only the pointer is stored, so a name must outlive the object; string literals do.
    set_.push_back(name);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    // Lives until this function returns, so it covers both the video start and the window's
    // creation, and the environment is restored on the failure paths too.
    QuietVideoStart quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logf("window: no video (%s)", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = 0;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w) {
        logf("window: cannot create a window (%s)", SDL_GetError());
        // SDL counts subsystem starts, so the successful one above needs its matching quit even
        // though no Window will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(w));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

// The game is single-touch: the first finger down is the touch until it lifts.
bool Window::takeFinger(const SDL_TouchFingerEvent& finger, std::uint32_t type, WindowEvent& out) {
    if (type == SDL_FINGERDOWN) {
        // While finger 7 is down, finger 9 is dropped here. If 7 then lifts, 9 is still ignored,
        // because its motion and lift fail the check below; the next touch begins with a new
        // finger down.
        if (fingerDown_) return false;
        fingerDown_ = true;
        finger_ = finger.fingerId;
        out.kind = WindowEvent::Kind::MouseDown;
    } else {
        if (!fingerDown_ || finger.fingerId != finger_) return false;
        out.kind = type == SDL_FINGERUP ? WindowEvent::Kind::MouseUp : WindowEvent::Kind::MouseMove;
        if (type == SDL_FINGERUP) fingerDown_ = false;
    }
    out.pressed = type != SDL_FINGERUP;
    // Fingers come in 0..1 of the window; mouse events in its coordinates.
    int w = 0, h = 0;
    // On a window 960 wide, finger.x = 0.5 gives x = 480, the same scale that mouse events use.
    SDL_GetWindowSize(window_, &w, &h);
    out.x = static_cast<int>(std::lround(finger.x * static_cast<float>(w)));
    out.y = static_cast<int>(std::lround(finger.y * static_cast<float>(h)));
    return true;
}

std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> out;
    SDL_Event e;
    // In the switch, `break` leads to the push_back at the bottom, while `continue` goes straight
    // to the next SDL event and drops this one.
    while (SDL_PollEvent(&e)) {
        WindowEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = WindowEvent::Kind::Quit;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also sends a made-up mouse event for a touch; without the second test a tap
                // would be reported twice, here and through takeFinger.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                    continue;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::MouseDown
                                                        : WindowEvent::Kind::MouseUp;
                ev.x = e.button.x;
                ev.y = e.button.y;
                ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = WindowEvent::Kind::MouseMove;
                ev.x = e.motion.x;
                ev.y = e.motion.y;
                // Taken from the button state carried by the motion event itself, so it needs no
                // memory of earlier presses.
                ev.pressed = (e.motion.state & SDL_BUTTON_LMASK) != 0;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                if (!takeFinger(e.tfinger, e.type, ev)) continue;
                break;
            case SDL_KEYUP:
                ev.kind = WindowEvent::Kind::KeyUp;
                if (e.key.keysym.sym == SDLK_ESCAPE)
                    ev.key = WindowKey::Escape;
                else if (e.key.keysym.sym == SDLK_BACKSPACE)
                    ev.key = WindowKey::Backspace;
                else if (e.key.keysym.sym == SDLK_AC_BACK)
                    ev.key = WindowKey::Back;
                else
                    continue;
                break;
            // An Android app going to the background and coming back; a desktop window is
            // minimised and restored instead.
            case SDL_APP_WILLENTERBACKGROUND:
                ev.kind = WindowEvent::Kind::Minimized;
                // The system takes the finger; its "up" may never come, and the next finger
                // down after the return must be the touch.
                fingerDown_ = false;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                ev.kind = WindowEvent::Kind::RenderReset;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ev.kind = WindowEvent::Kind::Restored;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    ev.kind = WindowEvent::Kind::Minimized;
                    // A finger held at this moment gets no MouseUp: its later lift fails
                    // takeFinger's check. Minimized is the last event for that touch.
                    fingerDown_ = false;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    ev.kind = WindowEvent::Kind::Restored;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // SIZE_CHANGED comes for resizes made by the program as well as by the user.
                    // The event's own numbers are window coordinates, so the pixel size is asked
                    // for separately.
                    ev.kind = WindowEvent::Kind::Resized;
                    SDL_GetWindowSizeInPixels(window_, &ev.width, &ev.height);
                } else {
                    continue;
                }
                break;
            default:
                continue;
        }
        out.push_back(ev);
    }
    return out;
}

}  // namespace loom
