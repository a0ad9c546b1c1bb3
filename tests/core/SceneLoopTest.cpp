// The scene engine driven through the real frame loop: zones, cursors, clicks, scene changes,
// the interface toggle keys and minimising, on a small graph of test scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/GameState.h"
#include "interface/Object.h"
#include "panorama/MyWarp.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "program/Game.h"
#include "scene/SceneEngine.h"
#include "sprites/ResourceSprite.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;

namespace {

// Running totals kept by the scene callbacks below, because a scene is a plain function and can
// hold no state of its own. SceneLoop::SetUp zeroes them before each of its tests; the ZoneList
// fixture does not.
struct Counters {
    int enterA = 0, framesA = 0, clicksA = 0, overNoneA = 0;
    int enterB = 0;
    int enterW = 0, enterW2 = 0;
};
Counters g_count;

// Still "stillA": zone 0 goes back to stillB along the bottom strip; zone 1 takes (no target);
// zone 2 is a disabled use zone over the top-left corner of zone 3, a use zone.
const uint32_t kBottom[4] = {405, 5, 475, 635};
// Rectangles are {top, left, bottom, right} and the last row and column belong to the zone, so
// this one covers x 285 to 343 and y 131 to 203. In a still these are screen pixels.
const uint32_t kTake[4] = {131, 285, 203, 343};
const uint32_t kDisabled[4] = {20, 20, 60, 60};
const uint32_t kUse[4] = {20, 20, 90, 90};

void* StillB(int32_t message);
void* WarpScene2(int32_t message);

// The engine talks to a scene by calling it with one message at a time. SCENE_NEXT links it to the
// following scene for searches by name, which is why a function pointer travels back as a void
// pointer.
void* StillA(int32_t message) {
    switch (message) {
        case SCENE_NEXT:
            return reinterpret_cast<void*>(&StillB);
        case SCENE_NAME:
            return const_cast<char*>("stillA");
        case SCENE_ENTER:
            ++g_count.enterA;
            // The zone list is shared by all scenes, so it is emptied first. Otherwise zones of
            // the scene before would stay in it and the indices the tests rely on would shift.
            ZoneClear();
            ZoneAddGo(kBottom, 0, &StillB, 30, -1.0, -1.0);
            ZoneAddTake(kTake, 0, nullptr);
            // This has to be added before kUse. The first rectangle that holds the point decides,
            // even when it is disabled, so (30, 30) gives no zone while (80, 80) gives zone 3.
            ZoneAddUse(kDisabled, 1);
            ZoneAddUse(kUse, 0);
            // The letter case differs from the file SetUp writes, so this load also depends on
            // names being matched without regard to case.
            TgaLoad("d:\\vorlanque\\level1\\Images\\1N03T01.tga");
            // SceneGoto leaves the mode at RENDER_NONE; the picture is drawn only once the scene
            // sets a mode here.
            g_game.renderMode = RENDER_STILL;
            [[fallthrough]];
        case SCENE_FRAME:
            ++g_count.framesA;
            // A non-zero result means the frame needs nothing more from the scene, as when the
            // pointer merely rests on a zone. A zero result with zone 1 current therefore stands
            // for one click on the take zone.
            if (ZoneUpdate()) return nullptr;
            if (g_game.currentZone == 1) ++g_count.clicksA;
            if (g_game.currentZone == -1) ++g_count.overNoneA;
            return nullptr;
        default:
            return nullptr;
    }
}

void* StillB(int32_t message) {
    switch (message) {
        case SCENE_NAME:
            return const_cast<char*>("stillB");
        case SCENE_ENTER:
            ++g_count.enterB;
            ZoneClear();
            TgaLoad("d:\\vorlanque\\level1\\Images\\1N03T01.tga");
            g_game.renderMode = RENDER_STILL;
            [[fallthrough]];
        case SCENE_FRAME:
            // The result can be ignored, since this scene has no zones to act on.
            ZoneUpdate();
            return nullptr;
        default:
            return nullptr;
    }
}

// A panorama scene whose whole picture is one go zone with arrival angles 6.22 and 0.06.
const uint32_t kEverywhere[4] = {0, 0, 767, 2047};
void* WarpScene(int32_t message) {
    switch (message) {
        case SCENE_NAME:
            return const_cast<char*>("warp1");
        case SCENE_ENTER:
            ++g_count.enterW;
            ZoneClear();
            // The 2 is the number of zoom frames. Real angles, unlike the -1.0 pair in StillA,
            // replace the view angles when the zone is followed.
            ZoneAddGo(kEverywhere, 0, &WarpScene2, 2, 6.22, 0.06);
            g_game.renderMode = RENDER_WARP;
            [[fallthrough]];
        case SCENE_FRAME:
            ZoneUpdate();
            return nullptr;
        default:
            return nullptr;
    }
}

// SCENE_FRAME is left unhandled, so no frame calls ZoneUpdate from here. A test can add its own
// zone after the entry and call ZonePick itself.
void* WarpScene2(int32_t message) {
    if (message == SCENE_NAME) return const_cast<char*>("warp2");
    if (message == SCENE_ENTER) {
        ++g_count.enterW2;
        ZoneClear();
        g_game.renderMode = RENDER_WARP;
    }
    return nullptr;
}

// Starts the core on an install made of a marker, cursors and one picture, then leaves each test
// to choose a scene and run frames one at a time.
class SceneLoop : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        g_count = Counters{};
        WriteMarker('d', 1);
        WriteCursors('d', 9, 48);
        // Each pixel holds its own column number, so a test can tell from a pixel's value alone
        // which part of the picture reached the screen.
        coretest::WriteFile(
            Drive('d') + "/VorLanque/Level1/images/1n03t01.TGA",
            coretest::MakeTga16([](int x, int) { return static_cast<uint16_t>(x); }));
        ASSERT_EQ(StartCore(), 0);
    }

    // Puts the hot spot of a 32-pixel cursor at (x, y) and runs one frame.
    int32_t FrameWithHotSpotAt(int x, int y) {
        // The backend takes relative motion, and pointerX and pointerY are the cursor's top-left
        // corner, 16 pixels before the hot spot. With the pointer at (100, 100), asking for (320,
        // 440) moves it by (204, 324), to (304, 424).
        backend_->AddMouseMotion(x - 16 - g_game.pointerX, y - 16 - g_game.pointerY);
        return GameFrame();
    }
    int32_t Frame() { return GameFrame(); }
};

