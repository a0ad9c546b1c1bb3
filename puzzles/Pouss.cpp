// The sliding tiles (puzzle 5). The board picture holds the background and every tile at rest;
// each frame only the squares under the moving tiles are restored from it before those tiles are
// drawn again, and it is composed anew whenever a tile starts or ends a slide.
#include "puzzles/Pouss.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "puzzles/PuzzleModule.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

namespace {

int32_t CellX(int32_t column) {
    return kPoussLeft + kPoussCell * column;
}
int32_t CellY(int32_t row) {
    return kPoussTop + kPoussCell * row;
}

// The cells in reading order without the gap's starting cell: the order of the deal and of the
// final check.
template <class Fn>
void ForEachDealtCell(Fn fn) {
    for (int32_t r = 0; r < kPoussRows; ++r) {
        for (int32_t c = 0; c < kPoussColumns; ++c) {
            if (c == kPoussGapColumn && r == kPoussGapRow) continue;
            fn(c, r);
        }
    }
}

}  // namespace

bool PoussSolvable(const PoussBoard& b) {
    // A slide swaps the gap with a neighbour: the parity of the order of the 30 places (gap
    // included) and the parity of the gap's distance from its starting cell change together.
    int32_t order[kPoussRows * kPoussColumns];
    int32_t n = 0;
    for (int32_t r = 0; r < kPoussRows; ++r) {
        for (int32_t c = 0; c < kPoussColumns; ++c) {
            bool gap = c == b.gapColumn && r == b.gapRow;
            order[n++] = gap ? kPoussTiles : b.cell[r][c];
        }
    }
    int32_t inversions = 0;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) inversions += order[i] > order[j] ? 1 : 0;
    }
    int32_t distance = (kPoussGapColumn - b.gapColumn) + (kPoussGapRow - b.gapRow);
    return (inversions + distance) % 2 == 0;
}

void PoussDeal(PoussBoard& b, int (*random)()) {
    b = PoussBoard{};
    for (int32_t t = 0; t < kPoussTiles; ++t) b.tile[t].frame = t + 1;
    ForEachDealtCell([&](int32_t c, int32_t r) {
        int32_t t;
        do {
            t = random() % kPoussTiles;
        } while (b.tile[t].placed);
        b.cell[r][c] = t;
        b.tile[t].x = CellX(c);
        b.tile[t].y = CellY(r);
        b.tile[t].placed = true;
    });
    // Half of all deals cannot be slid into order; swapping two tiles makes every deal a
    // puzzle that can be solved.
    if (!PoussSolvable(b)) {
        const int32_t r = kPoussGapRow, c1 = kPoussGapColumn - 2, c2 = kPoussGapColumn - 1;
        int32_t t1 = b.cell[r][c1], t2 = b.cell[r][c2];
        b.cell[r][c1] = t2;
        b.cell[r][c2] = t1;
        b.tile[t2].x = CellX(c1);
        b.tile[t1].x = CellX(c2);
    }
}

bool PoussTileMoving(const PoussTile& t) {
    return t.frame != 0 && (t.stepsX > 0 || t.stepsY > 0);
}

bool PoussMoving(const PoussBoard& b) {
    for (const PoussTile& t : b.tile) {
        if (PoussTileMoving(t)) return true;
    }
    return false;
}

