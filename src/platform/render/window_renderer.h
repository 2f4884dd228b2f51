#pragma once
// The window drawing backend, one of two ways:
//  - on a GPU, SDL's renderer (OpenGL on the desktop, OpenGL ES 2 on phones) draws each
//    quad with SDL_RenderGeometry, pictures uploaded once per Image::id;
//  - where OpenGL would be one of Mesa's CPU rasterizers (Xvfb, a machine without a GPU),
//    or SDL's renderer cannot blend premultiplied pictures, SoftwareRenderer draws the
//    frame and it is shown through the window's own surface, with no OpenGL at all.
// The choice is made before any OpenGL context exists where the machine tells enough.

#include <memory>
#include <string>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace loom {

class Window;
class WindowTextureCache;
class SoftwareRenderer;

// Who rasterizes a window's frames.
enum class FramePath {
    Automatic,  // our rasterizer where OpenGL would draw on the CPU, else SDL's renderer
    Renderer,   // SDL's renderer quad by quad (our rasterizer only if it cannot blend)
    Software,   // our rasterizer, shown through the window surface
};

struct WindowRendererOptions {
    Sampling sampling = Sampling::Bilinear;
    FramePath frames = FramePath::Automatic;
    // SDL render driver tried first ("opengl", "opengles2"); others follow if it cannot be had.
    std::string driver = "opengl";
    bool vsync = false;
    // Automatic only: tell a CPU rasterizer from the machine before making a context. Off,
    // the context is made and its renderer string asked (slower; for tests of that path).
    bool guessBeforeOpenGl = true;
    // Our frames only: keep still pictures' texels from frame to frame (SoftwareRendererOptions).
    bool keepSpans = true;
};

class WindowRenderer final : public Renderer {
  public:
    // Null (and a log line) if this window can be drawn neither way.
    static std::unique_ptr<WindowRenderer> create(Window& window,
                                                  const WindowRendererOptions& options = {});
    ~WindowRenderer() override;

    void draw(const DrawList& list) override;
    Image readFrame() override;
    void present() override;
    int width() const override;
    int height() const override;
    void purgeTextures() override;
    // "sdl:opengl", "sdl:opengles2", ... or "software+surface".
    std::string name() const override;

    // Frames drawn by our rasterizer and shown through the window surface.
    bool drawsInSoftware() const { return software_ != nullptr; }
    // The OpenGL renderer string under SDL's renderer ("llvmpipe (LLVM ...)"); empty when
    // no OpenGL context was made.
    const std::string& openGl() const { return openGl_; }

    // Uploaded pictures currently held (for tests and the statistics overlay).
    std::size_t cachedTextures() const;

  private:
    explicit WindowRenderer(SDL_Window* window);
    bool openRenderer(const WindowRendererOptions& options);
    void closeRenderer();
    bool openSurface(const WindowRendererOptions& options);
    void drawQuads(const DrawList& list);
    void showSoftwareFrame();

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    std::string driverName_;
    std::string openGl_;
    int overMode_ = 0, addMode_ = 0;  // SDL_BlendMode values
    std::unique_ptr<WindowTextureCache> cache_;
    std::unique_ptr<SoftwareRenderer> software_;
    SDL_Surface* surfaceDrawn_ = nullptr;  // the window surface the last frame was drawn into
    bool drawn_ = false;
};

}  // namespace loom