TEST_F(SceneLoop, EnterThenFramesCursorsByZoneKind) {
    SceneGoto(&StillA);
    // SceneGoto only makes the scene current. Its SCENE_ENTER is sent by the next frame, so there
    // is no picture to draw yet.
    EXPECT_EQ(g_game.renderMode, RENDER_NONE);
    uint64_t presents = backend_->FrameCount();
    ASSERT_EQ(FrameWithHotSpotAt(320, 440), 0);  // enters, loads its picture, draws
    EXPECT_EQ(g_count.enterA, 1);
    EXPECT_EQ(backend_->FrameCount(), presents + 1);
    ASSERT_EQ(ZoneCount(), 4u);

    struct Case {
        int x, y;
        int zone;
        int cursor;
    };
    const Case cases[] = {
        {320, 440, 0, CURSOR_BACK},  // go zone in a still
        {300, 150, 1, CURSOR_TAKE},
        {285, 131, 1, CURSOR_TAKE},       // first row and column are inside
        {343, 203, 1, CURSOR_TAKE},       // last row and column are inside
        {344, 203, -1, CURSOR_INACTIVE},  // one past the right edge
        {300, 130, -1, CURSOR_INACTIVE},  // one above the top
        {30, 30, -1, CURSOR_INACTIVE},    // disabled zone declared first hides the use zone
        {80, 80, 3, CURSOR_USE},          // the use zone outside the disabled one
        {320, 300, -1, CURSOR_INACTIVE},
    };
    // One frame per case is enough, because the zone and the cursor are both settled within the
    // frame that receives the motion.
    for (const Case& c : cases) {
        ASSERT_EQ(FrameWithHotSpotAt(c.x, c.y), 0);
        EXPECT_EQ(g_game.currentZone, c.zone) << c.x << "," << c.y;
        EXPECT_EQ(MouseGetCursorNumber(), c.cursor) << c.x << "," << c.y;
    }
    EXPECT_EQ(g_count.enterA, 1);

    // The frame shows the still with the cursor drawn at the pointer.
    const auto& frame = backend_->LastFrame();
    ASSERT_EQ(frame.size(), 640u * 480u);
    // Column 600 of row 10 is far from the cursor, whose corner is at (304, 284) after the last
    // case, so the picture's own value shows.
    EXPECT_EQ(frame[10 * 640 + 600], 600);
    const ResourceSprite* cursor = MouseGetCursor();
    // The sprite is drawn from the pointer position itself, not from the hot spot, so its first
    // pixel lands exactly there.
    EXPECT_EQ(frame[g_game.pointerY * 640 + g_game.pointerX], cursor->pixels[0]);
}

