// PrintScreen writes the frame as it is shown into the installation folder's Screenshots
// folder, through the display's own flip, under the headless and the SDL backends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "MediaTestUtil.h"
#include "media/DisplayDevice.h"
#include "media/FramePng.h"
#include "media/InputScript.h"
#include "media/PathResolver.h"
#include "media/Screenshot.h"
#include "media/SdlBackend.h"
#include "tools/PngIo.h"

using namespace vl::media;
namespace fs = std::filesystem;

namespace {

// Lists the folder's files. If the folder is missing, the error code makes the loop run zero
// times, and the caller's count check reports it instead of an exception.
std::vector<fs::path> Pictures(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path());
    // In the order written: "<time>.png" before "<time>-2.png", an earlier time first.
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
        // Length goes first because '-' sorts before '.': by text alone "<time>-2.png" would come
        // ahead of "<time>.png".
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return out;
}

// Whether the PNG holds the frame's pixels, each widened to 8 bits, at `scale` times its size.
void ExpectPictureOfFrame(const fs::path& path, const std::vector<uint16_t>& frame, int pixelBits,
                          int scale) {
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(PngRead(path.string(), image, &error)) << error;
    ASSERT_EQ(image.width, 640 * scale);
    ASSERT_EQ(image.height, 480 * scale);
    // Mismatches are counted and checked once, since a wrong picture could otherwise print a
    // failure for each of its pixels.
    int wrong = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t rgb[3];
            // Dividing by the scale finds the source pixel: at scale 2 the picture's (2, 2) to (3,
            // 3) all come from the frame's (1, 1).
            FramePixelToRgb(frame[static_cast<size_t>(y / scale) * 640 + x / scale], pixelBits,
                            rgb);
            const uint8_t* p = image.At(x, y);
            if (p[0] != rgb[0] || p[1] != rgb[1] || p[2] != rgb[2]) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << path;
}

// A frame in which every pixel differs from its neighbours.
std::vector<uint16_t> Pattern(int seed) {
    std::vector<uint16_t> frame(640 * 480);
    // The seed is added below bit 7, so it shows only where it carries into the bits kept. The
    // multiplier is odd, so each run of 128 pixels has every value of the low 7 bits once: frames
    // with seeds n and n + 1 differ in 1 pixel of 128, or 2400 of 307200, enough to tell them
    // apart.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>((i * 2654435761u + static_cast<size_t>(seed)) >> 7);
    return frame;
}

void FlipFrame(DisplayDevice& display, const std::vector<uint16_t>& frame) {
    void* pixels = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(display.LockSurface(SURFACE_BACK1, &pixels, &pitch), 0);
    // 1280 is 640 pixels of 2 bytes with no padding, which is what lets a single copy fill the
    // surface.
    ASSERT_EQ(pitch, 1280);
    std::copy(frame.begin(), frame.end(), static_cast<uint16_t*>(pixels));
    display.UnLockSurface(SURFACE_BACK1);
    ASSERT_EQ(display.Flip(1), 0);
}

