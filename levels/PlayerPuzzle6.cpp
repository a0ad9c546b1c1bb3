// The four locks' player: from the keys and lights it sees, the shortest run of clicks on the
// locks that lights all four (a breadth-first search over keys, hand and lights), one click at a
// time, each once the last key has finished turning.
#include <array>
#include <vector>

#include "levels/PuzzlePlayers.h"
#include "puzzles/Puzzle6.h"

namespace levels {

namespace {

using puzzles::kLockCount;
using puzzles::LockPanel;
using vl::media::ScriptContext;

struct Seen {
    LockPanel panel;
    int32_t hand = 0;
};

int32_t Encode(const Seen& s) {
    int32_t code = s.hand;
    for (int32_t n = 1; n <= kLockCount; ++n) code = code * 3 + s.panel.lock[n];
    for (int32_t n = 1; n <= kLockCount; ++n) code = code * 2 + s.panel.light[n];
    return code;
}
constexpr int32_t kStates = 3 * 81 * 16;

std::pair<int32_t, int32_t> Centre(int32_t lock) {
    const puzzles::Box& b = puzzles::kPuzzle6Locks[lock - 1];
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// A click on a lock, by the module's own rules.
Seen Click(Seen s, int32_t lock) {
    auto [x, y] = Centre(lock);
    puzzles::LockPress press = puzzles::LockPanelPress(s.panel, s.hand, x, y);
    if (press.action == puzzles::LockAction::kInsert) {
        puzzles::LockTurn(s.panel, lock, s.panel.lock[lock]);
    }
    return s;
}

// The first lock to click on the shortest way to four lights, or 0 when there is none.
int32_t FirstClick(const Seen& start) {
    std::vector<int32_t> first(kStates, -1);
    std::vector<Seen> queue{start};
    first[Encode(start)] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        const Seen s = queue[head];
        const int32_t via = first[Encode(s)];
        for (int32_t lock = 1; lock <= kLockCount; ++lock) {
            Seen next = Click(s, lock);
            const int32_t code = Encode(next);
            if (first[code] >= 0) continue;
            first[code] = via != 0 ? via : lock;
            if (puzzles::LockPanelSolved(next.panel)) return first[code];
            queue.push_back(next);
        }
    }
    return 0;
}

class Puzzle6Player : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        if (puzzles::RunningPuzzle() != 7) return;
        if (click_.Busy()) {
            click_.Step(ctx, target_.first, target_.second);
            return;
        }
        if (puzzles::Puzzle6TurningLock() != 0) return;
        Seen seen{puzzles::Puzzle6Panel(), puzzles::Puzzle6Hand()};
        if (puzzles::LockPanelSolved(seen.panel)) return;
        const int32_t lock = FirstClick(seen);
        if (lock == 0) return;
        target_ = Centre(lock);
        click_.Step(ctx, target_.first, target_.second);
    }

  private:
    PlayerClick click_;
    std::pair<int32_t, int32_t> target_{};
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakePuzzle6Player() {
    return std::make_unique<Puzzle6Player>();
}

}  // namespace levels