TEST_F(SceneLoop, ClickActsOnceWhileHeld) {
    SceneGoto(&StillA);
    ASSERT_EQ(FrameWithHotSpotAt(300, 150), 0);
    // The button value is a mask: 1 is left, 2 is right and 3 is both.
    backend_->SetButtons(1);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_count.clicksA, 1);
    // The flag stays set for as long as the button is down, which is what keeps the four later
    // frames from counting again. Only the release below clears it.
    EXPECT_EQ(g_game.leftClickTaken, 1);
    backend_->SetButtons(0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.leftClickTaken, 0);
    backend_->SetButtons(3);  // both buttons: neither counts
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.leftDown, 0);
    EXPECT_EQ(g_game.rightDown, 0);
    // Going from both buttons to the left one alone is a fresh press, since leftDown was 0 in
    // between.
    backend_->SetButtons(1);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_count.clicksA, 2);
}

TEST_F(SceneLoop, ClickOnGoZoneChangesSceneWithoutFlip) {
    SceneGoto(&StillA);
    ASSERT_EQ(FrameWithHotSpotAt(320, 440), 0);
    backend_->SetButtons(1);
    // Taken after the entry frame, so that frame's own present is not counted. The zone's 30 zoom
    // frames add no presents either, as the click is made in a still.
    uint64_t presents = backend_->FrameCount();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(SceneGetCurrent(), &StillB);
    EXPECT_EQ(g_game.renderMode, RENDER_NONE);
    EXPECT_EQ(backend_->FrameCount(), presents);  // nothing drawn or flipped
    // The new scene is entered by this frame, which is also the first to present again.
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_count.enterB, 1);
    EXPECT_EQ(backend_->FrameCount(), presents + 1);
    char name[256];
    SceneGetName(name);
    EXPECT_STREQ(name, "stillB");
}

TEST_F(SceneLoop, PanoramaGoZoneTurnsZoomsAndSetsArrivalAngles) {
    SceneGoto(&WarpScene);
    ASSERT_EQ(FrameWithHotSpotAt(320, 240), 0);  // enters
    ASSERT_EQ(FrameWithHotSpotAt(320, 240), 0);
    EXPECT_EQ(g_game.currentZone, 0);
    EXPECT_EQ(MouseGetCursorNumber(), CURSOR_FORWARD);
    backend_->SetButtons(1);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(SceneGetCurrent(), &WarpScene2);
    // Read before another frame runs, so the angles are those the click left. Turning towards the
    // zone moves the view too, and the arrival angles must be what remains at the end.
    EXPECT_FLOAT_EQ(WRP_Alpha, 6.22f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.06f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_count.enterW2, 1);
}

TEST_F(SceneLoop, PanoramaPickGoesThroughTheProjection) {
    SceneGoto(&WarpScene2);
    ASSERT_EQ(Frame(), 0);
    // A small zone around the picture point under the hot spot (336, 256).
    int32_t column = 0, row = 0;
    // Asks the projection which picture point lies under the screen point, so the test needs no
    // knowledge of the view angles.
    WarpScreenToPicture(336, 256, &column, &row);
    // Top equals bottom and left equals right: since edges are inclusive, the zone is exactly one
    // picture pixel, and a pick that is off by one misses it.
    const uint32_t rect[4] = {static_cast<uint32_t>(row), static_cast<uint32_t>(column),
                              static_cast<uint32_t>(row), static_cast<uint32_t>(column)};
    ZoneAddLook(rect, 0, nullptr, 30);
    // A corner at (320, 240) puts the hot spot at (336, 256), the point projected above.
    backend_->AddMouseMotion(320 - g_game.pointerX, 240 - g_game.pointerY);
    // No frame runs here, so the queued motion has to be applied by hand before the pick.
    MouseUpdate();
    MouseSetCursor(CURSOR_INACTIVE);
    EXPECT_EQ(ZonePick(), 0);
    // Zone and pointer stay as they were; only the missing picture turns the hit into -1.
    g_game.renderMode = RENDER_NONE;
    EXPECT_EQ(ZonePick(), -1);
}

