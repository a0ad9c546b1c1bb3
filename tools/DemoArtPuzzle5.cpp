// The demo art of the bowling lane: a lane seen from the player's end with ten numbered pins
// drawn over their targets, the ball on its rack, the aim arrow, the sweeper and the patches
// of the background the game redraws.
#include "puzzles/Puzzle5.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

using puzzles::kPinCount;
using puzzles::kPinTargets;

constexpr int kPinHeight = 22;
constexpr int kBallWidth = 39;  // ball x + 38 is its rightmost column
constexpr int kBallHeight = 35;
const Colour kText{230, 225, 200};

// The lane's columns: the ball rolls with its left edge from 400 to 550.
constexpr int kLaneLeft = 387, kLaneRight = 591;
// The return lane is 48 columns wide, so the 39-pixel ball fits with a few columns to spare.
constexpr int kReturnLeft = 332, kReturnRight = 379;

// Paints the whole screen back to front. DemoArtPuzzle5 also cuts the redraw patches from this
// picture, so it must come out the same on every call.
RgbaImage Fond() {
    RgbaImage img = MakeImage(640, 480, Colour{40, 28, 22});
    DrawText(img, 20, 12, "LE BOWLING", 3, kWhite);
    DrawText(img, 20, 60, "ESPACE: PRENDRE LA BOULE", 1, kText);
    DrawText(img, 20, 76, "FLECHES: LA DEPLACER", 1, kText);
    DrawText(img, 20, 92, "ESPACE: VISER, PUIS LANCER", 1, kText);
    DrawText(img, 20, 120, "DIX QUILLES EN UNE MANCHE:", 1, kText);
    DrawText(img, 20, 136, "GAGNE", 1, kText);
    DrawText(img, 20, 152, "TROIS MANCHES MANQUEES:", 1, kText);
    DrawText(img, 20, 168, "PERDU", 1, kText);
    DrawText(img, 10, 412, "MANCHES", 1, kText);
    // Return lane and rack.
    FillRect(img, kReturnLeft, 0, kReturnRight, 479, Colour{58, 58, 64});
    FrameRect(img, kReturnLeft, 0, kReturnRight, 479, 1, Colour{90, 90, 100});
    FillRect(img, kReturnLeft, 430, kReturnRight, 479, Colour{80, 70, 60});
    // Gutters and lane, the pin deck a shade lighter.
    FillRect(img, kLaneLeft, 0, kLaneRight, 479, Colour{70, 70, 76});
    // The wood ends at 588 because the ball's left edge goes up to 550 and its last column is 38
    // further. What remains of the grey on either side forms the gutters.
    FillRect(img, 400, 0, 588, 479, Colour{196, 150, 96});
    FillRect(img, 400, 0, 588, 96, Colour{214, 170, 116});
    // The seams come after both shades of wood so that they run unbroken from the pin deck to the
    // player's end.
    for (int x = 412; x < 588; x += 24) FillRect(img, x, 0, x, 479, Colour{180, 136, 86});
    FillRect(img, 400, 300, 588, 301, Colour{150, 40, 30});  // the foul line
    for (int i = 0; i < 5; ++i) {
        const int x = 440 + i * 25;
        FillRect(img, x, 250, x + 4, 254, Colour{120, 50, 40});  // aiming marks
    }
    return img;
}

// Copies a rectangle whose right and bottom edges are included: columns 402 to 589 give a picture
// 188 wide. Nothing is clipped, so the rectangle must lie inside the source.
RgbaImage Crop(const RgbaImage& from, int left, int top, int right, int bottom) {
    RgbaImage img = MakeImage(right - left + 1, bottom - top + 1, kClear);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const uint8_t* p = from.At(x, y);
            uint8_t* q = img.At(x - left, y - top);
            for (int k = 0; k < 4; ++k) q[k] = p[k];
        }
    }
    return img;
}

// Frames drawn at (0, 0): each picture's hot spot is minus its place on the screen.
std::vector<uint8_t> PlacedFrames(const std::vector<RgbaImage>& pictures,
                                  const std::vector<std::pair<int, int>>& places) {
    // Place i belongs to picture i, so Pins and Sweeper push to both lists together. A place of
    // (387, 0) becomes the hot spot (-387, 0).
    std::vector<std::pair<int, int>> hotSpots;
    for (auto [x, y] : places) hotSpots.push_back({-x, -y});
    std::vector<uint8_t> out;
    SprEncodeWithHotSpots(pictures, false, hotSpots, out, nullptr);
    return out;
}

