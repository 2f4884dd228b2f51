#pragma once
// Frames into PNG files for the runner: `shot` writes at once (a test is waiting for the
// file); captures are encoded on a worker so the game never waits for them.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/game_thread_queue.h"
#include "platform/base/image.h"
#include "platform/image/worker_pool.h"

namespace loom {

bool writeFrameNow(const Image& frame, const std::string& path);
// Encodes on WORKERS; DONE runs on the game thread (through GAME_THREAD) once the file is
// whole (or has failed).
void writeFrameInBackground(std::shared_ptr<const Image> frame, const std::string& path,
                            std::function<void(bool ok)> done, WorkerPool& workers,
                            GameThreadQueue& gameThread);
// Blocks until every frame handed to WORKERS is on disk (at exit).
void waitForFrameWriters(WorkerPool& workers);

}  // namespace loom
