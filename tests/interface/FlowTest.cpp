// The interface panel in the running game, on the headless backend: opening, inventory pages,
// the load and save screen, the options, the vial.
#include <filesystem>

#include "base/GameState.h"
#include "interface/Interf.h"
#include "interface/Inventory.h"
#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "program/Game.h"
#include "puzzles/Puzzles.h"
#include "scene/Music.h"
#include "scene/PuzzleDispatch.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tests/interface/InterfaceTestSupport.h"

namespace fs = std::filesystem;
using namespace uitest;

namespace {

class Flow : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        WriteContent();
        ASSERT_EQ(StartGame(), 0);
    }
    void Open() {
        Script("@+1 key space");
        ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 1; }));
        GameFrame();
    }
    // Clicks the hot spot of the current cursor onto (x, y) and runs frames until pred.
    void Click(int32_t x, int32_t y, const std::function<bool()>& pred) {
        Script("@+1 " + MouseTo(x, y) + "\n+1 click");
        ASSERT_TRUE(FramesUntil(pred)) << "click at " << x << ", " << y;
        // Let the press go before the next step.
        for (int i = 0; i < 4; ++i) GameFrame();
    }
    void ClickFrames(int32_t x, int32_t y) {
        Click(x, y, [] { return true; });
        for (int i = 0; i < 4; ++i) GameFrame();
    }
};

}  // namespace

TEST_F(Flow, SpaceOpensAndClosesThePanel) {
    EXPECT_EQ(g_game.renderMode, RENDER_STILL);
    EXPECT_EQ(PanelIsVisible(0), 0);
    Open();
    EXPECT_EQ(PanelIsVisible(0), 1);
    EXPECT_EQ(PanelIsVisible(1), 0);
    EXPECT_EQ(Pixel(10, 470), 0x0010);  // the bar
    EXPECT_NE(Pixel(10, 100), 0);       // the still behind it, one colour
    EXPECT_EQ(Pixel(10, 100), Pixel(600, 300));
    Script("@+1 key space");
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    EXPECT_EQ(PanelIsVisible(0), 0);
}

TEST_F(Flow, ObjectTakenFromPageOneAndDroppedOnPageTwo) {
    ObjectSetState(5, OBJECT_STORED);
    InventorySetSlot(0, 0, 5);
    Open();
    Click(275, 465, [] { return PanelIsVisible(2) == 1; });  // bar button: page 1
    GameFrame();
    EXPECT_NE(Pixel(224, 144), 0);  // the object's sprite at the slot's top-left corner
    Click(249, 170, [] { return ObjectGetHeld() == 5; });
    EXPECT_EQ(InventoryGetSlot(0, 0), kObjectNone);
    EXPECT_EQ(ObjectGetState(5), OBJECT_HELD);
    // The side menu does not open with an object in the hand.
    ClickFrames(100, 465);
    EXPECT_EQ(PanelIsVisible(1), 0);
    Click(427, 465, [] { return PanelIsVisible(3) == 1; });  // page 2
    Click(465, 220, [] { return ObjectGetHeld() == kObjectNone; });
    EXPECT_EQ(InventoryGetSlot(1, 6), 5);
    EXPECT_EQ(ObjectGetState(5), OBJECT_STORED);
}

TEST_F(Flow, GameSavedUnderATypedNameLoadsAgain) {
    VarSet(0, 1);
    VarSet(12, 34);
    ObjectSetState(9, OBJECT_DESTROYED);
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });  // side menu
    // The load and save screen runs inside this click; the script types and saves there.
    Script("@+1 " + MouseTo(120, 250) + "\n+1 click\n+8 type ab.c 1\n+30 " + MouseTo(250, 362) +
           "\n+2 click");
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    ASSERT_TRUE(fs::exists(install_ + "/Games/abc1"));
    EXPECT_EQ(ReadFile(install_ + "/Games/abc1").size(), 1272u);

    VarSet(12, 0);
    ObjectSetState(9, OBJECT_INITIAL);
    for (int i = 0; i < 4; ++i) GameFrame();
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    // Row 0 of the list, then load.
    Script("@+1 " + MouseTo(120, 250) + "\n+1 click\n+8 " + MouseTo(300, 170) + "\n+1 click\n+8 " +
           MouseTo(430, 198) + "\n+1 click");
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    EXPECT_EQ(SavedGameCount(), 1);
    EXPECT_STREQ(SavedGameName(0), "abc1");
    EXPECT_EQ(VarGet(12), 34);
    EXPECT_EQ(ObjectGetState(9), OBJECT_DESTROYED);
}

TEST_F(Flow, TypedNameTakesTenLettersOrDigitsAndBackspaceRemoves) {
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    Script("@+1 " + MouseTo(120, 250) +
           "\n+1 click\n+8 type Ab-c 3 defghijklm\n+60 key backspace\n+10 key escape");
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    // Ten characters kept ("Abc3defghi"); Backspace held for two frames removes two.
    EXPECT_STREQ(SavedGameTypedName(), "Abc3defg");
}