TEST_F(SceneLoop, FreeCursorByEdgeInPanorama) {
    g_game.renderMode = RENDER_WARP;
    struct Case {
        int x, y, cursor;
    };
    // The corner position decides, with strict limits: x below 100 or above 540, y below 100 or
    // above 380. Each of the first four cases is one pixel beyond one limit, and the last two sit
    // exactly on two limits and count as the middle.
    const Case cases[] = {{99, 240, CURSOR_LEFT},      {541, 240, CURSOR_RIGHT},
                          {300, 99, CURSOR_UP},        {300, 381, CURSOR_DOWN},
                          {100, 100, CURSOR_INACTIVE}, {540, 380, CURSOR_INACTIVE}};
    for (const Case& c : cases) {
        g_game.pointerX = c.x;
        g_game.pointerY = c.y;
        CursorChooseFree();
        EXPECT_EQ(MouseGetCursorNumber(), c.cursor) << c.x << "," << c.y;
    }
    // (300, 300) lies in the middle area, so only the open interface can account for the cursor.
    g_game.interfaceOpen = 1;
    g_game.pointerX = 300;
    g_game.pointerY = 300;
    CursorChooseFree();
    EXPECT_EQ(MouseGetCursorNumber(), CURSOR_INTERFACE);
    // The interface is still marked open here, so this also shows that the missing picture is
    // tested before it.
    g_game.renderMode = RENDER_NONE;
    MouseSetCursor(CURSOR_LOOK);
    CursorChooseFree();
    EXPECT_EQ(MouseGetCursorNumber(), CURSOR_LOOK);  // unchanged without a picture
}

TEST_F(SceneLoop, SpaceTogglesOnReleaseOncePerPress) {
    SceneGoto(&StillA);
    ASSERT_EQ(Frame(), 0);
    backend_->SetKey(0x39, true);
    // The release must be queued before the frame is run: GameFrame does not return until the key
    // is up, so the test could not release it afterwards.
    Script("@+4 key-up space\n");
    uint64_t presents = backend_->FrameCount();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 1);
    EXPECT_GE(backend_->FrameCount(), presents + 4);  // the poll waited for the release
    int framesBefore = g_count.framesA;
    // The key is up by now, so this frame must neither toggle the panel back nor reach the scene.
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 1);
    EXPECT_EQ(g_count.framesA, framesBefore);  // scene logic suspended while open
    backend_->SetKey(0x39, true);
    Script("@+2 key-up space\n");
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 0);
}

TEST_F(SceneLoop, RightButtonTogglesOnceWhileHeld) {
    SceneGoto(&StillA);
    ASSERT_EQ(Frame(), 0);
    backend_->SetButtons(2);
    ASSERT_EQ(Frame(), 0);  // the update sees the button; the next poll toggles
    EXPECT_EQ(g_game.interfaceOpen, 0);
    // The first of these frames toggles the panel. The other three must leave it alone although
    // the button is still down, or an even number of toggles would close it again.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 1);
    backend_->SetButtons(0);
    // One frame lets the update see the release and a second lets the poll act on it, which shows
    // that letting go does not toggle.
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 1);
    backend_->SetButtons(2);
    // Three frames again cover the press being seen, the toggle, and one frame more with the
    // button held.
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 0);
}

TEST_F(SceneLoop, EscapeClosesOnlyAnOpenInterface) {
    SceneGoto(&StillA);
    ASSERT_EQ(Frame(), 0);
    backend_->SetKey(0x01, true);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 0);
    // The key has been down since before the panel opened, and that is enough to close it; no new
    // press is needed.
    g_game.interfaceOpen = 1;
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 0);
    backend_->SetKey(0x01, false);
}

TEST_F(SceneLoop, PanelOpenedAtASceneChangeKeepsGoing) {
    SceneGoto(&StillA);
    ASSERT_EQ(Frame(), 0);
    SceneGoto(&StillB);
    // Opened before any frame has run for StillB, so its entry is still pending and the render
    // mode is RENDER_NONE.
    g_game.interfaceOpen = 1;
    uint64_t presents = backend_->FrameCount();
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_count.enterB, 0);  // the scene waits for the panel to close
    EXPECT_EQ(backend_->FrameCount(), presents + 2);
    g_game.interfaceOpen = 0;
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_count.enterB, 1);
}

