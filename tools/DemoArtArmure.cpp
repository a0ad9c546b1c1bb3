// The demo art of the armour: each piece a numbered plate in its own colour, its place on the
// armour outlined in the same colour with the same number. A piece is drawn with the pointer
// (its hot spot) on its place's reference point, so a piece laid over its outline is in place.
#include <algorithm>
#include <utility>

#include "puzzles/Armure.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

using puzzles::kArmurePieceCount;
using puzzles::kArmurePlaces;

// Each plate relative to its piece's reference point, sized and offset so that no two plates
// touch, neither in the tray nor on the armour.
struct Plate {
    int dx, dy, w, h;
};
const Plate kPlates[kArmurePieceCount] = {
    {-22, 20, 46, 36}, {-38, -8, 46, 40}, {-17, 2, 27, 39},  {-22, -3, 25, 40}, {-10, 8, 38, 40},
    {-4, 2, 46, 40},   {1, -8, 46, 40},   {15, -1, 46, 40},  {1, 3, 26, 38},    {-18, 22, 25, 40},
    {3, 17, 31, 32},   {-47, -5, 46, 22}, {-15, 12, 34, 40}, {-13, 2, 38, 40},  {-17, 19, 25, 40},
    {7, 8, 31, 40},    {-4, 2, 28, 40},
};

constexpr Colour kInk{16, 16, 24};  // never 0: a pixel of value 0 is not part of a piece

// Seventeen hues around the colour wheel, every other one a little darker.
Colour PieceColour(int piece) {
    const double h = piece * 6.0 / kArmurePieceCount;
    const double v = piece % 2 == 0 ? 240 : 190;
    const double f = h - static_cast<int>(h);
    const uint8_t top = static_cast<uint8_t>(v), low = static_cast<uint8_t>(v * 0.3);
    const uint8_t down = static_cast<uint8_t>(v * (1 - 0.7 * f)),
                  up = static_cast<uint8_t>(v * (0.3 + 0.7 * f));
    switch (static_cast<int>(h)) {
        case 0:
            return Colour{top, up, low};
        case 1:
            return Colour{down, top, low};
        case 2:
            return Colour{low, top, up};
        case 3:
            return Colour{low, down, top};
        case 4:
            return Colour{up, low, top};
        default:
            return Colour{top, low, down};
    }
}

Colour Dim(Colour c) {
    return Colour{static_cast<uint8_t>(c.r / 3), static_cast<uint8_t>(c.g / 3),
                  static_cast<uint8_t>(c.b / 3)};
}

RgbaImage Background() {
    RgbaImage img = Board("L'ARMURE", Colour{34, 30, 38});
    DrawText(img, 20, 48, "CHAQUE PIECE A SA PLACE", 2, Colour{200, 200, 210});
    DrawText(img, 20, 70, "MEME COULEUR, MEME NUMERO", 2, Colour{200, 200, 210});
    // The stand the armour hangs on.
    FillRect(img, 160, 84, 410, 380, Colour{52, 48, 58});
    FillRect(img, 276, 380, 296, 396, Colour{70, 60, 50});
    for (int i = 0; i < kArmurePieceCount; ++i) {
        const Plate& p = kPlates[i];
        const int x = kArmurePlaces[i].targetX + p.dx, y = kArmurePlaces[i].targetY + p.dy;
        const Colour c = PieceColour(i);
        FillRect(img, x, y, x + p.w - 1, y + p.h - 1, Dim(c));
        FrameRect(img, x, y, x + p.w - 1, y + p.h - 1, 1, c);
        DrawText(img, x + 3, y + 3, std::to_string(i + 1), 1, c);
    }
    FillRect(img, 0, puzzles::kArmureTrayTop, 639, 479, Colour{24, 22, 20});
    FillRect(img, 0, puzzles::kArmureTrayTop, 639, puzzles::kArmureTrayTop, Colour{90, 80, 60});
    return img;
}

RgbaImage PiecePicture(int piece) {
    const Plate& p = kPlates[piece];
    RgbaImage img = MakeImage(p.w, p.h, PieceColour(piece));
    FrameRect(img, 0, 0, p.w - 1, p.h - 1, 2, kInk);
    // A rivet in each corner, as on a plate of armour.
    for (auto [cx, cy] : {std::pair{4, 4}, {p.w - 5, 4}, {4, p.h - 5}, {p.w - 5, p.h - 5}}) {
        FillDisc(img, cx, cy, 1, kInk);
    }
    const std::string label = std::to_string(piece + 1);
    const int scale = TextWidth(label, 2) + 8 <= p.w ? 2 : 1;
    DrawText(img, (p.w - TextWidth(label, scale)) / 2, 6, label, scale, kInk);
    return img;
}

}  // namespace

std::vector<uint8_t> DemoArtArmure(const std::string& file) {
    if (file == "armure.spr") {
        // Frame 0 the background, 1 the hand, then each piece at its table's frame; the frames
        // no piece uses are small marks never drawn.
        int frames = 0;
        for (const auto& place : kArmurePlaces) frames = std::max(frames, place.frame + 1);
        std::vector<RgbaImage> pictures(frames, MakeImage(2, 2, Colour{128, 128, 128}));
        std::vector<std::pair<int, int>> hotSpots(frames, {0, 0});
        pictures[0] = Background();
        pictures[1] = HandFrame(16, 16);
        hotSpots[1] = {8, 8};
        for (int i = 0; i < kArmurePieceCount; ++i) {
            pictures[kArmurePlaces[i].frame] = PiecePicture(i);
            hotSpots[kArmurePlaces[i].frame] = {-kPlates[i].dx, -kPlates[i].dy};
        }
        std::vector<uint8_t> out;
        SprEncodeWithHotSpots(pictures, false, hotSpots, out, nullptr);
        return out;
    }
    const int rate = kDemoSoundRate;
    if (file == "s087a.wav") return WavBytes(Tone(880, 0.08, rate));        // taken up
    if (file == "s087b.wav") return WavBytes(Melody({72, 79}, 0.1, rate));  // in place
    if (file == "s087c.wav") return WavBytes(Melody({67, 60}, 0.1, rate));  // back to the tray
    if (file == "s087d.wav") return WavBytes(Melody({60, 64, 67, 72}, 0.1, rate));
    return {};
}

}  // namespace demo
