/*
 * Shows draw lists in a window by one of two paths: SDL's renderer with cached textures, or the
 * software renderer with its frame copied to the window surface. The path is chosen once, at
 * creation, and falls back to software when SDL's renderer is missing, unsuitable or itself runs
 * on the CPU. A frame is a draw, then optionally a read-back, then a present. On the software path
 * draw may already fill the surface, and present uses the remembered surface pointer to tell
 * whether a copy is still needed.
 */
#include "platform/render/window_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"
#include "platform/render/cpu_opengl_guess.h"
#include "platform/render/design_mapping.h"
#include "platform/render/pixel_spans.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_texture_cache.h"

namespace loom {
namespace {

// Clamping comes first so that the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded
// to 128.
Uint8 toByte(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Returns SDL's index for the driver of exactly this name, or -1 when this build of SDL has none.
int findDriver(const std::string& name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// The OpenGL renderer string of an SDL renderer on OpenGL or OpenGL ES ("llvmpipe (LLVM
// 15.0.6, 256 bits)"); empty for the other drivers. SDL leaves its context current.
std::string openGlRenderer(const std::string& driver) {
    if (driver.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL at run time, so nothing here links to OpenGL. The call needs a current
    // context, so this must run after the SDL renderer has been created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// One NaN or infinite coordinate, in a corner or in the texture position, rejects the whole quad.
bool finiteQuad(const DrawQuad& q) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(q.corner[i].x) || !std::isfinite(q.corner[i].y) ||
            !std::isfinite(q.uv[i].x) || !std::isfinite(q.uv[i].y))
            return false;
    return true;
}

// Consecutive quads with the same picture and blend go to SDL in one call.
struct Batch {
    // The indices count from the start of this vertex list, so the two are filled and cleared
    // together. Texture and mode apply to everything gathered so far: flush before changing
    // either.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;

    void flush(SDL_Renderer* r) {
        // Makes flushing an empty batch harmless, as happens when the first quad of a frame sets
        // the texture or mode.
        if (indices.empty()) return;
        // SDL takes the blend mode of textured geometry from the texture and that of plain
        // geometry from the renderer.
        if (texture)
            SDL_SetTextureBlendMode(texture, mode);
        else
            SDL_SetRenderDrawBlendMode(r, mode);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }
};

}  // namespace

// Decides the path in order: the caller's wish, the guess, then an actual try at SDL's renderer.
// Any failure there leads to the software path, even when the caller did not ask for Automatic.
// Null is returned only if the window surface cannot be had either.
std::unique_ptr<WindowRenderer> WindowRenderer::create(Window& window,
                                                       const WindowRendererOptions& options) {
    std::unique_ptr<WindowRenderer> self(new WindowRenderer(window.sdlWindow()));
    bool software = options.frames == FramePath::Software;
    if (options.frames == FramePath::Automatic && options.guessBeforeOpenGl) {
        // Asked before openRenderer, so a positive guess means no SDL renderer is created for this
        // window at all.
        OpenGlGuess guess = guessOpenGl(window.sdlWindow());
        if (guess.onTheCpu) {
            debugf("render: OpenGL would run on the CPU here (%s); drawing in software",
                   guess.why.c_str());
            software = true;
        }
    }
    if (!software && !self->openRenderer(options)) software = true;
    if (software && !self->openSurface(options)) return nullptr;
    debugf("render: window renderer %s", self->name().c_str());
    return self;
}

// On success the renderer, its blend modes and the texture cache are all set. On failure renderer_
// is null again, which openSurface depends on: SDL does not let a window use both a renderer and a
// window surface.
bool WindowRenderer::openRenderer(const WindowRendererOptions& options) {
    Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL turns its own command batching off when a driver is picked by index; this
    // renderer never draws behind SDL's back, so batching is safe and saves GL calls.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    int preferred = findDriver(options.driver);
    // The named driver is only a preference. If it is absent or fails to start, index -1 lets SDL
    // choose one.
    if (preferred >= 0) renderer_ = SDL_CreateRenderer(window_, preferred, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
        logf("render: no SDL renderer for the window (%s); drawing in software", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    driverName_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
    // Source plus destination times (1 - source alpha), for colour and alpha alike. The source is
    // not multiplied by its alpha, since premultiplied pictures already are: 0.5 at alpha 0.5 over
    // 1.0 gives 0.5 + 0.5 * 1.0 = 1.0.
    overMode_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    addMode_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Premultiplied pictures need these modes; a renderer that refuses either would darken
    // every soft edge, so such a window shows software-drawn frames instead.
    for (int mode : {overMode_, addMode_}) {
        // Setting the mode serves as a probe: SDL returns an error for a combination the driver
        // cannot do, and nothing is drawn.
        if (SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode)) != 0) {
            logf("render: the %s renderer cannot blend premultiplied pictures; drawing in software",
                 driverName_.c_str());
            closeRenderer();
            return false;
        }
    }
    // The driver name alone cannot tell a graphics card from a CPU implementation; the renderer
    // string can. Only Automatic acts on it, so an explicit choice of SDL's renderer stands.
    openGl_ = openGlRenderer(driverName_);
    if (options.frames == FramePath::Automatic && isCpuRasterizer(openGl_)) {
        // Measured on 2 cores: llvmpipe needs 42 ms for the busiest salon frame, our own
        // rasterizer a fraction of that.
        debugf("render: OpenGL is %s, a CPU rasterizer; drawing in software", openGl_.c_str());
        closeRenderer();
        return false;
    }
    cache_ =
        std::make_unique<WindowTextureCache>(renderer_, options.sampling == Sampling::Bilinear);
    return true;
}

// The cache goes first, while the renderer its textures belong to still exists. Calling this again
// is harmless, so the destructor can run after a failed openRenderer or on the software path.
void WindowRenderer::closeRenderer() {
    cache_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

bool WindowRenderer::openSurface(const WindowRendererOptions& options) {
    // Left to itself SDL would back the surface with a texture of its own renderer, that is
    // with the very OpenGL context this path exists to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        logf("render: the window has no surface to show frames on (%s)", SDL_GetError());
        return false;
    }
    SoftwareRendererOptions so;
    so.sampling = options.sampling;
    so.keepSpans = options.keepSpans;
    // A surface without area still gets a renderer of at least 1 x 1; draw applies the same
    // minimum.
    so.width = std::max(1, surface->w);
    so.height = std::max(1, surface->h);
    software_ = std::make_unique<SoftwareRenderer>(so);
    return true;
}

WindowRenderer::WindowRenderer(SDL_Window* window) : window_(window) {}

// The window is borrowed and is not destroyed here.
WindowRenderer::~WindowRenderer() {
    closeRenderer();
}

// With a renderer this is the size of its output; otherwise, the software path included, it is the
// window's size in pixels.
int WindowRenderer::width() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int WindowRenderer::height() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

std::string WindowRenderer::name() const {
    return software_ ? "software+surface" : "sdl:" + driverName_;
}

std::size_t WindowRenderer::cachedTextures() const {
    return cache_ ? cache_->size() : 0;
}

// Does nothing on the software path, which has no texture cache.
void WindowRenderer::purgeTextures() {
    if (cache_) cache_->purge();
}

void WindowRenderer::draw(const DrawList& list) {
    drawn_ = true;
    if (software_) {
        const int w = std::max(1, width()), h = std::max(1, height());
        // The size is compared at every draw, so a window resize takes effect with the next frame
        // and needs no separate call.
        if (software_->width() != w || software_->height() != h) software_->resize(w, h);
        // Where the surface keeps one of the two byte orders a frame converts to cheaply, the
        // bands write it as they finish, on their own threads; present() then only shows it.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        FrameCopy copy;
        // Cleared before the checks, so a frame that cannot go straight to the surface leaves no
        // pointer from an earlier one, and present() falls back to copying.
        surfaceDrawn_ = nullptr;
        // Drawing threads write to the surface's memory directly, so it must match the frame's
        // size and need no lock. Otherwise `copy` stays empty and the frame is drawn only into the
        // renderer's own pixels.
        if (surface && surface->w == w && surface->h == h && !SDL_MUSTLOCK(surface)) {
            const Uint32 format = surface->format->format;
            // Software frames are in ABGR8888 order. The X formats differ only in ignoring the top
            // byte, so they can take the same bytes.
            const bool sameOrder =
                format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
            const bool redBlueSwapped =
                format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
            if (sameOrder || redBlueSwapped) {
                copy = {static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                        redBlueSwapped};
                surfaceDrawn_ = surface;
            }
        }
        software_->draw(list, copy);
    } else {
        drawQuads(list);
    }
}

void WindowRenderer::drawQuads(const DrawList& list) {
    const int w = width(), h = height();
    // The minimum of 1 keeps the mapping from being built for an empty output.
    DesignMapping map(std::max(1, w), std::max(1, h));
    const Color4& cc = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, toByte(cc.r), toByte(cc.g), toByte(cc.b), toByte(cc.a));
    SDL_RenderClear(renderer_);

    Batch batch;
    for (const DrawQuad& q : list.quads()) {
        if (!finiteQuad(q)) continue;  // the software path drops these too
        SDL_Texture* tex = nullptr;
        // Three things must hold for the blend to be skipped: full colour alpha, Normal blending
        // and, where there is a picture, one without transparency. A quad faded to 0.9 still
        // blends even if its picture is opaque.
        bool opaque = q.color.a >= 1.0f && q.blend == BlendMode::Normal;
        if (q.image) {
            WindowTextureCache::Texture t = cache_->get(*q.image);
            // A picture without a texture loses only its own quad; the rest of the list is still
            // drawn.
            if (!t.texture) continue;
            tex = t.texture;
            opaque = opaque && t.opaque;
        }
        auto mode =
            static_cast<SDL_BlendMode>(q.blend == BlendMode::Additive ? addMode_ : overMode_);
        // Nothing shows through an opaque picture: skip reading the frame under it.
        if (opaque) mode = SDL_BLENDMODE_NONE;
        // Only neighbours in the list are merged, which keeps the painting order: pictures A, A,
        // B, A take three calls, not two.
        if (tex != batch.texture || mode != batch.mode) {
            batch.flush(renderer_);
            batch.texture = tex;
            batch.mode = mode;
        }
        SDL_Color c{toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)};
        // Quads give texture positions in texels, while SDL wants 0 to 1: u = 32 in a picture 64
        // wide becomes 0.5. Plain quads have no size to divide by and use 0.
        float iw = q.image ? 1.0f / static_cast<float>(q.image->width) : 0.0f;
        float ih = q.image ? 1.0f / static_cast<float>(q.image->height) : 0.0f;
        // Taken before the four vertices are added. The second quad of a batch has base 4 and so
        // the indices 4, 5, 6, 4, 6, 7.
        int base = static_cast<int>(batch.vertices.size());
        for (int i = 0; i < 4; ++i) {
            Point p = map.toPixels(q.corner[i]);
            batch.vertices.push_back({{p.x, p.y}, c, {q.uv[i].x * iw, q.uv[i].y * ih}});
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be
        // given in order around the quad.
        for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
    }
    // No later quad comes to push out the last batch, so it is flushed here.
    batch.flush(renderer_);
}

// Copies the frame into the window surface in the surface's own byte order and shows it.
void WindowRenderer::showSoftwareFrame() {
    // Fetched anew because SDL replaces the surface when the window is resized; a pointer kept
    // from before could be stale.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int w = software_->width(), h = software_->height();
    // A resize since the frame was drawn: the next frame has the new size.
    if (surface->w != w || surface->h != h) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const std::uint32_t* frame = software_->pixels();
    const Uint32 format = surface->format->format;
    const bool sameOrder = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
    const bool redBlueSwapped =
        format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
    if (sameOrder || redBlueSwapped) {
        // Goes row by row because the surface's pitch is in bytes and may be more than w * 4,
        // while the frame's rows are packed without gaps.
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
            const std::uint32_t* from = frame + static_cast<std::ptrdiff_t>(y) * w;
            if (sameOrder)
                std::memcpy(row, from, static_cast<std::size_t>(w) * 4);
            else
                spans::swapRedBlue(row, from, w);
        }
    } else {
        // Any other surface format goes through SDL's general conversion.
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, frame, w * 4, format, surface->pixels,
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}

// Gives the frame between draw() and present(); at other times the image is empty, since the back
// buffer's contents are not defined after SDL presents it.
Image WindowRenderer::readFrame() {
    Image out;
    if (!drawn_) return out;
    if (software_) return software_->readFrame();
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.id = Image::nextId();
    // The cast comes first so that the product is computed in size_t and not in int.
    out.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(),
                             w * 4) != 0) {
        logf("render: cannot read the frame back (%s)", SDL_GetError());
        return {};
    }
    return out;
}

void WindowRenderer::present() {
    drawn_ = false;
    if (software_) {
        // The surface already holds the frame unless it was remade (a resize) since.
        SDL_Surface* surface = surfaceDrawn_ ? SDL_GetWindowSurface(window_) : nullptr;
        // The pointer shows that the surface is the one draw() filled, and the sizes that it still
        // matches the frame. If either differs, the frame is copied again or, when the sizes
        // disagree, skipped.
        if (surface && surface == surfaceDrawn_ && surface->w == software_->width() &&
            surface->h == software_->height())
            SDL_UpdateWindowSurface(window_);
        else
            showSoftwareFrame();
        // The direct route serves one present per draw. Presenting again without drawing copies
        // the last software frame from its own pixels.
        surfaceDrawn_ = nullptr;
        return;
    }
    SDL_RenderPresent(renderer_);
    // Without a software renderer, create() has returned only after openRenderer succeeded, so the
    // cache exists here.
    cache_->endFrame();
}

}  // namespace loom
