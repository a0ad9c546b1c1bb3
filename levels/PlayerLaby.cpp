// The labyrinth's player: it reads the maze's walls and torch places as the picture shows them,
// and each frame the figure's place and the light left; it plans the way out through the torch
// places the light needs and holds the arrow keys of the next step.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Laby.h"

namespace levels {

namespace {

using puzzles::LabyState;
using vl::media::ScriptContext;

// Places on the 4-pixel grid the figure moves on.
constexpr int32_t kNx = puzzles::kLabyMaxX / puzzles::kLabyStep + 1;        // x 0 .. 1280
constexpr int32_t kNy = (puzzles::kLabyMaxY + 2) / puzzles::kLabyStep + 1;  // y 0 .. 972
constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
// Frames of light a torch gives, and what the plan keeps in hand.
constexpr int32_t kFullLight = puzzles::kLabyLightLevels * (puzzles::kLabyLightTimer + 2);
constexpr int32_t kMargin = 40;

struct Dir {
    int32_t dx, dy;
};
// Straight steps first, so that the figure walks straight where that is as short.
constexpr Dir kDirs[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

class LabyPlayer : public PuzzlePlayer {
  public:
    void Frame(ScriptContext& ctx) override {
        const LabyState* s = puzzles::LabyRunningState();
        const uint8_t* mask = puzzles::LabyRunningMask();
        if (s == nullptr || mask == nullptr) return;
        if (!ready_) Prepare(mask);
        const int32_t here = Index(s->x / puzzles::kLabyStep, s->y / puzzles::kLabyStep);
        Hold(ctx, NextKeys(here, LightLeft(*s)));
    }

  private:
    static int32_t Index(int32_t ix, int32_t iy) { return iy * kNx + ix; }

    // The frames before darkness: the rest of this level, then 252 for each level below.
    static int32_t LightLeft(const LabyState& s) {
        return s.timer + 2 + s.level * (puzzles::kLabyLightTimer + 2);
    }

    // Walls and torch places of every square through sums over the mask, the place a step leads
    // to, and the distance fields to the exit and to each torch place.
    void Prepare(const uint8_t* mask) {
        ready_ = true;
        const int32_t w = puzzles::kLabyMapWidth, h = puzzles::kLabyMapHeight;
        std::vector<int32_t> walls(size_t(w + 1) * (h + 1), 0), torches(walls.size(), 0);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t v = mask[size_t(y) * w + x];
                const size_t i = size_t(y + 1) * (w + 1) + x + 1;
                walls[i] =
                    (v == puzzles::kLabyWall) + walls[i - 1] + walls[i - w - 1] - walls[i - w - 2];
                torches[i] = (v == puzzles::kLabyTorch) + torches[i - 1] + torches[i - w - 1] -
                             torches[i - w - 2];
            }
        }
        auto sum = [&](const std::vector<int32_t>& s, int32_t left, int32_t top) {
            const int32_t n = puzzles::kLabyBodySize;
            auto at = [&](int32_t x, int32_t y) { return s[size_t(y) * (w + 1) + x]; };
            return at(left + n, top + n) - at(left, top + n) - at(left + n, top) + at(left, top);
        };
        free_.assign(size_t(kNx) * kNy, 0);
        torch_.assign(free_.size(), 0);
        std::vector<int32_t> exits;
        for (int32_t iy = 0; iy < kNy; ++iy) {
            for (int32_t ix = 0; ix < kNx; ++ix) {
                const int32_t x = ix * puzzles::kLabyStep, y = iy * puzzles::kLabyStep;
                const int32_t left = std::clamp(x + puzzles::kLabyBodyDx, 0, w - 38);
                const int32_t top = std::clamp(y + puzzles::kLabyBodyDy, 0, h - 38);
                if (sum(walls, left, top) != 0) continue;
                free_[Index(ix, iy)] = 1;
                torch_[Index(ix, iy)] = sum(torches, left, top) != 0;
                if (puzzles::LabyAtExit(x, y)) exits.push_back(Index(ix, iy));
            }
        }
        fields_.push_back(Field(exits));  // field 0: the exit
        // One field for each group of touching torch places.
        std::vector<uint8_t> grouped(free_.size(), 0);
        for (int32_t start = 0; start < kNx * kNy; ++start) {
            if (torch_[start] == 0 || grouped[start] != 0) continue;
            std::vector<int32_t> group{start};
            grouped[start] = 1;
            for (size_t k = 0; k < group.size(); ++k) {
                const int32_t ix = group[k] % kNx, iy = group[k] / kNx;
                for (int32_t d = 0; d < 4; ++d) {
                    const int32_t nx = ix + kDirs[d].dx, ny = iy + kDirs[d].dy;
                    if (nx < 0 || ny < 0 || nx >= kNx || ny >= kNy) continue;
                    const int32_t n = Index(nx, ny);
                    if (torch_[n] == 0 || grouped[n] != 0) continue;
                    grouped[n] = 1;
                    group.push_back(n);
                }
            }
            groups_.push_back(group);
            fields_.push_back(Field(group));
        }
        // From any place of a torch group, with full light, to each target.
        const size_t n = fields_.size();
        between_.assign(n * n, kFar);
        for (size_t g = 0; g < groups_.size(); ++g) {
            for (size_t t = 0; t < n; ++t) {
                for (int32_t p : groups_[g]) {
                    between_[(g + 1) * n + t] = std::min(between_[(g + 1) * n + t], fields_[t][p]);
                }
            }
        }
    }

