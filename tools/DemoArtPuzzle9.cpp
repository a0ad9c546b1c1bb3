// The demo art of the six-figure sorting puzzle (puzzle 16): six wooden figures on a shelf and
// two beds below, each figure and pile drawn inside the module's own hit boxes.
#include <algorithm>

#include "puzzles/Puzzle9.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace demo {

namespace {

using puzzles::Box;
using puzzles::kPuzzle9Places;

const Colour kWood{200, 150, 90};
const Colour kDarkWood{110, 70, 40};
const Colour kHead{240, 205, 160};

// A figure standing in the box: head, body and legs, as wide as the box lets it.
void StandingFigure(RgbaImage& img, const Box& b, int n) {
    const int cx = (b.left + b.right) / 2;
    // Half the body's width, at most 16 and otherwise one pixel short of the box's half. A box 24
    // wide gives 11, and the head's radius is then 7; the floor of 6 keeps the head visible in
    // very narrow boxes.
    const int half = std::min(16, (b.right - b.left) / 2 - 1);
    const int head = std::max(6, half * 2 / 3);
    const Colour coat = ColourOf("figure" + std::to_string(n), 230);
    FillDisc(img, cx, b.top + head + 2, head, kHead);
    // The head ends at row top + 2 * head + 2, so the coat starts two rows lower and one row stays
    // clear between them. The last 30 rows of the box are left for the legs.
    FillRect(img, cx - half, b.top + 2 * head + 4, cx + half, b.bottom - 30, coat);
    FrameRect(img, cx - half, b.top + 2 * head + 4, cx + half, b.bottom - 30, 1, kBlack);
    FillRect(img, cx - half + 1, b.bottom - 29, cx - 2, b.bottom - 2, kDarkWood);
    FillRect(img, cx + 2, b.bottom - 29, cx + half - 1, b.bottom - 2, kDarkWood);
}

// A figure lying with its head to the left, (x, y) its top-left corner, w x h.
void LyingFigure(RgbaImage& img, int x, int y, int w, int h, Colour coat) {
    // The head is a disc as high as the figure, the coat runs to two thirds of the width and the
    // legs take the rest. With x 4, w 32 and h 14 the coat covers columns 19 to 25 and the legs 26
    // to 35.
    FillDisc(img, x + h / 2, y + h / 2, h / 2, kHead);
    FillRect(img, x + h + 1, y + 1, x + w * 2 / 3, y + h - 1, coat);
    FrameRect(img, x + h + 1, y + 1, x + w * 2 / 3, y + h - 1, 1, kBlack);
    FillRect(img, x + w * 2 / 3 + 1, y + 2, x + w - 1, y + h - 2, kDarkWood);
}

RgbaImage Pile(const Box& b, int count) {
    RgbaImage img = MakeImage(b.right + 1, b.bottom + 1, kClear);
    // A bed is split into three equal layers whatever the count is, so a figure keeps its place as
    // the pile grows. More than three figures would rise above the box.
    const int h = (b.bottom - b.top - 4) / 3;
    for (int i = 0; i < count; ++i) {
        // Layers are filled from the bottom. In a box 64 high h is 20: the first figure's layer
        // starts 22 rows above the bottom, the third 62 above it, two rows under the top edge.
        const int y = b.bottom - 2 - (i + 1) * h;
        LyingFigure(img, b.left + 6, y + 1, b.right - b.left - 12, h - 2, kWood);
    }
    return img;
}

std::vector<uint8_t> Sound(const std::string& name) {
    if (name == "S047a") return WavBytes(Melody({67, 74}, 0.07, kDemoSoundRate));  // taken
    if (name == "S047b") return WavBytes(Melody({74, 62}, 0.07, kDemoSoundRate));  // put down
    if (name == "JO062") return WavBytes(Melody({60, 64, 67, 72}, 0.12, kDemoSoundRate));
    if (name == "GO098") return WavBytes(Melody({72, 67, 64, 0, 65, 69}, 0.1, kDemoSoundRate));
    return {};
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzle9(const std::string& file) {
    using namespace puzzles;
    // A shorter name has no room for an extension, and size() - 4 would wrap round to a huge
    // value.
    if (file.size() < 4) return {};
    const std::string name = file.substr(0, file.size() - 4);
    // Sounds are told apart by extension; after this the stem alone decides, so any other
    // extension is accepted for the picture names.
    if (file.compare(file.size() - 4, 4, ".wav") == 0) return Sound(name);

    if (name == "fond") {
        RgbaImage img = Board("LES SIX FIGURES", Colour{50, 60, 80});
        FillRect(img, 140, 134, 480, 144, kDarkWood);  // the shelf
        for (bool left : {true, false}) {
            const Box& b = kPuzzle9Places[left ? kFigureLeftPile : kFigureRightPile];
            FillRect(img, b.left, b.top, b.right, b.bottom, Colour{70, 80, 60});
            FrameRect(img, b.left, b.top, b.right, b.bottom, 3, kDarkWood);
            DrawText(img, b.left, b.bottom + 8, "TROIS ICI", 2, kWhite);
        }
        DrawText(img, 20, 440, "COUCHEZ TROIS FIGURES DE CHAQUE COTE", 2, kWhite);
        return Spr({img}, 0, 0);
    }
    if (name == "debout") {
        std::vector<RgbaImage> frames;
        for (int n = 0; n < kFigureTops; ++n) {
            const Box& b = kPuzzle9Places[n];
            // The figure is drawn at its panel position in an image starting at 0, 0, so the zero
            // hot spot below puts it in its own hit box.
            RgbaImage img = MakeImage(b.right + 1, b.bottom + 1, kClear);
            StandingFigure(img, b, n);
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    if (name == "couche") {
        std::vector<RgbaImage> frames;
        // Left and right alternate for each count: frame 2 * (count - 1) is the left bed and the
        // next one the right, so two figures on the right are frame 3. Each frame shows the whole
        // pile, not one added figure.
        for (int count = 1; count <= kFigurePileSize; ++count) {
            frames.push_back(Pile(kPuzzle9Places[kFigureLeftPile], count));
            frames.push_back(Pile(kPuzzle9Places[kFigureRightPile], count));
        }
        return Spr(frames, 0, 0);
    }
    if (name == "pointeur") {
        // Frame 0 is the empty hand and frame 1 a carried figure. Both share the hot spot 20, 20,
        // where the black dot shows the point that clicks.
        RgbaImage carrying = MakeImage(40, 40, kClear);
        LyingFigure(carrying, 4, 12, 32, 14, kWood);
        FillDisc(carrying, 20, 20, 2, kBlack);
        return Spr({HandFrame(40, 40), carrying}, 20, 20);
    }
    return {};
}

}  // namespace demo
