// The demo art of the labyrinth: a maze of 20 x 15 corridor cells carved from a fixed seed, drawn
// as stone floor and brick walls with the same walls in the mask, torch places along the way out
// spaced so that the light needs them, the exit at the top and the start at the bottom; the five
// light maps; the figure with its torch in eight directions; the footsteps and the torch.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "puzzles/Laby.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/LabyFiles.h"

namespace demo {

namespace {

using namespace puzzles;

// Cells: an interior of 48 x 48 pixels every 64, walls of 16 between. Column 9 of row 14 holds the
// start (the figure's square at (735, 1044)), column 13 of row 0 the exit.
constexpr int kCols = 20, kRows = 15;
constexpr int kPitch = 64, kInterior = 48;
constexpr int kLeft0 = 148, kTop0 = 140;
constexpr int kStartCol = 9, kStartRow = 14, kExitCol = 13, kExitRow = 0;
// Cells of corridor the light lasts, less a margin for the turns: a torch every so many.
constexpr int kTorchSpacing = 44;

int CellLeft(int c) {
    return kLeft0 + kPitch * c;
}
int CellTop(int r) {
    return kTop0 + kPitch * r;
}

struct Maze {
    // Open passages: east of cell (c, r) and south of it.
    bool east[kRows][kCols] = {};
    bool south[kRows][kCols] = {};
    bool torch[kRows][kCols] = {};
    std::vector<int> route;  // cells r * kCols + c from the start to the exit
};

uint32_t Next(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// The cells from the start to the exit through open passages.
std::vector<int> Route(const Maze& m) {
    std::vector<int> from(kCols * kRows, -1);
    std::deque<int> queue{kStartRow * kCols + kStartCol};
    from[queue.front()] = queue.front();
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        const int c = cell % kCols, r = cell / kCols;
        const int next[4] = {c + 1 < kCols && m.east[r][c] ? cell + 1 : -1,
                             c > 0 && m.east[r][c - 1] ? cell - 1 : -1,
                             r + 1 < kRows && m.south[r][c] ? cell + kCols : -1,
                             r > 0 && m.south[r - 1][c] ? cell - kCols : -1};
        for (int n : next) {
            if (n < 0 || from[n] >= 0) continue;
            from[n] = cell;
            queue.push_back(n);
        }
    }
    std::vector<int> route;
    for (int cell = kExitRow * kCols + kExitCol; from[cell] != cell; cell = from[cell]) {
        route.push_back(cell);
    }
    route.push_back(kStartRow * kCols + kStartCol);
    std::reverse(route.begin(), route.end());
    return route;
}

// A maze carved depth first; seeds are tried in turn until the way out is long enough to need
// torches (more than twice the light's reach).
Maze MakeMaze() {
    for (uint32_t attempt = 0;; ++attempt) {
        Maze m;
        uint32_t seed = 0x1ab7u + attempt * 7919u;
        bool seen[kRows][kCols] = {};
        std::vector<int> stack{kStartRow * kCols + kStartCol};
        seen[kStartRow][kStartCol] = true;
        while (!stack.empty()) {
            const int cell = stack.back();
            const int c = cell % kCols, r = cell / kCols;
            int options[4], count = 0;
            if (c + 1 < kCols && !seen[r][c + 1]) options[count++] = 0;
            if (c > 0 && !seen[r][c - 1]) options[count++] = 1;
            if (r + 1 < kRows && !seen[r + 1][c]) options[count++] = 2;
            if (r > 0 && !seen[r - 1][c]) options[count++] = 3;
            if (count == 0) {
                stack.pop_back();
                continue;
            }
            const int dir = options[Next(seed) % uint32_t(count)];
            int nc = c, nr = r;
            if (dir == 0) m.east[r][c] = true, nc = c + 1;
            if (dir == 1) m.east[r][c - 1] = true, nc = c - 1;
            if (dir == 2) m.south[r][c] = true, nr = r + 1;
            if (dir == 3) m.south[r - 1][c] = true, nr = r - 1;
            seen[nr][nc] = true;
            stack.push_back(nr * kCols + nc);
        }
        m.route = Route(m);
        if (int(m.route.size()) < 2 * kTorchSpacing + 12) continue;
        // Torch places on the way out, and one in a few dead ends to tempt the player aside.
        for (size_t i = kTorchSpacing; i + 6 < m.route.size(); i += kTorchSpacing) {
            m.torch[m.route[i] / kCols][m.route[i] % kCols] = true;
        }
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                const int doors = (c + 1 < kCols && m.east[r][c]) + (c > 0 && m.east[r][c - 1]) +
                                  (r + 1 < kRows && m.south[r][c]) + (r > 0 && m.south[r - 1][c]);
                if (doors == 1 && (r * 7 + c * 3) % 11 == 0) m.torch[r][c] = true;
            }
        }
        return m;
    }
}