// Makes one frame per pin, in the order of kPinTargets, for either state. The standing and fallen
// sets therefore share their numbering, and a pin's index finds its picture in both.
std::vector<uint8_t> Pins(bool standing) {
    std::vector<RgbaImage> pictures;
    std::vector<std::pair<int, int>> places;
    const Colour red{200, 30, 30};
    const Colour ink{20, 20, 20};
    for (int pin = 0; pin < kPinCount; ++pin) {
        const puzzles::PinTarget& t = kPinTargets[pin];
        // Both edges belong to the target, hence the + 1.
        const int w = t.right - t.left + 1;
        if (standing) {
            RgbaImage img = MakeImage(w, kPinHeight, kClear);
            const int cx = w / 2;
            FillDisc(img, cx, 4, 4, kWhite);
            FillRect(img, cx - 2, 6, cx + 2, 9, red);
            // The body is 13 pixels wide, so a target must be at least that wide to show it whole:
            // with w = 13, cx is 6 and the body fills columns 0 to 12.
            FillRect(img, cx - 6, 10, cx + 6, kPinHeight - 1, kWhite);
            FrameRect(img, cx - 6, 10, cx + 6, kPinHeight - 1, 1, Colour{150, 150, 150});
            // Pins are numbered from 0, so ten pins need one digit each and the fixed offset of 2
            // suits them all.
            DrawText(img, cx - 2, 12, std::to_string(pin), 1, ink);
            pictures.push_back(img);
            // The pin's foot stands on the last row of the target's band: with bandBottom = 60,
            // the 22 rows run from 39 to 60.
            places.push_back({t.left, t.bandBottom - kPinHeight + 1});
        } else {
            // A fallen pin lies on its side. The six extra columns leave room for the head, whose
            // disc around w + 2 reaches w + 5, the last column.
            RgbaImage img = MakeImage(w + 6, 8, kClear);
            FillRect(img, 0, 1, w + 1, 6, Colour{170, 170, 170});
            FillDisc(img, w + 2, 3, 3, Colour{170, 170, 170});
            FillRect(img, w - 3, 1, w - 1, 6, red);
            FrameRect(img, 0, 1, w + 1, 6, 1, Colour{110, 110, 110});
            pictures.push_back(img);
            // Moving left by 3 shares the six extra columns equally between the two sides, and the
            // eight rows again end at bandBottom.
            places.push_back({t.left - 3, t.bandBottom - 7});
        }
    }
    return PlacedFrames(pictures, places);
}

std::vector<uint8_t> Sweeper() {
    std::vector<RgbaImage> pictures;
    std::vector<std::pair<int, int>> places;
    // Up, half-way and down over the pins.
    for (int bottom : {10, 34, 58}) {
        // The picture grows with each frame instead of moving down, since all three are placed at
        // the top of the screen. The arms thus reach from the top edge to the bar at every height.
        RgbaImage img = MakeImage(kLaneRight - kLaneLeft + 1, bottom + 1, kClear);
        const int w = img.width;
        FillRect(img, 6, 0, 9, bottom, Colour{90, 90, 90});
        FillRect(img, w - 10, 0, w - 7, bottom, Colour{90, 90, 90});
        FillRect(img, 0, bottom - 8, w - 1, bottom, Colour{60, 60, 66});
        // The picture is 205 wide, so the last stripe starts at 196 and ends at 203, still on the
        // bar. A looser limit would let a stripe run off the end.
        for (int x = 4; x < w - 8; x += 16)
            FillRect(img, x, bottom - 6, x + 7, bottom - 2, Colour{230, 200, 40});
        pictures.push_back(img);
        places.push_back({kLaneLeft, 0});
    }
    return PlacedFrames(pictures, places);
}

RgbaImage Ball() {
    RgbaImage img = MakeImage(kBallWidth, kBallHeight, kClear);
    // The disc fills all 35 rows but leaves two clear columns on each side, so the drawn ball is
    // slightly narrower than kBallWidth.
    FillDisc(img, 19, 17, 17, Colour{30, 60, 170});
    FillDisc(img, 12, 10, 4, Colour{120, 150, 230});
    FillDisc(img, 22, 12, 2, Colour{10, 20, 60});
    FillDisc(img, 27, 14, 2, Colour{10, 20, 60});
    FillDisc(img, 24, 19, 2, Colour{10, 20, 60});
    return img;
}

