// The fight's player: Space through the title, the arrows to its fighter and Space again; in the
// bout it goes to the place where a blow does the most against the knight's wear it sees, and
// punches there.
#include <cstdlib>

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Fight.h"

namespace levels {

namespace {

using puzzles::FightScreen;
using puzzles::FightView;
using vl::media::ScriptContext;

class FightPlayer : public PuzzlePlayer {
  public:
    explicit FightPlayer(int32_t choice) : choice_(choice) {}

    // Each key is held one frame and let go the next; a press waits until the game has seen the
    // keys up for a frame, since the fight takes a press only after a release it has seen (its
    // punches and steps read no keys while they play).
    void Frame(ScriptContext& ctx) override {
        if (held_ != 0) {
            ctx.KeyUp(held_);
            held_ = 0;
            idle_ = 0;
            return;
        }
        const uint8_t key = Wanted(puzzles::FightGetView());
        if (key == 0) {
            idle_ = 0;
            return;
        }
        if (idle_ < 1) {
            ++idle_;
            return;
        }
        ctx.KeyDown(key);
        held_ = key;
    }

  private:
    // The key a person would press at what the screen shows, or 0 to wait.
    uint8_t Wanted(const FightView& v) const {
        switch (v.screen) {
            case FightScreen::Title:
                return SCAN_SPACE;
            case FightScreen::Choice:
                if (v.choice != choice_) return v.choice < choice_ ? SCAN_RIGHT : SCAN_LEFT;
                return SCAN_SPACE;
            case FightScreen::Bout: {
                if (v.punchFrame >= 0 || v.stepping || v.rules == nullptr) return 0;
                if (puzzles::FightWon(v.bout) || v.bout.seconds >= puzzles::kFightSeconds) {
                    return 0;
                }
                const int32_t best = BestPlace(v);
                if (best > v.bout.place) return SCAN_RIGHT;
                if (best < v.bout.place) return SCAN_LEFT;
                return SCAN_SPACE;
            }
            default:
                return 0;
        }
    }

    // The place of the hardest blow at the knight's stage; the nearest one among equals.
    static int32_t BestPlace(const FightView& v) {
        const int32_t stage = v.bout.stage < puzzles::kFightStages ? v.bout.stage : 0;
        const int32_t here = v.bout.place;
        int32_t best = here;
        for (int32_t p = 0; p < v.rules->places; ++p) {
            const int32_t d = v.rules->damage[p][stage], bestD = v.rules->damage[best][stage];
            if (d > bestD || (d == bestD && std::abs(p - here) < std::abs(best - here))) best = p;
        }
        return best;
    }

    int32_t choice_;
    uint8_t held_ = 0;
    int32_t idle_ = 0;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeFightPlayer(int32_t choice) {
    return std::make_unique<FightPlayer>(choice == 1 ? 1 : 0);
}

}  // namespace levels
