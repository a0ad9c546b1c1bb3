// The armour (puzzle 14): pieces taken from the tray with the left button and dropped on the
// armour; a piece dropped near enough its place stays, any other goes back to the tray.
#include "puzzles/Armure.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyFile.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "puzzles/PuzzleModule.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

// Runs a drag-and-drop puzzle on two sets of state: g_state, which says where each piece is and
// outlasts a run, and g_armure, which holds one run's sprite, scratch picture and held piece.
// ArmureInit has to succeed before ArmureRun, and ArmureClose gives the memory and sounds back.
// Each pass of ArmureRun draws the pieces, then hands a pressed button to Press, which asks
// ArmurePieceUnder what to take up or ArmureDropsInPlace whether to let it stay. The run ends with
// all pieces placed, on Escape or on a display status other than 0.
const ArmurePlace kArmurePlaces[kArmurePieceCount] = {
    {2, 301, 73, 366, 382},   {3, 251, 136, 40, 410},   {4, 279, 130, 85, 400},
    {5, 353, 134, 120, 405},  {6, 241, 166, 165, 410},  {7, 283, 176, 200, 400},
    {8, 361, 163, 245, 410},  {9, 371, 212, 280, 403},  {10, 245, 214, 125, 400},
    {11, 249, 236, 460, 400}, {12, 272, 220, 405, 410}, {13, 374, 237, 440, 407},
    {14, 283, 260, 485, 411}, {15, 322, 263, 520, 400}, {16, 274, 296, 565, 402},
    {17, 324, 300, 600, 410}, {34, 376, 263, 580, 400},
};

namespace {

// Covers screen rows 400 to 480, counted from kArmureTrayTop.
constexpr int32_t kScratchRows = 81;
constexpr int32_t kSoundCount = 4;

int32_t g_state[kArmurePieceCount] = {};  // the program's, not a run's

// ArmureInit and ArmureClose both reset this, so a null sprite or scratch means not loaded. The
// held value is an index into kArmurePlaces, or -1 for an empty hand.
struct Loaded {
    int32_t format = 0;
    uint8_t* sprite = nullptr;
    uint16_t* scratch = nullptr;
    int32_t scratchPitch = 0;  // pixels per row
    int32_t held = -1;
};
Loaded g_armure;

// The scratch picture holds the rows from the top of the tray down; the blitter is confined to
// it while a piece is drawn there.
bool VisibleAt(int32_t piece, int32_t x, int32_t y) {
    // A press at y 410 tests scratch row 10; y 481 would be row 81, past the last one, and is
    // refused.
    const int32_t row = y - kArmureTrayTop;
    if (row < 0 || row >= kScratchRows || x < 0 || x >= g_armure.scratchPitch) return false;
    // Pixels left from the piece tested before would otherwise count as a hit for this one.
    std::memset(g_armure.scratch, 0,
                sizeof(uint16_t) * static_cast<size_t>(kScratchRows) * g_armure.scratchPitch);
    int32_t left, right, top, bottom;
    // Clip and pitch are shared with the drawing on the screen, so both are saved here and put
    // back after the test.
    SprGetClip(&left, &right, &top, &bottom);
    const int32_t pitch = SprGetPitch();
    SprSetPitch(g_armure.scratchPitch);
    SprSetClip(0, g_armure.scratchPitch, 0, kScratchRows);
    const ArmurePlace& p = kArmurePlaces[piece];
    // The piece moves up with the scratch picture: piece 0 has trayY 382, so it is drawn at row
    // -18 and the clip cuts off what falls above row 0.
    SprDraw(g_armure.sprite, g_armure.scratch, p.trayX, p.trayY - kArmureTrayTop, p.frame,
            g_armure.format);
    SprSetClip(left, right, top, bottom);
    SprSetPitch(pitch);
    // A pixel still 0 counts as not covered, so presses in the gaps of a frame miss the piece.
    return g_armure.scratch[static_cast<size_t>(row) * g_armure.scratchPitch + x] != 0;
}

void Draw(uint16_t* surface) {
    const int32_t f = g_armure.format;
    for (int32_t i = 0; i < kArmurePieceCount; ++i) {
        const ArmurePlace& p = kArmurePlaces[i];
        if (g_state[i] == kPieceInTray)
            SprDraw(g_armure.sprite, surface, p.trayX, p.trayY, p.frame, f);
        if (g_state[i] == kPieceInPlace) {
            SprDraw(g_armure.sprite, surface, p.targetX, p.targetY, p.frame, f);
        }
    }
    // A held piece matches neither state above and is drawn here alone, last and so on top, at the
    // pointer. Frame 1 takes its place when the hand is empty.
    const int32_t frame = g_armure.held >= 0 ? kArmurePlaces[g_armure.held].frame : 1;
    SprDraw(g_armure.sprite, surface, g_game.pointerX, g_game.pointerY, frame, f);
}

void Press(int32_t x, int32_t y) {
    if (g_armure.held < 0) {
        // This return skips the wait for release, so a button held down above the tray still picks
        // up a piece once the pointer reaches row 400.
        if (y < kArmureTrayTop) return;
        SoundPlay(0);
        const int32_t piece = ArmurePieceUnder(x, y);
        if (piece >= 0) {
            g_armure.held = piece;
            g_state[piece] = kPieceHeld;
        }
    } else {
        const int32_t piece = g_armure.held;
        const bool stays = ArmureDropsInPlace(piece, x, y);
        g_state[piece] = stays ? kPieceInPlace : kPieceInTray;
        SoundPlay(stays ? 1 : 2);
        g_armure.held = -1;
    }
    // A press acts once: the loop stands still until the button is up again.
    while (g_game.leftDown != 0) {
        // Pumping and MouseUpdate refresh leftDown; without them the loop would not see the
        // release. Without the loop, the next pass would take the same press as a drop and put the
        // piece straight back.
        WindPumpMessages();
        vl::media::CurrentBackend().SleepMicroseconds(1000);
        MouseUpdate();
    }
}

// Returns true in every case so that callers can chain it with && after a failed load: the error
// is reported only then, with the caller's line.
bool LoadFailed(int32_t line) {
    ErrorReport(0, "File open Failure.", "version 1.01", "Armure", line);
    return true;
}

}  // namespace

