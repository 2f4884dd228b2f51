/*
 * Turns away empty frames, then either encodes the PNG before returning or hands the shared pixels
 * to a worker and reports through a callback.
 */
#include "platform/runner/frame_writer.h"

#include "platform/base/log.h"
#include "platform/image/capture_writer.h"
#include "platform/image/worker_pool.h"

namespace loom {

bool writeFrameNow(const Image& frame, const std::string& path) {
    if (frame.width == 0 || frame.height == 0) {
        logf("shot: no frame to write into %s", path.c_str());
        return false;
    }
    return writeImagePng(frame, path);
}

void writeFrameInBackground(std::shared_ptr<const Image> frame, const std::string& path,
                            std::function<void(bool ok)> done, WorkerPool& workers,
                            GameThreadQueue& gameThread) {
    if (!frame || frame->width == 0 || frame->height == 0) {
        logf("capture: no frame to write into %s", path.c_str());
        // This failure is reported on the caller's own thread, before the function returns.
        if (done) done(false);
        return;
    }
    writeCaptureAsync(
        std::move(frame), path,
        [done](bool ok, const std::string&) {
            // Calling an empty std::function would throw, so done may be left out.
            if (done) done(ok);
        },
        workers, gameThread);
}

void waitForFrameWriters(WorkerPool& workers) {
    workers.waitUntilIdle();
}

}  // namespace loom
