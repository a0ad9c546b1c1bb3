// The data-less message-box class: Show opens a modal box with OK and Cancel. OK returns to
// the caller; Cancel ends the process at once, without any shut-down, with exit code 0 (or the
// code set with SetCancelExitCode).
#pragma once

#include <string>

namespace vl::media {

class MessageReporter {
  public:
    void Show(const char* caption, const char* text);
};

// The exit code of Cancel: 0 as the game has it; the program entry sets 1 while the start-up
// runs, where a box reports the failure that stops it.
void SetCancelExitCode(int code);

// A box with the single OK button and a warning icon (the setup launcher's failure box).
void ShowWarningBox(const char* caption, const char* text);

}  // namespace vl::media
