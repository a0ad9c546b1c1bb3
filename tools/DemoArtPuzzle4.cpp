// The demo art of the ball-throwing stall: a fairground stall on an arcade cabinet's screen.
// Each figure frame covers exactly its slot's hit span and stands, fully up, across the band
// where the ball meets its row; the scenery of each row hides the figures of that row when
// they are down. Guards wear red and a helmet, the heroes blue (Tobrin) and green (Brok).
#include "puzzles/Puzzle4.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

using namespace puzzles;

constexpr int kWidth = 320, kHeight = 240;  // the cabinet's screen
// Fully up, each row's figures stand from this top, this tall (game coordinates).
constexpr int kFigureTop[kBallRows] = {66, 82, 100};
// Each row's top plus its height gives that row's kPlanTop: 66 + 34 = 100, 82 + 36 = 118, 100 + 48
// = 148. A fully raised figure therefore ends on the row just above its scenery. Change these
// tables together.
constexpr int kFigureHeight[kBallRows] = {34, 36, 48};
// The scenery in front of each row, from its top to its bottom.
constexpr int kPlanTop[kBallRows] = {100, 118, 148};
// Bottoms are inclusive, so the sceneries are 40, 42 and 52 rows tall against figures of 34, 36
// and 48. A figure lowered by its own height still fits behind its row's scenery.
constexpr int kPlanBottom[kBallRows] = {139, 159, 199};
constexpr int kCounterTop = 212;
// The hand's picture is 36 rows tall, so it spans rows 188 to 223 and its lowest twelve rows
// overlap the counter, which begins at 212.
constexpr int kHandTop = 188;

const Colour kSkin{240, 200, 160};

// Frames placed by their own hot spots: each image is drawn with its top-left corner at (x, y)
// of the cabinet's screen.
struct Placed {
    RgbaImage image;
    int x, y;
};
// Turns screen positions into hot spots by negating them: a frame placed at (40, 90) gets the hot
// spot (-40, -90), so drawing it at (0, 0) puts its corner at (40, 90). The caller needs no table
// of positions.
std::vector<uint8_t> SprPlaced(const std::vector<Placed>& frames) {
    std::vector<RgbaImage> images;
    std::vector<std::pair<int, int>> hot;
    // The two lists grow in step, because a hot spot belongs to the image with the same index.
    for (const Placed& p : frames) {
        images.push_back(p.image);
        hot.push_back({-p.x, -p.y});
    }
    std::vector<uint8_t> out;
    SprEncodeWithHotSpots(images, false, hot, out, nullptr);
    return out;
}

// Draws one figure that fills a w by h picture, for a slot or for the title screen. A kind that is
// neither the guard nor the first hero is drawn as the second hero. Parts are painted back to
// front, so later ones cover earlier ones.
RgbaImage Figure(int kind, int w, int h) {
    RgbaImage img = MakeImage(w, h, kClear);
    // The head's radius sets the whole layout, since the body starts at row head * 2 + 1. A width
    // of 31 gives 31 / 4 = 7 and a body from row 15; a width of 12 would give 3 and is raised to
    // 4, which keeps room for the eyes.
    const int head = std::max(4, w / 4);
    const int cx = w / 2;
    Colour tunic = kind == kBallGuard       ? Colour{200, 30, 30}
                   : kind == kBallFirstHero ? Colour{40, 90, 230}
                                            : Colour{40, 170, 60};
    // Body and arms.
    FillRect(img, 2, head * 2 + 1, w - 3, h - 1, tunic);
    FrameRect(img, 2, head * 2 + 1, w - 3, h - 1, 1, kBlack);
    // The disc reaches down to the body's first row, so it must come after the body's outline to
    // cover it at the neck.
    FillDisc(img, cx, head + 1, head, kSkin);
    FillDisc(img, cx - head / 2, head, 1, kBlack);
    FillDisc(img, cx + head / 2, head, 1, kBlack);
    if (kind == kBallGuard) {
        // Helmet with a spike, a belt across the chest and a spear.
        FillRect(img, cx - head, 0, cx + head, head - 1, Colour{170, 170, 180});
        FillRect(img, cx - 1, 0, cx + 1, 2, Colour{230, 230, 240});
        for (int y = head * 2 + 2; y < h - 2; ++y) {
            // The belt runs diagonally from the left shoulder to the right hip. With w = 31, h =
            // 48 and head = 7, y goes from 16 to 45 and x from 3 to 3 + 29 * 24 / 30 = 26, so the
            // two-pixel stroke stays inside the outline at column 28. The max keeps a very short
            // figure from dividing by zero.
            int x = 3 + (y - head * 2 - 2) * (w - 7) / std::max(1, h - head * 2 - 4);
            FillRect(img, x, y, x + 1, y, kBlack);
        }
        // The spear takes the last two columns, which the body leaves free by ending at w - 3.
        FillRect(img, w - 2, 0, w - 1, h - 1, Colour{120, 80, 40});
        FillRect(img, w - 2, 0, w - 1, 2, Colour{220, 220, 230});
    } else if (kind == kBallFirstHero) {
        FillRect(img, cx - head, 0, cx + head, head / 2, Colour{250, 220, 60});  // fair hair
    } else {
        // The beard covers the lower half of the face and the top of the tunic. It starts two rows
        // below the centre of the eyes, so they stay visible.
        FillRect(img, cx - head, head + 2, cx + head, head * 2 + 2, Colour{120, 70, 30});  // beard
    }
    const char* letter = kind == kBallGuard ? "G" : kind == kBallFirstHero ? "T" : "B";
    // The letter begins two rows under the end of the beard, so the second hero's mark is not
    // hidden.
    DrawText(img, cx - 2, head * 2 + 4, letter, 1, kWhite);
    return img;
}

