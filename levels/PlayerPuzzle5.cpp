// The bowling player. The roll's path is fixed by the ball's column and the arrow's at the
// moment of the roll, so it chooses both from the pins it sees: with the first ball a path
// whose leftovers one more path covers, with the second the path through every pin left.
// Then it walks the ball there with the arrow keys and rolls when the arrow comes round.
#include <cstdlib>
#include <memory>
#include <vector>

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Puzzle5.h"

namespace levels {

namespace {

using namespace puzzles;
using vl::media::ScriptContext;

struct Aim {
    int32_t ballX, arrowX, pins;
};

int32_t Count(int32_t bits) {
    int32_t n = 0;
    for (; bits != 0; bits &= bits - 1) ++n;
    return n;
}

class BowlingPlayer : public PuzzlePlayer {
  public:
    BowlingPlayer() {
        // The ball moves two columns at a time from 475; the arrow, once it has met an end,
        // stops on every third column from 444.
        for (int32_t b = kBallMinX; b <= kBallMaxX; b += 2) {
            for (int32_t a = kArrowMinX; a <= kArrowMaxX; a += 3) {
                aims_.push_back({b, a, BowlingPathPins(b, a)});
            }
        }
    }

    void Frame(ScriptContext& ctx) override {
        const Bowling* g = Puzzle5Game();
        if (g == nullptr) return;
        frame_ = ctx.Frame();
        switch (g->phase) {
            case kBowlRack:  // also the title: any key starts, Space then takes the ball
                Set(ctx, SCAN_SPACE, true);
                planned_ = false;
                break;
            case kBowlInHands:
                InHands(ctx, *g);
                break;
            case kBowlAiming:
                Aiming(ctx, *g);
                break;
            default:
                Set(ctx, SCAN_SPACE, false);
                Set(ctx, SCAN_LEFT, false);
                Set(ctx, SCAN_RIGHT, false);
                planned_ = false;
                break;
        }
    }

  private:
    void Set(ScriptContext& ctx, uint8_t key, bool down) { keys_.Set(ctx, key, down); }

    // Space acts again only after a step has seen it up, and a step follows every picture.
    bool SpaceFree() const { return !keys_.Down(SCAN_SPACE) && frame_ > keys_.UpAt(SCAN_SPACE); }

    void Plan(const Bowling& g) {
        int32_t standing = 0;
        for (int32_t pin = 0; pin < kPinCount; ++pin) {
            if (g.pins[pin] == kPinStanding) standing |= 1 << pin;
        }
        // Score: every pin down for sure, then a sure spare, then most pins, then least walk.
        auto score = [&](const Aim& aim) {
            const int32_t left = standing & ~aim.pins;
            int32_t s = 0;
            if (left == 0) {
                s = 3000;
            } else if (g.ballsLeft == 2) {
                for (const Aim& next : aims_) {
                    if ((left & ~next.pins) == 0) {
                        s = 2000;
                        break;
                    }
                }
            }
            return s + 20 * Count(standing & aim.pins) - std::abs(aim.ballX - 475) / 2;
        };
        const Aim* best = &aims_.front();
        int32_t bestScore = score(*best);
        for (const Aim& aim : aims_) {
            const int32_t s = score(aim);
            if (s > bestScore) {
                best = &aim;
                bestScore = s;
            }
        }
        aim_ = *best;
        planned_ = true;
    }

    void InHands(ScriptContext& ctx, const Bowling& g) {
        if (!planned_) Plan(g);
        Set(ctx, SCAN_SPACE, false);
        const bool there = g.ballX == aim_.ballX;
        if (there && SpaceFree()) {
            Set(ctx, SCAN_LEFT, false);
            Set(ctx, SCAN_RIGHT, false);
            Set(ctx, SCAN_SPACE, true);
            return;
        }
        // Pictures come only while something moves: when already there, step aside and back.
        bool right = g.ballX < aim_.ballX || (there && g.ballX < kBallMaxX);
        Set(ctx, right ? SCAN_LEFT : SCAN_RIGHT, false);
        Set(ctx, right ? SCAN_RIGHT : SCAN_LEFT, true);
    }

    void Aiming(ScriptContext& ctx, const Bowling& g) {
        Set(ctx, SCAN_LEFT, false);
        Set(ctx, SCAN_RIGHT, false);
        if (keys_.Down(SCAN_SPACE)) {
            Set(ctx, SCAN_SPACE, false);
            return;
        }
        // The next step moves the arrow before it reads Space.
        int32_t next = g.arrowX + g.arrowStep;
        if (next < kArrowMinX) next = kArrowMinX;
        if (next > kArrowMaxX) next = kArrowMaxX;
        if (next == aim_.arrowX && SpaceFree()) Set(ctx, SCAN_SPACE, true);
    }

    std::vector<Aim> aims_;
    Aim aim_{};
    bool planned_ = false;
    PlayerHeldKeys keys_;
    uint64_t frame_ = 0;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeBowlingPlayer() {
    return std::make_unique<BowlingPlayer>();
}

}  // namespace levels
