// The process-wide error record and the fatal-error box every module reports through.
#pragma once

#include <cstdint>
#include <new>

namespace vl::media {
class MessageReporter;
}

struct ErrorRecord {
    int32_t code = 0;
    const char* diagnose = nullptr;
    const char* extraInfo = nullptr;  // points into the record's own copy, or null
    const char* file = nullptr;
    int32_t line = 0;
    int32_t frozen = 0;
};

// Stores the report unless the record is frozen; fields the report leaves null keep their
// former values. Returns nothing: the caller then returns its own failure class.
void ErrorReport(int32_t code, const char* diagnose, const char* extraInfo, const char* file,
                 int32_t line);
// Makes a module's one instance unless it exists: 0, or 2 with `diagnose` reported from `file`
// at `line` when there is no memory for it.
template <class T>
int32_t ErrorCreate(T*& instance, const char* diagnose, const char* file, int32_t line) {
    if (!instance) instance = new (std::nothrow) T();
    if (instance) return 0;
    ErrorReport(0, diagnose, nullptr, file, line);
    return 2;
}
int32_t ErrorInit();
int32_t ErrorShutdown();
vl::media::MessageReporter* ErrorGetReporter();
void ErrorReset();
const ErrorRecord& ErrorGet();
void ErrorFreeze(bool frozen);
void ErrorMessage(const char* text);
void ErrorShowFatal();
// Builds the fatal text of the record (at most 255 characters).
void ErrorFormatFatal(char out[256]);
// Runs the shut-down chain handed over by ErrorSetShutdownChain, then ends the process with 1.
[[noreturn]] void FatalExit();
void ErrorSetShutdownChain(void (*chain)());
