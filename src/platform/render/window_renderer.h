#pragma once
// The window drawing backend: SDL's renderer (OpenGL where available, which also runs on
// Mesa's software OpenGL under Xvfb) drawing each quad with SDL_RenderGeometry, pictures
// uploaded once per Image::id. Where SDL offers only a renderer that cannot blend
// premultiplied pixels, or its OpenGL is itself a CPU rasterizer (Mesa's llvmpipe, which
// needs many cores to keep up), frames are drawn by SoftwareRenderer and shown as one texture.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace loom {

class Window;
class WindowTextureCache;
class SoftwareRenderer;

// Who rasterizes a window's frames: SDL's renderer quad by quad, or SoftwareRenderer with
// the finished frame shown as one texture.
enum class FramePath {
    Automatic,  // SoftwareRenderer where the OpenGL driver itself draws on the CPU
    Renderer,
    Software,
};

struct WindowRendererOptions {
    Sampling sampling = Sampling::Bilinear;
    FramePath frames = FramePath::Automatic;
    // SDL render driver tried first ("opengl"); others follow if it cannot be had.
    std::string driver = "opengl";
    bool vsync = false;
};

class WindowRenderer final : public Renderer {
  public:
    // Null (and a log line) if SDL can give this window no renderer at all.
    static std::unique_ptr<WindowRenderer> create(Window& window,
                                                  const WindowRendererOptions& options = {});
    ~WindowRenderer() override;

    void draw(const DrawList& list) override;
    Image readFrame() override;
    void present() override;
    int width() const override;
    int height() const override;
    void purgeTextures() override;
    std::string name() const override;

    // The OpenGL renderer string under SDL's renderer ("llvmpipe (LLVM ...)"); empty
    // when SDL draws without OpenGL.
    const std::string& openGl() const { return openGl_; }

    // Uploaded pictures currently held (for tests and the statistics overlay).
    std::size_t cachedTextures() const;

  private:
    WindowRenderer() = default;
    void drawWithSoftware(const DrawList& list);

    SDL_Renderer* renderer_ = nullptr;
    std::string driverName_;
    std::string openGl_;
    int overMode_ = 0, addMode_ = 0;  // SDL_BlendMode values
    std::unique_ptr<WindowTextureCache> cache_;
    // Fallback when the renderer cannot do premultiplied blending.
    std::unique_ptr<SoftwareRenderer> software_;
    SDL_Texture* softwareTexture_ = nullptr;
    int softwareTextureW_ = 0, softwareTextureH_ = 0;
    bool drawn_ = false;
};

}  // namespace loom
