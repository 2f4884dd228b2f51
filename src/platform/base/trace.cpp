/*
 * Turns events into compact JSON lines and passes them to one process-wide sink. The sink, the
 * clock and the open file share one state under one mutex, which is what keeps lines whole when
 * several threads emit. A sink is either a function given from outside or one made here around a
 * file, and setting either kind closes the file before it.
 */
#include "platform/base/trace.h"

#include <jansson.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace loom::trace {
namespace {

struct TraceState {
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
    std::function<double()> clock;
    FILE* file = nullptr;
};

TraceState& state() {
    static TraceState s;
    return s;
}

// jansson makes no value from text that is not valid UTF-8 or from a NaN or infinite number; emit
// then leaves that field out and keeps the rest of the line.
json_t* toJson(const TraceField::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return json_stringn(s->data(), s->size());
    if (auto d = std::get_if<double>(&v)) return json_real(*d);
    if (auto i = std::get_if<long long>(&v)) return json_integer(*i);
    return json_boolean(std::get<bool>(v));
}

// The caller holds the mutex and must replace or clear the sink before letting go: a file sink
// still points at the file closed here.
void closeFileLocked(TraceState& s) {
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

}  // namespace

void setSink(std::function<void(const std::string&)> sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    closeFileLocked(s);
    s.sink = std::move(sink);
}

bool openFile(const std::string& path) {
    // Opened before anything is changed, so a failure leaves the present sink in place.
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    closeFileLocked(s);
    s.file = f;
    s.sink = [f](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        // Line-buffered on purpose: a killed process keeps every event it reported.
        std::fflush(f);
    };
    return true;
}

void setClock(std::function<double()> clock) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

bool enabled() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<bool>(s.sink);
}

void emit(std::string_view ev, std::initializer_list<TraceField> fields) {
    auto& s = state();
    // Held while the clock and the sink run. The mutex is not recursive, so neither of them may
    // log or call back into the trace.
    std::lock_guard lock(s.mutex);
    if (!s.sink) return;
    std::unique_ptr<json_t, decltype(&json_decref)> obj(json_object(), json_decref);
    double t = s.clock ? s.clock() : 0.0;
    // Rounded to the millisecond so traces compare cleanly across runs.
    const auto millis = static_cast<long long>(t * 1000.0 + 0.5);
    // A clock reading of 1.2346 becomes 1235 milliseconds and is written as 1.235.
    json_object_set_new(obj.get(), "t", json_real(static_cast<double>(millis) / 1000.0));
    json_object_set_new(obj.get(), "ev", json_stringn(ev.data(), ev.size()));
    for (const auto& f : fields) json_object_set_new(obj.get(), f.key.c_str(), toJson(f.value));
    char* text =
        json_dumps(obj.get(), JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10));
    if (!text) return;
    std::string line(text);
    free(text);
    s.sink(line);
}

void close() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    closeFileLocked(s);
    s.sink = nullptr;
}

}  // namespace loom::trace