int32_t PoussSlide(PoussBoard& b, const PoussKeys& keys) {
    // The neighbour that slides into the gap, by key: column and row offsets from the gap.
    int32_t fromC = 0, fromR = 0;
    if (keys.right && b.gapColumn >= 1) {
        fromC = -1;
    } else if (keys.left && b.gapColumn <= kPoussColumns - 2) {
        fromC = 1;
    } else if (keys.up && b.gapRow <= kPoussRows - 2) {
        fromR = 1;
    } else if (keys.down && b.gapRow >= 1) {
        fromR = -1;
    } else {
        return -1;
    }
    const int32_t c = b.gapColumn + fromC, r = b.gapRow + fromR;
    const int32_t t = b.cell[r][c];
    PoussTile& tile = b.tile[t];
    tile.dx = -fromC * kPoussSlideSpeed;
    tile.stepsX = fromC != 0 ? kPoussSlideFrames : 0;
    tile.dy = -fromR * kPoussSlideSpeed;
    tile.stepsY = fromR != 0 ? kPoussSlideFrames : 0;
    b.cell[b.gapRow][b.gapColumn] = t;
    b.cell[r][c] = 0;
    b.gapColumn = c;
    b.gapRow = r;
    return t;
}

bool PoussAdvance(PoussBoard& b) {
    bool arrived = false;
    for (PoussTile& t : b.tile) {
        if (!PoussTileMoving(t)) continue;
        if (t.stepsX > 0) {
            t.x += t.dx;
            --t.stepsX;
        }
        if (t.stepsY > 0) {
            t.y += t.dy;
            --t.stepsY;
        }
        if (t.stepsX == 0 && t.stepsY == 0) arrived = true;
    }
    return arrived;
}

bool PoussSolved(const PoussBoard& b) {
    int32_t expected = 0;
    bool solved = true;
    ForEachDealtCell([&](int32_t c, int32_t r) {
        if (b.cell[r][c] != expected++) solved = false;
    });
    return solved;
}

namespace {
PoussBoard g_board;
bool g_shown = false;
}  // namespace

const PoussBoard* PoussShownBoard() {
    return g_shown ? &g_board : nullptr;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
constexpr int32_t kFlipsAfterWin = 100;
constexpr int32_t kSlotSlide = 0;
constexpr int32_t kSlotWin = 1;
constexpr uint64_t kMinimisedFrameMicros = 1000000 / 30;

int32_t g_format = 0;
uint8_t* g_sprite = nullptr;
uint16_t* g_picture = nullptr;  // the board picture, 640 x 480
// A composition the minimised window could not take, done at the next frame that draws.
bool g_composePending = false;

// Background and every tile at rest into the locked surface, then into the board picture.
void Compose(uint16_t* surface) {
    SprDraw(g_sprite, surface, 0, 0, 0, g_format);
    for (const PoussTile& t : g_board.tile) {
        if (t.frame != 0 && !PoussTileMoving(t)) {
            SprDraw(g_sprite, surface, t.x, t.y, t.frame, g_format);
        }
    }
    Screen_CopyOut(surface, g_picture, kScreenHeight, kScreenWidth * 2);
}

// The 50 x 50 square at (x, y) from the board picture, inside the screen only.
void Restore(uint16_t* surface, int32_t x, int32_t y) {
    const int32_t left = x < 0 ? 0 : x;
    const int32_t right = x + kPoussCell > kScreenWidth ? kScreenWidth : x + kPoussCell;
    if (left >= right) return;
    const int32_t pitch = g_game.screenPitch / 2;
    for (int32_t row = y; row < y + kPoussCell; ++row) {
        if (row < 0 || row >= kScreenHeight) continue;
        std::memcpy(surface + row * pitch + left, g_picture + row * kScreenWidth + left,
                    static_cast<size_t>(right - left) * 2);
    }
}

// A locked frame with only the composition, released; flipped when asked.
int32_t ComposeFrame(bool flip) {
    uint16_t* surface = nullptr;
    int32_t status = FrameBegin(&surface);
    if (status != 0) return status;
    if (surface != nullptr) Compose(surface);
    g_composePending = surface == nullptr;
    if (!flip) return Screen_ReleaseBackSurface();
    return FrameEnd();
}

// One pass of the picture: restore, move, redraw the moving tiles, flip.
int32_t MotionFrame() {
    uint16_t* surface = nullptr;
    int32_t status = FrameBegin(&surface);
    if (status != 0) return status;
    if (surface == nullptr) {
        // A minimised window neither draws nor waits for its flip: a frame's time is slept.
        vl::media::CurrentBackend().SleepMicroseconds(kMinimisedFrameMicros);
    } else {
        for (const PoussTile& t : g_board.tile) {
            if (PoussTileMoving(t)) Restore(surface, t.x, t.y);
        }
    }
    if (PoussAdvance(g_board)) g_composePending = true;
    if (g_composePending && surface != nullptr) {
        Compose(surface);
        g_composePending = false;
    }
    if (surface != nullptr) {
        for (const PoussTile& t : g_board.tile) {
            if (PoussTileMoving(t)) SprDraw(g_sprite, surface, t.x, t.y, t.frame, g_format);
        }
    }
    return FrameEnd();
}

PoussKeys ReadKeys() {
    PoussKeys keys;
    keys.right = KeybIsDown(SCAN_RIGHT) != 0;
    keys.left = KeybIsDown(SCAN_LEFT) != 0;
    keys.up = KeybIsDown(SCAN_UP) != 0;
    keys.down = KeybIsDown(SCAN_DOWN) != 0;
    return keys;
}

int Random() {
    return std::rand();
}

}  // namespace