std::vector<uint8_t> FigureSprite(int kind) {
    // Frames are stored by slot.frame, not in loop order, so the slot table must number its slots
    // from 0 to 9 and use each number once for all ten pictures to be filled.
    std::vector<Placed> frames(10);
    for (int r = 0; r < kBallRows; ++r) {
        for (int s = 0; s < kBallRowSlots[r]; ++s) {
            const BallSlot& slot = kBallSlots[r][s];
            // The picture covers the columns strictly between slot.x and slot.x + slot.width. A
            // slot at x = 20 with width 32 would give a picture 31 wide, on columns 21 to 51.
            // Dropping either adjustment would let the player see a figure where the ball does not
            // count.
            frames[slot.frame] = {Figure(kind, slot.width - 1, kFigureHeight[r]), slot.x + 1,
                                  kFigureTop[r]};
        }
    }
    return SprPlaced(frames);
}

// Draws a row's scenery in its own coordinates, with row 0 at kPlanTop[row]; Sprite adds the place
// on the screen.
RgbaImage Plan(int row) {
    const int h = kPlanBottom[row] - kPlanTop[row] + 1;
    RgbaImage img = MakeImage(kWidth, h, kClear);
    if (row == kBallFar) {  // a hedge
        // The solid part starts at row 4 so that the round tops drawn next rise above it and give
        // the hedge an uneven edge.
        FillRect(img, 0, 4, kWidth - 1, h - 1, Colour{30, 100, 40});
        for (int x = 0; x < kWidth; x += 12) FillDisc(img, x + 6, 6, 6, Colour{40, 130, 50});
    } else if (row == kBallMiddle) {  // a fence of planks
        // Planks nine pixels wide every ten leave one clear column between neighbours; the rail,
        // drawn afterwards, bridges it on rows 10 to 13.
        for (int x = 0; x < kWidth; x += 10) {
            FillRect(img, x, 3, x + 8, h - 1, Colour{150, 100, 50});
            FillRect(img, x + 2, 0, x + 6, 2, Colour{150, 100, 50});
        }
        FillRect(img, 0, 10, kWidth - 1, 13, Colour{100, 60, 30});
    } else {  // the stall's red and white board
        for (int x = 0; x < kWidth; x += 20) {
            FillRect(img, x, 0, x + 9, h - 1, Colour{210, 40, 40});
            FillRect(img, x + 10, 0, x + 19, h - 1, Colour{240, 240, 240});
        }
        FillRect(img, 0, 0, kWidth - 1, 2, Colour{90, 30, 20});
    }
    return img;
}

RgbaImage Screenful(Colour c) {
    return MakeImage(kWidth, kHeight, c);
}

