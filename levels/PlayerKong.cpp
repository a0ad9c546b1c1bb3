// The arcade game's player: knocks out the beams one after the other, reading the screen as a
// person does (the hero, the bales, the ladders, the beams still standing, the knight's pose and
// the straw in the air). It plans the walks, jumps and climbs that bring the hero onto the
// nearest beam it can reach, and holds back or gets out of the way when falling straw would
// meet the hero.
#include <algorithm>
#include <array>
#include <queue>
#include <vector>

#include "arcade/Kong.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"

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

enum Action { kWalkLeft, kWalkRight, kJump, kClimbUp, kClimbDown, kActionCount };

// How the hero moves, as the rules move it: walks refused at the walls and before bales, jumps
// that stop where they would meet a bale, climbs from the ladders' foot or head.
struct Model {
    int32_t w = 16, h = 28;
    std::vector<Box> bales;

    bool BaleAhead(int32_t floor, int32_t x, bool left) const {
        const int32_t feet = kFloorRow[floor];
        const int32_t ahead = left ? x - 3 : x + w + 3;
        for (const Box& b : bales) {
            const int32_t bf = b.y + b.h;
            if (bf - 3 < feet && feet < bf + 2 && b.x < ahead && ahead < b.x + b.w) return true;
        }
        return false;
    }
    bool HitsBale(int32_t floor, int32_t x, int32_t lift) const {
        const Box hero{x, kFloorRow[floor] - h - lift, w, h};
        for (const Box& b : bales) {
            if (Touches(hero, b)) return true;
        }
        return false;
    }
    // The ladder mark a hero at x on the floor climbs up or down, if any.
    bool AtLadder(int32_t floor, int32_t x, bool up) const {
        const int32_t feet = kFloorRow[floor];
        const int32_t centre = x + w / 2;
        for (const auto& m : kLadderMarks) {
            const bool row = up ? (m[1] - 4 < feet - 35 && feet - 35 < m[1] + 4)
                                : (feet < m[1] && m[1] < feet + 10);
            if (row && m[0] < centre && centre < m[0] + 8) return true;
        }
        return false;
    }
    // (floor, x, facing) after one action; false when it cannot be taken.
    bool Apply(Action a, int32_t* floor, int32_t* x, int32_t* facing) const {
        switch (a) {
            case kWalkLeft:
            case kWalkRight: {
                const int32_t dir = a == kWalkLeft ? 1 : 2;
                if (*facing != dir) {
                    *facing = dir;
                    return true;
                }
                const bool left = dir == 1;
                if (left ? *x <= WalkLimitLeft(*floor) : *x >= WalkLimitRight(*floor)) {
                    return false;
                }
                if (BaleAhead(*floor, *x, left)) return false;
                *x += left ? -5 : 5;
                return true;
            }
            case kJump: {
                const bool left = *facing == 1;
                int32_t lift = -kJumpDy[0];
                for (int32_t step = 1; step <= 6; ++step) {
                    int32_t dx = left ? -6 : 6;
                    if (left ? *x <= WalkLimitLeft(*floor) : *x >= WalkLimitRight(*floor)) dx = 0;
                    const int32_t nx = *x + dx, nlift = lift - kJumpDy[step];
                    if (!HitsBale(*floor, nx, nlift)) {
                        *x = nx;
                        lift = nlift;
                    }
                }
                return true;
            }
            case kClimbUp:
            case kClimbDown: {
                const bool up = a == kClimbUp;
                if ((up ? *floor >= 4 : *floor <= 1) || !AtLadder(*floor, *x, up)) return false;
                *floor += up ? 1 : -1;
                *facing = 0;
                return true;
            }
            default:
                return false;
        }
    }
    static int32_t Cost(Action a) { return a == kJump ? 14 : a >= kClimbUp ? 16 : 2; }
};

constexpr int32_t kMinX = 150, kMaxX = 470, kSpan = kMaxX - kMinX + 1;