int32_t PoussInit(PuzzleContext*) {
    g_format = g_game.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    SprBuildShades(g_format);
    char path[256];
    std::snprintf(path, sizeof path, "%s//pouss2//pouss.spr", PuzzlesRoot());
    g_sprite = LoadSprFile(path, g_format, nullptr);
    // Without its picture the board could not be drawn at all: a failure like any module's.
    if (g_sprite == nullptr) {
        ErrorReport(0, "File open Failure.", "version 1.01", "Pouss", __LINE__);
        return 3;
    }
    // A missing sound leaves its slot silent.
    std::snprintf(path, sizeof path, "%s//pouss2//tchac.wav", PuzzlesRoot());
    SoundLoad(kSlotSlide, path);
    std::snprintf(path, sizeof path, "%s//pouss2//gagne.wav", PuzzlesRoot());
    SoundLoad(kSlotWin, path);

    g_composePending = false;
    g_picture = static_cast<uint16_t*>(MemAlloc(kScreenWidth * kScreenHeight * 2));
    if (g_picture == nullptr) return 3;
    PoussDeal(g_board, Random);
    // Twice, so that both display pages show the board.
    for (int32_t i = 0; i < 2; ++i) {
        int32_t status = ComposeFrame(true);
        if (status != 0) return status;
    }
    return 0;
}

int32_t PoussRun(PuzzleContext* ctx) {
    SetRunningPuzzle(5);
    g_shown = true;
    bool solved = false;
    int32_t flipsAfterWin = 0;
    int32_t status = 0;
    for (;;) {
        WindPumpMessages();
        status = MotionFrame();
        if (status != 0) break;
        if (solved) {
            if (++flipsAfterWin >= kFlipsAfterWin) break;
            continue;
        }
        if (!PoussMoving(g_board) && PoussSlide(g_board, ReadKeys()) >= 0) {
            status = ComposeFrame(false);
            if (status != 0) break;
            SoundPlay(kSlotSlide);
        }
        if (EscapeDown()) break;
        if (PoussSolved(g_board)) {
            solved = true;
            SoundPlay(kSlotWin);
        }
    }
    if (status == 0) {
        ctx->done = 1;
        ctx->result = solved ? 1 : 0;
    }
    g_shown = false;
    SetRunningPuzzle(0);
    return status;
}

int32_t PoussClose(PuzzleContext*) {
    if (g_sprite != nullptr) MemFree(g_sprite);
    g_sprite = nullptr;
    if (g_picture != nullptr) MemFree(g_picture);
    g_picture = nullptr;
    SoundFreeSlot(kSlotSlide);
    SoundFreeSlot(kSlotWin);
    return 0;
}