const Maze& TheMaze() {
    static const Maze maze = MakeMaze();
    return maze;
}

// What each pixel of the map is.
enum class Ground : uint8_t { Wall, Floor, Torch, Exit, Start };

std::vector<Ground> Layout() {
    const Maze& m = TheMaze();
    std::vector<Ground> g(kLabyMapBytes, Ground::Wall);
    auto fill = [&](int left, int top, int w, int h, Ground v) {
        for (int y = top; y < top + h; ++y) {
            std::fill_n(g.begin() + long(y) * kLabyMapWidth + left, w, v);
        }
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const int x = CellLeft(c), y = CellTop(r);
            const Ground floor = r == kExitRow && c == kExitCol     ? Ground::Exit
                                 : r == kStartRow && c == kStartCol ? Ground::Start
                                                                    : Ground::Floor;
            fill(x, y, kInterior, kInterior, floor);
            if (c + 1 < kCols && m.east[r][c])
                fill(x + kInterior, y, kPitch - kInterior, kInterior, Ground::Floor);
            if (r + 1 < kRows && m.south[r][c])
                fill(x, y + kInterior, kInterior, kPitch - kInterior, Ground::Floor);
            if (m.torch[r][c]) fill(x + 18, y + 18, 12, 12, Ground::Torch);
        }
    }
    return g;
}

// Palette: 0 black; 1..63 floor stone; 64..127 brick; 128..159 flame; 160..191 the exit's
// gold; 192..223 the start's blue; 224..255 greys for the letters.
std::vector<uint8_t> Palette() {
    std::vector<uint8_t> p(768, 0);
    auto set = [&](int i, double r, double g, double b) {
        p[3 * i] = uint8_t(std::clamp(r, 0.0, 255.0));
        p[3 * i + 1] = uint8_t(std::clamp(g, 0.0, 255.0));
        p[3 * i + 2] = uint8_t(std::clamp(b, 0.0, 255.0));
    };
    for (int i = 0; i < 63; ++i) set(1 + i, 70 + i * 1.9, 58 + i * 1.6, 40 + i * 1.2);
    for (int i = 0; i < 64; ++i) set(64 + i, 90 + i * 2.2, 40 + i * 0.9, 30 + i * 0.6);
    for (int i = 0; i < 32; ++i) set(128 + i, 200 + i * 1.7, 70 + i * 5.5, 10 + i * 2);
    for (int i = 0; i < 32; ++i) set(160 + i, 120 + i * 4, 100 + i * 4, 20 + i);
    for (int i = 0; i < 32; ++i) set(192 + i, 30 + i * 2, 60 + i * 3, 120 + i * 4);
    for (int i = 0; i < 32; ++i) set(224 + i, 120 + i * 4.2, 120 + i * 4.2, 120 + i * 4.2);
    return p;
}

uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Letters drawn in colour index `index` into the picture.
void Letters(std::vector<uint8_t>& picture, int x, int y, const std::string& text, uint8_t index) {
    RgbaImage img = MakeImage(TextWidth(text, 2) + 2, 16, kClear);
    DrawText(img, 0, 0, text, 2, kWhite);
    for (int v = 0; v < img.height; ++v) {
        for (int u = 0; u < img.width; ++u) {
            if (img.At(u, v)[3] == 0) continue;
            if (x + u < 0 || x + u >= kLabyMapWidth || y + v < 0 || y + v >= kLabyMapHeight)
                continue;
            picture[size_t(y + v) * kLabyMapWidth + size_t(x + u)] = index;
        }
    }
}

