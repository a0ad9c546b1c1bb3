#include "media/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace vl::media {

namespace {
std::atomic<int> g_level{static_cast<int>(LogLevel::Warn)};
const char* const kNames[] = {"error", "warn", "info", "debug"};
}  // namespace

void SetLogLevel(LogLevel level) {
    g_level = static_cast<int>(level);
}
LogLevel GetLogLevel() {
    return static_cast<LogLevel>(g_level.load());
}
bool LogEnabled(LogLevel level) {
    return static_cast<int>(level) <= g_level.load();
}

void Log(LogLevel level, const char* format, ...) {
    if (!LogEnabled(level)) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "vorlanque: %s: %s\n", kNames[static_cast<int>(level)], line);
}

}  // namespace vl::media
