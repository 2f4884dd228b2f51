#pragma once
// Pictures shared by full path, so that every sprite showing "home.png" uses one copy.
// purge() forgets them all: the next request reads the file again, which is how a photo
// rewritten under the same name shows its new content. Pictures still shown by sprites stay
// alive through their ImageRef until those let go.
//
// Data-file pictures are handed out at once, sized from the PNG's header, and decoded on the
// worker pool (from their packed copies, picture_file.h): a scene is built without waiting
// for any picture, the pictures its first frame draws are decoded by the time it draws
// (the frame decodes on the spot any that no worker has begun, and waits for those under
// way), and the rest arrive in the background long before a tool or a panel shows them.
// Game thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/base/image.h"
#include "platform/files/file_locator.h"
#include "platform/image/picture_budget.h"
#include "platform/image/picture_file.h"
#include "platform/image/worker_pool.h"

namespace loom {

class TextureCache {
  public:
    // Names resolve through `locator`; decodes run on `pool`; failures and preloads report
    // back through `queue`.
    TextureCache(FileLocator& locator, WorkerPool& pool, GameThreadQueue& queue);

    // A data file's picture by name ("home.png", "misc/bg.png"), through the search path, as
    // request() hands it out. Null (logged) when no folder has it or the name is refused.
    ImageRef loadNamed(std::string_view name);
    // A picture by full path, handed out before it is decoded (Image::ready()). Null (logged)
    // when the file is missing or its header is not a PNG's of a sensible size. A file whose
    // pixels then fail to decode is logged and shows as fully transparent, never as garbage,
    // and is not kept in the cache.
    ImageRef request(const std::string& fullPath);
    // A picture by full path, decoded before this returns: what the game uses for files in
    // the writable folder, which may be rewritten or come from outside. Null (logged) when it
    // cannot be read; a failure is not cached (a download may still bring the file).
    ImageRef loadFile(const std::string& fullPath);

    // A picture from outside (a promotion picture in the writable folder), decoded on the
    // worker pool scaled down to fit MAX pixels (png_fit_decoder.h), within the memory budget
    // every such picture shares. DONE runs on the game thread with the picture, or with null
    // (logged) when the file cannot be read or does not fit in what is left of the budget;
    // at once when the same file was already fitted to the same size since the last purge.
    void loadFileFitting(const std::string& fullPath, PictureSize max,
                         std::function<void(ImageRef)> done);
    // Pictures from outside at their fitted sizes, and what their decodes work in, at most.
    static constexpr std::size_t kOutsidePictureBudget = 24u * 1024 * 1024;
    const PictureBudget& outsidePictureBudget() const { return *outsideBudget_; }

    // The cached picture or null, without touching the disk. It may still be decoding.
    ImageRef find(const std::string& fullPath) const;
    void insert(const std::string& fullPath, ImageRef image);
    void purge();
    std::size_t size() const { return state_->pictures.size(); }

    // Requests the pictures (as request() does) and calls `done` on the game thread once
    // every one of them is decoded.
    void preload(const std::vector<std::string>& fullPaths, std::function<void()> done = {});

  private:
    struct State {
        std::unordered_map<std::string, ImageRef> pictures;
    };
    FileLocator& locator_;
    WorkerPool& pool_;
    GameThreadQueue& queue_;
    std::shared_ptr<PictureBudget> outsideBudget_ = PictureBudget::make(kOutsidePictureBudget);
    // Shared with decode jobs, which may outlive a cache made by a test.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace loom