std::vector<uint8_t> Picture(const std::vector<Ground>& g) {
    std::vector<uint8_t> pic(kLabyMapBytes);
    for (int y = 0; y < kLabyMapHeight; ++y) {
        for (int x = 0; x < kLabyMapWidth; ++x) {
            const size_t i = size_t(y) * kLabyMapWidth + size_t(x);
            const uint32_t h = Hash(uint32_t(x), uint32_t(y));
            int v = 0;
            switch (g[i]) {
                case Ground::Wall: {
                    // Bricks of 24 x 10 with mortar, every other course shifted.
                    const int course = y / 10, shift = (course & 1) * 12;
                    const bool mortar = y % 10 == 0 || (x + shift) % 24 == 0;
                    v = mortar
                            ? 66
                            : 80 + int((Hash(uint32_t((x + shift) / 24), uint32_t(course)) % 30)) +
                                  int(h % 8);
                    break;
                }
                case Ground::Torch:
                case Ground::Floor: {
                    // Flagstones of 16 x 16 with dark joints.
                    const bool joint = x % 16 == 0 || y % 16 == 0;
                    v = joint
                            ? 6
                            : 24 + int(Hash(uint32_t(x / 16), uint32_t(y / 16)) % 20) + int(h % 6);
                    break;
                }
                case Ground::Exit:
                    v = 170 + int(h % 8) + ((x / 8 + y / 8) % 2) * 8;
                    break;
                case Ground::Start:
                    v = 196 + int(h % 6);
                    break;
            }
            pic[i] = uint8_t(v);
        }
    }
    // The torches: a bracket and a flame over each torch place.
    const Maze& m = TheMaze();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (!m.torch[r][c]) continue;
            const int cx = CellLeft(c) + 24, cy = CellTop(r) + 24;
            for (int y = -14; y <= 14; ++y) {
                for (int x = -10; x <= 10; ++x) {
                    const size_t i = size_t(cy + y) * kLabyMapWidth + size_t(cx + x);
                    if (y >= 2 && std::abs(x) <= 2) {
                        pic[i] = 70;  // the stick
                    } else if (y < 2) {
                        const double w = (y + 14) / 16.0 * 8.0;  // widest near the stick
                        if (std::abs(x) <= w * (1.0 - std::abs(x) / 12.0)) {
                            pic[i] = uint8_t(
                                128 + std::clamp(31 - std::abs(x) * 3 - (y + 14) / 3, 0, 31));
                        }
                    }
                }
            }
        }
    }
    Letters(pic, CellLeft(kExitCol) + 1, CellTop(kExitRow) + 16, "SORTIE", 224);
    Letters(pic, CellLeft(kStartCol) - 2, CellTop(kStartRow) + 48, "DEPART", 255);
    return pic;
}

std::vector<uint8_t> Mask(const std::vector<Ground>& g) {
    std::vector<uint8_t> mask(kLabyMapBytes);
    for (size_t i = 0; i < mask.size(); ++i) {
        mask[i] = g[i] == Ground::Wall ? kLabyWall : g[i] == Ground::Torch ? kLabyTorch : 0;
    }
    return mask;
}

// Circles around the figure's square (its centre at column 141, row 118 of the window), full
// light inside and a soft edge, smaller at each level.
std::vector<uint8_t> LightMaps() {
    const double radius[kLabyLightLevels] = {38, 54, 70, 90, 116};
    std::vector<uint8_t> maps(size_t(kLabyLightLevels) * kLabyLightMapEntries);
    for (int level = 0; level < kLabyLightLevels; ++level) {
        const double outer = radius[level], inner = outer * 0.45;
        for (int y = 0; y < kLabyViewHeight; ++y) {
            for (int x = 0; x < kLabyViewWidth; ++x) {
                const double d = std::hypot(x - 141.0, y - 118.0);
                double t = std::clamp((d - inner) / (outer - inner), 0.0, 1.0);
                t = t * t * (3 - 2 * t);
                maps[size_t(level) * kLabyLightMapEntries + size_t(y) * kLabyViewWidth +
                     size_t(x)] = uint8_t(std::lround(255 * (1 - t)));
            }
        }
    }
    return maps;
}

