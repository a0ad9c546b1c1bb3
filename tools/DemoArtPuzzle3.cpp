// The demo art of the sand-carrying game (puzzle 17): three plank walkways with ladders between
// them, the sand heap at the foot, the fire at the top, three pumps whose jets run down the
// walkways from the right, and the key panel under the scene. The scene's pictures are the
// scene window's size, drawn at its corner; a figure or a jet's head stands at the same place
// for the same walkway position in every picture, so that what a player sees is what the rules
// test.
#include <algorithm>
#include <cstdlib>

#include "puzzles/Puzzle3.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace demo {

namespace {

using puzzles::kSandLength;

constexpr int kW = 320, kH = 240;             // the scene window
constexpr int kFloor[4] = {0, 204, 138, 72};  // each walkway's floor row
const Colour kPlank{160, 110, 60};
const Colour kRail{110, 80, 50};
const Colour kSand{230, 200, 120};
const Colour kWater{70, 150, 240};
const Colour kShirt{200, 60, 60};
const Colour kSkin{240, 200, 160};

int PositionX(int p) {  // the centre of walkway position p
    return 44 + (p - 1) * 33;
}

RgbaImage Window() {
    return MakeImage(kW, kH, kClear);
}

void Line(RgbaImage& img, int x0, int y0, int x1, int y1, int radius, Colour c) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
        FillDisc(img, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, radius, c);
    }
}

// The figure with its feet at (x, y): `pose` 0 walking, 1 bending to the heap, 2 with the sack
// on its shoulder, 3 arms up with the sack, 4 arms thrown forward.
void Figure(RgbaImage& img, int x, int y, int pose) {
    const int bend = pose == 1 ? 8 : 0;
    FillRect(img, x - 5, y - 14, x - 2, y, kBlack);  // legs
    FillRect(img, x + 2, y - 14, x + 5, y, kBlack);
    FillRect(img, x - 6 - bend, y - 30 + bend / 2, x + 6 - bend, y - 14, kShirt);
    FillDisc(img, x - bend, y - 35 + bend, 5, kSkin);
    if (pose == 1) Line(img, x - 10, y - 22, x - 18, y - 6, 1, kSkin);
    if (pose == 2) FillDisc(img, x + 6, y - 32, 6, kSand);
    if (pose == 3) {
        Line(img, x - 4, y - 28, x - 2, y - 44, 1, kSkin);
        FillDisc(img, x, y - 48, 7, kSand);
    }
    if (pose == 4) Line(img, x + 4, y - 28, x + 16, y - 36, 1, kSkin);
    if (pose == 0) {
        Line(img, x - 6, y - 28, x - 9, y - 17, 1, kSkin);
        Line(img, x + 6, y - 28, x + 9, y - 17, 1, kSkin);
    }
}

RgbaImage Decor() {
    RgbaImage img = MakeImage(kW, kH, Colour{60, 50, 70});
    FillRect(img, 0, 210, kW - 1, kH - 1, Colour{80, 70, 60});  // the ground
    // Ladders at positions 1 to 6 between walkways 1 and 2 and between 2 and 3.
    for (int p = 1; p <= 6; ++p) {
        const int x = PositionX(p);
        for (int k = 1; k <= 2; ++k) {
            FillRect(img, x - 9, kFloor[k + 1], x - 8, kFloor[k], kRail);
            FillRect(img, x + 8, kFloor[k + 1], x + 9, kFloor[k], kRail);
            for (int y = kFloor[k + 1] + 8; y < kFloor[k]; y += 10) {
                FillRect(img, x - 8, y, x + 8, y, kRail);
            }
        }
    }
    for (int k = 1; k <= 3; ++k) {
        const int right = PositionX(kSandLength[k]) + 16;
        FillRect(img, PositionX(1) - 18, kFloor[k] + 1, right, kFloor[k] + 6, kPlank);
        FrameRect(img, PositionX(1) - 18, kFloor[k] + 1, right, kFloor[k] + 6, 1, kRail);
        for (int p = 1; p <= kSandLength[k]; ++p) {  // a nail at each position
            FillDisc(img, PositionX(p), kFloor[k] + 3, 1, kRail);
        }
    }
    // The pumps' housings stay in view while they wait; their pictures light and spout.
    for (int k = 1; k <= 3; ++k) {
        const int y = kFloor[k];
        const int px = k == 3 ? 300 : PositionX(kSandLength[k]) + 30;
        const int py = k == 3 ? y - 58 : y - 30;
        FillRect(img, px - 8, py, px + 8, py + 24, Colour{90, 100, 120});
        FrameRect(img, px - 8, py, px + 8, py + 24, 1, kBlack);
    }
    // The brazier at the top, where walkway 3 ends.
    FillRect(img, 290, kFloor[3] - 10, 316, kFloor[3] + 6, Colour{70, 70, 80});
    DrawText(img, 4, 4, "FEU", 1, kWhite);
    return img;
}