// Picks the picture by its file name without the extension. A name that matches no branch falls
// through to the cabinet at the end, so a misspelt name yields that picture and not an empty
// result.
std::vector<uint8_t> Sprite(const std::string& name) {
    if (name == "fond") {
        RgbaImage img = Screenful(Colour{30, 30, 70});
        for (int x = 0; x < kWidth; x += 32) {
            FillRect(img, x, 0, x + 15, 28, Colour{220, 40, 40});
            FillRect(img, x + 16, 0, x + 31, 28, Colour{245, 245, 245});
        }
        DrawText(img, 60, 36, "TOUCHEZ 3 GARDES", 2, Colour{250, 220, 90});
        return SprPlaced({{img, 0, 0}});
    }
    // The frames run from the near row to the far one. Picture and top come from the same row
    // constant, so reordering the frames means moving both together.
    if (name == "plan")
        return SprPlaced({{Plan(kBallNear), 0, kPlanTop[kBallNear]},
                          {Plan(kBallMiddle), 0, kPlanTop[kBallMiddle]},
                          {Plan(kBallFar), 0, kPlanTop[kBallFar]}});
    if (name == "tobrin") return FigureSprite(kBallFirstHero);
    if (name == "brok") return FigureSprite(kBallSecondHero);
    if (name == "garde") return FigureSprite(kBallGuard);
    if (name == "devant") {
        RgbaImage img = MakeImage(kWidth, kHeight - kCounterTop, Colour{110, 70, 35});
        FillRect(img, 0, 0, kWidth - 1, 3, Colour{170, 120, 60});
        DrawText(img, 150, 12, "GARDES", 1, kWhite);
        return SprPlaced({{img, 0, kCounterTop}});
    }
    if (name == "intro") {
        RgbaImage img = Screenful(Colour{20, 20, 50});
        DrawText(img, 22, 20, "LE LANCER", 3, Colour{250, 220, 90});
        DrawText(img, 22, 48, "DE BALLES", 3, Colour{250, 220, 90});
        Placed guard{Figure(kBallGuard, 31, 48), 40, 90};
        Placed tobrin{Figure(kBallFirstHero, 31, 48), 140, 90};
        Placed brok{Figure(kBallSecondHero, 31, 48), 240, 90};
        // The figures are copied into the title picture because it is a single frame. The loop
        // does not check bounds, so each figure must lie wholly on the screen: the rightmost ends
        // at column 270, the lowest row is 137.
        for (const Placed* p : {&guard, &tobrin, &brok}) {
            for (int y = 0; y < p->image.height; ++y) {
                for (int x = 0; x < p->image.width; ++x) {
                    const uint8_t* px = p->image.At(x, y);
                    // Clear pixels are skipped so that the background shows around the figure; the
                    // others are copied whole, alpha included, without blending.
                    if (px[3] != 0) {
                        uint8_t* d = img.At(p->x + x, p->y + y);
                        std::copy(px, px + 4, d);
                    }
                }
            }
        }
        DrawText(img, 30, 145, "GARDE", 1, kWhite);
        DrawText(img, 130, 145, "TOBRIN", 1, kWhite);
        DrawText(img, 236, 145, "BROK", 1, kWhite);
        DrawText(img, 14, 166, "TOUCHEZ 3 GARDES, EPARGNEZ", 1, kWhite);
        DrawText(img, 14, 178, "TOBRIN ET BROK. 9 BALLES.", 1, kWhite);
        DrawText(img, 14, 196, "FLECHES: LA MAIN  ESPACE: LANCER", 1, Colour{160, 220, 250});
        DrawText(img, 14, 216, "UNE TOUCHE POUR JOUER", 1, Colour{250, 220, 90});
        return SprPlaced({{img, 0, 0}});
    }
    if (name == "boules") {
        std::vector<Placed> frames;
        for (int f = 0; f < 10; ++f) {
            RgbaImage img = MakeImage(11, 11, kClear);
            FillDisc(img, 5, 5, 5, Colour{250, 250, 250});
            FillDisc(img, 3, 3, 1, Colour{180, 180, 255});
            // Frame 0 is the rightmost ball, at 6 + 9 * 14 = 132, and frame 9 the leftmost, at 6.
            // The step of 14 leaves three pixels between balls 11 wide.
            frames.push_back({img, 6 + (9 - f) * 14, 220});
        }
        return SprPlaced(frames);
    }
    if (name == "lance") {
        std::vector<RgbaImage> frames;
        std::vector<std::pair<int, int>> hot;
        // The ball shrinks from frame 0 to frame 3 as it flies away, in pictures 13, 11, 9 and 7
        // pixels wide.
        for (int radius : {6, 5, 4, 3}) {
            RgbaImage img = MakeImage(radius * 2 + 1, radius * 2 + 1, kClear);
            FillDisc(img, radius, radius, radius, Colour{250, 250, 250});
            FillDisc(img, radius - radius / 2, radius - radius / 2, radius / 3,
                     Colour{180, 180, 255});
            frames.push_back(img);
            // The hot spot is the ball's centre, so changing frame does not shift it from the
            // point where it is drawn.
            hot.push_back({radius, radius});
        }
        std::vector<uint8_t> out;
        SprEncodeWithHotSpots(frames, false, hot, out, nullptr);
        return out;
    }
    if (name == "main") {
        std::vector<RgbaImage> frames;
        // Frame 0 is the open hand and frame 1 the hand holding a ball, with fingers two rows
        // shorter.
        for (bool holding : {false, true}) {
            RgbaImage img = MakeImage(28, 36, kClear);
            FillRect(img, 4, 8, 23, 35, kSkin);
            FrameRect(img, 4, 8, 23, 35, 1, Colour{120, 80, 60});
            for (int f = 0; f < 4; ++f) {
                const int x = 4 + f * 5;
                FillRect(img, x, holding ? 2 : 0, x + 3, 8, kSkin);
                FrameRect(img, x, holding ? 2 : 0, x + 3, 8, 1, Colour{120, 80, 60});
            }
            FillRect(img, 4, 30, 23, 35, Colour{60, 60, 150});  // the sleeve
            frames.push_back(img);
        }
        std::vector<uint8_t> out;
        // The hot spot mixes two uses: 14 centres the 28-pixel hand on the x it is drawn at, while
        // -kHandTop fixes its top at row 188 when y is 0. Both frames share it, so the hand does
        // not jump when it changes.
        SprEncodeWithHotSpots(frames, false, {{14, -kHandTop}, {14, -kHandTop}}, out, nullptr);
        return out;
    }
    if (name == "vie") {
        std::vector<Placed> frames;
        // Frame n - 1 shows n discs filled and the rest as empty boxes; there is no frame for
        // zero.
        for (int n = 1; n <= 3; ++n) {
            RgbaImage img = MakeImage(56, 14, kClear);
            for (int i = 0; i < 3; ++i) {
                if (i < n) {
                    FillDisc(img, 8 + i * 18, 7, 6, Colour{250, 210, 40});
                } else {
                    FrameRect(img, 2 + i * 18, 1, 14 + i * 18, 13, 1, Colour{200, 200, 200});
                }
            }
            frames.push_back({img, 200, 222});
        }
        return SprPlaced(frames);
    }
    // The arcade cabinet around its screen.
    RgbaImage img = MakeImage(640, 480, Colour{50, 25, 60});
    FillRect(img, 120, 10, 519, 70, Colour{20, 10, 30});
    DrawText(img, 150, 26, "FETE FORAINE", 4, Colour{250, 200, 60});
    // Inside its 4-pixel frame this opening keeps 344 by 256 pixels, room enough for the 320 by
    // 240 screen.
    FillRect(img, 140, 80, 491, 343, Colour{15, 15, 15});
    FrameRect(img, 140, 80, 491, 343, 4, Colour{170, 170, 190});
    FillRect(img, 100, 370, 539, 470, Colour{80, 40, 90});
    FillDisc(img, 250, 415, 18, Colour{220, 40, 40});
    FillDisc(img, 390, 415, 18, Colour{40, 160, 220});
    return Spr({img}, 0, 0);
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzle4(const std::string& file) {
    // For a name shorter than four characters the subtraction wraps to a huge count, and substr
    // then returns the whole string without throwing.
    const std::string name = file.substr(0, file.size() - 4);
    // The length test must come first: compare throws when its start lies past the end. Names
    // without this ending are looked up as sounds below.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".spr") == 0) return Sprite(name);
    const double n = 0.09;
    std::vector<int16_t> pcm;
    if (name == "S045a") {  // the stall's music, looping
        pcm = Melody({72, 76, 79, 76, 72, 76, 79, 84, 81, 77, 74, 77, 79, 76, 72, 0}, 0.18,
                     kDemoSoundRate);
    } else if (name == "S045b") {
        pcm = Melody({79, 86}, 0.05, kDemoSoundRate);
    } else if (name == "S045c") {
        pcm = Melody({84, 88, 91}, 0.07, kDemoSoundRate);
    } else if (name == "S045d") {
        pcm = Melody({72, 76, 79, 84, 0, 79, 84, 84}, 0.14, kDemoSoundRate);
    } else if (name == "S045e") {
        pcm = Melody({67, 64, 60, 55, 48}, 0.2, kDemoSoundRate);
    } else if (name == "GO038") {  // Brok, hit
        pcm = Melody({45, 43, 0, 41}, n, kDemoSoundRate);
    } else if (name == "GO039") {
        pcm = Melody({48, 45, 48, 41}, n, kDemoSoundRate);
    } else if (name == "JO021") {
        pcm = Melody({43, 0, 43, 38}, n, kDemoSoundRate);
    } else if (name == "GO040") {
        pcm = Melody({50, 47, 45}, n, kDemoSoundRate);
    } else if (name == "JO050") {  // Tobrin, hit
        pcm = Melody({76, 72, 0, 69}, n, kDemoSoundRate);
    } else if (name == "JO081") {
        pcm = Melody({79, 76, 79, 72}, n, kDemoSoundRate);
    } else if (name == "JO052") {
        pcm = Melody({81, 0, 81, 74}, n, kDemoSoundRate);
    } else {
        // An unknown sound returns an empty result here, before WavBytes could wrap an empty list
        // of samples.
        return {};
    }
    return WavBytes(pcm);
}

}  // namespace demo
