#include "tests/puzzles/StallMemoRun.h"

#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyMouse.h"
#include "puzzles/PuzzleModule.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "tests/core/CoreChain.h"
#include "tests/core/TestFiles.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace fs = std::filesystem;

namespace stallmemo {

namespace {

struct Exited {
    int code;
};
void ThrowingExit(int code) {
    throw Exited{code};
}

ModuleRun* g_run = nullptr;
uint64_t g_lastFrame = 0;  // of the run's frame budget
std::unique_ptr<levels::PuzzlePlayer> g_player;

vl::media::ScriptVerbResult Verb(const std::string& verb, const std::vector<std::string>& args,
                                 vl::media::ScriptContext& ctx) {
    if ((verb != "play" && verb != "watch") || args.empty()) {
        return vl::media::ScriptVerbResult::Unknown;
    }
    const int32_t number = std::atoi(args[0].c_str());
    if (puzzles::RunningPuzzle() != number) return vl::media::ScriptVerbResult::Wait;
    // A player that never finished would hang the test: Escape ends every run.
    if (ctx.Frame() > g_lastFrame) ctx.KeyDown(0x01);
    if (!g_player) g_player = levels::MakePuzzlePlayer(number);
    if (g_run != nullptr && g_run->observe) g_run->observe();
    if (verb == "play") g_player->Frame(ctx);
    return vl::media::ScriptVerbResult::Wait;
}

}  // namespace

std::vector<uint8_t> FlatSprite(int frames) {
    std::vector<RgbaImage> images(frames, demo::MakeImage(8, 8, demo::Colour{200, 100, 50}));
    std::vector<uint8_t> out;
    SprEncode(images, false, 0, 0, out, nullptr);
    return out;
}

void ModuleRun::SetUp() {
    char pattern[] = "/tmp/vlstall-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/install");
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.exitOnScriptError = false;
    backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    vl::media::SetCurrentBackend(backend_.get());
    backend_->SetPointerSource([](int& x, int& y) {
        x = g_game.pointerX;
        y = g_game.pointerY;
        return true;
    });
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(root_ + "/install");
    vl::media::Paths().MapDrive('d', root_ + "/d");
    vl::media::SetExitHook(ThrowingExit);
    vl::media::SetScriptExtension(Verb, {"play", "watch"});
    ErrorFreeze(false);
    ErrorReset();
    DiscReset();
    g_game = GameState{};
    g_run = this;
    g_player.reset();
}

void ModuleRun::TearDown() {
    if (started_) GameShutdown();
    g_player.reset();
    g_run = nullptr;
    ErrorFreeze(false);
    vl::media::SetScriptExtension(nullptr, {});
    vl::media::SetExitHook(nullptr);
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string ModuleRun::FilePath(const std::string& file) const {
    return root_ + "/d/vorlanque/Puzzles/" + folder_ + "/" + file;
}

bool ModuleRun::Start(const std::string& folder) {
    folder_ = folder;
    const std::string disc = root_ + "/d/vorlanque/";
    testfiles::WriteFile(disc + "disk1.dat", {'x'});
    for (int i = 0; i < 11; ++i) {
        testfiles::WriteFile(disc + "sprites/Curseurs/" + kCursorFiles[i],
                             testfiles::ResourceSpriteBytes(16, 16, 0x7FFF, 0, 0, 0));
    }
    const demo::PuzzleArt* art = demo::DemoPuzzleArtFor(folder);
    if (art == nullptr) return false;
    std::string names = art->files;
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find(' ', start);
        if (end == std::string::npos) end = names.size();
        const std::string file = names.substr(start, end - start);
        if (!file.empty()) {
            std::vector<uint8_t> bytes = art->make(file);
            if (bytes.empty()) bytes = demo::WavBytes(demo::Tone(440, 0.05, demo::kDemoSoundRate));
            testfiles::WriteFile(FilePath(file), bytes);
        }
        start = end + 1;
    }
    started_ = true;
    return coretest::StartCoreModules() == 0 && SoundInit() == 0;
}

void ModuleRun::Script(const std::string& text) {
    g_player.reset();  // a new player for each run
    backend_->SetKey(0x01, false);
    g_lastFrame = backend_->FrameCount() + 20000;
    std::string error;
    // A run that would never end is left with Escape.
    ASSERT_TRUE(backend_->LoadScriptText(text + "\n+20000 key-down escape\n", error)) << error;
}

}  // namespace stallmemo
