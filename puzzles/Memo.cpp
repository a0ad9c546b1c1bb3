// The memory game (puzzle 18). The screen is drawn incrementally: a copy of the board (face
// down, with every pair found) restores what the pointer and the turned cards covered.
#include "puzzles/Memo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "puzzles/PuzzleModule.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

MemoBoard MemoDeal() {
    MemoBoard board;
    for (int32_t k = 1; k <= kMemoPairs; ++k) {
        for (int32_t twice = 0; twice < 2; ++twice) {
            int32_t cell = 0;
            do {
                const int32_t column = std::rand() % kMemoColumns;
                const int32_t row = std::rand() % kMemoRows;
                cell = row * kMemoColumns + column;
            } while (board.cell[cell] != 0);
            board.cell[cell] = k;
        }
    }
    return board;
}

int32_t MemoCellAt(int32_t x, int32_t y) {
    if (x < 0 || y < 0) return -1;
    const int32_t column = std::min(x / 64, 10);
    const int32_t row = std::min(y / 79, 6);
    // The column past the last (x of 640 or more) and the strip below the last row hold no card.
    if (column >= kMemoColumns || row >= kMemoRows) return -1;
    return row * kMemoColumns + column;
}

MemoTurn MemoPress(MemoBoard& board, int32_t cell, int32_t* second) {
    if (cell < 0 || board.cell[cell] == kMemoFound) return MemoTurn::Nothing;
    if (board.first < 0) {
        board.first = cell;
        return MemoTurn::First;
    }
    if (cell == board.first) return MemoTurn::Nothing;
    const int32_t first = board.first;
    board.first = -1;
    *second = cell;
    if (board.cell[first] != board.cell[cell]) return MemoTurn::Wrong;
    board.cell[first] = kMemoFound;
    board.cell[cell] = kMemoFound;
    ++board.pairs;
    return MemoTurn::Pair;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

constexpr int32_t kClicSlot = 0, kTrouveSlot = 1, kGagneSlot = 2;
constexpr uint32_t kPictureBytes = 640 * 480 * 2;
constexpr int32_t kSquare = 20;  // what the pointer may cover
constexpr int32_t kWrongFrames = 15;
constexpr int32_t kWinFlips = 100;

struct Memo {
    int32_t format = 0;
    uint8_t* sprite = nullptr;
    uint16_t* picture = nullptr;  // 640 x 480, rows back to back
    MemoBoard board;
    bool onScreen = false;
    int32_t wrong[2] = {-1, -1};  // a wrong pair on show
};
Memo g_memo;

void DrawFace(uint16_t* target, int32_t cell, int32_t value) {
    SprDraw(g_memo.sprite, target, MemoCardX(cell % kMemoColumns), MemoCardY(cell / kMemoColumns),
            value, g_memo.format);
}

// Faces of a pair found go into the board picture, which is drawn 640 pixels a row.
void DrawFaceIntoPicture(int32_t cell, int32_t value) {
    SprSetPitch(640);
    DrawFace(g_memo.picture, cell, value);
    SprSetPitch(g_game.screenPitch / 2);
}

void RestoreUnder(uint16_t* surface, int32_t x, int32_t y) {
    if (surface == nullptr) return;  // a lock may give no pixels (a minimised window)
    x = std::clamp(x, 0, 640 - kSquare);
    y = std::clamp(y, 0, 480 - kSquare);
    const int32_t pitch = g_game.screenPitch / 2;
    for (int32_t row = y; row < y + kSquare; ++row) {
        std::copy(g_memo.picture + row * 640 + x, g_memo.picture + row * 640 + x + kSquare,
                  surface + row * pitch + x);
    }
}

void RestoreBoard(uint16_t* surface) {
    if (surface != nullptr) Screen_CopyIn(g_memo.picture, surface, 480, 1280);
}

void DrawPointer(uint16_t* surface) {
    SprDraw(g_memo.sprite, surface, g_game.pointerX, g_game.pointerY, kMemoPointerFrame,
            g_memo.format);
}

// Ends the frame and starts the next one on the same surface; 0 or the screen's status.
int32_t NextFrame(uint16_t** surface) {
    int32_t status = Screen_ReleaseBackSurface();
    if (status == 0) status = Screen_Flip();
    if (status == 0) status = FrameBegin(surface);
    return status;
}

// Both faces stay up for a while, the pointer still moving, and are then turned back.
int32_t ShowWrongPair(uint16_t** surface, int32_t a, int32_t b) {
    g_memo.wrong[0] = a;
    g_memo.wrong[1] = b;
    int32_t status = 0;
    for (int32_t i = 0; i < kWrongFrames && status == 0; ++i) {
        DrawFace(*surface, a, g_memo.board.cell[a]);
        DrawFace(*surface, b, g_memo.board.cell[b]);
        MouseUpdate();
        const int32_t x = g_game.pointerX, y = g_game.pointerY;
        DrawPointer(*surface);
        status = NextFrame(surface);
        if (status == 0) RestoreUnder(*surface, x, y);
    }
    g_memo.wrong[0] = g_memo.wrong[1] = -1;
    if (status == 0) RestoreBoard(*surface);
    return status;
}

// A press: SoundPlay on every one, then the turn it makes.
int32_t Press(uint16_t** surface) {
    SoundPlay(kClicSlot);
    MemoBoard& board = g_memo.board;
    const int32_t first = board.first;
    const int32_t value = first >= 0 ? board.cell[first] : 0;
    int32_t second = -1;
    switch (MemoPress(board, MemoCellAt(g_game.pointerX, g_game.pointerY), &second)) {
        case MemoTurn::Pair:
            DrawFaceIntoPicture(first, value);
            DrawFaceIntoPicture(second, value);
            // Shown whole at once, not only where the pointer uncovers it.
            RestoreBoard(*surface);
            SoundPlay(kTrouveSlot);
            return 0;
        case MemoTurn::Wrong:
            return ShowWrongPair(surface, first, second);
        default:
            return 0;
    }
}

int32_t Play(PuzzleContext* ctx) {
    MemoBoard& board = g_memo.board;
    int32_t lastX = g_game.pointerX, lastY = g_game.pointerY;
    bool held = false;  // a press is taken once, until the button is released
    for (;;) {
        WindPumpMessages();
        uint16_t* surface = nullptr;
        int32_t status = FrameBegin(&surface);
        if (status != 0) return status;
        RestoreUnder(surface, lastX, lastY);
        MouseUpdate();
        if (g_game.leftDown == 0) {
            held = false;
        } else if (!held) {
            held = true;
            status = Press(&surface);
            if (status != 0) return status;
        }
        if (board.first >= 0) DrawFace(surface, board.first, board.cell[board.first]);
        lastX = g_game.pointerX;
        lastY = g_game.pointerY;
        DrawPointer(surface);
        status = FrameEnd();
        if (status != 0) return status;
        if (EscapeDown()) {
            ctx->done = 1;
            ctx->result = 0;
            return 0;
        }
        if (board.pairs == kMemoPairs) {
            SoundPlay(kGagneSlot);
            for (int32_t i = 0; i < kWinFlips; ++i) {
                WindPumpMessages();
                status = Screen_Flip();
                if (status != 0) return status;
            }
            ctx->done = 1;
            ctx->result = 1;
            return 0;
        }
    }
}

void MemoPath(char* path, size_t size, const char* file) {
    std::snprintf(path, size, "%s//memo//%s", PuzzlesRoot(), file);
}

}  // namespace