TEST(Screenshot, TheKeyInAHeadlessRunWritesTheFrameShownOncePerPress) {
    // Run for both pixel layouts, 5-6-5 and 5-5-5, as the colours are widened differently.
    for (int bits : {16, 15}) {
        vltest::TempDir install;
        Paths().SetInstallFolder(install.path());
        HeadlessBackend::Options options;
        options.virtualClock = true;
        options.pixelBits = bits;
        vltest::ScopedHeadless b(options);
        std::string error;
        // Held for four frames: one picture; pressed again: a second one.
        ASSERT_TRUE(
            b->LoadScriptText("@2 key-down printscreen\n"
                              "+4 key-up printscreen\n"
                              "+2 key printscreen\n",
                              error))
            << error;
        DisplayDevice display;
        display.EnumVideoCards(nullptr);
        int32_t format = 0;
        ASSERT_EQ(display.InitFullScreen(0, 640, 480, 16, 1, &format), 0);
        ASSERT_EQ(format, bits);
        std::vector<std::vector<uint16_t>> shown;
        for (int n = 0; n < 12; ++n) {
            shown.push_back(Pattern(n));
            FlipFrame(display, shown.back());
        }
        display.CloseDisplay();
        const std::vector<fs::path> pictures = Pictures(install / "Screenshots");
        ASSERT_EQ(pictures.size(), 2u) << bits;
        // Two pictures within the same second get a number after the time. The run may or may not
        // cross a second, so the suffix is optional here.
        const std::regex name(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(-\d+)?\.png)");
        for (const fs::path& p : pictures)
            EXPECT_TRUE(std::regex_match(p.filename().string(), name)) << p;
        // Each press comes in with a present and is seen by that same flip: the picture is
        // of the frame on screen when the key went down.
        ExpectPictureOfFrame(pictures[0], shown[1], bits, 1);
        // The script's steps fall at presents 2, 2 + 4 = 6 and 6 + 2 = 8. Counted from zero, the
        // first press belongs to shown[1] and the second to shown[7].
        ExpectPictureOfFrame(pictures[1], shown[7], bits, 1);
        // The resolver outlives the temporary folder, so it must not go on pointing there.
        Paths().SetInstallFolder("");
    }
}

TEST(Screenshot, AWindowShowingTheFrameLargerGetsAPictureAtItsScaleToo) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        vltest::TempDir install;
        Paths().SetInstallFolder(install.path());
        SdlBackend::Options options;
        options.scale = 2;
        SdlBackend sdl(options);
        std::string error;
        ASSERT_TRUE(sdl.Start(error)) << error;
        ASSERT_TRUE(sdl.CreateMainWindow("Les Vorlanque, le jeu"));
        // WriteScreenshot is handed no backend; the SDL one has to be current for the 1280x960
        // window size to count.
        SetCurrentBackend(&sdl);
        int w = 0, h = 0;
        ASSERT_TRUE(sdl.ShownFrameSize(w, h));
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 960);
        const std::vector<uint16_t> frame = Pattern(7);
        const std::vector<std::string> written = WriteScreenshot(frame.data(), 640, 480, 1280, 16);
        // Cleared before sdl goes out of scope, or the current backend would be a dangling
        // pointer.
        SetCurrentBackend(nullptr);
        ASSERT_EQ(written.size(), 2u);
        // The second picture takes the first one's name plus the shown size, so the pair stays
        // together.
        EXPECT_EQ(fs::path(written[1]).filename().string(),
                  fs::path(written[0]).stem().string() + "_1280x960.png");
        ExpectPictureOfFrame(written[0], frame, 16, 1);
        ExpectPictureOfFrame(written[1], frame, 16, 2);
        Paths().SetInstallFolder("");
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST(Screenshot, AFolderThatCannotBeMadeIsAWarningNotAFailure) {
    vltest::TempDir install;
    // A file already holds the folder's name, so creating the folder fails; the answer is an empty
    // list.
    install.File("Screenshots", "a file where the folder would go");
    Paths().SetInstallFolder(install.path());
    vltest::ScopedHeadless b;
    const std::vector<uint16_t> frame = Pattern(1);
    EXPECT_TRUE(WriteScreenshot(frame.data(), 640, 480, 1280, 16).empty());
    Paths().SetInstallFolder("");
}

TEST(Screenshot, ScriptsNameTheKey) {
    for (const char* name : {"printscreen", "print"}) {
        const auto code = ScanCodeFromName(name);
        ASSERT_TRUE(code) << name;
        EXPECT_EQ(*code, kScreenshotKey) << name;
    }
}

TEST(Screenshot, NamesAreTheLocalDateAndTime) {
    setenv("TZ", "UTC", 1);
    // The C library reads TZ again on tzset, so it is called after the change and once more after
    // undoing it.
    tzset();
    // The count lies 56765 seconds past midnight UTC, and 15 * 3600 + 46 * 60 + 5 = 56765 gives
    // 15-46-05.
    EXPECT_EQ(ScreenshotStem(1798731965), "2026-12-31_15-46-05");
    unsetenv("TZ");
    tzset();
}

}  // namespace
