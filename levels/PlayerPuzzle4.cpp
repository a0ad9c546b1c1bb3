// The ball-throwing stall's player. It watches each row's figure rise and knows how long a
// figure of that row stays up at the least, so it throws only a ball that must meet a guard:
// one that passes every row in front while nothing there can be up, and reaches the guard's
// band while the guard is surely still up. Such a ball never misses, so three balls win.
#include <cstdlib>

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Puzzle4.h"

namespace levels {

namespace {

using namespace puzzles;
using vl::media::ScriptContext;

// Steps from the throw to the ball's band in each row.
constexpr int32_t kBandDelay[kBallRows] = {6, 5, 3};
// Steps a row's figure is surely up once it has risen, and at the most.
int32_t SureUp(int32_t row) {
    return kBallStayBase[row] - 16;
}
int32_t MostUp(int32_t row) {
    return kBallStayBase[row] - 16 + 19;
}

enum class Up { No, Yes, Maybe };

class Puzzle4Player : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        switch (Puzzle4Screen()) {
            case BallScreen::Title:
                start_.Step(ctx, SCAN_RETURN);
                return;
            case BallScreen::Play:
                ctx.KeyUp(SCAN_RETURN);
                Play(ctx, *Puzzle4Shown());
                return;
            default:
                Hold(ctx, false, false, false);
                return;
        }
    }

  private:
    struct Row {
        int32_t slot = -1;  // the slot whose figure shows, -1 when the row is hidden
        BallLook look = BallLook::Hidden;
        int32_t upFrom = -1;  // the first step it is up, -1 when not seen rising
    };

    void Watch(const BallGame& g) {
        for (int32_t r = 0; r < kBallRows; ++r) {
            Row& row = rows_[r];
            int32_t slot = -1;
            for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
                if (g.counter[r][s] != 0) slot = s;
            }
            if (slot < 0) {
                row = Row{};
                continue;
            }
            const int32_t c = g.counter[r][slot];
            const BallLook look = BallLookOf(c);
            // The height of a rising figure tells when it will be fully up.
            if (look == BallLook::Rising) {
                row.upFrom = step_ + 9 - c;
            } else if (look == BallLook::Up && (row.slot != slot || row.look == BallLook::Hidden)) {
                row.upFrom = -1;
            }
            row.slot = slot;
            row.look = look;
        }
    }

    Up UpAt(int32_t r, int32_t slot, int32_t step) const {
        const Row& row = rows_[r];
        if (row.slot != slot || row.look == BallLook::Sinking || row.look == BallLook::Hidden) {
            return Up::No;  // a hidden slot needs more than the ball's flight to rise
        }
        if (row.upFrom < 0) return Up::Maybe;
        if (step < row.upFrom) return Up::No;
        if (step < row.upFrom + SureUp(r)) return Up::Yes;
        if (step < row.upFrom + MostUp(r)) return Up::Maybe;
        return Up::No;
    }

    // Whether a ball thrown from x at that step surely hits a guard.
    bool SureHit(const BallGame& g, int32_t x, int32_t step) const {
        for (int32_t r : {kBallNear, kBallMiddle, kBallFar}) {
            for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
                if (!BallInSpan(r, s, x)) continue;
                const Up up = UpAt(r, s, step + kBandDelay[r]);
                const bool guard = g.figure[r] == kBallGuard;
                if (up == Up::Yes) return guard;
                if (up == Up::Maybe && !guard) return false;
            }
        }
        return false;
    }

    // The first step at which the ball is in the hand for a throw.
    int32_t BallReady(const BallGame& g) const {
        int32_t y = g.ballY;
        int32_t k = 1;
        for (; y != kBallInHand && k < 40; ++k) {
            y -= y > 125 ? 13 : y >= 101 ? 12 : y >= 86 ? 11 : 10;
            if (y <= 70) y = kBallInHand;
        }
        return step_ + k;
    }

    // Where to take the hand: the nearest place from which a sure throw can be made soonest,
    // else out of every span, so that the next figure may be a guard.
    int32_t Target(const BallGame& g) const {
        int32_t low = g.handX, high = g.handX;
        while (low > 1) low -= 10;
        while (high < kBallHandRight) high += 10;
        const int32_t ready = BallReady(g);
        int32_t best = -1, bestStep = 0;
        for (int32_t p = low; p <= high; p += 10) {
            const int32_t arrive = step_ + std::max(1, std::abs(p - g.handX) / 10);
            for (int32_t s = std::max(arrive, ready); s < arrive + 30; ++s) {
                if (!SureHit(g, p, s)) continue;
                if (best < 0 || s < bestStep) {
                    best = p;
                    bestStep = s;
                }
                break;
            }
        }
        if (best >= 0) return best;
        int32_t park = low;
        while (park < 128) park += 10;
        return park;
    }

    void Play(ScriptContext& ctx, const BallGame& g) {
        ++step_;
        Watch(g);
        const int32_t target = Target(g);
        const bool right = target > g.handX && g.handX < kBallHandRight;
        const bool left = target < g.handX && g.handX > 1;
        const int32_t x = g.handX + (right ? 10 : 0) - (left ? 10 : 0);
        const bool inHand = g.ballY == kBallInHand && g.balls > 0;
        Hold(ctx, left, right, inHand && SureHit(g, x, step_ + 1));
    }

    static void Hold(ScriptContext& ctx, bool left, bool right, bool space) {
        left ? ctx.KeyDown(SCAN_LEFT) : ctx.KeyUp(SCAN_LEFT);
        right ? ctx.KeyDown(SCAN_RIGHT) : ctx.KeyUp(SCAN_RIGHT);
        space ? ctx.KeyDown(SCAN_SPACE) : ctx.KeyUp(SCAN_SPACE);
    }

    PlayerKey start_;
    Row rows_[kBallRows];
    int32_t step_ = 0;  // the play draws one frame a step
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakePuzzle4Player() {
    return std::make_unique<Puzzle4Player>();
}

}  // namespace levels