TEST_F(SceneLoop, MinimisedWindowSkipsFrames) {
    SceneGoto(&StillA);
    ASSERT_EQ(Frame(), 0);
    backend_->SetMinimised(true);
    uint64_t presents = backend_->FrameCount();
    int frames = g_count.framesA;
    // Pressed while minimised, to show that input is not taken in either: leftDown stays 0.
    backend_->SetButtons(1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.appActive, 0);
    EXPECT_EQ(backend_->FrameCount(), presents);
    EXPECT_EQ(g_count.framesA, frames);
    EXPECT_EQ(g_game.leftDown, 0);
    // Released before the window returns, so the first live frame sees no button.
    backend_->SetButtons(0);
    backend_->SetMinimised(false);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(g_game.appActive, 1);
    EXPECT_EQ(g_count.framesA, frames + 1);
    EXPECT_EQ(backend_->FrameCount(), presents + 1);
}

TEST_F(SceneLoop, QuitEndsTheLoopAfterTheFrame) {
    SceneGoto(&StillA);
    // Set before the loop starts. The flag is looked at only after a frame, so GameRun still
    // enters the scene once and then returns.
    g_game.quit = 1;
    EXPECT_EQ(GameRun(), 0);
    EXPECT_EQ(g_count.enterA, 1);  // one whole frame ran
}

TEST_F(SceneLoop, RedrawBackgroundRefreshesStaleSnapshot) {
    // No scene is current in this test; the mode and the stale flag are set by hand to choose the
    // path taken.
    g_game.renderMode = RENDER_WARP;
    g_game.snapshotStale = 1;
    uint64_t presents = backend_->FrameCount();
    ASSERT_EQ(GameRedrawBackground(), 0);
    EXPECT_EQ(g_game.snapshotStale, 0);
    EXPECT_EQ(backend_->FrameCount(), presents);  // no flip
    // A mark that no rendering would leave behind: it reaches the screen only if the snapshot is
    // copied as it stands rather than drawn afresh.
    g_game.snapshot[5] = 0x1234;
    ASSERT_EQ(GameRedrawBackground(), 0);  // not stale: the snapshot goes to the surface
    ASSERT_EQ(Screen_Flip(), 0);
    EXPECT_EQ(backend_->LastFrame()[5], 0x1234);
}

TEST_F(SceneLoop, HeldObjectIsTheCursorOverTakeUseAndNoZone) {
    // Every object's sprite, so that the object table starts.
    ObjectReset();
    for (int32_t n = 0; n < kObjectCount - 1; ++n) {
        const ObjectRecord* row = ObjectGetRecord(n);
        // Some records carry no sprite name, so there is no file to write for them.
        if (!row || !row->spriteName || !row->spriteName[0]) continue;
        coretest::WriteFile(Drive('d') + "/VorLanque/Sprites/Objets/" + row->spriteName + ".spr",
                            coretest::MakeResourceSprite(32, 32, 0x001F));
    }
    ASSERT_EQ(ObjectInit(), 0);
    SceneGoto(&StillA);
    ASSERT_EQ(FrameWithHotSpotAt(320, 300), 0);
    // Given after a frame with no object, so the cursor has to change from the ordinary one. A
    // given object is held at once.
    ObjectGive(12);
    ASSERT_EQ(ObjectGetHeld(), 12);
    ResourceSprite* held = ObjectGetSprite(12);
    ASSERT_NE(held, nullptr);
    struct Case {
        int x, y;
        bool heldCursor;
        int cursor;
    };
    // With heldCursor set, the cursor number is not compared and -1 is a filler. The check is then
    // on the sprite pointer, so a mere copy of the sprite would fail.
    const Case cases[] = {
        {300, 150, true, -1},            // take zone
        {80, 80, true, -1},              // use zone
        {320, 300, true, -1},            // no zone
        {320, 440, false, CURSOR_BACK},  // go zone
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FrameWithHotSpotAt(c.x, c.y), 0);
        if (c.heldCursor) {
            EXPECT_EQ(MouseGetCursor(), held) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(MouseGetCursorNumber(), c.cursor) << c.x << "," << c.y;
        }
    }
    ObjectShutdown();
}

// --- zone list and catalogue