// The first action of the cheapest way to a place where goal(floor, x) holds: -2 when the hero
// is there, -1 when no way leads there.
template <class Goal>
int32_t PlanFirst(const Model& m, int32_t floor0, int32_t x0, int32_t facing0, Goal goal) {
    if (goal(floor0, x0)) return -2;
    if (x0 < kMinX || x0 > kMaxX) return -1;
    auto id = [](int32_t floor, int32_t x, int32_t f) {
        return ((floor - 1) * kSpan + (x - kMinX)) * 3 + f;
    };
    const int32_t states = 4 * kSpan * 3;
    std::vector<int32_t> dist(states, 1 << 30), first(states, -1);
    using Item = std::pair<int32_t, int32_t>;  // cost, state
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const int32_t start = id(floor0, x0, facing0);
    dist[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        const auto [d, s] = open.top();
        open.pop();
        if (d != dist[s]) continue;
        const int32_t f = s % 3, x = (s / 3) % kSpan + kMinX, floor = s / 3 / kSpan + 1;
        if (s != start && goal(floor, x)) return first[s];
        for (int32_t a = 0; a < kActionCount; ++a) {
            int32_t nfloor = floor, nx = x, nf = f;
            if (!m.Apply(static_cast<Action>(a), &nfloor, &nx, &nf)) continue;
            if (nx < kMinX || nx > kMaxX) continue;
            const int32_t ns = id(nfloor, nx, nf), nd = d + Model::Cost(static_cast<Action>(a));
            if (ns == s || nd >= dist[ns]) continue;
            dist[ns] = nd;
            first[ns] = s == start ? a : first[s];
            open.push({nd, ns});
        }
    }
    return -1;
}

