#pragma once
// The debug log: plain text lines. Every line also goes into the trace as a "log" event.

#include <string_view>

namespace loom {

void logLine(std::string_view text);
// printf-style; the formatted line is passed to logLine.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether log lines are echoed to standard error (on by default).
void setLogEcho(bool on);

}  // namespace loom
