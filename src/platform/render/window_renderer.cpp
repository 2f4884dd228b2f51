#include "platform/render/window_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"
#include "platform/render/design_mapping.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_texture_cache.h"

namespace loom {
namespace {

Uint8 toByte(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

int findDriver(const std::string& name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// The OpenGL renderer string of an SDL renderer on OpenGL ("llvmpipe (LLVM 15.0.6, 256
// bits)"); empty for the other drivers. SDL leaves its context current after creating it.
std::string openGlRenderer(const std::string& driver) {
    if (driver.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's CPU rasterizers.
bool drawsOnTheCpu(const std::string& glRenderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(cpu) != std::string::npos) return true;
    return false;
}

bool finiteQuad(const DrawQuad& q) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(q.corner[i].x) || !std::isfinite(q.corner[i].y) ||
            !std::isfinite(q.uv[i].x) || !std::isfinite(q.uv[i].y))
            return false;
    return true;
}

// Consecutive quads with the same picture and blend go to SDL in one call.
struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;

    void flush(SDL_Renderer* r) {
        if (indices.empty()) return;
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

std::unique_ptr<WindowRenderer> WindowRenderer::create(Window& window,
                                                       const WindowRendererOptions& options) {
    Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = nullptr;
    // SDL turns its own command batching off when a driver is picked by index; this
    // renderer never draws behind SDL's back, so batching is safe and saves GL calls.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    int preferred = findDriver(options.driver);
    if (preferred >= 0) r = SDL_CreateRenderer(window.sdlWindow(), preferred, flags);
    if (!r) r = SDL_CreateRenderer(window.sdlWindow(), -1, flags);
    if (!r) {
        logf("render: no renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowRenderer> self(new WindowRenderer());
    self->renderer_ = r;
    SDL_RendererInfo info;
    self->driverName_ = SDL_GetRendererInfo(r, &info) == 0 ? info.name : "unknown";
    self->overMode_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    self->addMode_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Premultiplied pictures need these modes; a renderer that refuses them would darken
    // every soft edge, so such a window shows software-drawn frames instead.
    bool blends = SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(self->overMode_)) == 0 &&
                  SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(self->addMode_)) == 0;
    self->openGl_ = openGlRenderer(self->driverName_);
    bool software = options.frames == FramePath::Software;
    if (!blends) {
        logf("render: the %s renderer cannot blend premultiplied pictures; drawing in software",
             self->driverName_.c_str());
        software = true;
    } else if (options.frames == FramePath::Automatic && drawsOnTheCpu(self->openGl_)) {
        // Measured on 2 cores: llvmpipe needs 42 ms for the busiest salon frame, our own
        // rasterizer and one texture upload about half that; with 15 cores they are even.
        logf("render: OpenGL is %s, a CPU rasterizer; drawing in software", self->openGl_.c_str());
        software = true;
    }
    if (software) {
        SoftwareRendererOptions so;
        so.sampling = options.sampling;
        so.width = std::max(1, window.width());
        so.height = std::max(1, window.height());
        self->software_ = std::make_unique<SoftwareRenderer>(so);
    } else {
        self->cache_ =
            std::make_unique<WindowTextureCache>(r, options.sampling == Sampling::Bilinear);
    }
    logf("render: window renderer %s", self->name().c_str());
    return self;
}

WindowRenderer::~WindowRenderer() {
    cache_.reset();
    if (softwareTexture_) SDL_DestroyTexture(softwareTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

int WindowRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string WindowRenderer::name() const {
    return "sdl:" + driverName_ + (software_ ? "+software" : "");
}

std::size_t WindowRenderer::cachedTextures() const {
    return cache_ ? cache_->size() : 0;
}

void WindowRenderer::purgeTextures() {
    if (cache_) cache_->purge();
}

void WindowRenderer::draw(const DrawList& list) {
    drawn_ = true;
    if (software_) {
        drawWithSoftware(list);
        return;
    }
    const int w = width(), h = height();
    DesignMapping map(std::max(1, w), std::max(1, h));
    const Color4& cc = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, toByte(cc.r), toByte(cc.g), toByte(cc.b), toByte(cc.a));
    SDL_RenderClear(renderer_);

    Batch batch;
    for (const DrawQuad& q : list.quads()) {
        if (!finiteQuad(q)) continue;  // the software path drops these too
        SDL_Texture* tex = nullptr;
        bool opaque = q.color.a >= 1.0f && q.blend == BlendMode::Normal;
        if (q.image) {
            WindowTextureCache::Texture t = cache_->get(*q.image);
            if (!t.texture) continue;
            tex = t.texture;
            opaque = opaque && t.opaque;
        }
        auto mode =
            static_cast<SDL_BlendMode>(q.blend == BlendMode::Additive ? addMode_ : overMode_);
        // Nothing shows through an opaque picture: skip reading the frame under it.
        if (opaque) mode = SDL_BLENDMODE_NONE;
        if (tex != batch.texture || mode != batch.mode) {
            batch.flush(renderer_);
            batch.texture = tex;
            batch.mode = mode;
        }
        SDL_Color c{toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)};
        float iw = q.image ? 1.0f / static_cast<float>(q.image->width) : 0.0f;
        float ih = q.image ? 1.0f / static_cast<float>(q.image->height) : 0.0f;
        int base = static_cast<int>(batch.vertices.size());
        for (int i = 0; i < 4; ++i) {
            Point p = map.toPixels(q.corner[i]);
            batch.vertices.push_back({{p.x, p.y}, c, {q.uv[i].x * iw, q.uv[i].y * ih}});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
    }
    batch.flush(renderer_);
}

void WindowRenderer::drawWithSoftware(const DrawList& list) {
    const int w = std::max(1, width()), h = std::max(1, height());
    if (software_->width() != w || software_->height() != h) software_->resize(w, h);
    software_->draw(list);
    if (!softwareTexture_ || softwareTextureW_ != w || softwareTextureH_ != h) {
        if (softwareTexture_) SDL_DestroyTexture(softwareTexture_);
        softwareTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STREAMING, w, h);
        softwareTextureW_ = w;
        softwareTextureH_ = h;
        if (!softwareTexture_) {
            logf("render: cannot make the frame texture (%s)", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(softwareTexture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(softwareTexture_, nullptr, software_->pixels(), w * 4);
    SDL_RenderCopy(renderer_, softwareTexture_, nullptr, nullptr);
}

Image WindowRenderer::readFrame() {
    Image out;
    if (!drawn_) return out;
    if (software_) return software_->readFrame();
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.id = Image::nextId();
    out.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(),
                             w * 4) != 0) {
        logf("render: cannot read the frame back (%s)", SDL_GetError());
        return {};
    }
    return out;
}

void WindowRenderer::present() {
    SDL_RenderPresent(renderer_);
    drawn_ = false;
    if (cache_) cache_->endFrame();
}

}  // namespace loom
