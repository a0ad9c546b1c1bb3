// The port's log on stderr, filtered by --log-level (error, warn, info, debug; default warn).
// One line per call; the game logs at info every scene it enters, video it plays and puzzle it
// runs.
#pragma once

namespace vl::media {

enum class LogLevel { Error = 0, Warn = 1, Info = 2, Debug = 3 };

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
bool LogEnabled(LogLevel level);
void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same, unless a line with this key was logged since the last LogOnceReset: a failure met
// again (a file loaded each time a screen opens) is told once a run.
void LogOnce(LogLevel level, const char* key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void LogOnceReset();
// Error lines written so far, so that a caller can tell whether a failure has been told.
unsigned LogErrorLines();

}  // namespace vl::media

#define VL_LOG_INFO(...) ::vl::media::Log(::vl::media::LogLevel::Info, __VA_ARGS__)
#define VL_LOG_WARN(...) ::vl::media::Log(::vl::media::LogLevel::Warn, __VA_ARGS__)
#define VL_LOG_DEBUG(...) ::vl::media::Log(::vl::media::LogLevel::Debug, __VA_ARGS__)
#define VL_LOG_ERROR(...) ::vl::media::Log(::vl::media::LogLevel::Error, __VA_ARGS__)
