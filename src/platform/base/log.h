#pragma once
// The log: plain text lines of two kinds, both kept whole in the trace as "log" events.
//
//   logLine / logf      something whoever runs the game should hear of: a file, node or answer
//                       missing or refused, a save that failed, a device that is not there.
//                       Always on the console (standard error; on a phone, logcat warnings).
//   debugLine / debugf  the game's running commentary (eye positions, ad-loading steps, what
//                       the renderer chose). On the console only when asked for
//                       (setLogVerbose; the runner's --verbose).

#include <string_view>

namespace loom {

void logLine(std::string_view text);
// printf-style; the formatted line is passed to logLine.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

void debugLine(std::string_view text);
// printf-style; the formatted line is passed to debugLine.
void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether lines reach the console at all (on by default; tests turn it off).
void setLogEcho(bool on);
// Whether debug lines reach it too (off by default).
void setLogVerbose(bool on);

}  // namespace loom
