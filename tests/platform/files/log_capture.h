#pragma once
// Collects the log lines (and other trace events) of one test through the trace sink.

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/trace.h"

namespace tuft_test {

class TraceCapture {
  public:
    TraceCapture() {
        loom::setLogEcho(false);
        loom::trace::setSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~TraceCapture() {
        loom::trace::setSink(nullptr);
        loom::setLogEcho(true);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The trace lines that contain every one of the given pieces.
    int count(std::initializer_list<std::string> pieces) const {
        int n = 0;
        for (const auto& l : lines()) {
            bool all = true;
            for (const auto& p : pieces) all = all && l.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    bool has(std::initializer_list<std::string> pieces) const { return count(pieces) > 0; }
    std::string dump() const {
        std::string out;
        for (const auto& l : lines()) out += l + "\n";
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace tuft_test
