// The sliding tiles' player. It reads the board as the screen shows it, plans every slide from
// there and presses one arrow key each time the last tile has arrived; when the board is not the
// one its plan expects it plans again. The solver puts the tiles in place a few at a time, each
// step an exact breadth-first search over the places of those tiles and the gap, with the tiles
// already in place left alone: the top three rows cell by cell (the last two of a row together),
// then the bottom two rows column by column, and the last square of four with the gap.
#include "levels/PlayerPouss.h"

#include <array>

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/PuzzleModule.h"

namespace levels {

namespace {

using puzzles::kPoussColumns;
using puzzles::kPoussRows;
using vl::media::ScriptContext;

constexpr int32_t kCells = kPoussColumns * kPoussRows;
constexpr int32_t kGapHome = kCells - 1;  // tile t belongs in cell t, the gap in the last
constexpr int8_t kGap = -1;

struct Cells {
    std::array<int8_t, kCells> at{};  // tile per cell, kGap for the gap
    int32_t gap = kGapHome;
    bool operator==(const Cells& o) const { return at == o.at && gap == o.gap; }
};

// The gap's moves: left, right, up, down; each is the slide of the tile on that side into it.
constexpr uint8_t kKeyForGapMove[4] = {SCAN_RIGHT, SCAN_LEFT, SCAN_DOWN, SCAN_UP};

int32_t Neighbour(int32_t cell, int32_t move) {
    const int32_t c = cell % kPoussColumns, r = cell / kPoussColumns;
    switch (move) {
        case 0:
            return c > 0 ? cell - 1 : -1;
        case 1:
            return c < kPoussColumns - 1 ? cell + 1 : -1;
        case 2:
            return r > 0 ? cell - kPoussColumns : -1;
        default:
            return r < kPoussRows - 1 ? cell + kPoussColumns : -1;
    }
}

void Apply(Cells& b, int32_t move) {
    const int32_t n = Neighbour(b.gap, move);
    if (n < 0) return;
    b.at[b.gap] = b.at[n];
    b.at[n] = kGap;
    b.gap = n;
}

Cells Read(const puzzles::PoussBoard& board) {
    Cells b;
    for (int32_t r = 0; r < kPoussRows; ++r) {
        for (int32_t c = 0; c < kPoussColumns; ++c) {
            b.at[r * kPoussColumns + c] = static_cast<int8_t>(board.cell[r][c]);
        }
    }
    b.gap = board.gapRow * kPoussColumns + board.gapColumn;
    b.at[b.gap] = kGap;
    return b;
}

// Brings `tiles` (at most three) to their cells, and the gap home when asked, moving the gap
// only through cells not `locked`; the moves are applied to `b` and appended to `moves`.
bool Place(Cells& b, const std::vector<int32_t>& tiles, const std::array<bool, kCells>& locked,
           bool gapHome, std::vector<uint8_t>& moves) {
    const int32_t k = static_cast<int32_t>(tiles.size());
    int32_t size = kCells;
    for (int32_t i = 0; i < k; ++i) size *= kCells;
    auto encode = [&](int32_t gap, const std::array<int32_t, 3>& p) {
        int32_t code = 0;
        for (int32_t i = k - 1; i >= 0; --i) code = code * kCells + p[i];
        return code * kCells + gap;
    };
    auto goal = [&](int32_t gap, const std::array<int32_t, 3>& p) {
        for (int32_t i = 0; i < k; ++i) {
            if (p[i] != tiles[i]) return false;
        }
        return !gapHome || gap == kGapHome;
    };
    std::array<int32_t, 3> p{};
    for (int32_t i = 0; i < k; ++i) {
        for (int32_t cell = 0; cell < kCells; ++cell) {
            if (b.at[cell] == tiles[i]) p[i] = cell;
        }
    }
    if (goal(b.gap, p)) return true;
    std::vector<int32_t> from(size, -1);
    std::vector<uint8_t> how(size, 0);
    std::vector<int32_t> queue;
    const int32_t start = encode(b.gap, p);
    from[start] = start;
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); ++head) {
        int32_t code = queue[head];
        const int32_t gap = code % kCells;
        code /= kCells;
        std::array<int32_t, 3> q{};
        for (int32_t i = 0; i < k; ++i) {
            q[i] = code % kCells;
            code /= kCells;
        }
        for (int32_t move = 0; move < 4; ++move) {
            const int32_t n = Neighbour(gap, move);
            if (n < 0 || locked[n]) continue;
            std::array<int32_t, 3> next = q;
            for (int32_t i = 0; i < k; ++i) {
                if (next[i] == n) next[i] = gap;
            }
            const int32_t nextCode = encode(n, next);
            if (from[nextCode] >= 0) continue;
            from[nextCode] = queue[head];
            how[nextCode] = static_cast<uint8_t>(move);
            if (goal(n, next)) {
                std::vector<uint8_t> path;
                for (int32_t c = nextCode; c != start; c = from[c]) path.push_back(how[c]);
                for (auto it = path.rbegin(); it != path.rend(); ++it) {
                    Apply(b, *it);
                    moves.push_back(*it);
                }
                return true;
            }
            queue.push_back(nextCode);
        }
    }
    return false;
}