RgbaImage Arrow() {
    RgbaImage img = MakeImage(13, 30, kClear);
    // The arrow points up: row 0 is the single column 6 and row 9 spans columns 1 to 11.
    // Multiplying before dividing matters, as 6 / 10 alone would be 0 in integers and leave no
    // head.
    for (int y = 0; y < 10; ++y)
        FillRect(img, 6 - y * 6 / 10, y, 6 + y * 6 / 10, y, Colour{250, 220, 40});
    FillRect(img, 4, 10, 8, 29, Colour{250, 220, 40});
    FrameRect(img, 4, 10, 8, 29, 1, Colour{200, 60, 20});
    return img;
}

RgbaImage Intro() {
    RgbaImage img = Board("LE BOWLING", Colour{40, 28, 22});
    DrawText(img, 40, 120, "RENVERSEZ LES DIX QUILLES", 2, kText);
    DrawText(img, 40, 144, "EN UNE MANCHE DE DEUX BOULES", 2, kText);
    DrawText(img, 40, 200, "ESPACE: PRENDRE LA BOULE", 2, kText);
    DrawText(img, 40, 224, "GAUCHE, DROITE: LA DEPLACER", 2, kText);
    DrawText(img, 40, 248, "ESPACE: VISER, ESPACE: LANCER", 2, kText);
    DrawText(img, 40, 304, "TROIS MANCHES MANQUEES: PERDU", 2, kText);
    DrawText(img, 40, 400, "UNE TOUCHE POUR COMMENCER", 2, kWhite);
    return img;
}

}  // namespace

// Compares the full file name, extension included, so short names need no special care. An unknown
// name gives an empty result.
std::vector<uint8_t> DemoArtPuzzle5(const std::string& file) {
    const int rate = kDemoSoundRate;
    if (file == "fond.spr") return Spr({Fond()}, 0, 0);
    if (file == "boule.spr") return Spr({Ball()}, 0, 0);
    if (file == "intro.spr") return Spr({Intro()}, 0, 0);
    if (file == "debout.spr") return Pins(true);
    if (file == "couche.spr") return Pins(false);
    if (file == "ramasse.spr") return Sweeper();
    if (file == "fleche.spr") return Spr({Arrow()}, 0, 0);
    if (file == "sauve.spr") {
        // The patches are the background itself at the places the game redraws them.
        const RgbaImage fond = Fond();
        // The frame order is fixed by this list. The first two patches lie within the lane patch,
        // and the return patch stops at column 383, short of the lane's 387, so redrawing one side
        // leaves the other untouched.
        return Spr({Crop(fond, 402, 297, 589, 479), Crop(fond, 417, 380, 565, 415),
                    Crop(fond, kReturnLeft, 0, kReturnRight + 4, 479),
                    Crop(fond, kLaneLeft, 0, kLaneRight, 479)},
                   0, 0);
    }
    if (file == "S046a.wav") return WavBytes(Tone(90, 0.5, rate, 0.5));                // roll
    if (file == "S046b.wav") return WavBytes(Melody({88, 84}, 0.05, rate));            // pin
    if (file == "S046d.wav") return WavBytes(Melody({50, 0, 50, 0, 53}, 0.08, rate));  // sweeper
    if (file == "S046e.wav") return WavBytes(Melody({62, 60, 57, 55}, 0.08, rate));    // return
    if (file == "S046f.wav") return WavBytes(Melody({72, 76, 79, 84}, 0.09, rate));    // strike
    if (file == "S046g.wav") return WavBytes(Melody({67, 72, 76, 79, 0, 76, 79}, 0.14, rate));
    if (file == "S046h.wav") return WavBytes(Melody({67, 63, 60, 55}, 0.25, rate));  // lost
    if (file == "S046i.wav") return WavBytes(Tone(660, 0.06, rate));                 // taken
    if (file == "jingle.wav") return WavBytes(Melody({60, 64, 67, 72, 67, 72}, 0.12, rate));
    if (file == "JO051.wav") return WavBytes(Melody({57, 55, 57}, 0.15, rate));
    if (file == "GO277.wav") return WavBytes(Melody({52, 50, 48}, 0.15, rate));
    if (file == "GO078.wav") return WavBytes(Melody({64, 0, 64}, 0.15, rate));
    return {};
}

}  // namespace demo
