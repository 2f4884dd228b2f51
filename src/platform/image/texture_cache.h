#pragma once
// Decoded pictures shared by full path, so that every sprite showing "home.png" uses one
// copy. purge() forgets them all: the next request reads the file again, which is how a
// photo rewritten under the same name shows its new content. Pictures still shown by
// sprites stay alive through their ImageRef until those let go.
// Game thread only; decoding ahead of use happens on the worker pool.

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
#include "platform/image/worker_pool.h"

namespace loom {

class TextureCache {
  public:
    // Names resolve through `locator`; finished preloads arrive through `queue`.
    TextureCache(FileLocator& locator, WorkerPool& pool, GameThreadQueue& queue);

    // A picture by a data-file name ("home.png", "misc/bg.png"), through the search path.
    // Null (logged) when no folder has it, the name is refused, or it cannot be decoded.
    ImageRef loadNamed(std::string_view name);
    // A picture by full path, as the game builds it for files in the writable folder.
    ImageRef loadFile(const std::string& fullPath);

    // Decodes the files not cached yet side by side on a few threads of its own (decoding is
    // zlib-bound, some 20 ms for a screen-sized picture) and caches them before returning:
    // a scene change pays for its largest picture instead of the sum. Failures are logged
    // and not cached, as with loadFile.
    void loadFiles(const std::vector<std::string>& fullPaths);

    // The cached picture or null, without touching the disk.
    ImageRef find(const std::string& fullPath) const;
    void insert(const std::string& fullPath, ImageRef image);
    void purge();
    std::size_t size() const { return state_->pictures.size(); }

    // Decodes the files on the worker pool and adds them on the game thread, then calls
    // `done` there. Pictures already cached are not read again. A purge() before they
    // arrive wins: what was decoded from the old files is dropped, not cached.
    void preload(std::vector<std::string> fullPaths, std::function<void()> done = {});

  private:
    struct State {
        std::unordered_map<std::string, ImageRef> pictures;
        std::uint64_t generation = 0;  // bumped by purge()
    };
    FileLocator& locator_;
    WorkerPool& pool_;
    GameThreadQueue& queue_;
    // Shared with preload completions, which may outlive a cache made by a test.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace loom