TEST_F(Flow, SavingOverAnExistingNameAsksFirst) {
    std::vector<uint8_t> old(1272, 7);
    WriteFile(install_ + "/Games/p1", old);
    VarSet(12, 5);
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    // Type the name, save, answer no, then leave with Escape: the old file stays.
    Script("@+1 " + MouseTo(120, 250) + "\n+1 click\n+8 type p1\n+20 " + MouseTo(250, 362) +
           "\n+2 click\n+10 " + MouseTo(400, 228) + "\n+2 click\n+10 key escape");
    // Escape leaves the screen, and the frame after it closes the panel.
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    EXPECT_EQ(ReadFile(install_ + "/Games/p1"), old);
    // Again, answering yes.
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    Script("@+1 " + MouseTo(120, 250) + "\n+1 click\n+8 type p1\n+20 " + MouseTo(250, 362) +
           "\n+2 click\n+10 " + MouseTo(290, 240) + "\n+2 click");
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    std::vector<uint8_t> now = ReadFile(install_ + "/Games/p1");
    ASSERT_EQ(now.size(), 1272u);
    EXPECT_EQ(now[32 + 4 * 12], 5);
}

TEST_F(Flow, HeldScrollArrowScrollsToTheEndAndDeletingKeepsTheRow) {
    for (int i = 1; i <= 12; ++i) {
        WriteFile(install_ + "/Games/p" + (i < 10 ? "0" : "") + std::to_string(i), {1});
    }
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    Script("@+1 " + MouseTo(120, 250) + "\n+1 click\n+8 " + MouseTo(300, 331) +
           "\n+1 press left\n+8 release left\n+4 " + MouseTo(300, 170) + "\n+1 click\n+6 " +
           MouseTo(430, 243) + "\n+1 click\n+8 " + MouseTo(290, 240) + "\n+1 click\n+6 " +
           MouseTo(300, 312) + "\n+1 click\n+6 key escape");
    ASSERT_TRUE(FramesUntil([] { return g_game.interfaceOpen == 0; }));
    EXPECT_FALSE(fs::exists(install_ + "/Games/p04"));
    EXPECT_EQ(SavedGameCount(), 11);
    EXPECT_EQ(SavedGameFirstRow(), 3);
    EXPECT_STREQ(SavedGameTypedName(), "");  // the ninth row is blank
}

TEST_F(Flow, MissionScreenBlocksTheSideMenuUntilABarButton) {
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    Click(120, 190, [] { return OverlayCount() == 1; });  // mission
    Click(120, 140, [] { return true; });                 // game submenu button: ignored
    EXPECT_EQ(PanelIsVisible(5), 0);
    EXPECT_EQ(OverlayCount(), 1);
    Click(275, 465, [] { return PanelIsVisible(2) == 1; });  // bar button: page 1
    EXPECT_EQ(OverlayCount(), 0);
    EXPECT_EQ(PanelIsVisible(1), 0);
}

TEST_F(Flow, MiniGameEntriesRunOnlyOnceMet) {
    static int runs = 0;
    runs = 0;
    static const PuzzleModule kCounting = {"counting", [](PuzzleContext*) { return 0; },
                                           [](PuzzleContext* ctx) {
                                               ++runs;
                                               ctx->result = 1;
                                               return 0;
                                           },
                                           [](PuzzleContext*) { return 0; }};
    PuzzleOverride(2, &kCounting);
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    Click(120, 378, [] { return PanelIsVisible(10) == 1; });  // the mini-game menu
    ClickFrames(280, 278);                                    // entry 3: the labyrinth
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(VarGet(53), 0);
    VarSet(53, 1);
    Click(280, 278, [] { return runs > 0; });
    EXPECT_EQ(g_game.interfaceOpen, 1);
    PuzzleOverride(2, nullptr);
}

TEST_F(Flow, CreditsScrollToTheirEndOrUntilAClick) {
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });
    Click(120, 140, [] { return PanelIsVisible(5) == 1; });
    uint64_t start = backend_->FrameCount();
    Click(300, 218, [] { return true; });  // credits: three lines go by
    EXPECT_GE(backend_->FrameCount() - start, 407u + 3 * 18);
    EXPECT_EQ(g_game.interfaceOpen, 1);
    start = backend_->FrameCount();
    Script("@+1 " + MouseTo(300, 218) + "\n+1 click\n+40 click");
    for (int i = 0; i < 10; ++i) GameFrame();
    EXPECT_GE(backend_->FrameCount() - start, 40u);
    EXPECT_LT(backend_->FrameCount() - start, 100u);
    // Escape ends them too, once the key is let go.
    for (int i = 0; i < 4; ++i) GameFrame();
    start = backend_->FrameCount();
    Script("@+1 " + MouseTo(300, 218) + "\n+1 click\n+40 key-down escape\n+10 key-up escape");
    for (int i = 0; i < 4; ++i) GameFrame();
    EXPECT_GE(backend_->FrameCount() - start, 50u);
    EXPECT_LT(backend_->FrameCount() - start, 100u);
}

