/*
 * Saves the game's 16-bit picture as PNG files named after the local time. ScreenshotOnKey polls
 * the key and calls WriteScreenshot on a new press, which finds or creates the folder, picks an
 * unused name and writes the plain picture, then a second one at the shown size when that differs.
 * Failures are logged and leave the file out of the returned list.
 */
#include "media/Screenshot.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "media/Backend.h"
#include "media/FramePng.h"
#include "media/Log.h"
#include "media/PathResolver.h"

namespace vl::media {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "Screenshots";

// Key state at the previous ScreenshotOnKey call, kept so that a held key takes one picture.
bool g_keyWasDown = false;

// The installation folder's screenshot folder (an existing one spelt in another case is used
// as it is), created when missing; "" with the reason.
std::string ScreenshotFolder(std::string& error) {
    // Resolve matches without regard to case, so an existing "screenshots" is used instead of a
    // second folder being made beside it.
    if (auto existing = Paths().Resolve(kFolderName)) {
        std::error_code ec;
        if (fs::is_directory(*existing, ec)) return *existing;
        error = *existing + " is not a folder";
        return "";
    }
    const std::string& install = Paths().InstallFolder();
    if (install.empty()) {
        error = "no installation folder";
        return "";
    }
    fs::path folder = fs::path(install) / kFolderName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return "";
    }
    return folder.string();
}

// Written under a hidden temporary name, then renamed: the folder never shows half a file.
bool WriteOne(const fs::path& path, const uint16_t* pixels, int width, int height, int pitchBytes,
              int pixelBits, const FramePngOptions& options) {
    // Sits in the target's own folder, so the rename stays on one file system and replaces the
    // name in one step. The marker at the front keeps it out of PathResolver::List.
    const fs::path temporary =
        path.parent_path() / (std::string(kPendingWriteMarker) + path.filename().string());
    std::string error;
    std::error_code ec;
    if (!WriteFramePng(temporary.string(), pixels, width, height, pitchBytes, pixelBits, options,
                       &error)) {
        // Removes whatever part was written, so a failed attempt leaves no hidden file behind.
        fs::remove(temporary, ec);
        VL_LOG_WARN("cannot write the screenshot %s: %s", path.c_str(), error.c_str());
        return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        VL_LOG_WARN("cannot write the screenshot %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    VL_LOG_INFO("screenshot %s (%d x %d)", path.c_str(),
                options.outWidth > 0 ? options.outWidth : width,
                options.outHeight > 0 ? options.outHeight : height);
    return true;
}

}  // namespace

// Gives a stem such as 2001-02-03_04-05-06: 19 characters for a four-digit year, with no colons.
std::string ScreenshotStem(int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&t, &local);
    char stem[32];
    std::strftime(stem, sizeof stem, "%Y-%m-%d_%H-%M-%S", &local);
    return stem;
}

std::vector<std::string> WriteScreenshot(const uint16_t* pixels, int width, int height,
                                         int pitchBytes, int pixelBits) {
    std::vector<std::string> written;
    std::string error;
    const std::string folder = ScreenshotFolder(error);
    if (folder.empty()) {
        VL_LOG_WARN("cannot write a screenshot: %s", error.c_str());
        return written;
    }
    int shownW = width, shownH = height;
    // ShownFrameSize may overwrite both sizes; the second picture is wanted only when they are
    // positive and differ from the source.
    bool scaled = HasCurrentBackend() && CurrentBackend().ShownFrameSize(shownW, shownH) &&
                  shownW > 0 && shownH > 0 && (shownW != width || shownH != height);
    // Two presses within a second keep both pictures.
    const std::string stem = ScreenshotStem(static_cast<int64_t>(std::time(nullptr)));
    std::string base = stem;
    std::error_code ec;
    // Numbering starts at 2, so the second picture of a second ends in "-2" and the third in "-3".
    // Only the plain name is tested; the scaled one is built from the same base.
    for (int n = 2; fs::exists(fs::path(folder) / (base + ".png"), ec); ++n)
        base = stem + "-" + std::to_string(n);
    const fs::path plain = fs::path(folder) / (base + ".png");
    // A failed plain picture ends the attempt, so a scaled one is never written alone.
    if (!WriteOne(plain, pixels, width, height, pitchBytes, pixelBits, {})) return written;
    written.push_back(plain.string());
    if (scaled) {
        FramePngOptions options;
        options.outWidth = shownW;
        options.outHeight = shownH;
        const fs::path large = fs::path(folder) / (base + "_" + std::to_string(shownW) + "x" +
                                                   std::to_string(shownH) + ".png");
        if (WriteOne(large, pixels, width, height, pitchBytes, pixelBits, options))
            written.push_back(large.string());
    }
    return written;
}

void ScreenshotOnKey(const uint16_t* pixels, int width, int height, int pitchBytes, int pixelBits) {
    if (!HasCurrentBackend()) return;
    uint8_t states[256] = {};
    CurrentBackend().GetKeyStates(states);
    // The high bit of a key's state byte means it is down.
    const bool down = (states[kScreenshotKey] & 0x80) != 0;
    const bool pressed = down && !g_keyWasDown;
    // Updated on every poll, releases included, or the next press would not count as new.
    g_keyWasDown = down;
    if (pressed) WriteScreenshot(pixels, width, height, pitchBytes, pixelBits);
}

}  // namespace vl::media
