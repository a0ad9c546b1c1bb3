// The music of the panorama areas and the puzzle dispatcher.
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "platform/MyFile.h"
#include "puzzles/Puzzles.h"
#include "scene/Music.h"
#include "scene/PuzzleDispatch.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/interface/InterfaceTestSupport.h"

using namespace uitest;

namespace {

// Checks which music plays as scene names change, and how a puzzle number becomes a run of a
// module's init, run and close. The music tests feed scene names to MusicOnScene, then read back
// the path, the remembered scene and whether sound 2 is playing. The dispatch tests swap in fake
// modules whose answers and call counts live in the global g_fake. The fakes, the overrides and
// the frozen error record outlive a test, so the fixture resets them around each one.
class Music : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        WriteContent();
        StartFiles();
        MusicFillTable();
        VarReset();
        // Variable 0 is the level number, set after VarReset so that the reset cannot wipe it.
        VarSet(0, 1);
    }
};

// A fixture module: what each entry point answers and what was called.
struct FakeModule {
    int32_t initStatus = 0;
    int32_t runStatus = 0;
    // FakeRun copies this into the context; it becomes the dispatcher's answer when init and run
    // both give status 0.
    int32_t result = 1;
    int inits = 0, runs = 0, closes = 0;
};
FakeModule g_fake[3];

// PuzzleModule holds plain function pointers, which carry no state, so the template index ties
// each instance to its g_fake entry.
template <int I>
int32_t FakeInit(PuzzleContext*) {
    ++g_fake[I].inits;
    // A failing init files its own error report, which lets a test see whether the dispatcher
    // keeps that record.
    if (g_fake[I].initStatus != 0) {
        ErrorReport(1024, "File open Failure.", "version 1.01", "Puzzle", __LINE__);
    }
    return g_fake[I].initStatus;
}
template <int I>
int32_t FakeRun(PuzzleContext* ctx) {
    ++g_fake[I].runs;
    ctx->result = g_fake[I].result;
    // Ends the puzzle in its first call, so one dispatch counts as exactly one run.
    ctx->done = 1;
    return g_fake[I].runStatus;
}
template <int I>
int32_t FakeClose(PuzzleContext*) {
    ++g_fake[I].closes;
    return 0;
}
const PuzzleModule kFake[3] = {{"fake0", FakeInit<0>, FakeRun<0>, FakeClose<0>},
                               {"fake1", FakeInit<1>, FakeRun<1>, FakeClose<1>},
                               {"fake2", FakeInit<2>, FakeRun<2>, FakeClose<2>}};

class Dispatch : public Music {
  protected:
    void SetUp() override {
        Music::SetUp();
        for (FakeModule& f : g_fake) f = FakeModule{};
        VoiceQueueReset();
    }
    void TearDown() override {
        // Lists each number overridden in the tests below; a new override needs its number added
        // here or it leaks into later tests.
        for (int n : {4, 7, 101, 102}) PuzzleOverride(n, nullptr);
        ErrorFreeze(false);
        Music::TearDown();
    }
};

}  // namespace

TEST_F(Music, TableHoldsEveryLevelsAreas) {
    EXPECT_STREQ(MusicTableEntry(1, 'N' - 'A'), "zik26");
    EXPECT_STREQ(MusicTableEntry(2, 'A' - 'A'), "");
    EXPECT_STREQ(MusicTableEntry(3, 'N' - 'A'), "zik27");
    EXPECT_STREQ(MusicTableEntry(4, 'W' - 'A'), "zik27");
    EXPECT_STREQ(MusicTableEntry(5, 'Z' - 'A'), "zik11");
    // Level 0 and letter index 26 lie just outside the table (letters are 0 to 25) and read as no
    // music.
    EXPECT_STREQ(MusicTableEntry(0, 0), "");
    EXPECT_STREQ(MusicTableEntry(1, 26), "");
}

TEST_F(Music, SameAreaKeepsTheMusicAndANewAreaStartsItsOwn) {
    MusicOnScene("c1e7");
    EXPECT_STREQ(MusicGetPath(), "data\\zik07.wav");
    EXPECT_EQ(SoundIsPlaying(2), 1);
    // Stopped by hand so that a restart would show: were the same area started again, sound 2
    // would be playing at the next check.
    SoundStop(2);
    MusicOnScene("c1e8");  // same area: not restarted
    EXPECT_EQ(SoundIsPlaying(2), 0);
    EXPECT_STREQ(MusicGetScene(), "c1e8");
    MusicOnScene("c1n3");
    EXPECT_STREQ(MusicGetPath(), "data\\zik26.wav");
    EXPECT_EQ(SoundIsPlaying(2), 1);
}

