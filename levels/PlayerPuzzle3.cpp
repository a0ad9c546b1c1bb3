// The sand game's player. It carries each load from the heap to the fire by the shortest way
// and dodges the jets: at every picture it chooses what to hold until the next one, a move that
// no jet can meet before its next picture, or standing still where the next step of the
// walkway's jet cannot reach it. A jet's head is where its pump's picture shows it; a pump
// that shows nothing is waiting, for at least five steps after its jet ended.
#include <algorithm>
#include <array>
#include <climits>
#include <deque>

#include "base/ScanCodes.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyTimer.h"
#include "puzzles/Puzzle3.h"

namespace levels {

namespace {

using puzzles::kSandLength;
using puzzles::SandGame;
using vl::media::ScriptContext;

constexpr uint8_t kUp = 200, kDown = 208, kLeft = 203, kRight = 205, kSpace = 57, kReturn = 28;

struct Place {
    int32_t walkway, position;
};

struct Move {
    uint8_t key;
    Place to;
};

// The moves from a place, as the keys make them.
std::vector<Move> MovesFrom(Place at) {
    std::vector<Move> moves;
    const int32_t k = at.walkway, p = at.position;
    if (k < 3) moves.push_back({kUp, {k + 1, p}});
    if (k == 2) moves.push_back({kDown, {1, p}});
    if (k == 3 && p < 7) moves.push_back({kDown, {2, p}});
    if (p < kSandLength[k]) moves.push_back({kRight, {k, p + 1}});
    if (p > 1) moves.push_back({kLeft, {k, p - 1}});
    return moves;
}

// Moves from every place to the goal.
std::array<std::array<int32_t, 9>, 4> Distances(Place goal) {
    std::array<std::array<int32_t, 9>, 4> d;
    for (auto& row : d) row.fill(INT_MAX);
    std::deque<Place> queue{goal};
    d[goal.walkway][goal.position] = 0;
    while (!queue.empty()) {
        const Place at = queue.front();
        queue.pop_front();
        // The moves are their own way back except Up and Down at walkway 3's top places,
        // which lead nowhere back down: search the places that can reach `at`.
        for (int32_t k = 1; k <= 3; ++k) {
            for (int32_t p = 1; p <= kSandLength[k]; ++p) {
                if (d[k][p] != INT_MAX) continue;
                for (const Move& m : MovesFrom({k, p})) {
                    if (m.to.walkway == at.walkway && m.to.position == at.position) {
                        d[k][p] = d[at.walkway][at.position] + 1;
                        queue.push_back({k, p});
                        break;
                    }
                }
            }
        }
    }
    return d;
}

// The jet's head for counter v on walkway k, 0 when none runs.
int32_t Head(int32_t k, int32_t v) {
    return puzzles::SandJetPosition(k, v);
}

// The counter after one more step (a restarting pump waits at least five steps).
int32_t Next(int32_t k, int32_t v) {
    return v == kSandLength[k] ? -5 : v + 1;
}

class SandPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        switch (puzzles::Puzzle3Screen()) {
            case puzzles::SandScreen::Title:
                Hold(ctx, kReturn);
                return;
            case puzzles::SandScreen::Play: {
                // After the fourth throw or a jet the game ends without another picture: no
                // key may stay down behind it.
                const SandGame& g = puzzles::Puzzle3Game();
                const bool ending = g.caught || (g.level >= 4 && !g.carrying);
                Hold(ctx, ending ? 0 : Choose(g));
                return;
            }
            default:
                Hold(ctx, 0);
                return;
        }
    }

  private:
    void Hold(ScriptContext& ctx, uint8_t key) {
        if (key == held_) return;
        if (held_ != 0) ctx.KeyUp(held_);
        if (key != 0) ctx.KeyDown(key);
        held_ = key;
    }

