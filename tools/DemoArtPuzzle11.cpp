// The demo art of the spitting game: the hero in the box a click must hit, the vase filling up
// hit by hit on its track, the spit flying from the hero's mouth to the vase's window.
#include "puzzles/Puzzle11.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

using puzzles::Box;
using puzzles::kSpitPressBox;

// A frame drawn at (0, 0) whose picture lands with its top-left corner at (left, top).
std::vector<uint8_t> Placed(const std::vector<RgbaImage>& frames,
                            const std::vector<std::pair<int, int>>& corners) {
    std::vector<std::pair<int, int>> hot;
    for (const auto& c : corners) hot.push_back({-c.first, -c.second});
    std::vector<uint8_t> out;
    SprEncodeWithHotSpots(frames, false, hot, out);
    return out;
}

constexpr int kMouthX = 300, kMouthY = 318;
constexpr int kTargetX = (puzzles::kVaseHitLeft + puzzles::kVaseHitRight) / 2;
constexpr int kVaseWidth = 44, kVaseHeight = 64;

RgbaImage Hero(int frame) {
    const Box& b = kSpitPressBox;
    RgbaImage img = MakeImage(b.right - b.left + 1, b.bottom - b.top + 1, kClear);
    const Colour skin{225, 180, 140};
    FillRect(img, 40, 70, 140, 100, Colour{60, 90, 160});  // shoulders
    FillDisc(img, kMouthX - b.left - 10, 38, 34, skin);
    FillDisc(img, kMouthX - b.left - 22, 26, 4, kBlack);  // eye
    // Preparing to spit: the cheek swells and the mouth purses.
    if (frame > 0) FillDisc(img, kMouthX - b.left - 4, 44, 6 + 4 * frame, Colour{240, 150, 130});
    FillRect(img, kMouthX - b.left - 6, kMouthY - b.top - 2, kMouthX - b.left + 2,
             kMouthY - b.top + 2 - (frame > 0 ? 2 : 0), Colour{120, 30, 30});
    DrawText(img, 6, b.bottom - b.top - 14, "CLIC: CRACHER", 1, kWhite);
    FrameRect(img, 0, 0, img.width - 1, img.height - 1, 1, Colour{200, 200, 120});
    return img;
}

RgbaImage Vase(int hits) {
    RgbaImage img = MakeImage(kVaseWidth, kVaseHeight, kClear);
    const Colour clay{190, 110, 60};
    FillRect(img, 6, 14, kVaseWidth - 7, kVaseHeight - 1, clay);
    FillRect(img, 12, 0, kVaseWidth - 13, 14, clay);
    FillRect(img, 9, 0, kVaseWidth - 10, 3, clay);
    // Filled from the bottom, a fifth a hit.
    const int inside = kVaseHeight - 1 - 18;
    const int level = inside * hits / 5;
    if (level > 0) {
        FillRect(img, 9, kVaseHeight - 3 - level, kVaseWidth - 10, kVaseHeight - 4,
                 Colour{120, 200, 120});
    }
    DrawText(img, 10, 28, std::to_string(hits) + "/5", 1, kBlack);
    return img;
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzle11(const std::string& file) {
    using namespace puzzles;
    if (file == "fond.spr") {
        RgbaImage img = Board("LE CRACHAT", Colour{40, 60, 70});
        // The track the vase slides on and the window a spit must find it in.
        const int track = kVaseRow + kVaseHeight / 2;
        FillRect(img, 236 - kVaseWidth / 2, track, 444 + kVaseWidth / 2, track + 6,
                 Colour{110, 90, 60});
        FillRect(img, kVaseHitLeft + 1, track + 7, kVaseHitRight - 1, track + 14,
                 Colour{230, 210, 80});
        DrawText(img, kTargetX - 10, track + 18, "ICI", 1, Colour{230, 210, 80});
        DrawText(img, 20, 440, "CINQ CRACHATS DANS LE VASE", 2, kWhite);
        return Spr({img}, 0, 0);
    }
    if (file == "pointeur.spr") return Spr({HandFrame(24, 24)}, 12, 12);
    if (file == "vase.spr") {
        std::vector<RgbaImage> frames;
        for (int h = 0; h <= 5; ++h) frames.push_back(Vase(h));
        return Spr(frames, kVaseWidth / 2, kVaseHeight / 2);
    }
    if (file == "crache.spr") {
        // Phases 3 to 8 along a rising arc from the mouth to the vase's window.
        std::vector<RgbaImage> frames;
        std::vector<std::pair<int, int>> corners;
        for (int i = 0; i < 6; ++i) {
            const double t = (i + 1) / 6.0;
            const int x = int(kMouthX + (kTargetX - kMouthX) * t);
            const int y = int(kMouthY + (kVaseRow - 20 - kMouthY) * t - 60 * t * (1 - t));
            RgbaImage img = MakeImage(12, 12, kClear);
            FillDisc(img, 6, 6, 5, Colour{210, 240, 250});
            frames.push_back(img);
            corners.push_back({x - 6, y - 6});
        }
        return Placed(frames, corners);
    }
    if (file == "tobrin.spr") {
        std::vector<RgbaImage> frames;
        for (int f = 0; f < 4; ++f) frames.push_back(Hero(f));
        return Placed(frames,
                      std::vector<std::pair<int, int>>(4, {kSpitPressBox.left, kSpitPressBox.top}));
    }
    const int rate = kDemoSoundRate;
    if (file == "S064.wav") return WavBytes(Tone(900, 0.07, rate));
    if (file == "S065a.wav") return WavBytes(Melody({76, 83}, 0.1, rate));
    if (file == "S065b.wav") return WavBytes(Melody({50, 45}, 0.12, rate));
    if (file == "GO059.wav") return WavBytes(Melody({60, 64, 67, 64}, 0.15, rate));
    if (file == "JO036.wav") return WavBytes(Melody({72, 67, 64}, 0.15, rate));
    if (file == "S065c.wav") return WavBytes(Melody({57, 0, 60, 0, 64, 0, 60, 0}, 0.25, rate));
    return {};
}

}  // namespace demo