int32_t ArmureState(int32_t piece) {
    return piece >= 0 && piece < kArmurePieceCount ? g_state[piece] : kPieceInTray;
}

void ArmureForget() {
    for (int32_t& s : g_state) s = kPieceInTray;
}

bool ArmureAllPlaced() {
    for (int32_t s : g_state) {
        if (s != kPieceInPlace) return false;
    }
    return true;
}

int32_t ArmureHeld() {
    return g_armure.held;
}

int32_t ArmurePieceUnder(int32_t x, int32_t y) {
    if (g_armure.scratch == nullptr) return -1;
    for (int32_t i = 0; i < kArmurePieceCount; ++i) {
        // The first match in table order wins where the visible pixels of two pieces overlap.
        if (g_state[i] != kPieceInPlace && VisibleAt(i, x, y)) return i;
    }
    return -1;
}

bool ArmureTrayFrame(int32_t piece, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    if (piece < 0 || piece >= kArmurePieceCount || g_armure.sprite == nullptr) return false;
    const ArmurePlace& p = kArmurePlaces[piece];
    // The table's highest frame is 34, so that piece needs a sprite of at least 35 frames.
    if (p.frame >= SprGetFrameCount(g_armure.sprite)) return false;
    int32_t w = 0, h = 0, hotX = 0, hotY = 0;
    SprGetFrameSize(g_armure.sprite, p.frame, &w, &h);
    SprGetHotSpot(g_armure.sprite, p.frame, &hotX, &hotY);
    *left = p.trayX - hotX;
    *top = p.trayY - hotY;
    *right = *left + w - 1;
    *bottom = *top + h - 1;
    // The bounds are already written when an empty frame makes this false.
    return w > 0 && h > 0;
}

