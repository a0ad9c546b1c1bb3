// The demo art of the four locks: a panel with four lock plates whose keyholes are the locks'
// hot spots, a light above each, two keys told apart by colour and number, and the sounds of a
// key turning, a key taken out and the panel solved.
#include "puzzles/Puzzle6.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace demo {

namespace {

using puzzles::Box;
using puzzles::kLockCount;
using puzzles::kPuzzle6Locks;

// Panel draws the lamp sockets at this row and Light draws the lamps at it, both centred by
// CentreX, so a change here moves them together.
constexpr int kLightY = 150;
constexpr int kLightRadius = 24;
constexpr Colour kBrass{200, 170, 90};
constexpr Colour kSteel{190, 190, 180};
const Colour kKeyColour[2] = {Colour{240, 195, 50}, Colour{120, 175, 240}};

int CentreX(int lock) {
    const Box& b = kPuzzle6Locks[lock];
    return (b.left + b.right) / 2;
}

// Only the fixed parts are painted here. Each lamp gets an empty socket and each lock a plain
// plate, because the lamps, keyholes and keys are separate sprites laid over this picture.
RgbaImage Panel() {
    RgbaImage img = Board("LES QUATRE SERRURES", Colour{45, 40, 55});
    for (int n = 0; n < kLockCount; ++n) {
        const Box& b = kPuzzle6Locks[n];
        const int cx = CentreX(n);
        // The socket's radius is 30 against the lamp's 24, so a dark ring of 6 pixels stays
        // visible around a lamp whether it is lit or not.
        FillDisc(img, cx, kLightY, kLightRadius + 6, Colour{25, 22, 30});
        // The plate reaches 45 rows above and below the lock's box, which leaves room for the
        // screws at 35 rows and keeps them clear of the Lock frames, since those stay inside the
        // box.
        FillRect(img, cx - 48, b.top - 45, cx + 48, b.bottom + 45, kBrass);
        FrameRect(img, cx - 48, b.top - 45, cx + 48, b.bottom + 45, 3, Colour{90, 70, 30});
        for (int sx : {cx - 38, cx + 38}) {
            for (int sy : {b.top - 35, b.bottom + 35}) FillDisc(img, sx, sy, 3, Colour{90, 70, 30});
        }
        DrawText(img, cx - 6, b.bottom + 60, std::to_string(n + 1), 3, kWhite);
    }
    DrawText(img, 20, 430, "PRENEZ UNE CLEF, METTEZ-LA DANS UNE SERRURE VIDE", 2, kWhite);
    DrawText(img, 20, 455, "ALLUMEZ LES QUATRE LAMPES      ECHAP: QUITTER", 2,
             Colour{220, 210, 180});
    return img;
}

RgbaImage Light(int lock, bool on) {
    const int cx = CentreX(lock);
    // The image runs from the panel's top-left corner to the lamp's last pixel. With the sprite's
    // hot spot at 0, 0 its pixel coordinates are the panel's own, so the lamp lands on its socket
    // without any offset.
    RgbaImage img = MakeImage(cx + kLightRadius + 1, kLightY + kLightRadius + 1, kClear);
    if (on) {
        FillDisc(img, cx, kLightY, kLightRadius, Colour{255, 240, 120});
        FillDisc(img, cx, kLightY, kLightRadius - 8, Colour{255, 255, 220});
    } else {
        FillDisc(img, cx, kLightY, kLightRadius, Colour{70, 45, 40});
        FillDisc(img, cx - 7, kLightY - 7, 5, Colour{110, 80, 70});
    }
    return img;
}

// Frame 0 the empty keyhole, 1 a key standing in it, 2 the key turned; all within the hot spot.
RgbaImage Lock(int lock, int state) {
    const Box& b = kPuzzle6Locks[lock];
    const int cx = CentreX(lock);
    // Sized like Light's image: panel coordinates from the origin to the box's inclusive right and
    // bottom edges, hence the + 1.
    RgbaImage img = MakeImage(b.right + 1, b.bottom + 1, kClear);
    FillRect(img, b.left, b.top, b.right, b.bottom, Colour{60, 45, 20});
    FrameRect(img, b.left, b.top, b.right, b.bottom, 2, Colour{30, 20, 10});
    FillDisc(img, cx, b.top + 18, 7, kBlack);
    FillRect(img, cx - 3, b.top + 18, cx + 3, b.bottom - 10, kBlack);
    // State 0 matches neither branch and leaves the bare keyhole. The key shapes are painted over
    // the hole, so they must come after it.
    if (state == 1) {
        FillRect(img, cx - 9, b.top + 3, cx + 9, b.top + 38, kSteel);
        FillRect(img, cx - 3, b.top + 11, cx + 3, b.top + 27, Colour{60, 45, 20});
        FillRect(img, cx - 12, b.top + 38, cx + 12, b.top + 44, Colour{150, 150, 140});
    } else if (state == 2) {
        FillRect(img, b.left + 1, b.top + 14, b.right - 1, b.top + 30, kSteel);
        FillRect(img, cx - 8, b.top + 20, cx + 8, b.top + 24, Colour{60, 45, 20});
        FillRect(img, cx - 4, b.top + 30, cx + 4, b.top + 44, Colour{150, 150, 140});
    }
    return img;
}

// A key held by its bow, the tip (the hot spot) at the pointer.
RgbaImage Key(int key) {
    const Colour c = kKeyColour[key];
    RgbaImage img = MakeImage(44, 96, kClear);
    FillDisc(img, 21, 19, 19, kBlack);
    FillDisc(img, 21, 19, 17, c);
    FillDisc(img, 21, 19, 12, Colour{40, 35, 30});
    DrawText(img, 16, 12, std::to_string(key + 1), 2, c);
    // The shaft spans columns 18 to 24 and ends at row 92, with a black edge around it. Its
    // middle, column 21, and row 90 are the hot spot given for "clef.spr", so moving the shaft
    // means changing that pair too.
    FillRect(img, 17, 36, 25, 93, kBlack);
    FillRect(img, 18, 36, 24, 92, c);
    FillRect(img, 24, 70, 35, 76, c);
    FillRect(img, 24, 82, 31, 88, c);
    return img;
}

}  // namespace

// Names are compared exactly, case included. A name that matches nothing falls through to the
// empty result.
std::vector<uint8_t> DemoArtPuzzle6(const std::string& file) {
    if (file == "fond.spr") return Spr({Panel()}, 0, 0);
    if (file == "clef.spr") return Spr({Key(0), Key(1)}, 21, 90);
    if (file == "pointeur.spr") return Spr({HandFrame(20, 20)}, 10, 10);
    for (int n = 0; n < kLockCount; ++n) {
        const std::string number = std::to_string(n + 1);
        // File numbers start at 1 and lock indexes at 0: "serr1.spr" holds the three states of
        // lock 0, and "indicat1.spr" its lamp with the dark frame first.
        if (file == "serr" + number + ".spr")
            return Spr({Lock(n, 0), Lock(n, 1), Lock(n, 2)}, 0, 0);
        if (file == "indicat" + number + ".spr")
            return Spr({Light(n, false), Light(n, true)}, 0, 0);
    }
    if (file == "S026b.wav") return WavBytes(Melody({43, 0, 50}, 0.07, kDemoSoundRate));
    if (file == "S026a.wav") return WavBytes(Melody({74, 81}, 0.06, kDemoSoundRate));
    if (file == "S026c.wav") {
        return WavBytes(Melody({60, 64, 67, 72, 0, 72, 76, 79, 84}, 0.12, kDemoSoundRate));
    }
    return {};
}

}  // namespace demo
