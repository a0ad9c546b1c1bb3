// The demo art of the memory game: sixty card backs on a green cloth, thirty faces that differ
// by number, colour and shape, and an arrow pointer whose tip is its hot spot.
#include <cmath>

#include "puzzles/Memo.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

using namespace puzzles;

// A card lies one pixel in from where its face is drawn and ends inside its cell.
constexpr int kCardW = 62, kCardH = 75;

// The index wraps at ten, so faces 1, 11 and 21 share a hue and are told apart by shape and
// number. It must not be negative, as % would keep the sign.
Colour Hue(int index) {
    // Ten well-separated hues.
    static const Colour kHues[10] = {
        {230, 50, 50},  {240, 140, 30}, {240, 220, 40}, {120, 200, 40}, {30, 160, 90},
        {40, 200, 210}, {50, 110, 230}, {140, 70, 220}, {230, 80, 190}, {150, 110, 70},
    };
    return kHues[index % 10];
}

// Draws the face of pair k, counted from 1. The tens of k - 1 choose the shape and its units the
// hue: k = 17 gives 16, so shape 1, a square, in hue 6, blue.
RgbaImage Face(int k) {
    RgbaImage img = MakeImage(kCardW, kCardH, kWhite);
    FrameRect(img, 0, 0, kCardW - 1, kCardH - 1, 2, Colour{60, 60, 60});
    const Colour c = Hue(k - 1);
    const int cx = kCardW / 2, cy = 48;
    switch ((k - 1) / 10) {
        case 0:
            FillDisc(img, cx, cy, 17, c);
            break;
        case 1:
            FillRect(img, cx - 16, cy - 16, cx + 16, cy + 16, c);
            break;
        default:  // a diamond
            for (int dy = -18; dy <= 18; ++dy) {
                // The half width grows from 0 at the top row to 18 in the middle and shrinks back,
                // giving rows of 1 to 37 pixels.
                const int half = 18 - std::abs(dy);
                FillRect(img, cx - half, cy + dy, cx + half, cy + dy, c);
            }
            break;
    }
    const std::string number = std::to_string(k);
    DrawText(img, cx - TextWidth(number, 3) / 2 + 1, 6, number, 3, Colour{20, 20, 20});
    return img;
}

RgbaImage Board() {
    RgbaImage img = MakeImage(640, 480, Colour{20, 90, 40});
    for (int r = 0; r < kMemoRows; ++r) {
        for (int c = 0; c < kMemoColumns; ++c) {
            // The + 1 must agree with the hot spot given to the faces in DemoArtMemo, or a turned
            // card would not cover its back.
            const int x = MemoCardX(c) + 1, y = MemoCardY(r) + 1;
            FillRect(img, x, y, x + kCardW - 1, y + kCardH - 1, Colour{40, 50, 140});
            FrameRect(img, x, y, x + kCardW - 1, y + kCardH - 1, 2, Colour{220, 200, 120});
            FrameRect(img, x + 6, y + 6, x + kCardW - 7, y + kCardH - 7, 1, Colour{90, 100, 200});
            FillDisc(img, x + kCardW / 2, y + kCardH / 2, 8, Colour{220, 200, 120});
        }
    }
    return img;
}

RgbaImage Arrow() {
    RgbaImage img = MakeImage(16, 16, kClear);
    for (int y = 0; y < 14; ++y) {
        // The left edge is straight. The right edge widens by a pixel a row to 10 at row 9, then
        // narrows by one every two rows, to 8 at row 13.
        const int width = std::min(y + 1, 14 - y / 2);
        FillRect(img, 0, y, width - 1, y, kBlack);
        // White laid one pixel inside the black leaves an outline at each side. Rows 0 and 1 are
        // too narrow for it and stay black.
        if (width > 2) FillRect(img, 1, y, width - 2, y, kWhite);
    }
    FillRect(img, 4, 12, 6, 15, kBlack);
    return img;
}

}  // namespace

std::vector<uint8_t> DemoArtMemo(const std::string& file) {
    if (file == "memos.spr") {
        std::vector<RgbaImage> frames{Board()};
        // One entry per frame, in step with frames: 0 is the board, 1 to kMemoPairs are the faces,
        // and the arrow comes last.
        std::vector<std::pair<int, int>> hot{{0, 0}};
        for (int k = 1; k <= kMemoPairs; ++k) {
            frames.push_back(Face(k));
            // A negative hot spot moves the picture right and down, so a face drawn at its cell's
            // corner lands one pixel in, right over the back.
            hot.push_back({-1, -1});
        }
        frames.push_back(Arrow());
        // The arrow's tip is its top-left pixel.
        hot.push_back({0, 0});
        std::vector<uint8_t> out;
        SprEncodeWithHotSpots(frames, false, hot, out, nullptr);
        return out;
    }
    if (file == "clic.wav") return WavBytes(Tone(1500, 0.03, kDemoSoundRate, 0.5));
    if (file == "trouve.wav") return WavBytes(Melody({76, 83}, 0.1, kDemoSoundRate));
    if (file == "gagne.wav") {
        return WavBytes(Melody({72, 76, 79, 84, 79, 84, 88, 88}, 0.15, kDemoSoundRate));
    }
    return {};
}

}  // namespace demo
