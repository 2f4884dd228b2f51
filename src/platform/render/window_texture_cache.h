#pragma once
// The window path's uploaded copies of pictures, keyed by Image::id. A draw list holds
// plain pointers to its pictures, so the cache cannot watch them die; instead an entry
// that no frame has used for a while is dropped (ids are never reused, so a dead picture's
// entry is only memory), and purge() drops everything when the picture cache is emptied.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace loom {

class WindowTextureCache {
  public:
    // Frames an unused texture survives: long enough for a picture that blinks in and out.
    static constexpr std::uint64_t kIdleFrames = 90;

    WindowTextureCache(SDL_Renderer* renderer, bool linear);
    ~WindowTextureCache();
    WindowTextureCache(const WindowTextureCache&) = delete;
    WindowTextureCache& operator=(const WindowTextureCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;  // null: it could not be made (logged once)
        bool opaque = false;             // every pixel has alpha 255
    };
    // The texture for `img`, uploaded on first use. A picture without an id (0, made in
    // memory without Image::nextId) cannot be told apart from others: it is uploaded
    // for this frame only.
    Texture get(const Image& img);
    // Ends a frame: drops entries idle for kIdleFrames.
    void endFrame();
    void purge();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Texture texture;  // a null texture is not retried
        std::uint64_t lastFrame = 0;
    };
    Texture upload(const Image& img);

    SDL_Renderer* renderer_;
    bool linear_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<SDL_Texture*> frameOnly_;  // id-less pictures of the current frame
    bool warnedNoId_ = false;
};

}  // namespace loom
