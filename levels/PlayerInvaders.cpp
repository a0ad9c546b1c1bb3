// The invaders' player: starts a wave from the title, then each frame picks where the cannon
// can hit an invader soonest (following the march as it is seen: its sideways steps, the turns
// at the edges, the descents), moves there, fires when the shot will meet one, and steps aside
// from every bullet that could reach the cannon in the next frames, hiding behind the shields
// when that is the way out. A lost wave is started again.
#include <algorithm>
#include <cmath>
#include <map>

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Invaders.h"

namespace levels {

namespace {

using namespace puzzles;

constexpr uint8_t kSpace = 0x39;
constexpr int32_t kHorizon = 12;  // frames of bullets looked ahead
constexpr int32_t kMaxMarch = 260;

// Where the cannon is after one frame's keys (the module's own bounds and step).
float CannonAfter(float x, int32_t d) {
    if (d < 0 && x > 100) return x - 3;
    if (d > 0 && x < 542) return x + 3;
    return x;
}

// The march as a person follows it: the sideways step, its direction, the descent under way.
struct MarchSight {
    int32_t direction = 1;
    int32_t speed = 1;
    int32_t descentLeft = 0;  // frames of descent still to come
};

// The block's offset after each of the next frames, from its extents and the march seen.
struct MarchForecast {
    float dx[kMaxMarch + 1];
    float dy[kMaxMarch + 1];
};

void Forecast(const InvadersWave& w, const MarchSight& sight, MarchForecast* f) {
    float minX = 1e9f, maxX = -1e9f;
    for (int32_t i = 0; i < kInvaderCount; ++i) {
        const Invader& v = w.InvaderAt(i);
        if (v.alive == 0) continue;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    int32_t dir = sight.direction, descent = sight.descentLeft;
    float dx = 0, dy = 0;
    f->dx[0] = f->dy[0] = 0;
    for (int32_t t = 1; t <= kMaxMarch; ++t) {
        if (descent > 0) {
            dy += 1;
            --descent;
        } else if ((dir < 0 && minX + dx <= 99) || (dir > 0 && maxX + dx >= 601)) {
            dir = -dir;
            descent = 16;
        } else {
            dx += float(dir * sight.speed);
        }
        f->dx[t] = dx;
        f->dy[t] = dy;
    }
}

// The invader a shot fired from column x at frame `fireAt` (0: the next frame) would meet, or
// -1 (nothing, or a shield first).
int32_t ShotMeets(const InvadersWave& w, const MarchForecast& f, float x, int32_t fireAt) {
    for (int32_t j = 1; 390 - 10 * j >= 75; ++j) {
        const float y = float(390 - 10 * j);
        const int32_t t = std::min(fireAt + j, kMaxMarch);
        for (int32_t i = 0; i < kInvaderCount; ++i) {
            const Invader& v = w.InvaderAt(i);
            if (v.alive == 0 || v.kind == kInvFrameExploding) continue;
            const float vx = v.x + f.dx[t], vy = v.y + f.dy[t];
            if (vx - 12 < x && x < vx + 12 && vy - 16 < y && y < vy + 16) return i;
        }
        for (int32_t s = 0; s < kInvaderShields; ++s) {
            const InvaderShield& sh = w.Shield(s);
            if (sh.active && sh.x - 40 < x && x < sh.x && sh.y - 20 < y && y < sh.y) return -1;
        }
    }
    return -1;
}

// Whether a bullet may strike the cannon standing at x in the frame k frames from the next
// (k = 0: the next frame). A bullet skips its move in frames where another one is fired, so
// it may be a move or two behind.
bool BulletThreat(const InvadersWave& w, int32_t k, float x) {
    for (int32_t i = 0; i < kInvaderBullets; ++i) {
        const InvaderBullet& b = w.Bullet(i);
        if (!b.active || !(x - 8 < b.x && b.x < x + 8)) continue;
        bool sheltered = false;
        for (int32_t s = 0; s < kInvaderShields; ++s) {
            const InvaderShield& sh = w.Shield(s);
            sheltered = sheltered || (sh.active && sh.x - 40 < b.x && b.x < sh.x && b.y < sh.y - 1);
        }
        if (sheltered) continue;
        for (int32_t moves = std::max(1, k - 1); moves <= k + 1; ++moves) {
            const float y = b.y + 10.0f * float(moves);
            if (y <= 400 && w.CannonY() - 8 < y && y < w.CannonY() + 8) return true;
        }
    }
    return false;
}

class InvadersPlayer : public PuzzlePlayer {
  public:
    void Frame(vl::media::ScriptContext& ctx) override {
        // A one-frame press of Space ends here.
        if (spaceDown_) {
            ctx.KeyUp(kSpace);
            spaceDown_ = false;
        }
        const InvadersScreen screen = InvadersShowing();
        const InvadersWave* w = InvadersCurrentWave();
        if (screen == InvadersScreen::kTitle) {
            Hold(ctx, 0);
            seen_ = false;
            if (KeybIsDown(kSpace) == 0) Press(ctx);
            return;
        }
        if (screen != InvadersScreen::kWave || w == nullptr) {
            Hold(ctx, 0);
            seen_ = false;
            return;
        }
        Watch(*w);
        if (w->GetReady()) {
            Hold(ctx, 0);
            return;
        }
        MarchForecast forecast;
        Forecast(*w, sight_, &forecast);

        // Where a shot would hit soonest: the cannon's reachable columns, nearest first.
        const float cx = w->CannonX();
        float target = cx, left = cx, right = cx;
        bool found = false;
        for (int32_t m = 0; m <= 150 && !found; ++m) {
            if (m > 0) {
                left = CannonAfter(left, -1);
                right = CannonAfter(right, 1);
            }
            // Reached after m frames' moves, fired in the last of them (or the next frame).
            const int32_t fireAt = std::max(m, 1) - 1;
            for (float x : {left, right}) {
                if (!found && ShotMeets(*w, forecast, x, fireAt) >= 0) {
                    target = x;
                    found = true;
                }
            }
        }
        const int32_t want = target < cx - 1 ? -1 : target > cx + 1 ? 1 : 0;
        const int32_t move = SafeMove(*w, want);
        Hold(ctx, move);
        // Fire when the shot leaving after this move meets an invader.
        const float next = CannonAfter(cx, move);
        if (!w->ShotActive() && ShotMeets(*w, forecast, next, 0) >= 0) Press(ctx);
    }

  private:
    // Follows one invader from frame to frame to learn the march.
    void Watch(const InvadersWave& w) {
        int32_t ref = -1;
        for (int32_t i = 0; i < kInvaderCount && ref < 0; ++i) {
            const Invader& v = w.InvaderAt(i);
            if (v.alive != 0 && v.kind != kInvFrameExploding) ref = i;
        }
        if (ref < 0) return;
        const Invader& v = w.InvaderAt(ref);
        if (seen_ && ref == ref_ && !w.GetReady() && !wasReady_) {
            const float dx = v.x - x_, dy = v.y - y_;
            if (dy > 0) {
                if (sight_.descentLeft > 0) --sight_.descentLeft;
            } else if (dx != 0) {
                sight_.direction = dx > 0 ? 1 : -1;
                sight_.speed = int32_t(std::fabs(dx));
                sight_.descentLeft = 0;
            } else if (sight_.descentLeft == 0) {
                // Standing still: the block has turned at an edge and goes down next.
                sight_.direction = -sight_.direction;
                sight_.descentLeft = 16;
            }
        }
        seen_ = true;
        wasReady_ = w.GetReady();
        ref_ = ref;
        x_ = v.x;
        y_ = v.y;
    }

    // The move (-1, 0, 1) nearest to the wanted one that leaves a way clear of the bullets.
    int32_t SafeMove(const InvadersWave& w, int32_t want) {
        memo_.clear();
        const int32_t order[3][3] = {{-1, 0, 1}, {0, -1, 1}, {1, 0, -1}};
        for (int32_t d : order[want + 1]) {
            if (Clear(w, 1, CannonAfter(w.CannonX(), d))) return d;
        }
        return want;
    }
    // Whether the cannon at x in frame k can stay clear of every bullet until the horizon.
    bool Clear(const InvadersWave& w, int32_t k, float x) {
        if (BulletThreat(w, k, x)) return false;
        if (k >= kHorizon) return true;
        const int32_t key = k * 1000 + int32_t(x);
        auto it = memo_.find(key);
        if (it != memo_.end()) return it->second;
        bool ok = false;
        for (int32_t d : {0, -1, 1}) ok = ok || Clear(w, k + 1, CannonAfter(x, d));
        memo_[key] = ok;
        return ok;
    }

    void Press(vl::media::ScriptContext& ctx) {
        ctx.KeyDown(kSpace);
        spaceDown_ = true;
    }
    void Hold(vl::media::ScriptContext& ctx, int32_t move) {
        if (move < 0)
            ctx.KeyDown(SCAN_LEFT);
        else
            ctx.KeyUp(SCAN_LEFT);
        if (move > 0)
            ctx.KeyDown(SCAN_RIGHT);
        else
            ctx.KeyUp(SCAN_RIGHT);
    }

    MarchSight sight_;
    bool seen_ = false;
    bool wasReady_ = true;
    int32_t ref_ = -1;
    float x_ = 0, y_ = 0;
    bool spaceDown_ = false;
    std::map<int32_t, bool> memo_;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeInvadersPlayer() {
    return std::make_unique<InvadersPlayer>();
}

}  // namespace levels
