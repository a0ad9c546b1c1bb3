// The bookshelf: its orders and their answers, the overlapping spans, and the module run whole
// by its player, without input, without a file and with a short sprite file.
#include <gtest/gtest.h>

#include "puzzles/Puzzle7.h"
#include "tests/puzzles/Level3PuzzleRun.h"
#include "tools/DemoPuzzles.h"
#include "tools/PngIo.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;

namespace {

// A shelf holding `books` from place `start` on, the other books after them, the gap last.
Bookshelf ShelfWith(const std::vector<int32_t>& books, int32_t start) {
    Bookshelf b;
    bool used[10] = {};
    for (size_t i = 0; i < books.size(); ++i) {
        b.shelf[start + i] = books[i];
        used[books[i]] = true;
    }
    int32_t next = 1;
    for (int32_t p = 0; p < kShelfPlaces - 1; ++p) {
        if (b.shelf[p] != 0 || (p >= start && p < start + int32_t(books.size()))) continue;
        while (next <= 9 && used[next]) ++next;
        if (next > 9) break;
        b.shelf[p] = next;
        used[next] = true;
    }
    return b;
}

TEST(Bookshelf, StartHoldsNoOrder) {
    Bookshelf b = BookshelfStart();
    const int32_t start[kShelfPlaces] = {2, 1, 9, 0, 5, 6, 7, 8, 3, 4};
    for (int32_t p = 0; p < kShelfPlaces; ++p) EXPECT_EQ(b.shelf[p], start[p]);
    EXPECT_EQ(BookshelfOrderOnShelf(b), 0);
    EXPECT_EQ(BookshelfAnswer(b).order, 0);
}

TEST(Bookshelf, EachOrderGetsItsAnswerAtEveryStartingPlace) {
    struct Case {
        std::vector<int32_t> books;
        int32_t first, then;
    } cases[] = {
        {{1, 5, 7, 4, 3, 8}, 0, 3},   {{8, 1, 5, 7, 4, 3}, 0, 4}, {{5, 7, 1, 4, 3, 8}, 0, 5},
        {{1, 7, 5, 4, 3, 8}, 6, 7},   {{3, 5, 1, 4, 7, 8}, 8, 9}, {{7, 5, 1, 4, 3, 8}, 10, 11},
        {{3, 4, 1, 5, 7, 8}, 12, 13},
    };
    for (int32_t n = 0; n < kShelfOrders; ++n) {
        for (int32_t start = 0; start <= 4; ++start) {
            Bookshelf b = ShelfWith(cases[n].books, start);
            ShelfAnswer a = BookshelfAnswer(b);
            EXPECT_EQ(a.order, n + 1) << "start " << start;
            EXPECT_EQ(a.first, cases[n].first);
            EXPECT_EQ(a.then, cases[n].then);
            EXPECT_EQ(b.solved, n == 0);
            EXPECT_EQ(b.lastCombination, n + 1);
        }
    }
    // Five of the six books are not an order.
    Bookshelf b = ShelfWith({1, 5, 7, 4, 3}, 0);
    EXPECT_EQ(BookshelfOrderOnShelf(b), 0);
}

TEST(Bookshelf, AnOrderIsAnsweredAgainOnlyAfterAnotherOne) {
    Bookshelf b = ShelfWith({1, 7, 5, 4, 3, 8}, 2);
    EXPECT_EQ(BookshelfAnswer(b).order, 4);
    EXPECT_EQ(BookshelfAnswer(b).order, 0);  // the next passes
    // Taking a book out and putting it back: still the last order, no answer.
    b.hand = b.shelf[2];
    b.shelf[2] = 0;
    EXPECT_EQ(BookshelfAnswer(b).order, 0);
    b.shelf[2] = b.hand;
    b.hand = 0;
    EXPECT_EQ(BookshelfAnswer(b).order, 0);
    // Another order in between: the first is answered again.
    std::swap(b.shelf[2], b.shelf[4]);  // 5, 7, 1, 4, 3, 8
    EXPECT_EQ(BookshelfAnswer(b).order, 3);
    std::swap(b.shelf[2], b.shelf[4]);
    ShelfAnswer again = BookshelfAnswer(b);
    EXPECT_EQ(again.order, 4);
    EXPECT_EQ(again.first, 6);
    EXPECT_EQ(again.then, 7);
}

TEST(Bookshelf, APressTakesOrPutsOneBookWithinTheShelfsRows) {
    Bookshelf b = BookshelfStart();
    SoundList s;
    BookshelfPress(b, 101, kShelfTop - 1, &s);
    BookshelfPress(b, 101, kShelfBottom + 1, &s);
    EXPECT_EQ(b.hand, 0);
    EXPECT_EQ(s.count, 0);
    BookshelfPress(b, 101, kShelfTop, &s);  // book 1 taken
    EXPECT_EQ(b.hand, 1);
    EXPECT_EQ(b.shelf[1], 0);
    BookshelfPress(b, 164, kShelfBottom, &s);  // a full place and a full hand: nothing
    BookshelfPress(b, 227, 200, &s);           // into the gap
    EXPECT_EQ(b.shelf[3], 1);
    EXPECT_EQ(b.hand, 0);
    BookshelfPress(b, 101, 200, &s);  // an empty place and an empty hand: nothing
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.slot[0], 1);
    EXPECT_EQ(s.slot[1], 2);
}

