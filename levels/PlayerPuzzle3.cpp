// The sand game's player. It carries each load from the heap to the fire and dodges the jets by
// playing the game's loop ahead in its head: from what the screen shows (the jets' heads, the
// ready lights, the figure, the heap) and when each of those last changed, it tries every key it
// could hold until the next picture, and the keys after, for a few seconds, and takes the
// choice nearest the goal that no jet can reach in that time. A pump that shows nothing is
// waiting: it keeps the pace it had since its jet ended, and is taken to light up as early as
// it can (five of its steps after that end).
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

using Distance = std::array<std::array<int32_t, 9>, 4>;

// Moves from every place to the goal.
Distance Distances(Place goal) {
    Distance d;
    for (auto& row : d) row.fill(INT_MAX);
    std::deque<Place> queue{goal};
    d[goal.walkway][goal.position] = 0;
    while (!queue.empty()) {
        const Place at = queue.front();
        queue.pop_front();
        // Walkway 3's top places lead nowhere back down: search the places that reach `at`.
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

// The game's timing as the screen shows it: a picture comes a frame after the pass that drew
// it; a move's picture is followed by a pause before the next pass; taking sand shows two
// pictures and throwing three, each with its pause.
constexpr uint32_t kFrameMs = 35, kPauseMs = 150, kHorizonMs = 2600, kMarginMs = 4;
constexpr int32_t kNodeBudget = 6000;

// The game as the player imagines it, at the time of its next pass.
struct Imagined {
    Place at;
    int32_t pump[4];
    uint32_t timer[4];
    bool shown[4];  // the pump's steps bring pictures one can count on
    int32_t level;
    bool carrying;
    uint32_t t;
    bool won;
};

// When pump k steps next.
uint32_t Due(const Imagined& s, int32_t k) {
    const uint32_t interval = puzzles::kSandStepInterval[s.level];
    const uint32_t wait =
        s.pump[k] == 0 ? std::max(interval, puzzles::kSandStartDelay[s.level]) : interval;
    return s.timer[k] + wait;
}

// A step due within a few ms of the pass may come before or after it: the times seen are that
// much off.
bool Uncertain(const Imagined& s, int32_t k) {
    const int32_t ahead = static_cast<int32_t>(Due(s, k) - s.t);
    return ahead > -static_cast<int32_t>(kMarginMs) && ahead <= static_cast<int32_t>(kMarginMs);
}

// One pump's step as the rules make it, when due (or `force`); a restarting pump waits its
// shortest wait. True when the jet catches the figure.
bool PumpStep(Imagined& s, int32_t k, bool force, bool* stepped) {
    const int32_t n = kSandLength[k];
    const int32_t p = s.at.walkway == k ? s.at.position : 0;
    int32_t& v = s.pump[k];
    if (!force && static_cast<int32_t>(Due(s, k) - (s.t + kMarginMs)) > 0) return false;
    s.timer[k] = s.t;
    *stepped = *stepped || s.shown[k];
    if (v == 0) {
        v = 1;
        return p == n;
    }
    if (v == n) {
        if (p == 1) return true;
        v = -5;
        s.shown[k] = false;
        return false;
    }
    const bool caught = (v == n - p && p != 0) || (v > n - 1 && p == 1);
    ++v;
    return caught;
}

enum class Did { Nothing, Moved, Took, Threw };

// The key's effect in a pass; false when it brings the figure into a jet.
bool ApplyKey(Imagined& s, uint8_t key, Did* did) {
    *did = Did::Nothing;
    const int32_t k = s.at.walkway, p = s.at.position, n = kSandLength[k];
    if ((key == kUp && k < 3) || (key == kDown && (k == 2 || (k == 3 && p < 7)))) {
        const int32_t to = key == kUp ? k + 1 : k - 1;
        s.at.walkway = to;
        *did = Did::Moved;
        return s.pump[to] != kSandLength[to] + 1 - p;
    }
    if (key == kRight && p < n) {
        const int32_t v = s.pump[k];
        ++s.at.position;
        *did = Did::Moved;
        return !((v == n - p) || (v > n - 1 && p == 1));
    }
    if (key == kLeft && p > 1) {
        --s.at.position;
        *did = Did::Moved;
        return s.pump[k] != n + 2 - p;
    }
    if (key == kSpace && k == 1 && p == 1 && !s.carrying) {
        s.carrying = true;
        ++s.level;
        *did = Did::Took;
    } else if (key == kSpace && k == 3 && p == 8 && s.carrying) {
        s.carrying = false;
        if (s.level == 4) s.won = true;
        *did = Did::Threw;
    }
    return true;
}

// The time of the next pass that may step a pump.
uint32_t NextStep(const Imagined& s) {
    uint32_t best = s.t + 100000;
    for (int32_t k = 1; k <= 3; ++k) {
        const uint32_t due = Due(s, k) - kMarginMs;
        const uint32_t at = static_cast<int32_t>(due - s.t) > 0 ? due : s.t + 1;
        if (static_cast<int32_t>(at - best) < 0) best = at;
    }
    return best;
}

// The passes with `key` held up to the next picture that is sure to come (a move, or a step of
// a pump that shows its jet or ready light: a waiting pump's steps are not seen); false when a
// jet may catch the figure.
bool Advance(Imagined& s, uint8_t key) {
    for (int32_t guard = 0; guard < 40; ++guard) {
        // The steps that may come after the key: it must be safe that way too.
        bool uncertain[4] = {};
        bool any = false;
        for (int32_t k = 1; k <= 3; ++k) any |= uncertain[k] = Uncertain(s, k);
        if (any) {
            Imagined late = s;
            bool stepped = false;
            Did did;
            for (int32_t k = 1; k <= 3; ++k) {
                if (!uncertain[k] && PumpStep(late, k, false, &stepped)) return false;
            }
            if (!ApplyKey(late, key, &did)) return false;
            for (int32_t k = 1; k <= 3; ++k) {
                if (uncertain[k] && PumpStep(late, k, true, &stepped)) return false;
            }
        }
        bool stepped = false;
        for (int32_t k = 1; k <= 3; ++k) {
            if (PumpStep(s, k, false, &stepped)) return false;
        }
        Did did;
        if (!ApplyKey(s, key, &did)) return false;
        switch (did) {
            case Did::Moved:
                s.t += kFrameMs + kPauseMs + 1;
                return true;
            case Did::Took:
                s.t += 2 * (kFrameMs + kPauseMs) + 1;
                return true;
            case Did::Threw:
                s.t += 3 * (kFrameMs + kPauseMs) + 1;
                return true;
            case Did::Nothing:
                break;
        }
        if (stepped) {
            s.t += kFrameMs + 1;
            return true;
        }
        s.t = NextStep(s);
    }
    return true;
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

    // Notes what changed on the screen since the last picture and when.
    void Look(const SandGame& g) {
        now_ = TimerGetTime();
        const uint32_t passAt = now_ - kFrameMs;
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t shown = g.pump[k] < 0 ? -1 : g.pump[k];
            if (shown != shown_[k]) {
                changed_[k] = passAt;
                // The first waits are the pumps' own (pump 2 has none); a jet's end brings five
                // steps at least.
                if (shown_[k] != -2) minWait_[k] = 5;
            } else if (shown < 0 && busy_ == 0) {
                // A waiting pump steps on in its own time; each step brings a picture, so one
                // that fell due by this picture's pass came with it.
                const uint32_t due = changed_[k] + puzzles::kSandStepInterval[g.level];
                if (static_cast<int32_t>(due - (passAt + 2)) <= 0) {
                    changed_[k] = passAt;
                    if (minWait_[k] > 1) --minWait_[k];
                }
            }
            shown_[k] = shown;
        }
        const int32_t k = puzzles::SandWalkway(g);
        const Place at{k, g.position[k]};
        moved_ = at.walkway != at_.walkway || at.position != at_.position;
        at_ = at;
        // Taking sand shows two pictures, throwing three; the pass after them follows a pause.
        if (g.carrying != carrying_) busy_ = g.carrying ? 2 : 3;
        carrying_ = g.carrying;
        if (busy_ > 0) --busy_;
    }

    // The game as seen, at the time of the next pass.
    Imagined Seen(const SandGame& g, bool afterPause) const {
        Imagined s{};
        s.at = at_;
        s.level = g.level;
        s.carrying = g.carrying;
        s.t = now_ + (afterPause ? kPauseMs : 0) + 1;
        for (int32_t k = 1; k <= 3; ++k) {
            s.pump[k] = shown_[k];
            s.timer[k] = changed_[k];
            s.shown[k] = shown_[k] >= 0;
            if (shown_[k] < 0) {
                // On its own steps, ready at the earliest after the steps it must still make.
                s.pump[k] = -minWait_[k];
            }
        }
        return s;
    }

    // How long from `s` the figure can last, up to the horizon, with the best keys.
    uint32_t Survive(const Imagined& s, const std::vector<uint8_t>& keys) {
        const uint32_t lasted = s.t - start_;
        if (s.won || lasted >= kHorizonMs || budget_ <= 0) return std::min(lasted, kHorizonMs);
        --budget_;
        uint32_t best = lasted;
        for (uint8_t key : keys) {
            Imagined next = s;
            if (!Advance(next, key)) continue;
            best = std::max(best, Survive(next, keys));
            if (best >= kHorizonMs) break;
        }
        return best;
    }

    uint8_t Choose(const SandGame& g) {
        Look(g);
        if (busy_ > 0) return 0;
        // The fourth load ends the game within the pass that throws it.
        if (puzzles::SandCanThrow(g) && g.level == puzzles::kSandFireOut - 1) return kSpace;
        const bool afterPause = moved_ || justDone_;
        justDone_ = false;
        const Imagined seen = Seen(g, afterPause);
        start_ = seen.t;
        const Distance d = Distances(g.carrying ? Place{3, 8} : Place{1, 1});
        // Standing still, moves, and the sand: each followed by the moves that last longest
        // (standing first, then moves; the sand is not taken or thrown in the imagined future).
        const std::vector<uint8_t> later{0, kUp, kDown, kLeft, kRight};
        std::vector<uint8_t> choices{0};
        for (const Move& m : MovesFrom(at_)) choices.push_back(m.key);
        if (puzzles::SandCanTake(g) || puzzles::SandCanThrow(g)) choices.push_back(kSpace);
        uint8_t choice = 0;
        int64_t best = INT64_MIN;
        for (uint8_t key : choices) {
            Imagined next = seen;
            if (!Advance(next, key)) continue;
            budget_ = kNodeBudget;
            const uint32_t lasted = Survive(next, later);
            const int32_t dist =
                key == kSpace ? -1 : d[next.at.walkway][next.at.position] + (key == 0 ? 1 : 0);
            const int64_t score = int64_t(lasted) * 100 - dist;
            if (score > best) {
                best = score;
                choice = key;
            }
        }
        if (choice == kSpace) justDone_ = true;
        return choice;
    }

    uint8_t held_ = 0;
    uint32_t now_ = 0, start_ = 0;
    int32_t shown_[4] = {0, -2, -2, -2};  // never a shown value: the first look is a change
    uint32_t changed_[4] = {};
    int32_t minWait_[4] = {0, 4, 5, 6};  // pump 3 makes its first step at once
    Place at_{1, 1};
    bool moved_ = false, carrying_ = false, justDone_ = false;
    int32_t busy_ = 0;
    int32_t budget_ = 0;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeSandPlayer() {
    return std::make_unique<SandPlayer>();
}

}  // namespace levels
