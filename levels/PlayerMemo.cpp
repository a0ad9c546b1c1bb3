// The memory game's player: it remembers every face it has seen turned up and takes a pair as
// soon as it knows both cards; otherwise it turns a card it has not seen yet.
#include "levels/PuzzlePlayers.h"
#include "puzzles/Memo.h"

namespace levels {

namespace {

using namespace puzzles;
using vl::media::ScriptContext;

class MemoPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        if (!MemoOnScreen()) return;
        Look();
        if (target_ < 0) {
            // A wrong pair on show takes no press; wait until it is turned back.
            if (MemoWrongPairShown()) return;
            target_ = Choose();
            if (target_ < 0) return;
        }
        const int32_t x = MemoCardX(target_ % kMemoColumns) + 32;
        const int32_t y = MemoCardY(target_ / kMemoColumns) + 38;
        if (click_.Step(ctx, x, y)) {
            target_ = -1;
            Look();
        }
    }

  private:
    void Look() {
        first_ = -1;
        for (int32_t cell = 0; cell < kMemoCells; ++cell) {
            const int32_t face = MemoShownFace(cell);
            if (face == kMemoFound) {
                seen_[cell] = kMemoFound;
            } else if (face > 0) {
                seen_[cell] = face;
                if (!MemoWrongPairShown()) first_ = cell;
            }
        }
    }

    // A cell still face down whose face is known, other than `not`, or -1.
    int32_t Known(int32_t face, int32_t not_) const {
        for (int32_t cell = 0; cell < kMemoCells; ++cell) {
            if (cell != not_ && seen_[cell] == face) return cell;
        }
        return -1;
    }

    int32_t Unseen(int32_t not_) const {
        for (int32_t cell = 0; cell < kMemoCells; ++cell) {
            if (cell != not_ && seen_[cell] == 0) return cell;
        }
        return -1;
    }

    int32_t Choose() const {
        if (first_ >= 0) {
            const int32_t match = Known(seen_[first_], first_);
            return match >= 0 ? match : Unseen(first_);
        }
        for (int32_t cell = 0; cell < kMemoCells; ++cell) {
            if (seen_[cell] > 0 && Known(seen_[cell], cell) >= 0) return cell;
        }
        return Unseen(-1);
    }

    int32_t seen_[kMemoCells] = {};  // the face remembered, kMemoFound, or 0 never seen
    int32_t first_ = -1;             // the card turned up, waiting for its second
    int32_t target_ = -1;
    PlayerClick click_;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeMemoPlayer() {
    return std::make_unique<MemoPlayer>();
}

}  // namespace levels
