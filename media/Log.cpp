/*
 * Filters messages by an atomic level and prints those that pass to stderr, counting the error
 * lines; LogOnce also remembers its keys under a mutex.
 */
#include "media/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace vl::media {

namespace {
std::atomic<int> g_level{static_cast<int>(LogLevel::Warn)};
// Indexed by LogLevel's value, so the order must follow the enum.
const char* const kNames[] = {"error", "warn", "info", "debug"};
std::atomic<unsigned> g_errorLines{0};
std::mutex g_onceMutex;
std::set<std::string> g_onceKeys;

void Write(LogLevel level, const char* format, va_list args) {
    // Longer messages are cut to 1023 characters.
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    std::fprintf(stderr, "vorlanque: %s: %s\n", kNames[static_cast<int>(level)], line);
    if (level == LogLevel::Error) ++g_errorLines;
}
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
    va_list args;
    va_start(args, format);
    Write(level, format, args);
    va_end(args);
}

void LogOnce(LogLevel level, const char* key, const char* format, ...) {
    // Tested before the key is stored, so a filtered message does not use up its key and can still
    // appear after the level is raised.
    if (!LogEnabled(level)) return;
    {
        std::lock_guard<std::mutex> lock(g_onceMutex);
        // A null key counts as the empty one.
        if (!g_onceKeys.insert(key ? key : "").second) return;
    }
    va_list args;
    va_start(args, format);
    Write(level, format, args);
    va_end(args);
}

void LogOnceReset() {
    std::lock_guard<std::mutex> lock(g_onceMutex);
    g_onceKeys.clear();
}

unsigned LogErrorLines() {
    return g_errorLines.load();
}

}  // namespace vl::media