TEST(Bookshelf, OnePressInAnOverlapServesBothPlacesLeftFirst) {
    // Column 445 lies in place 6 (382..447) and place 7 (443..508).
    struct Case {
        int32_t hand, left, right;  // before
        int32_t handAfter, leftAfter, rightAfter;
        int32_t sound0, sound1;
    } cases[] = {
        {3, 0, 8, 8, 3, 0, 2, 1},  // put down on the left, then the right book taken
        {0, 4, 0, 0, 0, 4, 1, 2},  // taken on the left, then put down on the right
        {0, 4, 8, 4, 0, 8, 1, 0},  // taken on the left; the right one stays
    };
    for (const Case& c : cases) {
        Bookshelf b;
        b.hand = c.hand;
        b.shelf[6] = c.left;
        b.shelf[7] = c.right;
        SoundList s;
        BookshelfPress(b, 445, 200, &s);
        EXPECT_EQ(b.hand, c.handAfter);
        EXPECT_EQ(b.shelf[6], c.leftAfter);
        EXPECT_EQ(b.shelf[7], c.rightAfter);
        EXPECT_EQ(s.slot[0], c.sound0);
        EXPECT_EQ(s.slot[1], c.sound1);
    }
}

TEST(Bookshelf, PlayerSolvesTheModule) {
    l3run::Options o;
    o.autoplay = true;
    l3run::RunPuzzleExpecting(8, o, 1);
}

TEST(Bookshelf, WithoutInputTheShelfStaysUnsolvedAndEscapeLeaves) {
    l3run::Options o;
    o.script = "@200 key escape\n";
    l3run::RunPuzzleExpecting(8, o, 0);
}

TEST(Bookshelf, TheWaitForANearMissLineEndsAndThePlayGoesOn) {
    // Six moves from the start shelf lay 3, 5, 1, 4, 7, 8 in places 2 to 7: the module waits for
    // the first line on the voice channel to end, replies, and the shelf takes presses again.
    const int32_t moves[][2] = {{4, 3}, {1, 4}, {2, 1}, {8, 2}, {5, 8}, {9, 5}, {4, 9}};
    std::string script = "@60 mouse-to 320 240\n";
    for (const auto& m : moves) {
        for (int32_t place : m) {
            script += "+6 mouse-to " + std::to_string(kShelfBookX[place]) + " " +
                      std::to_string(kShelfBookRow) + "\n+2 click\n";
        }
    }
    script += "+30 key escape\n";
    l3run::Options o;
    o.script = script;
    o.frames = l3run::WorldCopy("nearmiss") + "/frames";
    // The last move (book 1 from place 4 to place 9) was taken after the answer.
    RgbaImage shot;
    ASSERT_TRUE(l3run::RunToLastFrame(8, o, 0, &shot));
    std::vector<RgbaImage> books;
    ASSERT_TRUE(SprDecode(demo::DemoArtPuzzle7("livre.spr"), 565, books));
    const int y = kShelfBookRow + 100;  // below the pointer
    const uint8_t* at9 = shot.At(kShelfBookX[9], y);
    const uint8_t* book1 = books[0].At(29, y - kShelfTop);
    EXPECT_EQ(at9[0] >> 3, book1[0] >> 3);
    EXPECT_EQ(at9[2] >> 3, book1[2] >> 3);
}

TEST(Bookshelf, MissingFileIsRecordedAndTheGameGoesOn) {
    l3run::ExpectMissingFileRecordedAndGameGoesOn(8, "Puzzle7", "livre.spr", 16, Puzzle7Init,
                                                  Puzzle7Close);
}

TEST(Bookshelf, BooksMissingFromTheSpriteAreNotDrawn) {
    const std::string world = l3run::WorldCopy("short");
    // Only books 1 and 2 have a frame.
    std::vector<RgbaImage> frames;
    ASSERT_TRUE(SprDecode(demo::DemoArtPuzzle7("livre.spr"), 565, frames));
    frames.resize(2);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SprEncode(frames, false, 29, kShelfBookRow - kShelfTop, bytes));
    const std::string livre = l3run::PuzzleFile(world, "Puzzle7", "livre.spr");
    l3run::ReplaceWorldFile(livre, bytes);

    l3run::Options o;
    o.world = world;
    o.script = "@60 key escape\n";
    o.frames = world + "/frames";
    RgbaImage shot;
    ASSERT_TRUE(l3run::RunToLastFrame(8, o, 0, &shot));
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &shot.pixels[(size_t(y) * shot.width + x) * 4];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // Book 2 (place 0) and book 1 (place 1) are drawn; book 9 (place 2) is not: its place shows
    // the shelf as the gap (place 3) does.
    const int y = kShelfBookRow + 100;
    EXPECT_NE(pixel(kShelfBookX[0], y), pixel(kShelfBookX[3], y));
    EXPECT_NE(pixel(kShelfBookX[1], y), pixel(kShelfBookX[3], y));
    EXPECT_EQ(pixel(kShelfBookX[2], y), pixel(kShelfBookX[3], y));
    EXPECT_EQ(pixel(kShelfBookX[9], y), pixel(kShelfBookX[3], y));
}

}  // namespace
