#pragma once
// Writes what a person does in the window as a script that `--script` replays headless:
// touches in design units and the frames between them as waits, so a replay lands every
// event on the frame it happened in.

#include <cstdio>
#include <string>

#include "platform/core/stage.h"
#include "platform/render/window.h"

namespace loom {

class InputRecorder {
  public:
    explicit InputRecorder(const std::string& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file_ != nullptr; }
    // One window event, before the frame that delivers it.
    void note(const WindowEvent& event, const Stage& stage);
    // A frame has passed.
    void frameDone() { ++frames_; }
    // Writes the last wait and closes the file.
    void close();

  private:
    void line(const std::string& text);
    void flushWait();

    std::FILE* file_ = nullptr;
    long long frames_ = 0;
    bool down_ = false;
    bool backgrounded_ = false;
};

}  // namespace loom
