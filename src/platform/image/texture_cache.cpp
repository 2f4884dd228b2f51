/*
 * Keeps one shared map from path to picture and fills it by three routes. A plain request puts a
 * picture with its size but no pixels into the map at once and lets a pool job fill it; a direct
 * load decodes before returning; a fitted load decodes on the pool and enters the map when
 * finished. The map has no lock, so pool jobs don't touch it: they post a closure to the game
 * thread's queue, which reaches the map through a weak pointer and does nothing to it once the
 * cache is gone.
 */
#include "platform/image/texture_cache.h"

#include "platform/base/log.h"
#include "platform/image/picture_file.h"
#include "platform/image/png_fit_decoder.h"

namespace loom {

TextureCache::TextureCache(FileLocator& locator, WorkerPool& pool, GameThreadQueue& queue)
    : locator_(locator), pool_(pool), queue_(queue) {}

ImageRef TextureCache::loadNamed(std::string_view name) {
    std::string path = locator_.fullPath(name);
    if (path.empty()) {
        // The name is a view and may lack a terminating zero, so its length is passed along.
        logf("picture %.*s not found in the search path", static_cast<int>(name.size()),
             name.data());
        return nullptr;
    }
    return request(path);
}

ImageRef TextureCache::request(const std::string& fullPath) {
    if (ImageRef cached = find(fullPath)) return cached;
    std::string why;
    std::optional<PictureSize> size = readPngSize(fullPath, why);
    if (!size) {
        logf("picture %s not loaded: %s", fullPath.c_str(), why.c_str());
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = size->width;
    image->height = size->height;
    image->path = fullPath;
    image->id = Image::nextId();

    // The job fills the picture in place: nobody reads its pixels before it is done. It
    // holds the picture weakly, so a picture nobody shows any more is not decoded.
    std::weak_ptr<Image> weakImage = image;
    std::weak_ptr<State> weakState = state_;
    // Jobs carry the bare address, so the queue must outlive every job posted here, even when the
    // cache doesn't.
    GameThreadQueue* queue = &queue_;
    WorkerPool* pool = &pool_;
    auto hurry = [pool](const std::shared_ptr<PixelFill>& fill) {
        pool->postUrgent([fill] { fill->runIfIdle(); });
    };
    image->fill = std::make_shared<PixelFill>(
        [weakImage, weakState, queue, fullPath] {
            std::shared_ptr<Image> target = weakImage.lock();
            if (!target) return;
            std::vector<std::uint8_t> pixels;
            int width = 0, height = 0;
            std::string failure;
            bool ok = readPicturePixels(fullPath, pixels, width, height, failure);
            // Callers have had the header's width and height since the request returned, so pixels
            // of another size can't be swapped in.
            if (ok && (width != target->width || height != target->height)) {
                ok = false;
                failure = "the file changed size while it was being read";
            }
            if (ok) {
                target->pixels = std::move(pixels);
                return;
            }
            logf("picture %s not loaded: %s; it shows as transparent", fullPath.c_str(),
                 failure.c_str());
            // Four zero bytes a pixel, so a 2 x 3 picture gets 24 and the buffer still matches the
            // announced size.
            target->pixels.assign(std::size_t(target->width) * std::size_t(target->height) * 4, 0);
            const Image* failed = target.get();
            queue->post([weakState, fullPath, failed] {
                auto state = weakState.lock();
                if (!state) return;
                auto it = state->pictures.find(fullPath);
                // After a purge and a new request the path may lead to a newer picture; comparing
                // addresses keeps that one in the map.
                if (it != state->pictures.end() && it->second.get() == failed)
                    state->pictures.erase(it);
            });
        },
        hurry);
    pool_.post([fill = image->fill] { fill->runIfIdle(); });
    state_->pictures[fullPath] = image;
    return image;
}

ImageRef TextureCache::loadFile(const std::string& fullPath) {
    if (ImageRef cached = find(fullPath)) {
        cached->waitReady();
        return cached;
    }
    // A failure is not remembered: a picture that is still downloading may be there later.
    ImageRef image = loadPicture(fullPath);
    if (image) state_->pictures[fullPath] = image;
    return image;
}

namespace {

// Fitted copies share the map with full-size ones, so the size is part of the key: "a.png" within
// 170 x 90 becomes "a.png#fit=170x90".
std::string fittedKey(const std::string& path, PictureSize max) {
    return path + "#fit=" + std::to_string(max.width) + "x" + std::to_string(max.height);
}

}  // namespace

void TextureCache::loadFileFitting(const std::string& fullPath, PictureSize max,
                                   std::function<void(ImageRef)> done) {
    const std::string key = fittedKey(fullPath, max);
    if (ImageRef cached = find(key)) {
        if (done) done(cached);
        return;
    }
    std::weak_ptr<State> weakState = state_;
    GameThreadQueue* queue = &queue_;
    // The job owns a share of the budget, so the decode can still reserve from it after the cache
    // is destroyed.
    pool_.post(
        [fullPath, max, key, weakState, queue, budget = outsideBudget_, done = std::move(done)] {
            std::string why;
            ImageRef image = loadPngFileFitting(fullPath, max, *budget, why);
            if (!image) logf("picture %s not loaded: %s", fullPath.c_str(), why.c_str());
            queue->post([image, key, weakState, done] {
                if (auto state = weakState.lock(); state && image) state->pictures[key] = image;
                // Runs for a null picture too, and even if the cache has gone.
                if (done) done(image);
            });
        });
}

ImageRef TextureCache::find(const std::string& fullPath) const {
    auto it = state_->pictures.find(fullPath);
    return it == state_->pictures.end() ? nullptr : it->second;
}

void TextureCache::insert(const std::string& fullPath, ImageRef image) {
    if (image) state_->pictures[fullPath] = std::move(image);
}

void TextureCache::purge() {
    state_->pictures.clear();
}

void TextureCache::preload(const std::vector<std::string>& fullPaths, std::function<void()> done) {
    std::vector<ImageRef> wanted;
    // Pictures that can't be requested are left out, so they don't hold up the call to done. The
    // strong references matter: a fill gives up when nobody holds its picture, which a purge could
    // otherwise cause.
    for (const auto& p : fullPaths)
        if (ImageRef image = request(p)) wanted.push_back(std::move(image));
    GameThreadQueue* queue = &queue_;
    // Queued after the pictures' own jobs, so it seldom waits; it helps with any not begun.
    pool_.post([wanted = std::move(wanted), queue, done = std::move(done)] {
        for (const ImageRef& image : wanted) image->waitReady();
        if (done) queue->post(done);
    });
}

}  // namespace loom
