/*
 * Plays a puzzle through the dispatcher with a hook called on its frames. Run stores the hook, the
 * puzzle number and a frame count of zero where the handler of the "drive" verb finds them; the
 * handler counts only the frames on which that puzzle runs. Afterwards keys, buttons and hook are
 * cleared, so several runs can follow one another in a test.
 */
#include "tests/puzzles/PoussLocksRun.h"

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"

namespace puzzletest {

namespace {

ModuleRun::FrameHook g_hook;
uint64_t g_runFrames = 0;
int32_t g_number = 0;
// A run still going after this many frames has lost its way: Escape ends it.
constexpr uint64_t kFrameLimit = 20000;

}  // namespace

void ModuleRun::SetUp() {
    PuzzleDisc::SetUp();
    vl::media::SetScriptExtension(
        [](const std::string&, const std::vector<std::string>&, vl::media::ScriptContext& ctx) {
            if (puzzles::RunningPuzzle() != g_number) return vl::media::ScriptVerbResult::Wait;
            // Equality reports the failure once, while Escape is pressed from this frame on; the
            // hook gets frames 0 to 19999.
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
    ASSERT_TRUE(StartModules());
}

void ModuleRun::TearDown() {
    g_hook = nullptr;
    PuzzleDisc::TearDown();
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
    // Shared ownership because the lambda below is stored in a std::function, which needs a
    // copyable callable.
    std::shared_ptr<levels::PuzzlePlayer> player = levels::MakePuzzlePlayer(number);
    EXPECT_NE(player, nullptr);
    return Run(number, [player](vl::media::ScriptContext& ctx, uint64_t) { player->Frame(ctx); });
}

}  // namespace puzzletest
