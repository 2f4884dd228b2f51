/*
 * Brings both kinds of line, plain and printf-style, onto one path. The formatted calls build
 * their text first; write() then puts it on the console if the switches allow and hands it to the
 * trace. Both switches are atomics, so they may be flipped while other threads are logging.
 */
#include "platform/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

#include "platform/base/trace.h"

namespace loom {
namespace {

std::atomic<bool> echo{true};
std::atomic<bool> verbose{false};

enum class Kind { Warning, Debug };

void write(Kind kind, std::string_view text) {
    if (echo && (kind == Kind::Warning || verbose)) {
#if defined(__ANDROID__)
        // A phone's standard error goes nowhere; its developers read logcat.
        __android_log_print(kind == Kind::Warning ? ANDROID_LOG_WARN : ANDROID_LOG_DEBUG,
                            "tuftalon", "%.*s", static_cast<int>(text.size()), text.data());
#else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
#endif
    }
    // Outside the test above, so the console switches do not keep a line out of the trace.
    trace::emit("log", {{"text", text}});
}

void writeFormatted(Kind kind, const char* format, va_list args) {
    char small[512];
    // vsnprintf uses up args, so a second pass needs its own copy, taken before the first.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    if (n < 0) {
        va_end(copy);
        return;
    }
    // n leaves out the closing zero: 511 characters fit in the buffer, 512 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(copy);
        write(kind, std::string_view(small, static_cast<size_t>(n)));
        return;
    }
    // One byte more than the text, for the zero vsnprintf writes; the resize below cuts it off
    // again.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    write(kind, big);
}

}  // namespace

void setLogEcho(bool on) {
    echo = on;
}

void setLogVerbose(bool on) {
    verbose = on;
}

void logLine(std::string_view text) {
    write(Kind::Warning, text);
}

void debugLine(std::string_view text) {
    write(Kind::Debug, text);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(Kind::Warning, format, args);
    va_end(args);
}

void debugf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(Kind::Debug, format, args);
    va_end(args);
}

}  // namespace loom