    // Where the keys of a step lead from place p, as the module moves: across first, then up or
    // down from the new column; -1 when the figure would not move exactly by (dx, dy).
    int32_t Forward(int32_t p, Dir d) const {
        int32_t ix = p % kNx, iy = p / kNx;
        const int32_t x = ix * puzzles::kLabyStep, y = iy * puzzles::kLabyStep;
        if (d.dx < 0 && (x <= 0 || !free_[Index(ix - 1, iy)])) return -1;
        if (d.dx > 0 && (x >= puzzles::kLabyMaxX || !free_[Index(ix + 1, iy)])) return -1;
        ix += d.dx;
        if (d.dy < 0 && (y <= 0 || !free_[Index(ix, iy - 1)])) return -1;
        if (d.dy > 0 && (y >= puzzles::kLabyMaxY || !free_[Index(ix, iy + 1)])) return -1;
        return Index(ix, iy + d.dy);
    }

    // Steps from every place to the nearest of `targets`.
    std::vector<int32_t> Field(const std::vector<int32_t>& targets) const {
        std::vector<int32_t> dist(free_.size(), kFar);
        std::deque<int32_t> queue;
        for (int32_t t : targets) {
            dist[t] = 0;
            queue.push_back(t);
        }
        while (!queue.empty()) {
            const int32_t q = queue.front();
            queue.pop_front();
            const int32_t qx = q % kNx, qy = q / kNx;
            for (const Dir& d : kDirs) {
                const int32_t px = qx - d.dx, py = qy - d.dy;
                if (px < 0 || py < 0 || px >= kNx || py >= kNy) continue;
                const int32_t p = Index(px, py);
                if (!free_[p] || dist[p] != kFar || Forward(p, d) != q) continue;
                dist[p] = dist[q] + 1;
                queue.push_back(p);
            }
        }
        return dist;
    }

    // The field to walk down now: the exit when the light reaches it, else the first torch group
    // of the shortest way out whose every stretch the light covers.
    size_t Target(int32_t here, int32_t light) const {
        if (fields_[0][here] <= light - kMargin) return 0;
        const size_t n = fields_.size();
        // Dijkstra over the torch groups: cost[g] = steps to reach group g, first[g] its first hop.
        std::vector<int64_t> cost(n, std::numeric_limits<int64_t>::max());
        std::vector<size_t> first(n, 0);
        std::vector<bool> done(n, false);
        for (size_t g = 1; g < n; ++g) {
            const int32_t d = fields_[g][here];
            if (d > 0 && d <= light - kMargin) cost[g] = d, first[g] = g;
        }
        int64_t best = std::numeric_limits<int64_t>::max();
        size_t bestFirst = 0;
        for (;;) {
            size_t g = 0;
            for (size_t k = 1; k < n; ++k) {
                if (!done[k] && cost[k] != std::numeric_limits<int64_t>::max() &&
                    (g == 0 || cost[k] < cost[g])) {
                    g = k;
                }
            }
            if (g == 0) break;
            done[g] = true;
            const int32_t toExit = between_[g * n];
            if (toExit <= kFullLight - kMargin && cost[g] + toExit < best) {
                best = cost[g] + toExit;
                bestFirst = first[g];
            }
            for (size_t k = 1; k < n; ++k) {
                const int32_t d = between_[g * n + k];
                if (done[k] || d > kFullLight - kMargin || cost[g] + d >= cost[k]) continue;
                cost[k] = cost[g] + d;
                first[k] = first[g];
            }
        }
        return bestFirst;  // 0 (the exit) when no plan reaches it
    }

    int32_t NextKeys(int32_t here, int32_t light) {
        const std::vector<int32_t>& field = fields_[Target(here, light)];
        if (field[here] == kFar || field[here] == 0) return 0;
        int32_t chosen = -1;
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t q = Forward(here, kDirs[k]);
            if (q < 0 || field[q] != field[here] - 1) continue;
            if (chosen < 0 || k == lastDir_) chosen = k;
        }
        if (chosen < 0) return 0;
        lastDir_ = chosen;
        const Dir d = kDirs[chosen];
        return (d.dx < 0 ? puzzles::kLabyLeft : 0) | (d.dx > 0 ? puzzles::kLabyRight : 0) |
               (d.dy < 0 ? puzzles::kLabyUp : 0) | (d.dy > 0 ? puzzles::kLabyDown : 0);
    }

    // Holds exactly the arrows of `keys` until the next frame.
    void Hold(ScriptContext& ctx, int32_t keys) {
        static constexpr std::array<std::pair<int32_t, uint8_t>, 4> kArrows = {{
            {puzzles::kLabyLeft, SCAN_LEFT},
            {puzzles::kLabyRight, SCAN_RIGHT},
            {puzzles::kLabyUp, SCAN_UP},
            {puzzles::kLabyDown, SCAN_DOWN},
        }};
        for (const auto& [bit, scan] : kArrows) {
            if ((keys & bit) != 0) {
                ctx.KeyDown(scan);
            } else {
                ctx.KeyUp(scan);
            }
        }
    }

    bool ready_ = false;
    std::vector<uint8_t> free_, torch_;
    std::vector<std::vector<int32_t>> groups_;
    std::vector<std::vector<int32_t>> fields_;  // 0 the exit, then one a torch group
    std::vector<int32_t> between_;              // [from group + 1][to field]
    int32_t lastDir_ = -1;
};

}  // namespace

std::unique_ptr<PuzzlePlayer> MakeLabyPlayer() {
    return std::make_unique<LabyPlayer>();
}

}  // namespace levels