// The figure seen from above, facing (dx, dy), its feet `swing` (-1 .. 1) apart along the way.
RgbaImage FigureFrame(double dx, double dy, double swing) {
    const double len = std::hypot(dx, dy);
    dx /= len, dy /= len;
    RgbaImage img = MakeImage(kLabyBodySize, kLabyBodySize, kClear);
    const double cx = 18, cy = 18, sx = -dy, sy = dx;  // side vector
    auto at = [](double v) { return int(std::lround(v)); };
    FillDisc(img, 19, 20, 15, Colour{0, 0, 0, 120});  // shadow
    for (int side : {-1, 1}) {
        const double along = side * swing * 7;
        FillDisc(img, at(cx + sx * side * 6 + dx * (6 + along)),
                 at(cy + sy * side * 6 + dy * (6 + along)), 4, Colour{70, 40, 20});
    }
    FillDisc(img, 18, 18, 12, Colour{30, 70, 150});  // cloak
    FillDisc(img, 18, 18, 10, Colour{50, 100, 190});
    FillDisc(img, at(cx + dx * 4), at(cy + dy * 4), 6, Colour{235, 195, 150});  // head
    FillDisc(img, at(cx + dx * 2), at(cy + dy * 2), 4, Colour{120, 70, 30});    // hair behind
    FillDisc(img, at(cx + dx * 5), at(cy + dy * 5), 4, Colour{235, 195, 150});
    // The torch held out in the right hand, its flame ahead.
    const double hx = cx + sx * 12 + dx * 7, hy = cy + sy * 12 + dy * 7;
    FillDisc(img, at(hx), at(hy), 4, Colour{255, 150, 20});
    FillDisc(img, at(hx), at(hy), 2, Colour{255, 250, 190});
    return img;
}

std::vector<uint8_t> FigureSprite() {
    struct Dir {
        double dx, dy;
        int frames;
    };
    // In frame order: left, left-up, up, right-up, right, right-down, down, left-down.
    const Dir dirs[8] = {{-1, 0, 4}, {-1, -1, 2}, {0, -1, 4}, {1, -1, 2},
                         {1, 0, 4},  {1, 1, 2},   {0, 1, 4},  {-1, 1, 2}};
    const double walk4[4] = {0, 1, 0, -1}, walk2[2] = {1, -1};
    std::vector<RgbaImage> frames;
    for (const Dir& d : dirs) {
        for (int f = 0; f < d.frames; ++f) {
            frames.push_back(FigureFrame(d.dx, d.dy, d.frames == 4 ? walk4[f] : walk2[f]));
        }
    }
    // Drawn at (320, 220): its square covers the one the mask tests.
    return Spr(frames, 2, 0);
}

// A footstep: a short thud, its pitch telling the feet apart.
std::vector<int16_t> Step(double hz) {
    std::vector<int16_t> pcm(size_t(0.07 * kDemoSoundRate));
    uint32_t noise = 12345;
    for (size_t i = 0; i < pcm.size(); ++i) {
        const double t = double(i) / kDemoSoundRate;
        const double env = std::exp(-t * 60);
        const double n = double(int32_t(Next(noise) & 0xFFFF) - 32768) / 32768.0;
        pcm[i] = int16_t(std::lround(env * 9000 * (std::sin(6.283185307 * hz * t) + 0.35 * n)));
    }
    return pcm;
}

}  // namespace

std::vector<uint8_t> DemoArtLaby(const std::string& file) {
    if (file == "laby.spr") return FigureSprite();
    if (file == "pas_d.wav") return WavBytes(Step(170));
    if (file == "pas_g.wav") return WavBytes(Step(130));
    if (file == "torche.wav")
        return WavBytes(Melody({64, 68, 71, 76, 0, 76}, 0.07, kDemoSoundRate));
    if (file == "lab.pal") {
        const std::vector<uint8_t> palette = Palette();
        return labyfiles::PictureFile(palette.data(), Picture(Layout()).data());
    }
    if (file == "lab.msk") return labyfiles::MaskFile(Mask(Layout()).data());
    if (file == "laby.lum") return labyfiles::LightFile(LightMaps().data());
    return {};
}

}  // namespace demo
