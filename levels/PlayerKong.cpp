// The arcade game's player: knocks out the beams one after the other, reading the screen as a
// person does (the hero, the bales, the ladders, the beams still standing and the straw in the
// air). On each floor it plans the walks and jumps that bring the hero onto its goal, and it
// holds back or steps aside when falling straw would meet the hero on the way.
#include <array>
#include <cstdlib>
#include <queue>
#include <vector>

#include "arcade/Kong.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/PuzzleModule.h"

namespace levels {

namespace {

using vl::media::ScriptContext;
using namespace kong;

struct Box {
    int32_t x, y, w, h;
};

// The engine's test: one of b's vertical edges strictly inside a's columns, one of its
// horizontal edges inside a's rows.
bool Touches(const Box& a, const Box& b) {
    const bool cols = (a.x < b.x && b.x < a.x + a.w) || (a.x < b.x + b.w && b.x + b.w < a.x + a.w);
    const bool rows =
        (a.y <= b.y && b.y <= a.y + a.h) || (a.y <= b.y + b.h && b.y + b.h <= a.y + a.h);
    return cols && rows;
}

Box BoxOf(int32_t object) {
    const KongObject& o = Obj(object);
    const SpzSprite* s = SpzGet(o.sprite);
    return {o.x, o.y, s ? s->width : 0, s ? s->height : 0};
}

enum Action { kWalkLeft, kWalkRight, kJump, kActionCount };

// What the player sees of one floor, and how the hero moves on it.
struct FloorModel {
    int32_t floor = 0;
    int32_t feet = 0;
    int32_t w = 16, h = 28;
    std::vector<Box> bales;

