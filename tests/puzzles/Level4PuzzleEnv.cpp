/*
 * Feeds a test's input function to a running puzzle through the input script. The one-verb script
 * "play" answers Wait at each call and so does not finish; its handler passes the frame on to the
 * function while the puzzle of the current run is the running one. Run and RunModule set function
 * and number before the puzzle starts and drop the function afterwards.
 */
#include "tests/puzzles/Level4PuzzleEnv.h"

#include "platform/MyTimer.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"

namespace l4test {

namespace {

PlayFn g_play;
int32_t g_number = 0;

}  // namespace

void Level4PuzzleEnv::SetUp() {
    PuzzleDisc::SetUp();
    ASSERT_TRUE(StartModules());
    vl::media::SetScriptExtension(
        [](const std::string&, const std::vector<std::string>&, vl::media::ScriptContext& ctx) {
            if (g_play && puzzles::RunningPuzzle() == g_number) g_play(ctx);
            return vl::media::ScriptVerbResult::Wait;
        },
        {"play"});
}

void Level4PuzzleEnv::TearDown() {
    g_play = nullptr;
    PuzzleDisc::TearDown();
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
    // A failed init skips run but not close; its status goes to words[0], where the caller reads
    // it.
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

}  // namespace l4test
