#pragma once
// The desktop window: an SDL window and its events, turned into plain structs so that the
// runner and the recorder never see SDL types. Coordinates are window pixels (origin top
// left); the runner maps them into design units with the stretch.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_TouchFingerEvent;

namespace loom {

struct WindowOptions {
    int width = 960;
    int height = 640;
    std::string title = "Tuftalon";
    bool resizable = true;
    bool visible = true;
};

enum class WindowKey {
    Escape,
    Backspace,
    Back,  // the Android back key, as SDL reports it on some keyboards (AC_Back)
};

struct WindowEvent {
    enum class Kind {
        MouseDown,  // left button pressed at (x, y)
        MouseMove,  // pointer moved to (x, y); `pressed` tells whether the left button is held
        MouseUp,    // left button released at (x, y)
        KeyUp,      // `key` released
        Minimized,  // also an Android app going to the background
        Restored,   // and coming back
        Resized,    // new size in pixels in (width, height)
        // The drawing device or its render targets were reset (SDL_RENDER_DEVICE_RESET,
        // SDL_RENDER_TARGETS_RESET): uploaded pictures must be made again.
        RenderReset,
        Quit,
    };
    Kind kind = Kind::Quit;
    int x = 0, y = 0;
    bool pressed = false;
    WindowKey key = WindowKey::Escape;
    int width = 0, height = 0;
};

// SDL's video start on X11 does two things this game has no use for, and that cost the
// first frame 20 to 60 ms on a loaded machine:
//  - it asks the session's D-Bus for an input method and to hold off the screensaver; where
//    there is no session bus (Xvfb, a bare X session), D-Bus starts one with dbus-launch;
//  - Xlib's input method parses the locale's whole compose table (thousands of lines) for
//    typing accented letters; the game takes no text, only the back keys.
// While one of these lives, an absent bus is said to be absent and the compose table is
// empty; what the user set is kept. The environment is put back as it was at the end, for
// the programs the game starts later (the URL opener). It changes the environment: make it
// before other threads start, or while none reads it.
class QuietVideoStart {
  public:
    QuietVideoStart();
    ~QuietVideoStart();
    QuietVideoStart(const QuietVideoStart&) = delete;
    QuietVideoStart& operator=(const QuietVideoStart&) = delete;

  private:
    void setIfUnset(const char* name, const char* value);
    std::vector<const char*> set_;
};

class Window {
  public:
    // Opens the window, or logs why not and returns null (no display, no video driver).
    // Makes a QuietVideoStart of its own unless the caller has one.
    static std::unique_ptr<Window> open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every event since the last call, in order. Keys other than the back keys are dropped.
    // The first finger on a touch screen (a phone's) is the mouse's left button; other
    // fingers, and the mouse events SDL makes up from touches, are dropped.
    std::vector<WindowEvent> pollEvents();

    // Size of the drawable area in pixels.
    int width() const;
    int height() const;

    SDL_Window* sdlWindow() const { return window_; }

  private:
    explicit Window(SDL_Window* w) : window_(w) {}
    bool takeFinger(const SDL_TouchFingerEvent& finger, std::uint32_t type, WindowEvent& out);

    SDL_Window* window_;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;  // the finger that is the touch, while fingerDown_
};

}  // namespace loom
