// The armour's player: takes the first piece still in the tray by a point where it shows, then
// drops it with the pointer on its place. The module stands still while a button is down, so
// each click is a quick one, pressed and let go before the module looks.
#include <memory>

#include "levels/PuzzlePlayers.h"
#include "puzzles/Armure.h"

namespace levels {

namespace {

using vl::media::ScriptContext;

class ArmurePlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        if (clickedAt_ != 0) {
            // Done once the hand has changed; a click the module missed is made again.
            if (puzzles::ArmureHeld() == heldBefore_ && ctx.Frame() < clickedAt_ + 4) return;
            clickedAt_ = 0;
            chosen_ = false;
        }
        if (!Choose() || !PlayerPointerTo(ctx, x_, y_)) return;
        heldBefore_ = puzzles::ArmureHeld();
        ctx.Press(0);
        ctx.Release(0);
        clickedAt_ = ctx.Frame() + 1;
    }

  private:
    // The next click: the held piece's place, or a visible point of the first tray piece.
    bool Choose() {
        if (chosen_) return true;
        const int32_t held = puzzles::ArmureHeld();
        if (held >= 0) {
            x_ = puzzles::kArmurePlaces[held].targetX;
            y_ = puzzles::kArmurePlaces[held].targetY;
            return chosen_ = true;
        }
        for (int32_t piece = 0; piece < puzzles::kArmurePieceCount; ++piece) {
            if (puzzles::ArmureState(piece) == puzzles::kPieceInTray && Shows(piece)) {
                return chosen_ = true;
            }
        }
        return false;
    }

    // A point of the piece's frame, the centre first, where a press would take that piece.
    bool Shows(int32_t piece) {
        int32_t left, top, right, bottom;
        if (!puzzles::ArmureTrayFrame(piece, &left, &top, &right, &bottom)) return false;
        // The pointer stays 16 pixels inside the screen's right and bottom edges.
        if (top < puzzles::kArmureTrayTop) top = puzzles::kArmureTrayTop;
        if (bottom > 464) bottom = 464;
        if (right > 624) right = 624;
        if (left < 0) left = 0;
        auto try_at = [&](int32_t x, int32_t y) {
            if (puzzles::ArmurePieceUnder(x, y) != piece) return false;
            x_ = x;
            y_ = y;
            return true;
        };
        if (top <= bottom && left <= right && try_at((left + right) / 2, (top + bottom) / 2)) {
            return true;
        }
        for (int32_t y = top; y <= bottom; y += 3) {
            for (int32_t x = left; x <= right; x += 3) {
                if (try_at(x, y)) return true;
            }
        }
        return false;
    }

    uint64_t clickedAt_ = 0;  // the frame after a click, 0 when none is on its way
    int32_t heldBefore_ = -1;
    bool chosen_ = false;
    int32_t x_ = 0, y_ = 0;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeArmurePlayer() {
    return std::make_unique<ArmurePlayer>();
}

}  // namespace levels