RgbaImage FigureAt(int walkway, int p, int pose) {
    RgbaImage img = Window();
    Figure(img, PositionX(p), kFloor[walkway], pose);
    return img;
}

// Pump k's picture for counter v: the pump at the walkway's right end, a red light when it is
// ready, and from 1 on the jet from the pump down to its head.
RgbaImage Pump(int k, int v) {
    RgbaImage img = Window();
    const int n = kSandLength[k];
    const int y = kFloor[k];
    const int px = k == 3 ? 300 : PositionX(n) + 30;
    const int py = k == 3 ? y - 58 : y - 30;
    FillRect(img, px - 8, py, px + 8, py + 24, Colour{90, 100, 120});
    FrameRect(img, px - 8, py, px + 8, py + 24, 1, kBlack);
    FillDisc(img, px, py + 6, 3, v == 0 ? Colour{255, 40, 40} : Colour{60, 30, 30});
    if (v >= 1) {
        const int head = std::max(1, n + 1 - v);
        const int hx = PositionX(head), hy = y - 22;
        const int sx = k == 3 ? px - 6 : px - 8, sy = k == 3 ? py + 24 : py + 14;
        Line(img, sx, sy, std::min(sx, PositionX(n) + 8), hy, 3, kWater);
        Line(img, std::min(sx, PositionX(n) + 8), hy, hx, hy, 3, kWater);
        FillDisc(img, hx, hy, 9, kWater);  // the jet's head
        FillDisc(img, hx - 3, hy - 3, 3, kWhite);
        if (v > n) FillDisc(img, hx, hy + 8, 12, Colour{70, 150, 240, 160});
    }
    return img;
}

std::vector<RgbaImage> Fire() {
    std::vector<RgbaImage> frames;
    for (int f = 0; f < 5; ++f) {
        RgbaImage img = Window();
        const int base = kFloor[3] - 10;
        for (int i = 0; i < 4; ++i) {
            const int h = 10 + ((f + i * 2) % 5) * 4;
            const int x = 294 + i * 6;
            Line(img, x, base, x + ((f + i) % 3) - 1, base - h, 3, Colour{240, 120, 20});
            FillDisc(img, x, base - h / 2, 2, Colour{255, 230, 80});
        }
        frames.push_back(img);
    }
    return frames;
}

std::vector<RgbaImage> Water() {
    std::vector<RgbaImage> frames;
    for (int f = 0; f < 5; ++f) {
        RgbaImage img = Window();
        FillRect(img, 236, 216, kW - 1, kH - 1, kWater);
        for (int x = 236 + f * 3; x < kW; x += 15) FillRect(img, x, 219, x + 6, 220, kWhite);
        frames.push_back(img);
    }
    return frames;
}

std::vector<RgbaImage> Heap() {
    std::vector<RgbaImage> frames;
    for (int level = 0; level <= 5; ++level) {
        RgbaImage img = Window();
        const int layers = 5 - level;
        for (int i = 0; i < layers; ++i) {
            FillRect(img, 2 + i * 2, kFloor[1] - 4 - i * 5, 24 - i * 2, kFloor[1], kSand);
        }
        frames.push_back(img);
    }
    return frames;
}

std::vector<RgbaImage> ThrownSand() {
    std::vector<RgbaImage> frames;
    for (int f = 0; f < 2; ++f) {
        RgbaImage img = Window();
        const int x0 = PositionX(8) + 4 + f * 10, y0 = kFloor[3] - 46 + f * 8;
        for (int i = 0; i < 6; ++i) FillDisc(img, x0 + i * 3, y0 + (i % 3) * 3, 2, kSand);
        frames.push_back(img);
    }
    return frames;
}

// The key panel under the scene: Space, then the four arrows.
struct Key {
    int left, top, right, bottom;
    const char* label;
};
const Key kKeys[5] = {
    {100, 415, 220, 445, "ESPACE"}, {300, 380, 340, 410, "^"}, {250, 415, 290, 445, "<"},
    {300, 415, 340, 445, "V"},      {350, 415, 390, 445, ">"},
};

void DrawKey(RgbaImage& img, const Key& k, bool lit) {
    FillRect(img, k.left, k.top, k.right, k.bottom,
             lit ? Colour{250, 210, 60} : Colour{90, 90, 100});
    FrameRect(img, k.left, k.top, k.right, k.bottom, 2, kBlack);
    DrawText(img, (k.left + k.right - TextWidth(k.label, 2)) / 2, k.top + 8, k.label, 2, kBlack);
}

