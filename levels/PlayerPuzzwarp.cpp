// The crossbow gallery's player: it follows the object in flight that will leave the screen
// first, aiming where that object will be at the next frame (from how far it moved since the
// last one), and pulls the trigger whenever the crossbow stands loaded.
#include <algorithm>
#include <cmath>

#include "base/GameState.h"
#include "levels/PuzzlePlayers.h"
#include "puzzles/Puzzwarp.h"

namespace levels {

namespace {

using puzzles::Gallery;
using puzzles::GalleryObject;
using puzzles::kGalleryObjectSize;
using vl::media::ScriptContext;

class GalleryPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        const Gallery& g = puzzles::PuzzwarpGallery();
        int32_t aimX = 0, aimY = 0;
        const bool aimed = Aim(g, &aimX, &aimY);
        if (aimed) {
            const int32_t dx = aimX - g_game.pointerX, dy = aimY - g_game.pointerY;
            if (dx != 0 || dy != 0) ctx.MouseMove(dx, dy);
        }
        // The crossbow at rest is loaded; a press is read with the motion at the next frame.
        const bool fire = aimed && g.cooldown == 0;
        if (fire != pressed_) {
            if (fire) {
                ctx.Press(0);
            } else {
                ctx.Release(0);
            }
            pressed_ = fire;
        }
    }

  private:
    // The centre of the chosen object's square at the next frame, kept on screen.
    static bool Aim(const Gallery& g, int32_t* x, int32_t* y) {
        double soonest = 1e9;
        bool found = false;
        for (const GalleryObject& o : g.objects) {
            if (!o.active || o.exploding) continue;
            // On screen now is the place after this frame's move; the one before it was kept
            // for the page just shown.
            const int32_t vx = o.x - o.pageX[g.page], vy = o.y - o.pageY[g.page];
            const int32_t cx = o.x + vx + kGalleryObjectSize / 2;
            const int32_t cy = o.y + vy + kGalleryObjectSize / 2;
            if (cx < 0 || cx > 639 || cy < 0 || cy > 479) continue;
            double left = 1e9;
            if (vx > 0) left = std::min(left, double(640 - o.x) / vx);
            if (vx < 0) left = std::min(left, double(o.x + kGalleryObjectSize) / -vx);
            if (vy > 0) left = std::min(left, double(480 - o.y) / vy);
            if (left < soonest) {
                soonest = left;
                *x = cx;
                *y = cy;
                found = true;
            }
        }
        return found;
    }

    bool pressed_ = false;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeGalleryPlayer() {
    return std::make_unique<GalleryPlayer>();
}

}  // namespace levels
