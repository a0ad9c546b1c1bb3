#include "tests/puzzles/PoussLocksRun.h"

#include <cstdlib>
#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"
#include "sound/MySound.h"
#include "tests/core/CoreChain.h"
#include "tests/core/TestFiles.h"
#include "tools/DemoPuzzles.h"

namespace fs = std::filesystem;

namespace puzzletest {

namespace {

ModuleRun::FrameHook g_hook;
uint64_t g_runFrames = 0;
int32_t g_number = 0;
// A run still going after this many frames has lost its way: Escape ends it.
constexpr uint64_t kFrameLimit = 20000;

struct ExitCalled {
    int code;
};

}  // namespace

void ModuleRun::SetUp() {
    char pattern[] = "/tmp/vlpuzzle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    disc_ = root_ + "/drives/d/vorlanque";
    fs::create_directories(root_ + "/install");
    testfiles::WriteFile(disc_ + "/disk1.dat", {'x'});
    for (int i = 0; i < 11; ++i) {
        testfiles::WriteFile(disc_ + "/sprites/Curseurs/" + kCursorFiles[i],
                             testfiles::ResourceSpriteBytes(16, 16, 0x7FFF, 0, 0, 0));
    }
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.exitOnScriptError = false;
    backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    vl::media::SetCurrentBackend(backend_.get());
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', root_ + "/drives/d");
    vl::media::Paths().SetInstallFolder(root_ + "/install");
    vl::media::SetExitHook([](int code) { throw ExitCalled{code}; });
    vl::media::SetScriptExtension(
        [](const std::string&, const std::vector<std::string>&, vl::media::ScriptContext& ctx) {
            if (puzzles::RunningPuzzle() != g_number) return vl::media::ScriptVerbResult::Wait;
            if (g_runFrames == kFrameLimit) ADD_FAILURE() << "the run did not end";
            if (g_runFrames >= kFrameLimit) {
                ctx.KeyDown(SCAN_ESCAPE);
            } else if (g_hook) {
                g_hook(ctx, g_runFrames);
            }
            ++g_runFrames;
            return vl::media::ScriptVerbResult::Wait;
        },
        {"drive"});
    ErrorFreeze(false);
    ErrorReset();
    g_game.instance = &g_game;
    ASSERT_EQ(coretest::StartCoreModules(), 0);
    ASSERT_EQ(SoundInit(), 0);
}

void ModuleRun::TearDown() {
    GameShutdown();
    ErrorFreeze(false);
    g_hook = nullptr;
    vl::media::SetScriptExtension(nullptr);
    vl::media::SetExitHook(nullptr);
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    backend_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string ModuleRun::ModuleFile(const std::string& folder, const std::string& file) const {
    return disc_ + "/Puzzles/" + folder + "/" + file;
}

void ModuleRun::WriteDemoContent(int32_t number) {
    for (const demo::PuzzleArt& art : demo::DemoPuzzleArt()) {
        if (art.number != number) continue;
        std::string files = art.files;
        size_t at = 0;
        while (at < files.size()) {
            size_t end = files.find(' ', at);
            if (end == std::string::npos) end = files.size();
            const std::string file = files.substr(at, end - at);
            if (!file.empty()) testfiles::WriteFile(ModuleFile(art.folder, file), art.make(file));
            at = end + 1;
        }
    }
}

int32_t ModuleRun::Run(int32_t number, FrameHook onFrame) {
    g_hook = std::move(onFrame);
    g_runFrames = 0;
    g_number = number;
    std::string error;
    EXPECT_TRUE(backend_->LoadScriptText("drive", error)) << error;
    const int32_t result = PuzzleDispatch(number);
    // Nothing held over into the next run.
    backend_->LoadScriptText("", error);
    for (int scan : {SCAN_ESCAPE, SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN}) {
        backend_->SetKey(static_cast<uint8_t>(scan), false);
    }
    backend_->SetButtons(0);
    g_hook = nullptr;
    return result;
}

int32_t ModuleRun::RunPlayer(int32_t number) {
    std::shared_ptr<levels::PuzzlePlayer> player = levels::MakePuzzlePlayer(number);
    EXPECT_NE(player, nullptr);
    return Run(number, [player](vl::media::ScriptContext& ctx, uint64_t) { player->Frame(ctx); });
}

uint16_t ModuleRun::Pixel(int x, int y) const {
    return backend_->LastFrame().at(static_cast<size_t>(y) * 640 + x);
}

}  // namespace puzzletest
