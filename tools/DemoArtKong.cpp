// The demo art of the arcade game: one cabinet picture and every sprite cut to the places the
// rules use (floors at the feet rows, ladders at the ladder marks, bales where the level puts
// them), each with its default place relative to the scenery's corner.
#include <cstdlib>

#include "arcade/Kong.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpzEncoder.h"

namespace demo {

namespace {

// Screen place of an engine place.
constexpr int kScreenDx = kSpzScreenDx, kScreenDy = kSpzScreenDy;
// Corner of the scenery on the screen: default places are counted from it.
constexpr int kDecorX = kong::kOriginX + kScreenDx, kDecorY = kong::kOriginY + kScreenDy;
// Size of the scenery picture. The cabinet's screen and the score overlay's width are built from
// it too.
constexpr int kDecorW = 252, kDecorH = 264;

constexpr Colour kGirder{200, 60, 50};
constexpr Colour kGirderDark{120, 30, 25};
constexpr Colour kLadder{90, 200, 230};
constexpr Colour kBeam{170, 110, 50};
constexpr Colour kBracket{230, 200, 80};
constexpr Colour kSkin{250, 200, 160};
constexpr Colour kTunic{60, 110, 240};
constexpr Colour kCap{230, 40, 40};
constexpr Colour kBoot{90, 50, 20};
constexpr Colour kArmour{190, 190, 205};
constexpr Colour kStraw{240, 210, 80};
constexpr Colour kStrawDark{170, 130, 40};

// Beams: engine x of the post's left edge and the floor it stands on.
constexpr int kBeamPlaces[6][2] = {{214, 2}, {418, 2}, {220, 3}, {410, 3}, {262, 4}, {368, 4}};
// Posts stand on their floor, so the top is 30 rows above the floor row. Scenery places its
// brackets by that height, though it writes the offset as plain numbers.
constexpr int kBeamW = 6, kBeamH = 30;
// Bonus items: engine x and floor.
constexpr int kBonusPlaces[3][2] = {{268, 3}, {338, 4}, {380, 3}};
// Also the item's height above the floor row when Picture places it.
constexpr int kBonusSize = 10;
constexpr int kHeroW = 16, kHeroH = 28;
// The knight's feet end at row 174, and Scenery puts the platform's first row at 143 + 32 = 175.
constexpr int kKnightX = 292, kKnightY = 143, kKnightW = 24, kKnightH = 32;
constexpr int kLandingY = 303;

// Girder columns (engine) by floor: where the hero's body can be.
void FloorSpan(int floor, int* left, int* right) {
    *left = floor == 4 ? 262 : floor == 3 ? 218 : 216;
    *right = (floor == 4 ? 360 : floor == 3 ? 402 : 411) + kHeroW;
}

// A picture together with its place in engine coordinates. Encode turns that into an offset from
// the scenery's corner, so callers never subtract the origin themselves.
struct Cut {
    RgbaImage image;
    int engineX = 0, engineY = 0;  // where the game shows it
};

std::vector<uint8_t> Encode(const Cut& cut, uint16_t key = 0xF81F) {
    SpzEncodeOptions o;
    // A cut placed at the origin, such as the scenery, gets the default place (0, 0). Places left
    // of or above it come out negative, as for the cabinet.
    o.defaultX = cut.engineX - kong::kOriginX;
    o.defaultY = cut.engineY - kong::kOriginY;
    o.key = key;
    return SpzEncode(cut.image, o);
}

void Px(RgbaImage& img, int x, int y, Colour c) {
    // Pixels outside the image are dropped, so callers may draw up to and over the edge.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    uint8_t* p = img.At(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

RgbaImage Mirror(const RgbaImage& in) {
    // The copy gives the size and a separate target: mirroring in place would read columns that
    // were already overwritten. With a width of 16, column 0 takes column 15.
    RgbaImage out = in;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const uint8_t* s = in.At(in.width - 1 - x, y);
            uint8_t* d = out.At(x, y);
            for (int k = 0; k < 4; ++k) d[k] = s[k];
        }
    }
    return out;
}

// The hero facing right: cap, face with its eye and nose on the right, tunic, legs by pose
// (0..3 walking, 4..6 jumping, 7 climbing from behind).
RgbaImage Hero(int pose) {
    RgbaImage img = MakeImage(kHeroW, kHeroH, kClear);
    // Any pose from 7 up is seen from behind: the cap's colour covers the whole head and the face
    // is left out.
    const bool back = pose >= 7;
    FillRect(img, 4, 0, 11, 2, kCap);
    FillRect(img, back ? 4 : 9, 2, back ? 11 : 14, 3, kCap);  // the visor
    FillRect(img, 4, 3, 11, 9, back ? kCap : kSkin);
    if (!back) {
        Px(img, 9, 5, kBlack);
        // The face ends at column 11, so this one pixel sticks out as the nose.
        Px(img, 12, 7, kSkin);
        FillRect(img, 8, 8, 10, 8, Colour{120, 60, 40});
    }
    FillRect(img, 3, 10, 12, 19, kTunic);
    FillRect(img, 6, 11, 9, 12, kWhite);
    // Arms.
    int armUp = pose >= 4 && pose <= 6 ? 1 : 0;
    if (back) {
        // The arms take turns: in pose 7 the left one starts at row 7 and the right at row 4, in
        // pose 8 the other way round.
        FillRect(img, 1, 4 + (pose % 2) * 3, 2, 12, kSkin);
        FillRect(img, 13, 7 - (pose % 2) * 3, 14, 12, kSkin);
    } else {
        // The front arm moves up from rows 12 to 16 to rows 6 to 10 during a jump.
        FillRect(img, 12, armUp ? 6 : 12, 14, armUp ? 10 : 16, kSkin);
        FillRect(img, 1, 12, 3, 16, kSkin);
    }
    // Legs.
    const int stride[4] = {0, 2, 0, -2};
    // A negative value moves the left leg out by the full amount, a positive one moves the right
    // leg out by half. Pose 3 (-2) shifts the left boot to columns 1 to 5, pose 1 (2) the right
    // boot to 9 to 14. The jump's 3 halves to 1, so its legs match pose 1, and poses 0 and 2 are
    // the same standing picture.
    const int s = pose < 4 ? stride[pose] : pose < 7 ? 3 : 0;
    FillRect(img, 4 + (s < 0 ? s : 0), 20, 6 + (s < 0 ? s : 0), 25, kTunic);
    FillRect(img, 9 + (s > 0 ? s / 2 : 0), 20, 11 + (s > 0 ? s / 2 : 0), 25, kTunic);
    FillRect(img, 3 + (s < 0 ? s : 0), 26, 7 + (s < 0 ? s : 0), 27, kBoot);
    FillRect(img, 8 + (s > 0 ? s / 2 : 0), 26, 13 + (s > 0 ? s / 2 : 0), 27, kBoot);
    return img;
}

// Pose 3 first draws the arm-down figure through the last branch below, then turns it over.
RgbaImage Knight(int pose) {  // 0 arm down, 1 arm up, 2 shield, 3 falling
    RgbaImage img = MakeImage(kKnightW, kKnightH, kClear);
    FillRect(img, 7, 2, 16, 11, kArmour);              // helm
    FillRect(img, 8, 6, 15, 7, kBlack);                // visor slit
    FillRect(img, 10, 0, 13, 1, Colour{220, 30, 30});  // plume
    FillRect(img, 5, 12, 18, 24, kArmour);
    FillRect(img, 6, 13, 17, 14, Colour{220, 30, 30});
    FillRect(img, 6, 25, 9, 31, kArmour);
    FillRect(img, 14, 25, 17, 31, kArmour);
    if (pose == 1) {
        FillRect(img, 19, 2, 22, 14, kArmour);
        FillRect(img, 18, 0, 23, 3, kStraw);
    } else if (pose == 2) {
        FillRect(img, 0, 12, 6, 22, Colour{40, 90, 200});
    } else {
        FillRect(img, 19, 13, 22, 24, kArmour);
    }
    // Drawn after the shield, so in pose 2 this arm lies on top of it.
    FillRect(img, 1, 13, 4, 24, kArmour);
    if (pose == 3) {
        // Upside down, arms flailing.
        RgbaImage flipped = MakeImage(kKnightW, kKnightH, kClear);
        // Rows are read from the bottom up into a second image, so row 0 takes row 31. Left and
        // right stay as they were.
        for (int y = 0; y < kKnightH; ++y) {
            for (int x = 0; x < kKnightW; ++x) {
                const uint8_t* src = img.At(x, kKnightH - 1 - y);
                uint8_t* d = flipped.At(x, y);
                for (int k = 0; k < 4; ++k) d[k] = src[k];
            }
        }
        // Added after the flip, so these rows are counted from the top of the turned picture.
        FillRect(flipped, 0, 2, 2, 6, kArmour);
        FillRect(flipped, 21, 2, 23, 6, kArmour);
        return flipped;
    }
    return img;
}

RgbaImage Bale() {
    RgbaImage img = MakeImage(12, 9, kStraw);
    FrameRect(img, 0, 0, 11, 8, 1, kStrawDark);
    FillRect(img, 3, 0, 3, 8, kStrawDark);
    FillRect(img, 8, 0, 8, 8, kStrawDark);
    return img;
}

RgbaImage Straw(int frame) {
    RgbaImage img = MakeImage(8, 6, kClear);
    for (int i = 0; i < 8; ++i) {
        // Stalks alternate between a high and a low position, and the frame number swaps which
        // columns are high. The dark columns 0, 3 and 6 stay the same, so only the heights
        // flicker.
        const int y = (i + frame) % 2 == 0 ? 1 : 4;
        FillRect(img, i, y, i, y + 1, i % 3 == 0 ? kStrawDark : kStraw);
    }
    FillRect(img, 2, 2, 5, 3, kStraw);
    return img;
}

RgbaImage BonusItem(int item, int frame) {
    RgbaImage img = MakeImage(kBonusSize, kBonusSize, kClear);
    // Indexed by the item, which must be 0, 1 or 2.
    const Colour colours[3] = {{255, 255, 255}, {80, 230, 90}, {250, 150, 30}};
    const Colour c = colours[item];
    if (frame == 0) {
        if (item == 0) {  // a watch
            FillDisc(img, 5, 5, 4, c);
            FillRect(img, 5, 2, 5, 5, kBlack);
            FillRect(img, 5, 5, 7, 5, kBlack);
        } else if (item == 1) {  // a bottle
            FillRect(img, 3, 3, 6, 9, c);
            FillRect(img, 4, 0, 5, 2, c);
        } else {  // a coin
            FillDisc(img, 5, 5, 4, c);
            FillRect(img, 4, 3, 5, 7, Colour{180, 90, 10});
        }
    } else {
        // Vanishing: a sparkle that shrinks.
        const int r = frame == 1 ? 4 : 2;
        FillRect(img, 5 - r, 5, 5 + r, 5, c);
        FillRect(img, 5, 5 - r, 5, 5 + r, c);
    }
    return img;
}

RgbaImage LifeIcon() {
    RgbaImage img = MakeImage(10, 10, kClear);
    FillRect(img, 2, 0, 7, 1, kCap);
    FillRect(img, 2, 2, 7, 6, kSkin);
    Px(img, 6, 4, kBlack);
    FillRect(img, 1, 7, 8, 9, kTunic);
    return img;
}

// Screen places of the numbers the game draws (engine (196,116), (404,116), (398,143)).
constexpr int kScoreAX = 196, kScoreBX = 404, kScoreY = 116, kBonusX = 398, kBonusY = 143;

RgbaImage ScoreFrame() {
    RgbaImage img = MakeImage(kDecorW, 70, kClear);
    auto box = [&](int engineX, int engineY, const std::string& label, int labelDx) {
        // The screen offset cancels out, leaving a place relative to the scenery's corner. The
        // extra 4 rows match the kOriginY - 4 at which Picture places this overlay: change one and
        // the other must follow, or the boxes slip away from the numbers.
        const int x = engineX + kScreenDx - kDecorX, y = engineY + kScreenDy - (kDecorY - 4);
        FillRect(img, x - 2, y - 2, x + 36, y + 10, Colour{20, 20, 60});
        FrameRect(img, x - 3, y - 3, x + 37, y + 11, 1, kLadder);
        DrawText(img, x + labelDx, y + 1, label, 1, kBracket);
    };
    // The last argument shifts the label from the number's place: 42 puts it beyond the right
    // border at x + 37, while -34 starts it to the left of the box.
    box(kScoreAX, kScoreY, "SCORE", 42);
    box(kScoreBX, kScoreY, "SCORE", -34);
    box(kBonusX, kBonusY, "BONUS", -34);
    return img;
}

RgbaImage Digit(int d) {
    RgbaImage img = MakeImage(6, 9, kClear);
    // Only 0 to 9 give a digit character.
    DrawText(img, 0, 1, std::string(1, static_cast<char>('0' + d)), 1, kWhite);
    return img;
}

// The scenery: the floors' girders, the ladders, the knight's platform and, with the
// supports, the brackets under the beams.
RgbaImage Scenery(bool supports) {
    RgbaImage img = MakeImage(kDecorW, kDecorH, kClear);
    // These two turn engine coordinates into pixels of this picture, so the shapes below can use
    // the same numbers as the rules.
    auto sx = [](int engineX) { return engineX + kScreenDx - kDecorX; };
    auto sy = [](int engineY) { return engineY + kScreenDy - kDecorY; };
    for (int floor = 1; floor <= 4; ++floor) {
        int left, right;
        // Floor 4 spans 262 to 376 and floor 3 spans 218 to 418. The others take the widest span,
        // 216 to 427, because the hero's width is added to the right limit.
        FloorSpan(floor, &left, &right);
        const int top = sy(kong::kFloorRow[floor]);
        FillRect(img, sx(left), top, sx(right), top + 5, kGirder);
        for (int x = sx(left); x <= sx(right); x += 8) {
            FillRect(img, x, top + 1, x + 3, top + 4, kGirderDark);
        }
    }
    // The knight's platform, above the top floor.
    const int platform = sy(kKnightY + kKnightH);
    if (supports) {
        FillRect(img, sx(280), platform, sx(340), platform + 4, kGirder);
    } else {
        // Without the supports the platform is broken in two: both halves sag, by 6 and 3 rows,
        // with a gap between engine columns 302 and 318.
        FillRect(img, sx(280), platform + 6, sx(302), platform + 10, kGirderDark);
        FillRect(img, sx(318), platform + 3, sx(340), platform + 7, kGirderDark);
    }
    for (const auto& m : kong::kLadderMarks) {
        // The ladder is drawn from 4 rows above its mark down to the mark's lower end, with
        // two-pixel rails and a rung every 5 rows.
        const int x = sx(m[0]), top = sy(m[1]) - 4, bottom = sy(m[1] + kong::kMarkHeight);
        FillRect(img, x, top, x + 1, bottom, kLadder);
        FillRect(img, x + kong::kMarkWidth - 2, top, x + kong::kMarkWidth - 1, bottom, kLadder);
        for (int y = top + 3; y < bottom; y += 5) {
            FillRect(img, x, y, x + kong::kMarkWidth - 1, y, kLadder);
        }
    }
    if (supports) {
        for (const auto& b : kBeamPlaces) {
            // The bracket takes rows 34 to 31 above the floor row, right over the beam, whose top
            // is at 30. It is 10 wide against the beam's 6, so it overhangs by 2 on each side.
            const int x = sx(b[0]) - 2, top = sy(kong::kFloorRow[b[1]] - 40 + 6);
            FillRect(img, x, top, x + kBeamW + 3, top + 3, kBracket);
        }
    }
    return img;
}

RgbaImage Cabinet() {
    RgbaImage img = MakeImage(640, 480, Colour{40, 20, 60});
    // Drawn before the panel, so the stripes remain only on the outer parts of the cabinet.
    for (int y = 0; y < 480; y += 4) FillRect(img, 0, y, 639, y, Colour{50, 28, 75});
    FillRect(img, 150, 20, 490, 470, Colour{25, 25, 30});
    FrameRect(img, 150, 20, 490, 470, 4, Colour{230, 170, 40});
    DrawText(img, 236, 34, "LE DONJON", 4, Colour{250, 210, 60});
    // The game's screen.
    FillRect(img, kDecorX - 8, kDecorY - 8, kDecorX + kDecorW + 6, kDecorY + kDecorH + 4,
             Colour{5, 5, 15});
    // Two pixels thick and lying just outside the dark fill, which itself leaves a margin around
    // the scenery.
    FrameRect(img, kDecorX - 10, kDecorY - 10, kDecorX + kDecorW + 8, kDecorY + kDecorH + 6, 2,
              Colour{120, 120, 140});
    DrawText(img, 172, 372, "FLECHES  MARCHER ET GRIMPER", 1, kWhite);
    DrawText(img, 172, 386, "ESPACE   SAUTER", 1, kWhite);
    DrawText(img, 172, 400, "ECHAP    ABANDONNER", 1, kWhite);
    DrawText(img, 172, 422, "TOUCHE LES SIX POUTRES", 1, kBracket);
    DrawText(img, 172, 436, "ET LE CHEVALIER TOMBE", 1, kBracket);
    return img;
}

Cut HeroCut(int pose, bool left) {
    RgbaImage img = Hero(pose);
    // Every pose has the same default place, the hero's start, whichever way he faces.
    return {left ? Mirror(img) : img, kong::kHeroStartX, kong::kHeroStartY};
}

std::vector<uint8_t> Picture(const std::string& name) {
    using namespace kong;
    auto is = [&](const char* n) { return name == n; };
    // The negated screen offset puts the picture's corner at the screen's (0, 0).
    if (is("arcade")) return Encode({Cabinet(), -kScreenDx, -kScreenDy});
    if (is("decor1") || is("decor2")) {
        // decor1 has the supports and decor2 does not. Both share one size and place, so one can
        // replace the other without a shift, and both are encoded with a key of their own.
        return Encode({Scenery(is("decor1")), kOriginX, kOriginY}, 0x5555);
    }
    // rfind with position 0 tests for a prefix. The digit counts from 1, so tobr1 is pose 7 and
    // tobr2 pose 8.
    if (name.rfind("tobr", 0) == 0) return Encode(HeroCut(7 + (name[4] - '1'), false));
    if (name.rfind("ouille", 0) == 0) {
        // ouille1 to ouille4 are the walking poses 0 to 3, and a trailing b mirrors the picture:
        // ouille3b is pose 2 facing left.
        return Encode(HeroCut(name[6] - '1', name.size() > 7 && name[7] == 'b'));
    }
    if (name.rfind("polde", 0) == 0) {
        // polde1 to polde3 map to poses 4 to 6, which Hero draws alike.
        return Encode(HeroCut(4 + (name[5] - '1'), name.size() > 6 && name[6] == 'b'));
    }
    if (name.rfind("faux", 0) == 0) {
        // A digit for the item, then a letter for the frame: faux2c is the bottle's smallest
        // sparkle, at x 338 on floor 4. The digit must be 1 to 3, as it indexes the places and the
        // colours.
        const int item = name[4] - '1', frame = name[5] - 'a';
        const int x = kBonusPlaces[item][0], floor = kBonusPlaces[item][1];
        return Encode({BonusItem(item, frame), x, kFloorRow[floor] - kBonusSize});
    }
    if (is("paille1")) return Encode({Bale(), 0, 0});
    if (is("paille2") || is("paille3")) {
        return Encode({Straw(is("paille3") ? 1 : 0), kKnightX + 14, kKnightY + 16});
    }
    if (name.rfind("poutre", 0) == 0) {
        // The digit must be 1 to 6: poutre4 is entry 3, the post at x 410 on floor 3.
        const auto& b = kBeamPlaces[name[6] - '1'];
        RgbaImage img = MakeImage(kBeamW, kBeamH, kBeam);
        FillRect(img, 1, 0, 1, kBeamH - 1, Colour{210, 150, 80});
        return Encode({img, b[0], kFloorRow[b[1]] - kBeamH});
    }
    // brok1 to brok3 are the standing poses 0 to 2. The falling pose is chute1, kept in the same
    // column but placed at the landing row.
    if (name.rfind("brok", 0) == 0) return Encode({Knight(name[4] - '1'), kKnightX, kKnightY});
    if (is("chute1")) return Encode({Knight(3), kKnightX, kLandingY});
    if (name.rfind("vie", 0) == 0) {
        // Icons are 10 wide and 12 apart, leaving a gap of 2: vie3 is at 220.
        return Encode({LifeIcon(), 196 + 12 * (name[3] - '1'), 130});
    }
    if (is("scorefix")) return Encode({ScoreFrame(), kOriginX, kOriginY - 4});
    if (name.rfind("chiffre", 0) == 0) {
        // Numbered from 1, so chiffre1 draws 0 and chiffre10 draws 9. The two-character number is
        // why this uses atoi and not a single character.
        const int d = std::atoi(name.c_str() + 7) - 1;
        return Encode({Digit(d), kScoreAX + 7 * d, kScoreY});
    }
    return {};
}

std::vector<uint8_t> Sound(const std::string& name) {
    std::vector<int16_t> pcm;
    // Some names, such as faux or poutre, also begin picture names. The file's extension keeps the
    // two sets apart.
    if (name == "faux") pcm = Melody({84, 88, 91}, 0.06, kDemoSoundRate);
    if (name == "paille") pcm = Melody({55, 52}, 0.07, kDemoSoundRate);
    if (name == "mort") pcm = Melody({67, 63, 60, 55}, 0.1, kDemoSoundRate);
    if (name == "poutre") pcm = Melody({48, 0, 48}, 0.05, kDemoSoundRate);
    if (name == "saut") pcm = Melody({72, 76}, 0.05, kDemoSoundRate);
    if (name == "gameover") pcm = Melody({64, 62, 60, 59, 57, 0, 45}, 0.16, kDemoSoundRate);
    if (name == "chute") pcm = Melody({84, 79, 74, 69, 64, 59, 54}, 0.06, kDemoSoundRate);
    if (name == "gagne") pcm = Melody({60, 64, 67, 72, 0, 67, 72}, 0.12, kDemoSoundRate);
    // No match leaves pcm empty, and the result is then empty too, not a WAV without samples.
    return pcm.empty() ? std::vector<uint8_t>{} : WavBytes(pcm);
}

}  // namespace

std::vector<uint8_t> DemoArtKong(const std::string& file) {
    const size_t dot = file.rfind('.');
    // Without this test, substr would throw on a name that has no dot.
    if (dot == std::string::npos) return {};
    const std::string name = file.substr(0, dot), ext = file.substr(dot);
    // The dot is part of ext and the comparison is case-sensitive: .SPZ in capitals, .wav in small
    // letters. Anything else gives an empty result.
    if (ext == ".SPZ") return Picture(name);
    if (ext == ".wav") return Sound(name);
    return {};
}

}  // namespace demo
