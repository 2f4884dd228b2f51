#pragma once
// The file half of a screen capture: pixels in, a PNG file out, off the game thread.
// The file is replaced atomically (temporary file, fsync, rename), so a capture that fails
// half way leaves the previous file whole. The call-back runs on the game thread, through
// the GameThreadQueue, after the file is complete.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/base/image.h"
#include "platform/image/worker_pool.h"

namespace loom {

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    bool premultiplied = false;
    bool bottomUp = false;  // as read back from OpenGL
};

// `ok` is false when nothing could be written; `path` is the file that was asked for.
using CaptureDone = std::function<void(bool ok, const std::string& path)>;

// Encodes and writes on `pool`; `done` runs on the game thread. A failure is logged with
// the path and the reason.
void writeCaptureAsync(CapturedFrame frame, std::string path, CaptureDone done, WorkerPool& pool,
                       GameThreadQueue& queue);
void writeCaptureAsync(ImageRef image, std::string path, CaptureDone done, WorkerPool& pool,
                       GameThreadQueue& queue);

// The same, on the calling thread (the headless runner's `shot`). Returns success.
bool writeCaptureNow(const CapturedFrame& frame, const std::string& path);
bool writeImagePng(const Image& image, const std::string& path);

}  // namespace loom
