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

class Window {
  public:
    // Opens the window, or logs why not and returns null (no display, no video driver).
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
