// The bookshelf (puzzle 8): books moved one at a time with the mouse until six of them stand
// in the right order side by side.
#include "puzzles/Puzzle7.h"

#include <iterator>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyMouse.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"

namespace puzzles {

const int32_t kShelfBookX[kShelfPlaces] = {37, 101, 164, 227, 290, 352, 414, 475, 536, 597};
const int32_t kShelfSpan[kShelfPlaces][2] = {{5, 70},    {69, 134},  {132, 197}, {195, 260},
                                             {258, 323}, {320, 385}, {382, 447}, {443, 508},
                                             {504, 569}, {565, 630}};
const int32_t kShelfOrder[kShelfOrders][kShelfOrderLength] = {
    {1, 5, 7, 4, 3, 8}, {8, 1, 5, 7, 4, 3}, {5, 7, 1, 4, 3, 8}, {1, 7, 5, 4, 3, 8},
    {3, 5, 1, 4, 7, 8}, {7, 5, 1, 4, 3, 8}, {3, 4, 1, 5, 7, 8},
};

namespace {
// Sound slots: a book taken, put down, the shelf solved, then the spoken lines.
constexpr int32_t kSoundTake = 1;
constexpr int32_t kSoundPut = 2;
constexpr int32_t kSoundSolved = 3;
constexpr int32_t kVoiceChannel = 3;
// Orders 2 and 3 get one line; 4 to 7 a line on the voice channel and the answer to it.
const ShelfAnswer kAnswers[kShelfOrders] = {
    {1, 0, kSoundSolved}, {2, 0, 4}, {3, 0, 5}, {4, 6, 7}, {5, 8, 9}, {6, 10, 11}, {7, 12, 13},
};
}  // namespace

Bookshelf BookshelfStart() {
    Bookshelf b;
    const int32_t start[kShelfPlaces] = {2, 1, 9, 0, 5, 6, 7, 8, 3, 4};
    for (int32_t p = 0; p < kShelfPlaces; ++p) b.shelf[p] = start[p];
    return b;
}

void BookshelfPress(Bookshelf& b, int32_t x, int32_t y, SoundList* sounds) {
    if (y < kShelfTop || y > kShelfBottom) return;
    for (int32_t p = 0; p < kShelfPlaces; ++p) {
        if (x < kShelfSpan[p][0] || x > kShelfSpan[p][1]) continue;
        if (b.shelf[p] == 0 && b.hand != 0) {
            sounds->Play(kSoundPut);
            b.shelf[p] = b.hand;
            b.hand = 0;
        } else if (b.shelf[p] != 0 && b.hand == 0) {
            sounds->Play(kSoundTake);
            b.hand = b.shelf[p];
            b.shelf[p] = 0;
        }
    }
}

int32_t BookshelfOrderOnShelf(const Bookshelf& b) {
    for (int32_t n = 0; n < kShelfOrders; ++n) {
        for (int32_t start = 0; start + kShelfOrderLength <= kShelfPlaces; ++start) {
            bool present = true;
            for (int32_t i = 0; i < kShelfOrderLength && present; ++i) {
                present = b.shelf[start + i] == kShelfOrder[n][i];
            }
            if (present) return n + 1;
        }
    }
    return 0;
}

ShelfAnswer BookshelfAnswer(Bookshelf& b) {
    // Each order uses the same six books once, so at most one lies on the shelf.
    const int32_t order = BookshelfOrderOnShelf(b);
    if (order == 0 || order == b.lastCombination) return ShelfAnswer{};
    b.lastCombination = order;
    if (order == 1) b.solved = true;
    return kAnswers[order - 1];
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kFond, kLivre, kPointeur, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond", "livre", "pointeur"};
const char* const kSounds[] = {"S017a", "S017b", "S017c", "GO053", "JO031", "GO054", "JO032",
                               "GO055", "JO033", "GO056", "JO034", "GO057", "JO035"};

ModuleFiles g_files;
const Bookshelf* g_shown = nullptr;

int32_t Draw(const Bookshelf& b) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        for (int32_t p = 0; p < kShelfPlaces; ++p) {
            if (b.shelf[p] == 0) continue;
            SprDraw(g_files.sprites[kLivre], surface, kShelfBookX[p], kShelfBookRow, b.shelf[p] - 1,
                    f);
        }
        if (b.hand != 0) {
            SprDraw(g_files.sprites[kLivre], surface, g_game.pointerX, g_game.pointerY, b.hand - 1,
                    f);
        } else {
            SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY, 0, f);
        }
    });
}

// The first line of an answer is heard to its end before the reply; the window stays served.
void PlayAnswer(const ShelfAnswer& answer) {
    if (answer.first != 0) {
        SoundPlaySlot(answer.first, kVoiceChannel);
        while (SoundIsPlaying(kVoiceChannel) != 0) {
            WindPumpMessages();
            vl::media::CurrentBackend().SleepMicroseconds(1000);
        }
    }
    SoundPlay(answer.then);
}

}  // namespace

namespace puzzles {
const Bookshelf* Puzzle7Shelf() {
    return g_shown;
}
}  // namespace puzzles

int32_t Puzzle7Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle7", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle7Run(PuzzleContext* ctx) {
    Bookshelf b = BookshelfStart();
    g_shown = &b;
    RunBegin(8);
    int32_t status = Draw(b);
    StepClock clock(20);
    PressTracker tracker;
    while (status == 0) {
        bool due = clock.Due();
        if (due) {
            MouseUpdateFree();
            PressAtPointer(tracker, b, BookshelfPress);
        }
        // Orders are looked for on every pass, not only after a step.
        const ShelfAnswer answer = BookshelfAnswer(b);
        if (answer.order != 0) PlayAnswer(answer);
        if (due) status = Draw(b);
        if (status != 0) break;
        if (EscapeDown() || b.solved) {
            ctx->done = 1;
            ctx->result = b.solved ? 1 : 0;
            if (b.solved) HoldFrame(3000);
            break;
        }
    }
    g_shown = nullptr;
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle7Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
