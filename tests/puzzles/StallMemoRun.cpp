/*
 * Runs one puzzle module under an input script for a test. ModuleRun's SetUp registers the verbs
 * "play" and "watch", Start writes the demo folder and starts the modules, and Script loads the
 * text for one run. While the puzzle runs, Verb finds the fixture through g_run, calls its
 * observer and, for "play", hands the frame to a player made on first use. That file-level state
 * serves one ModuleRun at a time, from its SetUp to its TearDown.
 */
#include "tests/puzzles/StallMemoRun.h"

#include "base/GameState.h"
#include "levels/PuzzlePlayers.h"
#include "media/Backend.h"
#include "puzzles/PuzzleModule.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace stallmemo {

namespace {

ModuleRun* g_run = nullptr;
uint64_t g_lastFrame = 0;  // of the run's frame budget
std::unique_ptr<levels::PuzzlePlayer> g_player;

vl::media::ScriptVerbResult Verb(const std::string& verb, const std::vector<std::string>& args,
                                 vl::media::ScriptContext& ctx) {
    if ((verb != "play" && verb != "watch") || args.empty()) {
        return vl::media::ScriptVerbResult::Unknown;
    }
    const int32_t number = std::atoi(args[0].c_str());
    // Until the wanted puzzle runs, the verb only waits: no player is made, the observer is not
    // called and the frame budget is not checked.
    if (puzzles::RunningPuzzle() != number) return vl::media::ScriptVerbResult::Wait;
    // A player that never finished would hang the test: Escape ends every run.
    if (ctx.Frame() > g_lastFrame) ctx.KeyDown(0x01);
    if (!g_player) g_player = levels::MakePuzzlePlayer(number);
    // The observer comes before the player, so it sees the state before the player acts on this
    // frame.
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
    PuzzleDisc::SetUp();
    backend_->SetPointerSource([](int& x, int& y) {
        x = g_game.pointerX;
        y = g_game.pointerY;
        return true;
    });
    vl::media::SetScriptExtension(Verb, {"play", "watch"});
    g_run = this;
    g_player.reset();
}

void ModuleRun::TearDown() {
    g_player.reset();
    g_run = nullptr;
    PuzzleDisc::TearDown();
}

std::string ModuleRun::FilePath(const std::string& file) const {
    return PuzzleFile(folder_, file);
}

bool ModuleRun::Start(const std::string& folder) {
    folder_ = folder;
    if (demo::DemoPuzzleArtFor(folder) == nullptr) return false;
    WriteDemoFolder(folder);
    return StartModules();
}

void ModuleRun::Script(const std::string& text) {
    g_player.reset();  // a new player for each run
    // Verb may have left this key down at the end of an overlong run; still pressed, it would
    // reach the next one too.
    backend_->SetKey(0x01, false);
    // The budget counts from the frames already shown: loaded at frame 500, the limit is 20500 and
    // frame 20501 is the first past it.
    g_lastFrame = backend_->FrameCount() + 20000;
    std::string error;
    // A run that would never end is left with Escape.
    ASSERT_TRUE(backend_->LoadScriptText(text + "\n+20000 key-down escape\n", error)) << error;
}

}  // namespace stallmemo