    bool BaleAhead(int32_t x, bool left) const {
        const int32_t ahead = left ? x - 3 : x + w + 3;
        for (const Box& b : bales) {
            const int32_t bf = b.y + b.h;
            if (bf - 3 < feet && feet < bf + 2 && b.x < ahead && ahead < b.x + b.w) return true;
        }
        return false;
    }
    bool HitsBale(int32_t x, int32_t lift) const {
        const Box hero{x, feet - h - lift, w, h};
        for (const Box& b : bales) {
            if (Touches(hero, b)) return true;
        }
        return false;
    }
    // (x, facing) after one action; false when the action cannot be taken.
    bool Apply(Action a, int32_t* x, int32_t* facing) const {
        if (a == kWalkLeft || a == kWalkRight) {
            const int32_t dir = a == kWalkLeft ? 1 : 2;
            if (*facing != dir) {
                *facing = dir;
                return true;
            }
            const bool left = dir == 1;
            if (left ? *x <= WalkLimitLeft(floor) : *x >= WalkLimitRight(floor)) return false;
            if (BaleAhead(*x, left)) return false;
            *x += left ? -5 : 5;
            return true;
        }
        const bool left = *facing == 1;
        int32_t lift = -kJumpDy[0];
        for (int32_t step = 1; step <= 6; ++step) {
            int32_t dx = left ? -6 : 6;
            if (left && *x <= WalkLimitLeft(floor)) dx = 0;
            if (!left && *x >= WalkLimitRight(floor)) dx = 0;
            const int32_t nx = *x + dx, nlift = lift - kJumpDy[step];
            if (!HitsBale(nx, nlift)) {
                *x = nx;
                lift = nlift;
            }
        }
        return true;
    }
    static int32_t Cost(Action a) { return a == kJump ? 14 : 2; }
};

constexpr int32_t kMinX = 150, kMaxX = 470, kSpan = kMaxX - kMinX + 1;

// The first action of the cheapest way to a place that satisfies goal(x); -1 when there is
// none (or the hero is there already: -2).
template <class Goal>
int32_t PlanFirst(const FloorModel& m, int32_t x0, int32_t facing0, Goal goal) {
    if (goal(x0)) return -2;
    std::vector<int32_t> dist(kSpan * 3, 1 << 30), first(kSpan * 3, -1);
    using Item = std::pair<int32_t, int32_t>;  // cost, state
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    auto id = [](int32_t x, int32_t f) { return (x - kMinX) * 3 + f; };
    if (x0 < kMinX || x0 > kMaxX) return -1;
    dist[id(x0, facing0)] = 0;
    open.push({0, id(x0, facing0)});
    while (!open.empty()) {
        auto [d, s] = open.top();
        open.pop();
        if (d != dist[s]) continue;
        const int32_t x = s / 3 + kMinX, f = s % 3;
        if (goal(x) && s != id(x0, facing0)) return first[s];
        for (int32_t a = 0; a < kActionCount; ++a) {
            int32_t nx = x, nf = f;
            if (!m.Apply(static_cast<Action>(a), &nx, &nf)) continue;
            if (nx < kMinX || nx > kMaxX || (nx == x && nf == f)) continue;
            const int32_t ns = id(nx, nf), nd = d + FloorModel::Cost(static_cast<Action>(a));
            if (nd < dist[ns]) {
                dist[ns] = nd;
                first[ns] = s == id(x0, facing0) ? a : first[s];
                open.push({nd, ns});
            }
        }
    }
    return -1;
}

// The columns of the ladder marks a hero with its feet on `feet` climbs up or down, as the
// game finds them.
std::vector<int32_t> LaddersFrom(int32_t feet, bool up) {
    std::vector<int32_t> xs;
    for (const auto& m : kLadderMarks) {
        const bool row =
            up ? (m[1] - 4 < feet - 35 && feet - 35 < m[1] + 4) : (feet < m[1] && m[1] < feet + 10);
        if (row) xs.push_back(m[0]);
    }
    return xs;
}

struct Straw {
    int32_t x, y, w, h, dx, dy;
};

class KongPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        const KongState& s = State();
        std::array<bool, 256> want{};
        if (s.result == 0 && s.hero >= 0 && Obj(s.hero).slot == kObjUsed) Decide(s, want);
        for (uint8_t code : {uint8_t(SCAN_LEFT), uint8_t(SCAN_RIGHT), uint8_t(SCAN_UP),
                             uint8_t(SCAN_DOWN), uint8_t(SCAN_SPACE)}) {
            const bool down = KeybIsDown(code) != 0;
            if (want[code] && !down) ctx.KeyDown(code);
            if (!want[code] && down) ctx.KeyUp(code);
        }
    }