TEST_F(Flow, OptionsAreKeptInTheConfigurationFile) {
    Open();
    Click(100, 465, [] { return PanelIsVisible(1) == 1; });   // side menu
    Click(120, 140, [] { return PanelIsVisible(5) == 1; });   // game submenu
    Click(300, 190, [] { return PanelIsVisible(6) == 1; });   // options
    Click(300, 290, [] { return PanelIsVisible(7) == 1; });   // music volume
    Click(480, 394, [] { return g_game.musicVolume == 4; });  // level 4
    Click(300, 314, [] { return PanelIsVisible(8) == 1; });   // panning speed
    Click(480, 330, [] { return g_game.panSpeed == 0; });     // speed 0
    StopGame();
    std::vector<uint8_t> cfg = ReadFile(install_ + "/vorlanque.cfg");
    ASSERT_EQ(cfg.size(), 8u);
    EXPECT_EQ(cfg, (std::vector<uint8_t>{0, 0, 0, 0, 4, 0, 0, 0}));
    ASSERT_EQ(StartGame(), 0);
    EXPECT_EQ(g_game.panSpeed, 0);
    EXPECT_EQ(g_game.musicVolume, 4);
}

TEST_F(Flow, VialEndsTheLevelOnlyWithEnoughAnachronisticObjects) {
    StartLevel(4);
    SceneGoto(&TestScene);
    GameFrame();
    VarSet(19, 1);
    ObjectSetState(70, OBJECT_STORED);  // the relic
    int given = 0;
    for (int n = 53; n <= 70 && given < 12; ++n) {
        if (ObjectGetRecord(n)->anachronistic) {
            ObjectSetState(n, OBJECT_STORED);
            ++given;
        }
    }
    ASSERT_EQ(ObjectCountAnachronistic(4), 12);
    MusicOnScene("c4c1");
    Open();
    // Variable 19 clear: the vial does nothing, although it lies in the fourth bar button.
    VarSet(19, 0);
    ClickFrames(597, 460);
    EXPECT_EQ(g_game.interfaceOpen, 1);
    EXPECT_EQ(PanelIsVisible(4), 0);
    VarSet(19, 1);
    Click(597, 460, [] { return g_game.interfaceOpen == 0; });
    EXPECT_EQ(SceneGetCurrent(), &TestScene);  // "interbad": the player stays
    EXPECT_EQ(MusicIsTracking(), 1);

    for (int n = 53; n <= 70; ++n) {
        if (ObjectGetRecord(n)->anachronistic) ObjectSetState(n, OBJECT_STORED);
    }
    ASSERT_GE(ObjectCountAnachronistic(4), 13);
    Open();
    Click(597, 460, [] { return g_game.interfaceOpen == 0; });
    // The music is forgotten before the next level, whose first panorama starts its own.
    SceneProc now = SceneGetCurrent();
    if (SceneProc level5 = SceneFind("level5")) {
        EXPECT_TRUE(now == level5 || now == SceneFind("c5a1"));
        if (now == level5) {
            EXPECT_EQ(MusicIsTracking(), 0);
        }
    } else {
        EXPECT_EQ(MusicIsTracking(), 0);
    }
}

// The last level's vial: with seven anachronistic objects the last trial runs; failed, the
// player stays in the level and may try again; solved, the game ends.
TEST_F(Flow, LastTrialEndsTheGameOnlyWhenSolved) {
    static int runs = 0;
    static int32_t answer = 0;
    runs = 0;
    static const PuzzleModule kTrial = {"trial", [](PuzzleContext*) { return 0; },
                                        [](PuzzleContext* ctx) {
                                            ++runs;
                                            ctx->result = answer;
                                            ctx->done = 1;
                                            return 0;
                                        },
                                        [](PuzzleContext*) { return 0; }};
    PuzzleOverride(20, &kTrial);
    StartLevel(5);
    SceneGoto(&TestScene);
    GameFrame();
    VarSet(19, 1);
    int given = 0;
    for (int n = 72; n <= 97 && given < 6; ++n) {
        if (ObjectGetRecord(n)->anachronistic) {
            ObjectSetState(n, OBJECT_STORED);
            ++given;
        }
    }
    ASSERT_EQ(ObjectCountAnachronistic(5), 6);
    Open();
    Click(597, 460, [] { return g_game.interfaceOpen == 0; });
    EXPECT_EQ(runs, 0);  // six are not enough: "interbad" without the trial
    EXPECT_EQ(SceneGetCurrent(), &TestScene);

    for (int n = 72; n <= 97 && given < 7; ++n) {
        if (ObjectGetRecord(n)->anachronistic && ObjectGetState(n) == OBJECT_INITIAL) {
            ObjectSetState(n, OBJECT_STORED);
            ++given;
        }
    }
    ASSERT_EQ(ObjectCountAnachronistic(5), 7);
    Open();
    Click(597, 460, [] { return g_game.interfaceOpen == 0; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(g_game.quit, 0);
    EXPECT_EQ(SceneGetCurrent(), &TestScene);
    EXPECT_EQ(VarGet(0), 5);

    answer = 1;
    Open();
    Click(597, 460, [] { return g_game.interfaceOpen == 0; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(g_game.quit, 1);
    g_game.quit = 0;
    PuzzleOverride(20, nullptr);
}