RgbaImage Fond() {
    RgbaImage img = Board("LE PORTEUR DE SABLE", Colour{30, 30, 45});
    FrameRect(img, 156, 116, 483, 363, 4, kPlank);
    for (const Key& k : kKeys) DrawKey(img, k, false);
    DrawText(img, 420, 392, "PRENEZ LE SABLE", 1, kWhite);
    DrawText(img, 420, 404, "EN BAS A GAUCHE,", 1, kWhite);
    DrawText(img, 420, 416, "JETEZ-LE SUR LE FEU", 1, kWhite);
    DrawText(img, 420, 428, "EN HAUT A DROITE.", 1, kWhite);
    DrawText(img, 420, 440, "GARE AUX JETS D'EAU!", 1, Colour{120, 190, 255});
    return img;
}

std::vector<RgbaImage> Intro() {
    RgbaImage title = MakeImage(kW, kH, Colour{50, 40, 30});
    FrameRect(title, 0, 0, kW - 1, kH - 1, 3, kSand);
    DrawText(title, 40, 40, "LE SABLE", 4, kSand);
    DrawText(title, 60, 80, "ET LE FEU", 4, Colour{240, 120, 20});
    Figure(title, 160, 190, 2);
    DrawText(title, 40, 210, "UNE TOUCHE POUR JOUER", 2, kWhite);
    std::vector<RgbaImage> frames{title, MakeImage(1, 1, kClear)};
    // Frames 2 to 6: Space, Up, Left, Down, Right lit.
    const int order[5] = {0, 1, 2, 3, 4};
    for (int i : order) {
        RgbaImage img = MakeImage(640, 480, kClear);
        DrawKey(img, kKeys[i], true);
        frames.push_back(img);
    }
    return frames;
}

std::vector<uint8_t> Sound(const std::string& name) {
    if (name == "S016a") return WavBytes(Melody({76}, 0.04, kDemoSoundRate));
    if (name == "S016b") return WavBytes(Melody({55, 60}, 0.08, kDemoSoundRate));
    if (name == "S016c") return WavBytes(Melody({67, 72, 79}, 0.07, kDemoSoundRate));
    if (name == "S016d") return WavBytes(Melody({79, 72, 67, 60, 55}, 0.08, kDemoSoundRate));
    if (name == "S016e") return WavBytes(Melody({48, 0, 43}, 0.15, kDemoSoundRate));
    if (name == "S016f") return WavBytes(Melody({60, 64, 67, 72, 0, 67, 72}, 0.1, kDemoSoundRate));
    if (name == "GO105") return WavBytes(Melody({72, 74, 76, 77, 79}, 0.12, kDemoSoundRate));
    if (name == "gen_pomp") return WavBytes(Melody({40, 0, 43, 0}, 0.09, kDemoSoundRate));
    return {};
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzle3(const std::string& file) {
    if (file.size() < 4) return {};
    const std::string name = file.substr(0, file.size() - 4);
    if (file.compare(file.size() - 4, 4, ".wav") == 0) return Sound(name);
    if (name == "fond") return Spr({Fond()}, 0, 0);
    if (name == "intro") return Spr(Intro(), 0, 0);
    if (name == "decor") return Spr({Decor()}, 0, 0);
    if (name == "anim1" || name == "anim2" || name == "anim3") {
        const int k = name.back() - '0';
        std::vector<RgbaImage> frames;
        for (int p = 1; p <= kSandLength[k]; ++p) frames.push_back(FigureAt(k, p, 0));
        return Spr(frames, 0, 0);
    }
    if (name == "anim5") return Spr({FigureAt(1, 1, 1), FigureAt(1, 1, 2)}, 0, 0);
    if (name == "anim4") return Spr({FigureAt(3, 8, 3), FigureAt(3, 8, 4)}, 0, 0);
    if (name == "pomp1" || name == "pomp2" || name == "pomp3") {
        const int k = name.back() - '0';
        std::vector<RgbaImage> frames;
        for (int v = 0; v <= kSandLength[k] + 1; ++v) frames.push_back(Pump(k, v));
        return Spr(frames, 0, 0);
    }
    if (name == "jetsable") return Spr(ThrownSand(), 0, 0);
    if (name == "flamme") return Spr(Fire(), 0, 0);
    if (name == "eau") return Spr(Water(), 0, 0);
    if (name == "sable") return Spr(Heap(), 0, 0);
    return {};
}

}  // namespace demo
