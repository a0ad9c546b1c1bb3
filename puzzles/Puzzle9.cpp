// The six-figure sorting puzzle (puzzle 16): both piles of three lying figures solve it.
#include "puzzles/Puzzle9.h"

#include <iterator>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyMouse.h"
#include "platform/MyTimer.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"

namespace puzzles {

// Indices 0 to 5 are the tops, 6 and 7 the piles, in FigurePress's order. The boxes must stay
// disjoint: that loop does not stop at its first match, so in an overlap one press could lift a
// figure and set it down again.
const Box kPuzzle9Places[kFigurePlaces] = {
    {157, 191, 35, 132}, {200, 250, 35, 132}, {264, 298, 39, 131},  {314, 359, 36, 133},
    {365, 401, 36, 133}, {446, 465, 33, 133}, {126, 228, 262, 312}, {385, 488, 266, 318},
};

// Each branch moves one figure between the hand and a place, so the tops, both piles and the hand
// keep adding up to six. A press that cannot do so, such as a full hand on a pile of three,
// changes nothing and plays nothing.
void FigurePress(FigureBoard& board, int32_t x, int32_t y, SoundList* sounds) {
    for (int32_t place = 0; place < kFigurePlaces; ++place) {
        if (!kPuzzle9Places[place].Holds(x, y)) continue;
        if (place < kFigureTops) {
            bool& standing = board.standing[place];
            if (!standing && board.hand) {
                sounds->Play(2);
                standing = true;
                board.hand = false;
            } else if (standing && !board.hand) {
                sounds->Play(1);
                standing = false;
                board.hand = true;
            }
            continue;
        }
        int32_t& count = place == kFigureLeftPile ? board.leftCount : board.rightCount;
        if (count < kFigurePileSize && board.hand) {
            sounds->Play(2);
            ++count;
            board.hand = false;
        } else if (count > 0 && !board.hand) {
            sounds->Play(1);
            --count;
            board.hand = true;
        }
    }
}

// With six figures in all, two piles of three also mean that the hand and the tops are empty.
bool FiguresSolved(const FigureBoard& board) {
    return board.leftCount == kFigurePileSize && board.rightCount == kFigurePileSize;
}

int32_t FigurePileFrame(bool left, int32_t count) {
    if (count < 1 || count > kFigurePileSize) return -1;
    // Frames alternate left and right by count: two on the left give (2 - 1) * 2 + 0 = 2, three on
    // the right give 5.
    return (count - 1) * 2 + (left ? 0 : 1);
}

namespace {
FigureBoard g_board;
}

const FigureBoard& Puzzle9Board() {
    return g_board;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

// The order must match kSprites, since these values index the loaded sprites.
enum { kFond, kDebout, kCouche, kPointeur, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond", "debout", "couche", "pointeur"};
// ModuleLoad puts entry i in slot i + 1, so FigurePress's 1 and 2 are the first two names and the
// voice slots 3 and 4 the last two.
const char* const kSounds[] = {"S047a", "S047b", "JO062", "GO098"};
constexpr int32_t kFirstVoiceSlot = 3, kSecondVoiceSlot = 4;

ModuleFiles g_files;

int32_t Draw(const FigureBoard& board) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        for (int32_t n = 0; n < kFigureTops; ++n) {
            if (board.standing[n]) SprDraw(g_files.sprites[kDebout], surface, 0, 0, n, f);
        }
        for (bool left : {true, false}) {
            const int32_t frame = FigurePileFrame(left, left ? board.leftCount : board.rightCount);
            if (frame >= 0) SprDraw(g_files.sprites[kCouche], surface, 0, 0, frame, f);
        }
        SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY,
                board.hand ? 1 : 0, f);
    });
}

// The spoken start: the first line to its end, then the second started.
void SpeakStart() {
    SoundPlaySlot(kFirstVoiceSlot, 0);
    while (SoundIsPlaying(0) != 0) {
        WindPumpMessages();
        vl::media::CurrentBackend().SleepMicroseconds(1000);
    }
    SoundPlay(kSecondVoiceSlot);
}

}  // namespace

int32_t Puzzle9Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle9", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle9Run(PuzzleContext* ctx) {
    g_board = FigureBoard{};
    RunBegin(kFiguresPuzzle);
    int32_t status = Draw(g_board);
    // Spoken after the first draw, so the board is already visible, and before the step clock
    // starts.
    if (status == 0) SpeakStart();
    StepClock clock(20);
    PressTracker tracker;
    bool solved = false;
    while (status == 0 && !EscapeDown() && !solved) {
        if (!clock.Due()) continue;
        MouseUpdateFree();
        PressAtPointer(tracker, g_board, FigurePress);
        solved = FiguresSolved(g_board);
        // Drawn even when just solved, so the held frame shows both full piles.
        status = Draw(g_board);
    }
    // Escape ends with result 0; a screen failure leaves ctx untouched.
    if (status == 0) {
        ctx->done = 1;
        ctx->result = solved ? 1 : 0;
        if (solved) HoldFrame(3000);
    }
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle9Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