bool ArmureDropsInPlace(int32_t piece, int32_t x, int32_t y) {
    // The piece must be a valid index, as it is not checked here. For piece 0, with its place at
    // (301, 73), a drop at (312, 89) is 19.4 pixels off, cut to 19, and stays; (313, 89) is
    // exactly 20 off and goes back.
    const double dx = x - kArmurePlaces[piece].targetX;
    const double dy = y - kArmurePlaces[piece].targetY;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)) < kArmureDropDistance;
}

}  // namespace puzzles

using namespace puzzles;

int32_t ArmureInit(PuzzleContext*) {
    // Clearing first leaves null pointers after a failed load, which ArmureClose tests for.
    // g_state is left as it was, so placed pieces stay placed.
    g_armure = Loaded{};
    g_armure.format = g_game.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    char path[256];
    std::snprintf(path, sizeof path, "%s//armure//armure.spr", PuzzlesRoot());
    g_armure.sprite = LoadSprFile(path, g_armure.format, nullptr);
    // Without its picture the puzzle could only be left with Escape: a failed start instead.
    if (g_armure.sprite == nullptr && LoadFailed(__LINE__)) return 3;
    for (int32_t slot = 0; slot < kSoundCount; ++slot) {
        // Slots 0 to 3 take the files ending in a to d.
        std::snprintf(path, sizeof path, "%s//armure//s087%c.wav", PuzzlesRoot(), 'a' + slot);
        if (SoundLoad(slot, path) == 0 && LoadFailed(__LINE__)) return 3;
    }
    // The screen pitch is in bytes and a pixel takes two, so 1280 gives 640; 640 also stands in
    // when no pitch is set.
    g_armure.scratchPitch = g_game.screenPitch / 2 > 0 ? g_game.screenPitch / 2 : 640;
    g_armure.scratch = static_cast<uint16_t*>(
        MemAlloc(static_cast<uint32_t>(sizeof(uint16_t) * kScratchRows * g_armure.scratchPitch)));
    if (g_armure.scratch == nullptr) return 3;
    g_armure.held = -1;
    MouseSetSize(16, 16);
    return 0;
}

int32_t ArmureRun(PuzzleContext* ctx) {
    SetRunningPuzzle(14);
    int32_t status = 0;
    bool solved = false;
    for (;;) {
        WindPumpMessages();
        uint16_t* surface = nullptr;
        status = FrameBegin(&surface);
        if (status != 0) break;
        if (surface != nullptr) SprDraw(g_armure.sprite, surface, 0, 0, 0, g_armure.format);
        MouseUpdate();
        // Drawing and Press share this one reading of the pointer, so a piece is taken or dropped
        // where the frame showed it.
        const int32_t x = g_game.pointerX, y = g_game.pointerY;
        if (surface != nullptr) Draw(surface);
        if (g_game.leftDown != 0) Press(x, y);
        status = FrameEnd();
        if (status != 0) break;
        // Tested before Escape, so a finished armour counts as solved even with the key down.
        // Starting with all pieces already placed ends the run on its first pass.
        if (ArmureAllPlaced()) {
            solved = true;
            break;
        }
        if (EscapeDown()) break;
    }
    if (status == 0) {
        if (solved) {
            SoundPlay(2);
            // The flips keep the finished picture up for 100 frames, with messages still pumped.
            for (int32_t i = 0; i < 100 && status == 0; ++i) {
                WindPumpMessages();
                status = Screen_Flip();
            }
        }
        if (status == 0) {
            // A failed display status leaves the context untouched and is returned instead.
            ctx->done = 1;
            ctx->result = solved ? 1 : 0;
        }
    }
    SetRunningPuzzle(0);
    return status;
}

int32_t ArmureClose(PuzzleContext*) {
    if (g_armure.sprite != nullptr) MemFree(g_armure.sprite);
    if (g_armure.scratch != nullptr) MemFree(g_armure.scratch);
    for (int32_t slot = 0; slot < kSoundCount; ++slot) SoundFreeSlot(slot);
    // Dropping the freed pointers makes a second close harmless to memory and turns
    // ArmurePieceUnder and ArmureTrayFrame into refusals.
    g_armure = Loaded{};
    return 0;
}
