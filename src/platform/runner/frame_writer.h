#pragma once
// Frames into PNG files for the runner: `shot` writes at once (a test is waiting for the
// file); captures are encoded on a worker so the game never waits for them.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/image.h"

namespace loom {

bool writeFrameNow(const Image& frame, const std::string& path);
// DONE runs on the game thread once the file is whole (or has failed).
void writeFrameInBackground(std::shared_ptr<const Image> frame, const std::string& path,
                            std::function<void(bool ok)> done);
// Blocks until every frame handed to the background is on disk (at exit).
void waitForFrameWriters();

}  // namespace loom
