#pragma once
// Screen capture to a file: the next frame drawn is written as PNG into the writable folder
// under the given name, through a temporary file and a rename, so a failed capture leaves
// the old file whole. The call-back runs on the game thread after the file is complete (or
// has failed); the trace gets "capture" {ok, path} just before it.
//
// The game asks; the runner, which owns the renderer, serves the request after its next
// frame. Names are plain file names: a name with a folder part or ".." is refused.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/files/user_folders.h"

namespace loom {

class ScreenCapture {
  public:
    using Done = std::function<void(bool ok, const std::string& path)>;

    // Refusals are answered through GAME_THREAD; files go into FOLDERS' writable folder.
    ScreenCapture(GameThreadQueue& gameThread, const UserFolders& folders)
        : gameThread_(gameThread), folders_(folders) {}

    // Asks for the next drawn frame to be written as FILE_NAME in the writable folder.
    void captureNextFrame(const std::string& fileName, Done done);

    struct Request {
        std::string path;  // full path in the writable folder
        Done done;
    };
    // For the runner: the requests waiting for a frame (taken, so each is served once).
    std::vector<Request> takeRequests();
    bool pending() const { return !requests_.empty(); }
    // For the runner: reports the end of a request on the game thread (trace, then call-back).
    static void finish(const Request& request, bool ok);

  private:
    GameThreadQueue& gameThread_;
    const UserFolders& folders_;
    std::vector<Request> requests_;
};

}  // namespace loom
