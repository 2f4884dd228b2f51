#pragma once
// Trace events of one test, read back as JSON: the bridge's tests check the exact envelope
// texts, so they compare fields, not pieces of lines.

#include <jansson.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/trace.h"

namespace tuft_test {

class TraceEvents {
  public:
    TraceEvents() {
        loom::setLogEcho(false);
        loom::trace::setSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~TraceEvents() {
        loom::trace::setSink(nullptr);
        loom::setLogEcho(true);
    }
    TraceEvents(const TraceEvents&) = delete;
    TraceEvents& operator=(const TraceEvents&) = delete;

    // The text fields of every event named EV, in order.
    std::vector<std::map<std::string, std::string>> of(const std::string& ev) const {
        std::vector<std::map<std::string, std::string>> out;
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_) {
            json_t* obj = json_loads(line.c_str(), 0, nullptr);
            if (!obj) continue;
            const char* name = json_string_value(json_object_get(obj, "ev"));
            if (name && ev == name) {
                std::map<std::string, std::string> fields;
                const char* key;
                json_t* value;
                json_object_foreach(obj, key, value) {
                    if (json_is_string(value)) fields[key] = json_string_value(value);
                }
                out.push_back(std::move(fields));
            }
            json_decref(obj);
        }
        return out;
    }
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (auto& f : of("log")) out.push_back(f["text"]);
        return out;
    }
    // The "json" of every "native" event going DIR ("in" or "out").
    std::vector<std::string> native(const std::string& dir) const {
        std::vector<std::string> out;
        for (auto& f : of("native"))
            if (f["dir"] == dir) out.push_back(f["json"]);
        return out;
    }
    bool logged(const std::string& piece) const {
        for (const auto& l : logs())
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
    std::string dump() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& l : lines_) out += l + "\n";
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace tuft_test
