/*
 * Passes boxes to the current backend, with null strings made empty, and ends the process when
 * Show is answered with Cancel.
 */
#include "media/MessageReporter.h"

#include "media/Backend.h"
#include "media/Entry.h"

namespace vl::media {

namespace {
int g_cancelExitCode = 0;
}  // namespace

void SetCancelExitCode(int code) {
    g_cancelExitCode = code;
}

void MessageReporter::Show(const char* caption, const char* text) {
    MessageBoxAnswer answer =
        CurrentBackend().ShowMessageBox(caption ? caption : "", text ? text : "");
    // The code is read at this moment, so the latest SetCancelExitCode counts.
    if (answer == MessageBoxAnswer::Cancel) ExitProcess(g_cancelExitCode);
}

void ShowWarningBox(const char* caption, const char* text) {
    CurrentBackend().ShowWarningBox(caption ? caption : "", text ? text : "");
}

}  // namespace vl::media