    // What a person sees of each pump: a jet or the ready light (the counter), or nothing while
    // it waits, and when each of those last changed. A wait lasts four steps at least.
    void Look(const SandGame& g) {
        now_ = TimerGetTime();
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t shown = g.pump[k] < 0 ? -1 : g.pump[k];
            // The picture comes up to a frame after the pass that made the change.
            if (shown != shown_[k]) {
                changed_[k] = now_ - kPictureLag;
                // The first waits are the pumps' own (pump 2 has none); a jet's end brings five
                // steps at least.
                if (shown_[k] != -2) minWait_[k] = 5;
            }
            shown_[k] = shown;
        }
        // Sand taken makes the pumps quicker: the plan counts with the quicker pace at once.
        const int32_t level = std::min(g.level + (g.carrying ? 0 : 1), 5);
        interval_ = puzzles::kSandStepInterval[level];
        delay_ = std::max(interval_, puzzles::kSandStartDelay[level]);
    }

    // The counter of pump k at time t, at the earliest its steps can come.
    int32_t CounterAt(int32_t k, uint32_t t) const {
        int32_t v = shown_[k];
        uint32_t at = changed_[k];
        if (v < 0) {  // ready five steps after the wait began, or at once if that is past
            const uint32_t ready = at + minWait_[k] * interval_;
            at = static_cast<int32_t>(now_ - ready) > 0 ? now_ : ready;
            v = 0;
            if (static_cast<int32_t>(t - at) < 0) return -1;
        }
        for (int32_t guard = 0; guard < 40; ++guard) {
            const uint32_t step = at + (v == 0 ? delay_ : interval_);
            if (static_cast<int32_t>(t - step) < 0) return v;
            at = step;
            v = Next(k, v);
            if (v < 0) return v;  // a new wait: at least five steps long
        }
        return v;
    }

    // No jet's head is at the place at any time from t0 to t1.
    bool Clear(Place p, uint32_t t0, uint32_t t1) const {
        for (uint32_t t = t0;; t += 20) {
            if (t > t1) t = t1;
            // A step comes at the first pass after its time, up to a pause and a frame late.
            if (Head(p.walkway, CounterAt(p.walkway, t)) == p.position) return false;
            if (Head(p.walkway, CounterAt(p.walkway, t - kLate)) == p.position) return false;
            if (t == t1) return true;
        }
    }

    // The plan in rounds of one move (a pause and a pass): the places that can last from each
    // round to the horizon, each round's stay kept clear of every head with a margin for the
    // pumps' pace.
    static constexpr int32_t kRounds = 16;
    // A move is made up to a pause and a frame after the picture that chose it, and the next
    // one as long after the picture it brings: a place is held from the start of its round to
    // the end of the next one.
    static constexpr uint32_t kRound = 188, kSlack = 180, kPictureLag = 20, kLate = 150;
    bool StayClear(Place p, int32_t r) const {
        return Clear(p, now_ + r * kRound, now_ + (r + 1) * kRound + kSlack);
    }
    void PlanRounds() {
        for (auto& row : lasts_[kRounds]) row.fill(0);
        for (int32_t r = kRounds - 1; r >= 0; --r) {
            for (int32_t k = 1; k <= 3; ++k) {
                for (int32_t p = 1; p <= kSandLength[k]; ++p) {
                    int32_t rounds = StayClear({k, p}, r) ? 1 + lasts_[r + 1][k][p] : 0;
                    for (const Move& m : MovesFrom({k, p})) {
                        if (StayClear(m.to, r)) {
                            rounds =
                                std::max(rounds, 1 + lasts_[r + 1][m.to.walkway][m.to.position]);
                        }
                    }
                    lasts_[r][k][p] = rounds;
                }
            }
        }
    }
    // How many rounds from `round` on the figure can last, starting there.
    int32_t Lasts(int32_t round, Place at) const { return lasts_[round][at.walkway][at.position]; }

    uint8_t Choose(const SandGame& g) {
        Look(g);
        PlanRounds();
        const int32_t k = puzzles::SandWalkway(g);
        const Place at{k, g.position[k]};
        // The fourth load ends the game within the pass that throws it: no jet steps after.
        if (puzzles::SandCanThrow(g) && g.level == puzzles::kSandFireOut - 1) return kSpace;
        if (puzzles::SandCanTake(g) || puzzles::SandCanThrow(g)) {
            // Taking or throwing keeps the figure there for about three rounds.
            if (StayClear(at, 0) && StayClear(at, 1) && StayClear(at, 2) &&
                Lasts(3, at) == kRounds - 3) {
                return kSpace;
            }
        }
        const auto d = Distances(g.carrying ? Place{3, 8} : Place{1, 1});
        // The choice that lasts longest, and of those the nearest to the goal (standing still
        // costs a little more than moving as far).
        auto cost = [&](Place p) {
            const int32_t rounds = StayClear(p, 0) ? 1 + Lasts(1, p) : 0;
            return 2 * d[p.walkway][p.position] + 100 * (kRounds - rounds);
        };
        // Standing still, the next picture may come only with the next step of the walkway's
        // own pump: that step must not bring its head here.
        const int32_t v = shown_[k];
        const bool mayStand =
            v < 0 || (Head(k, v) != at.position && Head(k, Next(k, v)) != at.position);
        uint8_t choice = 0;
        int32_t best = mayStand ? cost(at) + 1 : INT_MAX;
        for (const Move& m : MovesFrom(at)) {
            const int32_t c = cost(m.to);
            if (c < best) {
                best = c;
                choice = m.key;
            }
        }
        return choice;
    }

    uint8_t held_ = 0;
    uint32_t now_ = 0;
    int32_t shown_[4] = {0, -2, -2, -2};  // never a shown value: the first look is a change
    uint32_t changed_[4] = {};
    int32_t minWait_[4] = {0, 4, 5, 7};
    uint32_t interval_ = 500, delay_ = 900;
    std::array<std::array<std::array<int32_t, 9>, 4>, kRounds + 1> lasts_{};
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeSandPlayer() {
    return std::make_unique<SandPlayer>();
}

}  // namespace levels
