// The demo art of level 1's puzzles: the key grid, the wheels and the pieces, each drawn from the
// module's own hit boxes so that what a player clicks is what the rules test.
#include "puzzles/PuzzleModule.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace demo {

namespace {

using puzzles::Box;

// Unpacks a hit box into the four-corner overload. The qualified name selects the generator's own
// function instead of this one.
RgbaImage BoxFrame(const Box& b, Colour fill, const std::string& label) {
    return demo::BoxFrame(b.left, b.top, b.right, b.bottom, fill, label);
}

// "fond.spr" -> "fond"; sounds and other files are the generator's default.
bool SpriteName(const std::string& file, std::string* name) {
    // The length is tested first because size() - 4 is unsigned and would wrap on a shorter name.
    // On failure *name is left as it was.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".spr") != 0) return false;
    *name = file.substr(0, file.size() - 4);
    return true;
}

}  // namespace

// Returns an empty vector for a name without the .spr ending. A sprite name that matches no case
// below falls through to the hand pointer.
std::vector<uint8_t> DemoArtPuzzle8(const std::string& file) {
    using namespace puzzles;
    std::string name;
    if (!SpriteName(file, &name)) return {};

    if (name == "fond") {
        RgbaImage img = Board("LA GRILLE DES CLEFS", Colour{60, 50, 40});
        DrawText(img, 20, 440, "HAUT ET BAS DROITE", 2, kWhite);
        return Spr({img}, 0, 0);
    }
    // Both states use the same boxes in the same order, so frame i is key i in either sprite and
    // only the colour changes.
    if (name == "clefoff" || name == "clefon") {
        std::vector<RgbaImage> frames;
        for (int i = 0; i < kKeyCount; ++i) {
            frames.push_back(BoxFrame(kPuzzle8Keys[i],
                                      name == "clefon" ? Colour{250, 210, 60} : Colour{90, 80, 70},
                                      std::to_string(i)));
        }
        return Spr(frames, 0, 0);
    }
    // The hot spot (8, 8) is the middle of the 16 x 16 hand.
    return Spr({HandFrame(16, 16)}, 8, 8);
}

std::vector<uint8_t> DemoArtPuzzle12(const std::string& file) {
    using namespace puzzles;
    std::string name;
    if (!SpriteName(file, &name)) return {};

    if (name == "fond") {
        RgbaImage img = Board("LES ROUES", Colour{40, 50, 70});
        for (int a = 0; a < 6; ++a) {
            const Box& b = kPuzzle12Places[a];
            FrameRect(img, b.left, b.top, b.right, b.bottom, 2, kWhite);
            DrawText(img, b.left + 4, b.top + 4, std::to_string(a + 1), 2, kWhite);
        }
        FillRect(img, 0, 420, 300, 479, Colour{30, 30, 30});
        return Spr({img}, 0, 0);
    }
    // A prefix test: rfind starting at 0 can match only at the beginning of the name.
    if (name.rfind("roue", 0) == 0) {
        // The last character is the wheel number, so "roue3" gives 3. It must be 1 to 6, as w - 1
        // indexes the frame table.
        int w = name.back() - '0';
        // Sized in advance because the frames are stored by table index, not in the order of the
        // places. The six places of one wheel must map to six different indices from 0 to 5, or a
        // frame would stay blank.
        std::vector<RgbaImage> frames(6);
        for (int a = 0; a < 6; ++a) {
            int f = kPuzzle12WheelFrame[a][w - 1];
            const Box& b = kPuzzle12Places[a];
            // The image reaches from the screen's origin to the box's far corner, which is
            // inclusive, hence the + 1. The wheel therefore sits at its place when the frame is
            // drawn at (0, 0).
            RgbaImage img = MakeImage(b.right + 1, b.bottom + 1, kClear);
            FillDisc(img, (b.left + b.right) / 2, (b.top + b.bottom) / 2, 26, ColourOf(name, 240));
            DrawText(img, (b.left + b.right) / 2 - 5, (b.top + b.bottom) / 2 - 7, std::to_string(w),
                     2, kBlack);
            frames[f] = img;
        }
        return Spr(frames, 0, 0);
    }
    // Pointer frames: 0 is the empty hand and w is the hand's place taken by wheel w, so the wheel
    // number is also the frame index.
    std::vector<RgbaImage> frames{HandFrame(40, 40)};
    for (int w = 1; w <= 6; ++w) {
        RgbaImage img = MakeImage(40, 40, kClear);
        // The colour key is spelled like the sprite name, "roue1" for wheel 1, so a carried wheel
        // matches the placed one.
        FillDisc(img, 20, 20, 18, ColourOf("roue" + std::to_string(w), 240));
        DrawText(img, 15, 13, std::to_string(w), 2, kBlack);
        frames.push_back(img);
    }
    return Spr(frames, 20, 20);
}

std::vector<uint8_t> DemoArtPuzzle13(const std::string& file) {
    using namespace puzzles;
    std::string name;
    if (!SpriteName(file, &name)) return {};
    if (name == "fond") {
        RgbaImage img = Board("   LES PIECES", Colour{50, 60, 40});
        for (int k = 0; k < kPieceSpots; ++k) {
            const Box& b = kPuzzle13Spots[k];
            FrameRect(img, b.left, b.top, b.right, b.bottom, 1, kWhite);
            DrawText(img, b.left + 3, b.top + 3, std::to_string(k + 1), 1, kWhite);
        }
        FillRect(img, 0, 0, 60, 479, Colour{30, 30, 30});
        return Spr({img}, 0, 0);
    }
    if (name == "piece") {
        // Frames count from 0 but labels and colour keys from 1: frame 0 is "piece1", on the first
        // spot.
        std::vector<RgbaImage> frames;
        for (int k = 0; k < kPieceSpots; ++k) {
            frames.push_back(BoxFrame(kPuzzle13Spots[k],
                                      ColourOf("piece" + std::to_string(k + 1), 240),
                                      std::to_string(k + 1)));
        }
        return Spr(frames, 0, 0);
    }
    // Here the frame index equals the piece number, since the bare hand takes frame 0. Reordering
    // these frames would change which piece the pointer shows.
    std::vector<RgbaImage> frames{HandFrame(50, 28)};
    for (int k = 1; k <= kPieceSpots; ++k) {
        RgbaImage img = MakeImage(50, 28, ColourOf("piece" + std::to_string(k), 240));
        FrameRect(img, 0, 0, 49, 27, 1, kBlack);
        DrawText(img, 6, 7, std::to_string(k), 2, kBlack);
        frames.push_back(img);
    }
    // Half of 50 x 28, so hand and pieces alike are held by their centre.
    return Spr(frames, 25, 14);
}

}  // namespace demo
