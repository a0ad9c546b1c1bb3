#include "tests/puzzles/Level4PuzzleEnv.h"

#include <filesystem>
#include <sstream>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyMouse.h"
#include "platform/MyTimer.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"
#include "sound/MySound.h"
#include "tests/core/CoreChain.h"
#include "tests/core/TestFiles.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace fs = std::filesystem;

namespace l4test {

namespace {

struct ExitCalled {
    int code;
};

PlayFn g_play;
int32_t g_number = 0;

}  // namespace

void Level4PuzzleEnv::SetUp() {
    char pattern[] = "/tmp/vll4-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    disc_ = root_ + "/drives/d/vorlanque";
    fs::create_directories(root_ + "/install");
    testfiles::WriteFile(disc_ + "/disk1.dat", {'x'});
    for (int i = 0; i < 11; ++i) {
        testfiles::WriteFile(disc_ + "/sprites/Curseurs/" + kCursorFiles[i],
                             testfiles::ResourceSpriteBytes(32, 32, 0x0400, 0, 0, 0));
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
    ErrorFreeze(false);
    ErrorReset();
    g_game = GameState{};
    g_game.instance = &g_game;
    ASSERT_EQ(coretest::StartCoreModules(), 0);
    ASSERT_EQ(SoundInit(), 0);
    vl::media::SetScriptExtension(
        [](const std::string&, const std::vector<std::string>&, vl::media::ScriptContext& ctx) {
            if (g_play && puzzles::RunningPuzzle() == g_number) g_play(ctx);
            return vl::media::ScriptVerbResult::Wait;
        },
        {"play"});
}

void Level4PuzzleEnv::TearDown() {
    GameShutdown();
    g_play = nullptr;
    vl::media::SetScriptExtension(nullptr);
    ErrorFreeze(false);
    vl::media::SetExitHook(nullptr);
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string Level4PuzzleEnv::Folder(const std::string& folder) const {
    return disc_ + "/Puzzles/" + folder;
}

void Level4PuzzleEnv::WriteDemo(const std::string& folder, const std::string& skip) {
    const demo::PuzzleArt* art = demo::DemoPuzzleArtFor(folder);
    ASSERT_NE(art, nullptr);
    std::istringstream names(art->files);
    std::string name;
    while (names >> name) {
        if (name == skip) continue;
        std::vector<uint8_t> bytes = art->make(name);
        if (bytes.empty()) bytes = demo::WavBytes(demo::Tone(500, 0.05, demo::kDemoSoundRate));
        testfiles::WriteFile(Folder(folder) + "/" + name, bytes);
    }
}

int32_t Level4PuzzleEnv::Run(int32_t number, PlayFn play) {
    g_play = std::move(play);
    g_number = number;
    std::string error;
    EXPECT_TRUE(backend_->LoadScriptText("play", error)) << error;
    const int32_t result = PuzzleDispatch(number);
    g_play = nullptr;
    return result;
}

PuzzleContext Level4PuzzleEnv::RunModule(const PuzzleModule& module, int32_t number, PlayFn play) {
    g_play = std::move(play);
    g_number = number;
    std::string error;
    EXPECT_TRUE(backend_->LoadScriptText("play", error)) << error;
    PuzzleContext ctx{};
    const int32_t status = module.init(&ctx);
    if (status != 0) {
        ctx.words[0] = status;
    } else {
        EXPECT_EQ(module.run(&ctx), 0);
    }
    EXPECT_EQ(module.close(&ctx), 0);
    g_play = nullptr;
    return ctx;
}

uint32_t Level4PuzzleEnv::Now() const {
    return TimerGetTime();
}

uint16_t Level4PuzzleEnv::Pixel(int x, int y) const {
    const std::vector<uint16_t>& f = backend_->LastFrame();
    const size_t i = static_cast<size_t>(y) * 640 + x;
    return i < f.size() ? f[i] : 0;
}

}  // namespace l4test
