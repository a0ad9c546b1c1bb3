/*
 * Builds the player for a puzzle number from a table of makers and supplies the input helpers that
 * players drive once a frame. The helpers never assume that sent input has arrived: PlayerClick
 * and PlayerKey move on only when g_game or KeybIsDown shows the change, so a click or press spans
 * several frames. The click-list player runs a fixed list of points through PlayerClick, which in
 * turn steers with PlayerPointerTo.
 */
#include "levels/PuzzlePlayers.h"

#include <utility>
#include <vector>

#include "base/GameState.h"
#include "platform/MyKeyb.h"
#include "puzzles/PuzzleModule.h"

namespace levels {

namespace {

using vl::media::ScriptContext;

// One row a puzzle number; null where the puzzle has no player yet.
PuzzlePlayerMaker const kMakers[21] = {
    nullptr,                                 // 0
    [] { return MakeClickListPlayer(1); },   // 1: key grid
    MakeLabyPlayer,                          // 2: labyrinth
    [] { return MakeClickListPlayer(3); },   // 3: pieces
    [] { return MakeFightPlayer(0); },       // 4: fight
    MakePoussPlayer,                         // 5: pushing puzzle
    MakePuzzle4Player,                       // 6: ball throwing
    MakePuzzle6Player,                       // 7: four locks
    MakeBookshelfPlayer,                     // 8: bookshelf
    MakeInvadersPlayer,                      // 9: invaders
    MakeSpitPlayer,                          // 10: spitting
    nullptr,                                 // 11: no module
    [] { return MakeClickListPlayer(12); },  // 12: wheels
    nullptr,                                 // 13: no module
    MakeArmurePlayer,                        // 14: armour
    MakeBowlingPlayer,                       // 15: bowling
    MakeFiguresPlayer,                       // 16: six figures
    MakeSandPlayer,                          // 17: sand carrying
    MakeMemoPlayer,                          // 18: memory game
    [] { return MakeKongPlayer(); },         // 19: arcade game
    MakeGalleryPlayer,                       // 20: crossbow gallery
};

// Frame of the last pointer motion sent, shared by every caller of PlayerPointerTo, since they all
// move the one pointer.
uint64_t g_lastMove = 0;

// The boards filled one press at a time: the solution's pointer positions, from the modules'
// own hit boxes.
class ClickListPlayer : public PuzzlePlayer {
  public:
    explicit ClickListPlayer(std::vector<std::pair<int32_t, int32_t>> points)
        : points_(std::move(points)) {}
    void Frame(ScriptContext& ctx) override {
        if (next_ >= points_.size()) return;
        // The index advances only on a completed click, so Step gets the same point from the first
        // frame of a click to its last.
        if (click_.Step(ctx, points_[next_].first, points_[next_].second)) ++next_;
    }

  private:
    std::vector<std::pair<int32_t, int32_t>> points_;
    size_t next_ = 0;
    PlayerClick click_;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakePuzzlePlayer(int32_t number) {
    // The range test must come first, as it guards the index into the 21 rows.
    if (number < 1 || number > 20 || kMakers[number] == nullptr) return nullptr;
    return kMakers[number]();
}

bool PlayerPointerTo(ScriptContext& ctx, int32_t x, int32_t y) {
    const int32_t dx = x - g_game.pointerX, dy = y - g_game.pointerY;
    if (dx == 0 && dy == 0) return true;
    // A motion sent in frame 10 holds back frames 10 and 11; without the wait the same distance
    // could be sent again before pointerX and pointerY change, and the pointer would overshoot.
    // The second test lets motion through if the frame count has dropped below the stored one.
    if (ctx.Frame() < g_lastMove + 2 && ctx.Frame() >= g_lastMove) return false;
    ctx.MouseMove(dx, dy);
    g_lastMove = ctx.Frame();
    return false;
}

bool PlayerClick::Step(ScriptContext& ctx, int32_t x, int32_t y, int button) {
    const int32_t down = button == 0 ? g_game.leftDown : g_game.rightDown;
    switch (phase_) {
        case 0:  // the button up, as the game sees it
            ctx.Release(button);
            // Waiting here keeps two clicks in a row from merging into one long press. Busy() is
            // still false meanwhile, so a caller may yet change its target.
            if (down != 0) return false;
            phase_ = 1;
            [[fallthrough]];
        case 1:
            if (!PlayerPointerTo(ctx, x, y)) return false;
            ctx.Press(button);
            phase_ = 2;
            return false;
        case 2:  // held until the game has seen it
            if (down == 0) return false;
            ctx.Release(button);
            phase_ = 0;
            return true;
    }
    return false;
}

bool PlayerKey::Step(ScriptContext& ctx, uint8_t scanCode) {
    switch (phase_) {
        case 0:
            ctx.KeyUp(scanCode);
            // A key still seen down would make the wait in the next phase end at once, without a
            // new press.
            if (KeybIsDown(scanCode) != 0) return false;
            ctx.KeyDown(scanCode);
            phase_ = 1;
            return false;
        default:
            if (KeybIsDown(scanCode) == 0) return false;
            ctx.KeyUp(scanCode);
            phase_ = 0;
            return true;
    }
}

void PlayerHeldKeys::Set(ScriptContext& ctx, uint8_t scanCode, bool down) {
    // Repeated calls leave upAt_ alone, so it keeps the frame of the real release.
    if (down_[scanCode] == down) return;
    down_[scanCode] = down;
    if (down) {
        ctx.KeyDown(scanCode);
    } else {
        ctx.KeyUp(scanCode);
        upAt_[scanCode] = ctx.Frame();
    }
}

std::unique_ptr<PuzzlePlayer> MakeClickListPlayer(int32_t number) {
    using puzzles::Box;
    auto centre = [](const Box& b) {
        return std::make_pair((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    };
    std::vector<std::pair<int32_t, int32_t>> points;
    if (number == 1) {
        for (int32_t key : {0, 1, 2, 8}) points.push_back(centre(puzzles::kPuzzle8Keys[key]));
    } else if (number == 12) {
        // Each pair takes one place from the table's end and one from its start: w = 1 clicks
        // index kWheelPlaces - 1, then 0; w = 6 clicks kWheelPlaces - 6, then 5.
        for (int32_t w = 1; w <= 6; ++w) {
            points.push_back(centre(puzzles::kPuzzle12Places[puzzles::kWheelPlaces - w]));
            points.push_back(centre(puzzles::kPuzzle12Places[w - 1]));
        }
    } else if (number == 3) {
        // Tray boxes are asked for by numbers from 1, while the spots are indexed from 0, hence t
        // and t - 1.
        for (int32_t t = 1; t <= puzzles::kPieceSpots; ++t) {
            points.push_back(centre(puzzles::Puzzle13TrayBox(t)));
            points.push_back(centre(puzzles::kPuzzle13Spots[t - 1]));
        }
    } else {
        return nullptr;
    }
    return std::make_unique<ClickListPlayer>(std::move(points));
}

}  // namespace levels
