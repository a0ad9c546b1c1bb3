// The bookshelf's player: reads the books on the shelf and carries one book at a time into the
// gap until 1, 5, 7, 4, 3, 8 stand side by side.
#include "levels/PuzzlePlayers.h"
#include "puzzles/Puzzle7.h"

namespace levels {

namespace {

using namespace puzzles;

// The place that must be emptied or filled next, for the solving order laid at `start`: a gap
// inside the order is filled with its book; otherwise a misplaced book of the order is moved
// out into the gap. -1 once the order stands.
int32_t NextSource(const int32_t shelf[kShelfPlaces], int32_t start, int32_t* dest) {
    int32_t gap = -1;
    for (int32_t p = 0; p < kShelfPlaces; ++p) {
        if (shelf[p] == 0) gap = p;
    }
    if (gap < 0) return -1;
    if (gap >= start && gap < start + kShelfOrderLength) {
        const int32_t wanted = kShelfOrder[0][gap - start];
        for (int32_t p = 0; p < kShelfPlaces; ++p) {
            if (shelf[p] == wanted) {
                *dest = gap;
                return p;
            }
        }
        return -1;
    }
    for (int32_t i = 0; i < kShelfOrderLength; ++i) {
        if (shelf[start + i] != kShelfOrder[0][i]) {
            *dest = gap;
            return start + i;
        }
    }
    return -1;
}

// Moves still needed for the order at `start` (a bound good enough to choose the start).
int32_t Misplaced(const int32_t shelf[kShelfPlaces], int32_t start) {
    int32_t n = 0;
    for (int32_t i = 0; i < kShelfOrderLength; ++i) n += shelf[start + i] != kShelfOrder[0][i];
    return n;
}

class BookshelfPlayer : public PuzzlePlayer {
  public:
    void Frame(vl::media::ScriptContext& ctx) override {
        const Bookshelf* b = Puzzle7Shelf();
        if (b == nullptr || b->solved) return;
        // The order is laid where fewest books must move, chosen once so that the plan holds.
        if (start_ < 0) start_ = BestStart(*b);
        if (!click_.Busy()) {
            if (b->hand != 0) {
                target_ = EmptyPlaceFor(*b);
            } else {
                int32_t dest = -1;
                target_ = NextSource(b->shelf, start_, &dest);
            }
        }
        if (target_ < 0) return;
        // The book's own column is far from the overlaps of neighbouring spans.
        click_.Step(ctx, kShelfBookX[target_], kShelfBookRow);
    }

  private:
    static int32_t BestStart(const Bookshelf& b) {
        int32_t best = 0;
        for (int32_t s = 1; s + kShelfOrderLength <= kShelfPlaces; ++s) {
            if (Misplaced(b.shelf, s) < Misplaced(b.shelf, best)) best = s;
        }
        return best;
    }
    // With a book in the hand: where the plan puts it (the gap it was taken for), else any gap.
    int32_t EmptyPlaceFor(const Bookshelf& b) const {
        int32_t shelf[kShelfPlaces];
        int32_t any = -1;
        for (int32_t p = 0; p < kShelfPlaces; ++p) {
            shelf[p] = b.shelf[p];
            if (shelf[p] == 0 && any < 0) any = p;
        }
        // Two places are empty: fill the one inside the order if the held book belongs there.
        const int32_t start = start_;
        for (int32_t i = 0; i < kShelfOrderLength; ++i) {
            if (shelf[start + i] == 0 && kShelfOrder[0][i] == b.hand) return start + i;
        }
        for (int32_t p = 0; p < kShelfPlaces; ++p) {
            if (shelf[p] == 0 && (p < start || p >= start + kShelfOrderLength)) return p;
        }
        return any;
    }

    PlayerClick click_;
    int32_t start_ = -1;
    int32_t target_ = -1;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeBookshelfPlayer() {
    return std::make_unique<BookshelfPlayer>();
}

}  // namespace levels
