/*
 * Holds capture requests until they are taken for a drawn frame: good names are queued with their
 * full path, refused ones are answered through a posted finish().
 */
#include "platform/capture/screen_capture.h"

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/files/user_folders.h"

namespace loom {
namespace {

// With no separator of either kind and no dot names, the name stays directly inside the folder it
// is appended to.
bool plainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

void ScreenCapture::captureNextFrame(const std::string& fileName, Done done) {
    if (!plainFileName(fileName)) {
        logf("capture: refused file name '%s' (a plain file name is needed)", fileName.c_str());
        // No full path has been built for a refusal, so its path is the bare name as given.
        Request refused{fileName, std::move(done)};
        // Still answered on the game thread, as a success would be, so callers have one path.
        gameThread_.post([refused] { finish(refused, false); });
        return;
    }
    requests_.push_back({folders_.writable() + fileName, std::move(done)});
}

std::vector<ScreenCapture::Request> ScreenCapture::takeRequests() {
    std::vector<Request> out;
    // The swap leaves an empty queue, so a call-back asking for another capture adds to the next
    // batch, not to the one being served.
    out.swap(requests_);
    return out;
}

void ScreenCapture::finish(const Request& request, bool ok) {
    trace::emit("capture", {{"ok", ok}, {"path", request.path}});
    if (request.done) request.done(ok, request.path);
}

}  // namespace loom