  private:
    void Decide(const KongState& s, std::array<bool, 256>& want) {
        const KongObject& hero = Obj(s.hero);
        const Box hb = BoxOf(s.hero);
        if (hero.state == kHeroClimbing) {
            want[climbUp_ ? SCAN_UP : SCAN_DOWN] = true;
            return;
        }
        if (hero.state != kHeroOnFloor) return;
        const int32_t feet = hb.y + hb.h;
        FloorModel m;
        m.floor = FloorOf(feet);
        m.feet = feet;
        m.w = hb.w;
        m.h = hb.h;
        for (int32_t i = 0; i < kObjCount; ++i) {
            const KongObject& o = Obj(i);
            if (o.slot == kObjUsed && o.type == kTypeBale) m.bales.push_back(BoxOf(i));
        }
        // The goal: the nearest beam still standing, by floors to climb.
        int32_t targetFloor = 0;
        Box beam{};
        int32_t best = 1 << 30;
        for (int32_t i = 0; i < kObjCount; ++i) {
            const KongObject& o = Obj(i);
            if (o.slot != kObjUsed || o.type != kTypeBeam || o.y < 0) continue;
            const Box b = BoxOf(i);
            const int32_t f = FloorOf(b.y + b.h);
            const int32_t score = std::abs(f - m.floor) * 1000 + std::abs(b.x - hb.x);
            if (f != 0 && score < best) {
                best = score;
                targetFloor = f;
                beam = b;
            }
        }
        if (targetFloor == 0) return;
        int32_t action = -1;
        climbUp_ = targetFloor > m.floor;
        if (targetFloor == m.floor) {
            action = PlanFirst(m, hb.x, hero.facing, [&](int32_t x) {
                const Box at{x, feet - m.h, m.w, m.h};
                return Touches(at, beam);
            });
        } else {
            // Onto a ladder of the way: the centre strictly between its mark's column and 8 on.
            const std::vector<int32_t> ladders = LaddersFrom(feet, climbUp_);
            auto onLadder = [&](int32_t x) {
                for (int32_t mx : ladders) {
                    const int32_t c = x + m.w / 2;
                    if (mx < c && c < mx + 8) return true;
                }
                return false;
            };
            action = PlanFirst(m, hb.x, hero.facing, onLadder);
            if (action == -2) {
                if (Safe(s, hb, 0, 16, true)) want[climbUp_ ? SCAN_UP : SCAN_DOWN] = true;
                return;
            }
        }
        if (action < 0) return;
        // Hold back while the step would meet falling straw; step aside if standing would.
        const int32_t dir = action == kWalkLeft ? -1 : action == kWalkRight ? 1 : 0;
        const int32_t jumpDir = hero.facing == 1 ? -1 : 1;
        if (action == kJump ? Safe(s, hb, jumpDir * 3, 14, false) : Safe(s, hb, dir, 12, false)) {
            Press(static_cast<Action>(action), want);
            return;
        }
        if (Safe(s, hb, 0, 16, false)) return;
        for (int32_t away : {-1, 1}) {
            if (Safe(s, hb, away, 16, false)) {
                Press(away < 0 ? kWalkLeft : kWalkRight, want);
                return;
            }
        }
    }

    static void Press(Action a, std::array<bool, 256>& want) {
        if (a == kWalkLeft) want[SCAN_LEFT] = true;
        if (a == kWalkRight) want[SCAN_RIGHT] = true;
        if (a == kJump) want[SCAN_SPACE] = true;
    }

    // Whether the hero, moving `speed` pixels every two frames (or climbing), stays clear of
    // every straw over the next frames; the straws keep their course and turn at the walls.
    bool Safe(const KongState& s, const Box& hero, int32_t speed, int32_t frames, bool climbing) {
        std::vector<Straw> straws;
        for (int32_t i = 0; i < kObjCount; ++i) {
            const KongObject& o = Obj(i);
            if (o.slot != kObjUsed || o.type != kTypeStraw) continue;
            const Box b = BoxOf(i);
            straws.push_back({b.x, b.y, b.w, b.h, o.dx, o.dy});
        }
        // The knight throws a new straw from its place: count its next throw as a straw there.
        (void)s;
        Box h = hero;
        const int32_t margin = 3;
        for (int32_t t = 1; t <= frames; ++t) {
            if (climbing) {
                if (t % 2 == 0) h.y += climbUp_ ? -5 : 5;
            } else if (speed == 3 || speed == -3) {
                h.x += speed * 2;  // a jump's 6 pixels a step, roughly
            } else if (t % 2 == 0) {
                h.x += speed * 5;
            }
            for (Straw& st : straws) {
                if (st.y >= kStrawFreeRow) continue;
                st.y += st.dy;
                st.x += st.dx;
                if (st.x < kStrawLeftTurn && st.dx < 0) st.dx = -st.dx;
                if (st.x > kStrawRightTurn && st.dx > 0) st.dx = -st.dx;
                const Box wide{h.x - margin, h.y - margin, h.w + 2 * margin, h.h + 2 * margin};
                // The straw's course may bend by a few pixels at each floor it passes.
                const Box sb{st.x - 2, st.y, st.w + 4, st.h};
                if (Touches(wide, sb) || Touches(sb, wide)) return false;
            }
        }
        return true;
    }

    bool climbUp_ = true;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeKongPlayer() {
    return std::make_unique<KongPlayer>();
}

}  // namespace levels