// A falling straw as far as it can be foreseen: its columns spread once it passes a floor,
// where its sideways speed changes.
struct Straw {
    int32_t xlo, xhi, y, w, h, dxlo, dxhi, dy;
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
        const int32_t floor = FloorOf(hb.y + hb.h);
        if (floor == 0) return;
        Model m;
        m.w = hb.w;
        m.h = hb.h;
        std::vector<Box> beams;
        for (int32_t i = 0; i < kObjCount; ++i) {
            const KongObject& o = Obj(i);
            if (o.slot != kObjUsed) continue;
            if (o.type == kTypeBale) m.bales.push_back(BoxOf(i));
            if (o.type == kTypeBeam && o.y >= 0) beams.push_back(BoxOf(i));
        }
        // The goal: touching a beam still standing, from the floor it stands on.
        const int32_t action = PlanFirst(m, floor, hb.x, hero.facing, [&](int32_t f, int32_t x) {
            const Box at{x, kFloorRow[f] - m.h, m.w, m.h};
            for (const Box& b : beams) {
                if (FloorOf(b.y + b.h) == f && Touches(at, b)) return true;
            }
            return false;
        });
        if (action >= 0 && Clear(m, floor, hb, hero.facing, action, 14) > 14) {
            Press(action, want);
            return;
        }
        // Held back: the course that stays clear longest, standing first among equals.
        int32_t best = -1;
        int32_t longest = Clear(m, floor, hb, hero.facing, -1, 24);
        for (int32_t a = 0; a < kActionCount; ++a) {
            int32_t nfloor = floor, nx = hb.x, nf = hero.facing;
            if (!m.Apply(static_cast<Action>(a), &nfloor, &nx, &nf)) continue;
            const int32_t clear = Clear(m, floor, hb, hero.facing, a, 24);
            if (clear > longest) {
                longest = clear;
                best = a;
            }
        }
        if (best >= 0) Press(best, want);
    }

    void Press(int32_t a, std::array<bool, 256>& want) {
        if (a == kWalkLeft) want[SCAN_LEFT] = true;
        if (a == kWalkRight) want[SCAN_RIGHT] = true;
        if (a == kJump) want[SCAN_SPACE] = true;
        if (a == kClimbUp || a == kClimbDown) {
            climbUp_ = a == kClimbUp;
            want[climbUp_ ? SCAN_UP : SCAN_DOWN] = true;
        }
    }

    // The frames the hero stays clear of every straw when it keeps doing `action` (-1: stands),
    // or frames + 1. The straws keep their course, turn at the walls and may bend at each floor
    // they pass; the knight with its arm down may throw at any moment.
    static int32_t Clear(const Model& m, int32_t floor, const Box& hero, int32_t facing,
                         int32_t action, int32_t frames) {
        std::vector<Straw> straws;
        for (int32_t i = 0; i < kObjCount; ++i) {
            const KongObject& o = Obj(i);
            if (o.slot != kObjUsed || o.type != kTypeStraw) continue;
            const Box b = BoxOf(i);
            straws.push_back({b.x, b.x, b.y, b.w, b.h, o.dx, o.dx, o.dy});
        }
        const KongState& game = State();
        const SpzSprite* thrown = SpzGet(game.picture[kPaille2]);
        if (game.knight >= 0 && Obj(game.knight).slot == kObjUsed &&
            Obj(game.knight).sprite == game.picture[kBrok1] && thrown != nullptr) {
            const int32_t sx = thrown->defaultX + kOriginX, sy = thrown->defaultY + kOriginY;
            for (int32_t start = 0; start < frames; start += 3) {
                for (int32_t dy : {1, 2}) {
                    // Thrown `start` frames from now: as far back up its course.
                    straws.push_back(
                        {sx, sx, sy - dy * start, thrown->width, thrown->height, -2, 2, dy});
                }
            }
        }
        // A jump rises at once, then moves every other frame.
        static const int32_t kLift[8] = {10, 10, 16, 20, 21, 16, 10, 0};
        Box h = hero;
        int32_t x = hero.x, f = facing, fl = floor;
        const int32_t margin = 3;
        for (int32_t t = 1; t <= frames; ++t) {
            if (action == kClimbUp || action == kClimbDown) {
                if (t % 2 == 0) h.y += action == kClimbUp ? -5 : 5;
            } else if (action == kJump) {
                const int32_t k = std::min(t / 2, 7);
                if (t % 2 == 0 && k >= 1 && k <= 6) {
                    const bool left = f == 1;
                    if (left ? x > WalkLimitLeft(floor) : x < WalkLimitRight(floor)) {
                        x += left ? -6 : 6;
                    }
                }
                h.x = x;
                h.y = hero.y - kLift[k];
            } else if (action >= 0 && t % 2 == 0) {
                m.Apply(static_cast<Action>(action), &fl, &x, &f);
                h.x = x;
            }
            const Box wide{h.x - margin, h.y - margin, h.w + 2 * margin, h.h + 2 * margin};
            for (Straw& st : straws) {
                if (st.y >= kStrawFreeRow) continue;
                st.y += st.dy;
                st.xlo = std::max(st.xlo + st.dxlo, kStrawLeftTurn - 2);
                st.xhi = std::min(st.xhi + st.dxhi, kStrawRightTurn + 2);
                if (st.xlo < kStrawLeftTurn && st.dxlo < 0) st.dxlo = -st.dxlo;
                if (st.xhi > kStrawRightTurn && st.dxhi > 0) st.dxhi = -st.dxhi;
                const int32_t feet = st.y + st.h;
                for (int32_t row = 1; row <= 4; ++row) {
                    if (feet - 2 < kFloorRow[row] && kFloorRow[row] < feet) {
                        st.dxlo = -2;
                        st.dxhi = 2;
                    }
                }
                const Box sb{st.xlo - 2, st.y, st.xhi - st.xlo + st.w + 4, st.h};
                if (Touches(wide, sb) || Touches(sb, wide)) return t;
            }
        }
        return frames + 1;
    }

    bool climbUp_ = true;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeKongPlayer() {
    return std::make_unique<KongPlayer>();
}

}  // namespace levels
