// The six figures' player: with an empty hand it takes the first figure still standing, with a
// figure in the hand it lays it on the first pile that is not full.
#include "levels/PuzzlePlayers.h"
#include "puzzles/Puzzle9.h"

namespace levels {

namespace {

using vl::media::ScriptContext;

class FiguresPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        const puzzles::FigureBoard& board = puzzles::Puzzle9Board();
        if (!click_.Busy()) target_ = Target(board);
        if (target_ < 0) return;
        const puzzles::Box& b = puzzles::kPuzzle9Places[target_];
        click_.Step(ctx, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }

  private:
    static int32_t Target(const puzzles::FigureBoard& board) {
        using namespace puzzles;
        if (board.hand) {
            if (board.leftCount < kFigurePileSize) return kFigureLeftPile;
            if (board.rightCount < kFigurePileSize) return kFigureRightPile;
            return -1;
        }
        for (int32_t n = 0; n < kFigureTops; ++n) {
            if (board.standing[n]) return n;
        }
        return -1;
    }

    PlayerClick click_;
    int32_t target_ = -1;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeFiguresPlayer() {
    return std::make_unique<FiguresPlayer>();
}

}  // namespace levels
