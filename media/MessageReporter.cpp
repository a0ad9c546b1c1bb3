#include "media/MessageReporter.h"

#include "media/Backend.h"
#include "media/Entry.h"

namespace vl::media {

void MessageReporter::Show(const char* caption, const char* text) {
    MessageBoxAnswer answer =
        CurrentBackend().ShowMessageBox(caption ? caption : "", text ? text : "");
    if (answer == MessageBoxAnswer::Cancel) ExitProcess(0);
}

void ShowWarningBox(const char* caption, const char* text) {
    CurrentBackend().ShowWarningBox(caption ? caption : "", text ? text : "");
}

}  // namespace vl::media