class ZoneList : public CoreEnv {};

// Four different values in the rectangle show that none of its edges are swapped. Adding past
// kZoneMax returns null and leaves the list at 20.
TEST_F(ZoneList, TwentyZonesAtMost) {
    ZoneClear();
    const uint32_t r[4] = {1, 2, 3, 4};
    for (int i = 0; i < kZoneMax; ++i) ASSERT_NE(ZoneAddUse(r, 0), nullptr);
    EXPECT_EQ(ZoneAddGo(r, 0, nullptr, 30, -1, -1), nullptr);
    EXPECT_EQ(ZoneCount(), 20u);
    const Zone* z = ZoneGet(0);
    EXPECT_EQ(z->top, 1u);
    EXPECT_EQ(z->left, 2u);
    EXPECT_EQ(z->bottom, 3u);
    EXPECT_EQ(z->right, 4u);
    EXPECT_EQ(z->kind, ZONE_USE);
    EXPECT_EQ(z->target, nullptr);
    EXPECT_FLOAT_EQ(z->arriveAlpha, -1.0f);
    ZoneDisable(3);
    EXPECT_EQ(ZoneGet(3)->disabled, 1);
    ZoneEnable(3);
    EXPECT_EQ(ZoneGet(3)->disabled, 0);
    ZoneClear();
    EXPECT_EQ(ZoneCount(), 0u);
}

TEST_F(ZoneList, CaptureReadsZonesWithoutPlaying) {
    SceneGoto(&StillB);
    const uint32_t r[4] = {1, 2, 3, 4};
    // One live zone against StillA's four, so a capture that wrote into the live list would show
    // in the count.
    ZoneClear();
    ZoneAddUse(r, 0);
    SceneCapture capture;
    // StillA fills its list through the ordinary ZoneClear and ZoneAdd calls, so during the
    // capture those have to go to the capture instead of the live list.
    SceneCaptureZones(&StillA, &capture);
    ASSERT_EQ(capture.count, 4u);
    EXPECT_EQ(capture.zones[0].kind, ZONE_GO);
    EXPECT_EQ(capture.zones[0].target, &StillB);
    EXPECT_EQ(capture.zones[0].zoomFrames, 30);
    EXPECT_EQ(capture.zones[1].top, 131u);
    EXPECT_EQ(capture.zones[2].disabled, 1);
    EXPECT_FALSE(SceneIsCapturing());
    // Nothing of the live game moved.
    EXPECT_EQ(ZoneCount(), 1u);
    EXPECT_EQ(SceneGetCurrent(), &StillB);
    EXPECT_EQ(g_count.clicksA, 0);
}

// A circular chain: a -> b -> a.
void* LoopB(int32_t message);
// Answers only the two messages a search needs, the name and the next scene.
void* LoopA(int32_t message) {
    if (message == SCENE_NEXT) return reinterpret_cast<void*>(&LoopB);
    if (message == SCENE_NAME) return const_cast<char*>("loopA");
    return nullptr;
}
void* LoopB(int32_t message) {
    if (message == SCENE_NEXT) return reinterpret_cast<void*>(&LoopA);
    if (message == SCENE_NAME) return const_cast<char*>("loopB");
    return nullptr;
}

TEST_F(ZoneList, SceneFindWalksTheChain) {
    // A search tests its starting scene too, so starting from the scene already found gives that
    // same scene.
    EXPECT_EQ(SceneFind("Script_Start"), SceneFindFrom(SceneFind("Script_Start"), "Script_Start"));
    ASSERT_NE(SceneFind("Script_Start"), nullptr);
    EXPECT_EQ(SceneFind("no such scene"), nullptr);
    EXPECT_EQ(SceneFind("script_start"), nullptr);  // names are case-sensitive
    // StillB is one step along. It answers SCENE_NEXT with null, which is how a chain ends.
    EXPECT_EQ(SceneFindFrom(&StillA, "stillB"), &StillB);
    EXPECT_EQ(SceneFindFrom(&LoopA, "loopB"), &LoopB);
    // The name is in neither scene, so the walk comes back to LoopA. The search then ends the
    // process with code 0, which arrives here as an ExitCalled exception; FAIL is reached only if
    // the search returns.
    try {
        SceneFindFrom(&LoopA, "missing");
        FAIL() << "a circular chain must end the process";
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.code, 0);
    }
}

}  // namespace
