// The demo art of the crossbow gallery (puzzle 20): a shooting gallery at dusk, a crossbow seen
// from behind, a red aiming cross, a fireball in seven frames and 101 numbered objects, each a
// 50 x 50 picture filling the square a shot must hit.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "puzzles/Puzzwarp.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

const Colour kWood{150, 100, 50};
const Colour kDarkWood{90, 55, 25};
const Colour kSteel{190, 195, 210};

void Line(RgbaImage& img, int x0, int y0, int x1, int y1, int radius, Colour c) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
        FillDisc(img, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, radius, c);
    }
}

RgbaImage Background() {
    RgbaImage img = MakeImage(640, 480, kBlack);
    for (int y = 0; y < 480; ++y) {  // dusk: deep blue above, violet towards the wall
        const Colour c{static_cast<uint8_t>(30 + y / 8), static_cast<uint8_t>(30 + y / 16),
                       static_cast<uint8_t>(90 + y / 10)};
        FillRect(img, 0, y, 639, y, c);
    }
    FillRect(img, 0, 400, 639, 479, kDarkWood);  // the gallery's counter
    for (int x = 0; x < 640; x += 80) FillRect(img, x, 400, x + 3, 479, kWood);
    DrawText(img, 20, 12, "LA GALERIE DE L'ARBALETE", 3, kWhite);
    DrawText(img, 20, 42, "TOUCHEZ LES 101 OBJETS", 2, Colour{250, 220, 120});
    return img;
}

// The crossbow from behind, its stock's top at the middle of the picture's top row.
RgbaImage Crossbow(bool shot) {
    RgbaImage img = MakeImage(317, 180, kClear);
    const int cx = 158;
    FillRect(img, cx - 9, 0, cx + 9, 179, kWood);  // the stock
    FrameRect(img, cx - 9, 0, cx + 9, 179, 1, kDarkWood);
    // The bow: two arms bending back from the stock's head.
    const int bend = shot ? 12 : 28;
    Line(img, cx, 30, cx - 140, 30 + bend, 4, kSteel);
    Line(img, cx, 30, cx + 140, 30 + bend, 4, kSteel);
    // The string: drawn back to the nut at rest, straight across after the shot.
    const int stringY = shot ? 34 + bend : 110;
    Line(img, cx - 140, 30 + bend, cx, stringY, 1, kWhite);
    Line(img, cx + 140, 30 + bend, cx, stringY, 1, kWhite);
    if (!shot) {
        FillRect(img, cx - 2, 4, cx + 2, 110, Colour{230, 230, 100});  // the bolt
        FillDisc(img, cx, 6, 4, kSteel);
    } else {
        FillDisc(img, cx, 8, 7, Colour{255, 240, 150, 200});  // the bolt just gone
    }
    FillRect(img, cx - 14, 140, cx + 14, 150, kDarkWood);  // the trigger guard
    return img;
}

RgbaImage AimingCross() {
    RgbaImage img = MakeImage(55, 55, kClear);
    const Colour red{255, 40, 40};
    for (int r = 20; r <= 22; ++r) {
        for (int a = 0; a < 360; a += 2) {
            const double t = a * M_PI / 180;
            FillRect(img, 26 + int(std::lround(r * std::cos(t))),
                     26 + int(std::lround(r * std::sin(t))), 26 + int(std::lround(r * std::cos(t))),
                     26 + int(std::lround(r * std::sin(t))), red);
        }
    }
    FillRect(img, 25, 0, 27, 20, red);
    FillRect(img, 25, 32, 27, 54, red);
    FillRect(img, 0, 25, 20, 27, red);
    FillRect(img, 32, 25, 54, 27, red);
    return img;
}

// Explosion frame n of 7 (hot spot 10, 10 so that it covers the object's square and a margin).
RgbaImage Explosion(int n) {
    RgbaImage img = MakeImage(70, 70, kClear);
    const int r = 10 + n * 4;
    const uint8_t fade = static_cast<uint8_t>(255 - n * 25);
    FillDisc(img, 35, 35, std::min(r, 34), Colour{200, 40, 10, fade});
    FillDisc(img, 35, 35, std::min(r * 3 / 4, 34), Colour{255, 140, 20, fade});
    if (n < 5) FillDisc(img, 35, 35, r / 3, Colour{255, 250, 180});
    for (int k = 0; k < 8; ++k) {  // sparks flying out
        const double t = k * M_PI / 4 + n * 0.2;
        FillDisc(img, 35 + int(std::lround((r + 4) * std::cos(t))),
                 35 + int(std::lround((r + 4) * std::sin(t))), 2, Colour{255, 230, 90, fade});
    }
    return img;
}

// Object n: a coloured shape of one of five kinds, with its number.
RgbaImage Object(int n) {
    RgbaImage img = MakeImage(50, 50, kClear);
    const Colour c = ColourOf("objet" + std::to_string(n), 250);
    switch (n % 5) {
        case 0:  // a plate
            FillDisc(img, 25, 25, 24, kBlack);
            FillDisc(img, 25, 25, 22, c);
            break;
        case 1:  // a crate
            FillRect(img, 1, 1, 48, 48, c);
            FrameRect(img, 1, 1, 48, 48, 2, kBlack);
            break;
        case 2:  // a jug
            FillDisc(img, 25, 30, 19, c);
            FillRect(img, 18, 2, 32, 16, c);
            FrameRect(img, 18, 2, 32, 16, 1, kBlack);
            break;
        case 3:  // a diamond
            for (int y = 0; y < 50; ++y) {
                const int half = 24 - std::abs(y - 24);
                FillRect(img, 25 - half, y, 25 + half, y, c);
            }
            break;
        default:  // a bottle
            FillRect(img, 12, 16, 38, 48, c);
            FillRect(img, 20, 2, 30, 16, c);
            FrameRect(img, 12, 16, 38, 48, 1, kBlack);
            break;
    }
    const std::string label = std::to_string(n);
    DrawText(img, 25 - TextWidth(label, 2) / 2, 19, label, 2, kBlack);
    return img;
}

std::vector<uint8_t> Sound(const std::string& name) {
    if (name == "boom") return WavBytes(Melody({43, 38, 31}, 0.08, kDemoSoundRate));
    if (name == "arbalette") return WavBytes(Melody({84, 76}, 0.04, kDemoSoundRate));
    if (name == "doing") return WavBytes(Melody({60, 67, 72, 79}, 0.05, kDemoSoundRate));
    return {};
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzwarp(const std::string& file) {
    if (file.size() < 4) return {};
    const std::string name = file.substr(0, file.size() - 4);
    if (file.compare(file.size() - 4, 4, ".wav") == 0) return Sound(name);
    std::vector<RgbaImage> frames;
    std::vector<std::pair<int, int>> hotSpots;
    if (name == "warp2") {
        frames = {Background(), Crossbow(false), Crossbow(true), AimingCross()};
        hotSpots = {{0, 0}, {158, 0}, {158, 0}, {26, 26}};
        for (int n = 0; n < puzzles::kGalleryExplosionFrames; ++n) {
            frames.push_back(Explosion(n));
            hotSpots.push_back({10, 10});
        }
    } else if (name == "warp") {
        for (int n = 0; n < puzzles::kGalleryTargets; ++n) {
            frames.push_back(Object(n));
            hotSpots.push_back({0, 0});
        }
    } else {
        return {};
    }
    std::vector<uint8_t> out;
    SprEncodeWithHotSpots(frames, false, hotSpots, out, nullptr);
    return out;
}

}  // namespace demo
