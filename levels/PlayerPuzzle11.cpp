// The spitting game's player: keeps the pointer on the hero and spits when the vase, followed
// along its track, will be in the window as the spit arrives, whichever way the spit's
// two-step phases fall.
#include "base/GameState.h"
#include "levels/PuzzlePlayers.h"
#include "puzzles/Puzzle11.h"

namespace levels {

namespace {

using namespace puzzles;

// Whether a spit started at the next step hits, when its phases advance on every other step
// starting one (counter 1) or two (counter 2) steps later.
bool SpitWouldHit(const SpitGame& seen, int32_t counter) {
    SpitGame g = seen;
    g.phaseCounter = counter;
    g.phase = 0;
    const int32_t hits = g.hits;
    SoundList sounds;
    SpitStep(g, true, kSpitPressBox.left, kSpitPressBox.top, &sounds);
    for (int32_t step = 0; step < 40 && g.phase != 0; ++step) {
        SpitStep(g, false, 0, 0, &sounds);
        sounds.count = 0;
    }
    return g.hits > hits;
}

class SpitPlayer : public PuzzlePlayer {
  public:
    void Frame(vl::media::ScriptContext& ctx) override {
        const SpitGame* g = Puzzle11Game();
        if (g == nullptr || g->solved) return;
        const int32_t x = (kSpitPressBox.left + kSpitPressBox.right) / 2;
        const int32_t y = (kSpitPressBox.top + kSpitPressBox.bottom) / 2;
        if (pressed_) {
            // Held until the game has seen it, then let go.
            if (g_game.leftDown != 0) {
                ctx.Release(0);
                pressed_ = false;
            }
            return;
        }
        if (!PlayerPointerTo(ctx, x, y) || g_game.leftDown != 0 || g->phase != 0) return;
        if (SpitWouldHit(*g, 1) && SpitWouldHit(*g, 2)) {
            ctx.Press(0);
            pressed_ = true;
        }
    }

  private:
    bool pressed_ = false;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeSpitPlayer() {
    return std::make_unique<SpitPlayer>();
}

}  // namespace levels
