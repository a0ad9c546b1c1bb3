// The data-less message-box class: Show opens a modal box with OK and Cancel. OK returns to
// the caller; Cancel ends the process at once with exit code 0, without any shut-down.
#pragma once

#include <string>

namespace vl::media {

class MessageReporter {
  public:
    void Show(const char* caption, const char* text);
};

// A box with the single OK button and a warning icon (the setup launcher's failure box).
void ShowWarningBox(const char* caption, const char* text);

}  // namespace vl::media
