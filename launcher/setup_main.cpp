// The distribution's setup launcher: starts the installer "setup\setup.exe" in its own folder
// "setup" and tells the player when that is not possible. Exit code 1 in every case.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

#include "media/Backend.h"
#include "media/HeadlessBackend.h"
#include "media/MessageReporter.h"
#include "media/PathResolver.h"
#include "media/SdlBackend.h"

extern char** environ;

namespace {

using namespace vl;

// Starts the program named by the Windows-style relative path (taken from the current folder,
// names matched without case) with the given working folder. 1 when the process was created,
// 0 when not. With *wait non-zero, waits for it and stores its exit code there.
int LaunchProgram(const char* commandLine, const char* workingFolder, int* wait) {
    char cwd[PATH_MAX];
    if (!commandLine || !workingFolder || !getcwd(cwd, sizeof cwd)) return 0;
    media::PathResolver here;
    here.SetInstallFolder(cwd);
    std::optional<std::string> program = here.Resolve(commandLine);
    std::optional<std::string> folder = here.Resolve(workingFolder);
    if (!program || !folder) return 0;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
    std::vector<char*> argv = {program->data(), nullptr};
    pid_t pid = 0;
    int result = posix_spawn(&pid, program->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return 0;
    // posix_spawn reports a failed exec only through the child's exit status 127.
    int status = 0;
    if (wait && *wait) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        *wait = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return 0;
    }
    return 1;
}

void ShowLaunchFailure(const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, "Failed to launch '%s'", name ? name : "");
    media::ShowWarningBox("Setup", text);
}

}  // namespace

// The program entry: takes no arguments, always returns 1.
int main() {
    // A box needs a display; without one the failure is only logged.
    media::SdlBackend sdl;
    media::HeadlessBackend headless;
    std::string error;
    if (sdl.Start(error)) {
        media::SetCurrentBackend(&sdl);
    } else {
        media::SetCurrentBackend(&headless);
    }
    int wait = 0;
    if (LaunchProgram("setup\\setup.exe", "setup", &wait) == 0) ShowLaunchFailure("setup.exe");
    media::SetCurrentBackend(nullptr);
    return 1;
}
