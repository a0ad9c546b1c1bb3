// Shared helpers of the multimedia tests: temporary folders and a headless backend installed
// as the current one for the length of a test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "media/Backend.h"
#include "media/Entry.h"
#include "media/HeadlessBackend.h"
#include "tests/core/TestFiles.h"

namespace vltest {

using testfiles::TempDir;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ExitProcess ends in this exception while a ScopedExit lives.
struct ExitCalled {
    int code;
};
inline void ThrowExit(int code) {
    throw ExitCalled{code};
}
struct ScopedExit {
    ScopedExit() { vl::media::SetExitHook(&ThrowExit); }
    ~ScopedExit() { vl::media::SetExitHook(nullptr); }
};

struct ScopedHeadless {
    explicit ScopedHeadless(vl::media::HeadlessBackend::Options options = {}) {
        options.exitOnScriptError = false;
        backend = std::make_unique<vl::media::HeadlessBackend>(options);
        vl::media::SetCurrentBackend(backend.get());
    }
    ~ScopedHeadless() { vl::media::SetCurrentBackend(nullptr); }
    vl::media::HeadlessBackend* operator->() { return backend.get(); }
    vl::media::HeadlessBackend& operator*() { return *backend; }
    std::unique_ptr<vl::media::HeadlessBackend> backend;
};

// Runs a shell command line, returns its exit code and output (stdout and stderr). A command
// still running after `limitSeconds` is killed with everything it started and gives -2, so a
// program that no longer ends fails its test instead of hanging the run.
inline int Run(const std::string& command, std::string* output = nullptr, int limitSeconds = 60) {
    const std::string full = command + " 2>&1";
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        setpgid(0, 0);
        int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, 0);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", full.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(pid, pid);
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    std::string text;
    bool late = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd entry{fds[0], POLLIN, 0};
        int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (late) kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output) *output = text;
    if (late) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vltest
