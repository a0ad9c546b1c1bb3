/*
 * Builds the files a test needs in a temporary folder and runs the game's modules against them,
 * with a headless backend in place of a real window. SetUp installs the process-wide parts
 * (backend, path mapping, exit hook, cleared game state), the Write helpers add content under
 * root_, and StartCore then runs the start-up chain. TearDown stops the modules before it takes
 * those parts away and deletes the folder. Content that the chain reads has to be written before
 * StartCore, and Script needs the backend from SetUp.
 */
#include "tests/core/CoreTestSupport.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyMouse.h"
#include "program/Game.h"
#include "state/Disc.h"
#include "tests/core/CoreChain.h"

namespace fs = std::filesystem;

namespace coretest {

namespace {

// Throwing keeps the code after the exit call from running, as a real exit would, yet leaves the
// test process alive to look at the code.
void ThrowingExit(int code) {
    throw ExitCalled{code};
}

}  // namespace

// Each pixel takes two bytes whatever depth says; depth goes only into the header, so another
// value yields a header that disagrees with the data.
std::vector<uint8_t> MakeTga16(const std::function<uint16_t(int, int)>& pixel, uint8_t idLength,
                               uint16_t width, uint16_t height, uint8_t depth) {
    std::vector<uint8_t> v = testfiles::TgaHeader(width, height, depth, idLength);
    // Stored bottom row first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint16_t p = pixel(x, y);
            // Low byte first: 0x07E0 is stored as E0 07.
            v.push_back(static_cast<uint8_t>(p));
            v.push_back(static_cast<uint8_t>(p >> 8));
        }
    }
    return v;
}

std::vector<uint8_t> MakeTga24(const std::function<uint32_t(int, int)>& rgb) {
    std::vector<uint8_t> v = testfiles::TgaHeader(640, 480, 24);
    for (int y = 479; y >= 0; --y) {
        for (int x = 0; x < 640; ++x) {
            // The colour is packed as 0xRRGGBB, so 0x112233 is stored as 33 22 11.
            uint32_t c = rgb(x, y);
            v.push_back(static_cast<uint8_t>(c));        // blue
            v.push_back(static_cast<uint8_t>(c >> 8));   // green
            v.push_back(static_cast<uint8_t>(c >> 16));  // red
        }
    }
    return v;
}

std::vector<uint8_t> MakeResourceSprite(int width, int height, uint16_t colour555, uint16_t key,
                                        int32_t hotX, int32_t hotY) {
    return testfiles::ResourceSpriteBytes(width, height, colour555, key, hotX, hotY);
}

void CoreEnv::SetUp() {
    char pattern[] = "/tmp/vlcore-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    install_ = root_ + "/install";
    fs::create_directories(install_);
    vl::media::HeadlessBackend::Options options;
    // On the virtual clock a wait such as the prompt's four seconds costs no real time.
    options.virtualClock = true;
    backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    // The backend is handed over as a plain pointer; backend_ stays the owner, and TearDown clears
    // the pointer before the fixture is destroyed.
    vl::media::SetCurrentBackend(backend_.get());
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(install_);
    vl::media::SetExitHook(ThrowingExit);
    ErrorReset();
    DiscReset();
    g_game = GameState{};
}

void CoreEnv::TearDown() {
    // The modules shut down first, while the backend, the drives and the exit hook are still in
    // place.
    StopCore();
    vl::media::SetExitHook(nullptr);
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    // With an error code remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string CoreEnv::Drive(char letter) {
    std::string dir = root_ + "/drives/" + letter;
    fs::create_directories(dir);
    vl::media::Paths().MapDrive(letter, dir);
    return dir;
}

void CoreEnv::WriteMarker(char letter, int disc) {
    // Drive also maps the letter, so writing a marker is enough to make the drive visible to the
    // scan.
    WriteFile(Drive(letter) + "/VorLanque/Disk" + std::to_string(disc) + ".DAT", {'x'});
}

void CoreEnv::WriteCursors(char letter, int bigNumber, int bigSize) {
    std::string folder = Drive(letter) + "/VorLanque/Sprites/Curseurs/";
    for (int i = 0; i < 11; ++i) {
        // The default bigNumber of -1 matches no index, which leaves all eleven at 32 x 32.
        int size = i == bigNumber ? bigSize : 32;
        // Distinct colours so a drawn cursor can be told apart; the file's hot spot is
        // overwritten by MouseInit.
        WriteFile(folder + kCursorFiles[i],
                  MakeResourceSprite(size, size, static_cast<uint16_t>(0x0400 + i), 0, 3, 3));
    }
}

void CoreEnv::WritePromptPicture(int disc) {
    WriteFile(install_ + "/Data/cd#" + std::to_string(disc) + ".tga",
              testfiles::FlatTga16(640, 480, 0x07E0));
}

int32_t CoreEnv::StartCore() {
    // Set before the chain runs, so a start that fails halfway is shut down as well.
    started_ = true;
    return StartCoreModules();
}

void CoreEnv::StopCore() {
    if (!started_) return;
    // Cleared first, so that a later StopCore, such as the one in TearDown, does not run
    // GameShutdown again.
    started_ = false;
    GameShutdown();
}

void CoreEnv::Script(const std::string& text) {
    // "@+N" means N presents from now.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t digits = i + 2;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
            ++digits;
        // At least one digit is required; otherwise the characters are copied as they are. With 5
        // frames presented, "@+14" becomes "@19", while a plain "+1" at the start of a line passes
        // through unchanged.
        if (text.compare(i, 2, "@+") == 0 && digits > i + 2) {
            out += '@';
            out += std::to_string(backend_->FrameCount() +
                                  std::stoull(text.substr(i + 2, digits - i - 2)));
            i = digits;
        } else {
            out += text[i++];
        }
    }
    std::string error;
    ASSERT_TRUE(backend_->LoadScriptText(out, error)) << error;
}

}  // namespace coretest
