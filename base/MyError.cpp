/*
 * Keeps one process-wide failure report and turns it into text for a message box. A report fills
 * the record, the formatter reads it back into a 255-character text, and the box appears only
 * while the reporter made by ErrorInit exists. Ending the process is a separate step that runs the
 * registered chain and shows nothing itself.
 */
#include "base/MyError.h"

#include <cstdio>
#include <cstring>

#include "base/SystemCursor.h"
#include "media/Entry.h"
#include "media/MessageReporter.h"

namespace {

ErrorRecord g_record;
// The record's own copy of the extra information, cut to 255 characters.
char g_extraCopy[256];
vl::media::MessageReporter* g_reporter = nullptr;
// The program's shut-down chain, handed over at start-up (the error record sits below it).
void (*g_shutdownChain)() = nullptr;

}  // namespace

void ErrorReport(int32_t code, const char* diagnose, const char* extraInfo, const char* file,
                 int32_t line) {
    // A frozen record drops the whole report, so the details of an earlier failure survive those
    // that follow it.
    if (g_record.frozen) return;
    g_record.code = code;
    // Only the pointers of diagnose and file are kept, so both texts must outlive the record, as
    // string literals do. The extra information may be a temporary buffer because it is copied.
    g_record.diagnose = diagnose;
    g_record.file = file;
    g_record.line = line;
    if (extraInfo) {
        std::snprintf(g_extraCopy, sizeof g_extraCopy, "%s", extraInfo);
        g_record.extraInfo = g_extraCopy;
    }
}

int32_t ErrorInit() {
    // The reset comes first: a failed creation on the next line writes its own report, which a
    // later reset would erase.
    ErrorReset();
    return ErrorCreate(g_reporter, "Error init Failure.", "MyError", __LINE__);
}

int32_t ErrorShutdown() {
    delete g_reporter;
    g_reporter = nullptr;
    return 0;
}

vl::media::MessageReporter* ErrorGetReporter() {
    return g_reporter;
}

void ErrorReset() {
    // This also lifts a freeze, so reports are accepted again.
    g_record = ErrorRecord{};
    g_extraCopy[0] = '\0';
}

const ErrorRecord& ErrorGet() {
    return g_record;
}

void ErrorFreeze(bool frozen) {
    g_record.frozen = frozen ? 1 : 0;
}

void ErrorMessage(const char* text) {
    if (!g_reporter) return;
    SystemCursorShow();
    g_reporter->Show("Fatal Error", text);
    SystemCursorHide();
}

void ErrorFormatFatal(char out[256]) {
    const ErrorRecord& r = g_record;
    const char* file = r.file ? r.file : "(NULL)";
    if (r.diagnose && r.extraInfo) {
        std::snprintf(out, 256,
                      "Fatal error (%d) in File %s at Line %d\n\nDiagnose : %s\nExtra info : %s",
                      r.code, file, r.line, r.diagnose, r.extraInfo);
    } else if (r.diagnose) {
        std::snprintf(out, 256, "Fatal error (%d) in File %s at Line %d\n\nDiagnose : %s", r.code,
                      file, r.line, r.diagnose);
    } else if (r.extraInfo) {
        std::snprintf(out, 256, "Fatal error (%d) in File %s at Line %d\nExtra info : %s", r.code,
                      file, r.line, r.extraInfo);
    } else {
        std::snprintf(out, 256, "Fatal error (%d) in File %s at Line %d\n", r.code, file, r.line);
    }
}

void ErrorShowFatal() {
    char text[256];
    ErrorFormatFatal(text);
    ErrorMessage(text);
}

void ErrorSetShutdownChain(void (*chain)()) {
    g_shutdownChain = chain;
}

void FatalExit() {
    if (g_shutdownChain) g_shutdownChain();
    vl::media::ExitProcess(1);
}
