#pragma once
// Shared helpers of the net tests: running the game thread's queue until something has
// happened, a private temporary folder, and a trace recorder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/base/trace.h"
#include "support/emulation.h"

namespace net_test {

// Runs what was posted to GAME_THREAD until `done` holds. False only when no worker has
// posted anything for the hang limit: a broken build must not hang, but however long the
// work as a whole takes on a busy machine (a dozen big pictures decoded under the sanitizers
// on two shared cores) plays no part, as long as the workers keep answering.
inline bool pumpUntil(loom::GameThreadQueue& gameThread, const std::function<bool()>& done) {
    const auto quiet = tuft_test::hangLimit(std::chrono::seconds(30));
    auto limit = std::chrono::steady_clock::now() + quiet;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (!gameThread.empty()) {
            limit = now + quiet;
            gameThread.runPending();
        } else if (now > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits, without running anything, until a worker has posted to GAME_THREAD.
inline bool waitUntilQueued(const loom::GameThreadQueue& gameThread) {
    auto limit = std::chrono::steady_clock::now() + tuft_test::hangLimit(std::chrono::seconds(30));
    while (gameThread.empty()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tuft-net-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Collects trace lines for the life of the object.
class TraceRecorder {
  public:
    TraceRecorder() {
        loom::trace::setSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~TraceRecorder() { loom::trace::setSink(nullptr); }
    std::vector<std::string> withEvent(const std::string& ev) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& l : lines_)
            if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace net_test