std::optional<std::vector<uint8_t>> SolveCells(Cells b) {
    std::vector<uint8_t> moves;
    std::array<bool, kCells> locked{};
    auto place = [&](std::vector<int32_t> tiles, bool gapHome = false) {
        if (!Place(b, tiles, locked, gapHome, moves)) return false;
        for (int32_t t : tiles) locked[t] = true;
        return true;
    };
    const int32_t w = kPoussColumns;
    for (int32_t r = 0; r + 2 < kPoussRows; ++r) {
        for (int32_t c = 0; c + 2 < w; ++c) {
            if (!place({r * w + c})) return std::nullopt;
        }
        if (!place({r * w + w - 2, r * w + w - 1})) return std::nullopt;
    }
    const int32_t top = (kPoussRows - 2) * w;
    for (int32_t c = 0; c + 2 < w; ++c) {
        if (!place({top + c, top + w + c})) return std::nullopt;
    }
    if (!place({top + w - 2, top + w - 1, top + 2 * w - 2}, true)) return std::nullopt;
    return moves;
}

class PoussPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        const puzzles::PoussBoard* board = puzzles::PoussShownBoard();
        if (board == nullptr || puzzles::RunningPuzzle() != 5) return;
        // An arrow key down that is not ours (left by what came before) slides tiles of its
        // own whenever it can: lift it first.
        for (uint8_t key : kKeyForGapMove) {
            if ((!pressing_ || key != scanCode_) && KeybIsDown(key) != 0) ctx.KeyUp(key);
        }
        if (pressing_) {
            if (key_.Step(ctx, scanCode_)) pressing_ = false;
            return;
        }
        if (puzzles::PoussMoving(*board) || puzzles::PoussSolved(*board)) return;
        const Cells now = Read(*board);
        if (!planned_ || !(now == expected_)) {
            std::optional<std::vector<uint8_t>> plan = SolveCells(now);
            planned_ = true;
            next_ = 0;
            moves_ = plan ? *plan : std::vector<uint8_t>{};
            // A board that cannot be put in order: the way out is Escape.
            giveUp_ = !plan;
        }
        if (giveUp_) {
            Press(ctx, SCAN_ESCAPE);
            return;
        }
        if (next_ >= moves_.size()) return;
        expected_ = now;
        Apply(expected_, moves_[next_]);
        Press(ctx, kKeyForGapMove[moves_[next_]]);
        ++next_;
    }

  private:
    void Press(ScriptContext& ctx, uint8_t scanCode) {
        scanCode_ = scanCode;
        pressing_ = !key_.Step(ctx, scanCode);
    }

    PlayerKey key_;
    bool pressing_ = false;
    uint8_t scanCode_ = 0;
    bool planned_ = false;
    bool giveUp_ = false;
    std::vector<uint8_t> moves_;
    size_t next_ = 0;
    Cells expected_;
};

}  // namespace

std::optional<PoussMoves> PoussSolve(const puzzles::PoussBoard& board) {
    std::optional<std::vector<uint8_t>> moves = SolveCells(Read(board));
    if (!moves) return std::nullopt;
    PoussMoves keys;
    for (uint8_t move : *moves) keys.push_back(kKeyForGapMove[move]);
    return keys;
}

std::unique_ptr<PuzzlePlayer> MakePoussPlayer() {
    return std::make_unique<PoussPlayer>();
}

}  // namespace levels
