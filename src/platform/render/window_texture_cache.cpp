/*
 * Turns pictures into SDL textures and keeps them between frames. get() uploads on a miss and
 * stamps the entry with the current frame number; endFrame() advances that number and destroys
 * what has idled too long. Pictures without an id bypass the map and last until the frame ends, so
 * endFrame() has to follow the last use of the frame's textures.
 */
#include "platform/render/window_texture_cache.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace loom {

WindowTextureCache::WindowTextureCache(SDL_Renderer* renderer, bool linear)
    : renderer_(renderer), linear_(linear) {}

WindowTextureCache::~WindowTextureCache() {
    // SDL destroys a renderer's textures along with it, so the cache has to go before its renderer
    // does.
    purge();
}

WindowTextureCache::Texture WindowTextureCache::get(const Image& img) {
    if (img.id == 0) {
        if (!warnedNoId_)
            logf("render: picture %s has no id; uploaded every frame", img.path.c_str());
        warnedNoId_ = true;
        Texture t = upload(img);
        if (t.texture) frameOnly_.push_back(t.texture);
        return t;
    }
    // A failed upload stays in the map as a null texture, so it is not tried again while the entry
    // lives.
    auto [it, fresh] = entries_.try_emplace(img.id);
    Entry& e = it->second;
    e.lastFrame = frame_;
    if (fresh) e.texture = upload(img);
    return e.texture;
}

WindowTextureCache::Texture WindowTextureCache::upload(const Image& img) {
    // The product is widened to size_t first, so large dimensions cannot overflow int.
    if (img.width <= 0 || img.height <= 0 ||
        img.pixels.size() < static_cast<std::size_t>(img.width) * img.height * 4) {
        logf("render: picture %s has no usable pixels", img.path.c_str());
        return {};
    }
    // ABGR8888 is the packed name of bytes R G B A in memory on little-endian machines.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
        logf("render: cannot upload picture %s (%dx%d): %s", img.path.c_str(), img.width,
             img.height, SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureScaleMode(t, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Texture out;
    out.texture = t;
    // Opaque pictures (backgrounds) can be drawn without reading the frame underneath.
    out.opaque = true;
    // Alpha sits at bytes 3, 7, 11 and so on; the scan stops at the first that is not 255.
    for (std::size_t i = 3; i < img.pixels.size() && out.opaque; i += 4)
        out.opaque = img.pixels[i] == 255;
    return out;
}

void WindowTextureCache::endFrame() {
    for (SDL_Texture* t : frameOnly_) SDL_DestroyTexture(t);
    frameOnly_.clear();
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 0 goes when frame_ reaches 91, since 91 - 0 > 90.
        if (frame_ - it->second.lastFrame > kIdleFrames) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void WindowTextureCache::purge() {
    for (SDL_Texture* t : frameOnly_) SDL_DestroyTexture(t);
    frameOnly_.clear();
    for (auto& [id, e] : entries_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    entries_.clear();
}

}  // namespace loom
