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
}

void setLogEcho(bool on) {
    echo = on;
}

void logLine(std::string_view text) {
    if (echo) {
#if defined(__ANDROID__)
        // A phone's standard error goes nowhere; its developers read logcat.
        __android_log_print(ANDROID_LOG_INFO, "tuftalon", "%.*s", static_cast<int>(text.size()),
                            text.data());
#else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
#endif
    }
    trace::emit("log", {{"text", text}});
}

void logf(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        return;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(copy);
        logLine(std::string_view(small, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    logLine(big);
}

}  // namespace loom
