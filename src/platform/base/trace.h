#pragma once
// The trace: one JSON object per line for every observable event, for black-box tests.
// Every event carries "t" (game time in seconds since launch) and "ev".
// Safe to call from any thread; lines are written whole.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace loom {

struct TraceField {
    using Value = std::variant<std::string, double, long long, bool>;
    std::string key;
    Value value;

    TraceField(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
    TraceField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
    TraceField(std::string k, const std::string& v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, double v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, int v) : key(std::move(k)), value(static_cast<long long>(v)) {}
    TraceField(std::string k, long long v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, bool v) : key(std::move(k)), value(v) {}
};

namespace trace {

// Where finished lines go (without the trailing newline). An empty function turns tracing off.
void setSink(std::function<void(const std::string& line)> sink);
// Opens FILE for writing and makes it the sink; returns false if it cannot be opened.
bool openFile(const std::string& path);
// The game clock read for "t". Defaults to 0 until set.
void setClock(std::function<double()> clock);
bool enabled();
void emit(std::string_view ev, std::initializer_list<TraceField> fields = {});
// Flushes and closes a file sink (the runner calls this before exiting).
void close();

}  // namespace trace
}  // namespace loom
