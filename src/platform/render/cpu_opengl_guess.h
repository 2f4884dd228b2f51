#pragma once
// Whether OpenGL in this window would be drawn by one of Mesa's CPU rasterizers (llvmpipe,
// softpipe), told before any OpenGL context exists: making one there costs a window about
// 100 ms and 90 MB before its first frame, and our own rasterizer draws the game faster.

#include <string>

struct SDL_Window;

namespace loom {

struct OpenGlGuess {
    bool onTheCpu = false;
    std::string why;  // for the log: what gave it away
};

// Looks at what needs no context: Mesa's own settings (LIBGL_ALWAYS_SOFTWARE,
// GALLIUM_DRIVER), whether the machine has a GPU device at all (/dev/dri/renderD*,
// /dev/nvidia*), and whether an X server offers direct rendering (Xvfb and VNC servers do
// not). Anything it cannot tell counts as a GPU.
OpenGlGuess guessOpenGl(SDL_Window* window);

// Mesa's CPU rasterizers, by the OpenGL renderer string of a context that exists.
bool isCpuRasterizer(const std::string& glRenderer);

}  // namespace loom