namespace puzzles {

bool MemoOnScreen() {
    return g_memo.onScreen;
}

int32_t MemoShownFace(int32_t cell) {
    if (!g_memo.onScreen || cell < 0 || cell >= kMemoCells) return 0;
    const int32_t value = g_memo.board.cell[cell];
    if (value == kMemoFound) return kMemoFound;
    if (cell == g_memo.board.first || cell == g_memo.wrong[0] || cell == g_memo.wrong[1]) {
        return value;
    }
    return 0;
}

bool MemoWrongPairShown() {
    return g_memo.onScreen && g_memo.wrong[0] >= 0;
}

}  // namespace puzzles

int32_t MemoInit(PuzzleContext*) {
    g_memo = Memo{};
    g_memo.format = g_game.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    char path[256];
    MemoPath(path, sizeof path, "memos.spr");
    g_memo.sprite = LoadSprFile(path, g_memo.format, nullptr);
    // Without its sprite the board could not be seen at all.
    if (g_memo.sprite == nullptr) {
        ErrorReport(0, "File open Failure.", "version 1.01", "Memo", __LINE__);
        return 3;
    }
    const char* const sounds[] = {"clic.wav", "trouve.wav", "gagne.wav"};
    for (int32_t slot = 0; slot < 3; ++slot) {
        MemoPath(path, sizeof path, sounds[slot]);
        SoundLoad(slot, path);
    }
    g_memo.picture = static_cast<uint16_t*>(MemAlloc(kPictureBytes));
    if (g_memo.picture == nullptr) return 3;

    uint16_t* surface = nullptr;
    int32_t status = FrameBegin(&surface);
    if (status != 0) return status;
    if (surface != nullptr) {
        SprDraw(g_memo.sprite, surface, 0, 0, 0, g_memo.format);
        Screen_CopyOut(surface, g_memo.picture, 480, 1280);
    }
    status = Screen_ReleaseBackSurface();
    if (status != 0) return status;

    g_memo.board = MemoDeal();
    MouseSetSize(16, 16);
    return 0;
}

int32_t MemoRun(PuzzleContext* ctx) {
    SetRunningPuzzle(18);
    g_memo.onScreen = true;
    const int32_t status = Play(ctx);
    g_memo.onScreen = false;
    SetRunningPuzzle(0);
    return status;
}

int32_t MemoClose(PuzzleContext*) {
    if (g_memo.sprite != nullptr) MemFree(g_memo.sprite);
    if (g_memo.picture != nullptr) MemFree(g_memo.picture);
    g_memo.sprite = nullptr;
    g_memo.picture = nullptr;
    for (int32_t slot = 0; slot <= 4; ++slot) SoundFreeSlot(slot);
    return 0;
}