TEST_F(Music, CloseUpKeepsTheMusicEvenWhenThePanoramaAfterItIsAnotherArea) {
    MusicOnScene("c1n3");
    MusicOnScene("1n03t01");
    EXPECT_STREQ(MusicGetScene(), "1n03t01");
    // Straight from N to M the area would change, but the close-up in between lets zik26 go on
    // while the remembered scene still moves to c1m1.
    MusicOnScene("c1m1");
    EXPECT_STREQ(MusicGetPath(), "data\\zik26.wav");
    EXPECT_STREQ(MusicGetScene(), "c1m1");
}

TEST_F(Music, AreaWithoutMusicKeepsWhatPlaysAndStartsTracking) {
    EXPECT_EQ(MusicIsTracking(), 0);
    MusicOnScene("level1");  // not tracked yet
    EXPECT_STREQ(MusicGetScene(), "");
    VarSet(0, 2);
    // Level 2's area A has an empty table entry, so no path is set, yet the panorama name alone
    // switches tracking on.
    MusicOnScene("c2a1");
    EXPECT_EQ(MusicIsTracking(), 1);
    EXPECT_STREQ(MusicGetPath(), "");
    EXPECT_STREQ(MusicGetScene(), "c2a1");
    MusicForget();
    EXPECT_EQ(MusicIsTracking(), 0);
    EXPECT_STREQ(MusicGetScene(), "");
}

TEST_F(Dispatch, Puzzle11AnswersSolvedAndRestartsTheMusic) {
    MusicOnScene("c1n3");
    // Silenced first, so that sound 2 playing afterwards can only come from RunPuzzle.
    SoundStop(2);
    EXPECT_EQ(RunPuzzle(11), 1);
    EXPECT_EQ(SoundIsPlaying(2), 1);
    for (int v = 50; v <= 58; ++v) EXPECT_EQ(VarGet(v), 0);
    EXPECT_EQ(PuzzleDispatch(0), 1);
    EXPECT_EQ(PuzzleDispatch(21), 1);
}

TEST_F(Dispatch, FailedStartIsClosedGivesZeroAndFreezesTheRecord) {
    PuzzleOverride(7, &kFake[0]);
    g_fake[0].initStatus = 3;
    // The init status 3 skips run, but close is still called once, so a module's close must cope
    // with a start that failed halfway.
    EXPECT_EQ(RunPuzzle(7), 0);
    EXPECT_EQ(g_fake[0].runs, 0);
    EXPECT_EQ(g_fake[0].closes, 1);
    // The record is frozen by now, so this later report must not replace the one from FakeInit.
    ErrorReport(3, "Screen Failure.", nullptr, "MyScreen", 1);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");

    // Without the thaw and the fresh counters, the second half would pass on what the first half
    // left behind.
    ErrorFreeze(false);
    g_fake[0] = FakeModule{};
    g_fake[0].runStatus = 2;
    // The fake's result is still 1 here; the 0 comes from the run status, which outweighs it.
    EXPECT_EQ(PuzzleDispatch(7), 0);
    EXPECT_EQ(g_fake[0].closes, 1);
    EXPECT_EQ(ErrorGet().frozen, 1);
}

TEST_F(Dispatch, KeyGridWithoutItsFilesFailsToStartAndKeepsItsRecord) {
    DiscSetLetter(1, 'd');
    EXPECT_EQ(RunPuzzle(1), 0);
    EXPECT_EQ(ErrorGet().frozen, 1);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
    FileExist("Games\\nothing");  // a later failure does not replace it
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
}

TEST_F(Dispatch, PuzzleFourRunsItsSecondModuleByTheFirstResult) {
    PuzzleOverride(4, &kFake[0]);
    PuzzleOverride(101, &kFake[1]);
    PuzzleOverride(102, &kFake[2]);
    g_fake[0].result = 0;
    g_fake[1].result = 7;
    // Result 0 from the first module leads to module 101, whose own result 7 is the final answer;
    // result 1 leads to module 102 instead.
    EXPECT_EQ(PuzzleDispatch(4), 7);
    EXPECT_EQ(VarGet(50), 1);
    EXPECT_EQ(g_fake[1].runs, 1);
    EXPECT_EQ(g_fake[2].runs, 0);
    EXPECT_STREQ(VoiceQueueEntries()[0].name, "go035");
    EXPECT_STREQ(VoiceQueueEntries()[1].name, "go036");

    g_fake[0].result = 1;
    g_fake[2].result = 1;
    EXPECT_EQ(PuzzleDispatch(4), 1);
    EXPECT_EQ(g_fake[2].runs, 1);

    g_fake[0].result = 5;
    // Any result other than 0 or 1 is not tested beyond this 5: it is returned as it is, and the
    // counts still at 1 show that neither second module ran again.
    EXPECT_EQ(PuzzleDispatch(4), 5);
    EXPECT_EQ(g_fake[1].runs, 1);
    EXPECT_EQ(g_fake[2].runs, 1);
}
