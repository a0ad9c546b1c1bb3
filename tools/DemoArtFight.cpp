// The demo art of the fight (puzzle 4): an arcade cabinet whose screen shows the title, the
// choice of a fighter, the walk-in and the two bouts. The pictures of a screen are drawn at the
// screen's corner, so each is a 320 x 240 picture of the screen (transparent where it adds
// nothing); the figures stand where the modules draw them.
#include <algorithm>
#include <cmath>

#include "puzzles/Fight.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

constexpr int kScreenW = 320, kScreenH = 240;
constexpr int kFloorY = 200;   // the bouts' feet line, in the screen
constexpr int kKnightX = 250;  // the knight's feet in a bout
constexpr int kKnightFront = 222;

const Colour kLeftFighter{210, 60, 50};   // the red fighter: choice 0, Puzzle1
const Colour kRightFighter{60, 170, 70};  // the green fighter: choice 1, Puzzle2
const Colour kSkin{235, 190, 150};
const Colour kSteel{175, 180, 195};
const Colour kGold{250, 210, 60};

bool SpriteName(const std::string& file, std::string* name) {
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".spr") != 0) return false;
    *name = file.substr(0, file.size() - 4);
    return true;
}

Colour Darker(Colour c, int percent) {
    return Colour{static_cast<uint8_t>(c.r * percent / 100),
                  static_cast<uint8_t>(c.g * percent / 100),
                  static_cast<uint8_t>(c.b * percent / 100), c.a};
}

// A stroke `radius` pixels thick from (x0, y0) to (x1, y1).
void Line(RgbaImage& img, int x0, int y0, int x1, int y1, int radius, Colour c) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
        FillDisc(img, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, radius, c);
    }
}

// Whole pictures of few colours: palette-indexed, half the size of direct colour.
std::vector<uint8_t> Picture(const RgbaImage& img) {
    std::vector<uint8_t> out;
    SprEncode({img}, true, 0, 0, out, nullptr);
    return out;
}

RgbaImage ScreenImage() {
    return MakeImage(kScreenW, kScreenH, kClear);
}

void Centred(RgbaImage& img, int y, const std::string& text, int scale, Colour c) {
    DrawText(img, (img.width - TextWidth(text, scale)) / 2, y, text, scale, c);
}

// A fighter facing right with its feet at (fx, fy); `punch` 0 is the guard, 4 the fist `reach`
// pixels beyond the guard (the fighter lunges for what the arm cannot reach).
void Fighter(RgbaImage& img, int fx, int fy, Colour shirt, int punch = 0, int reach = 36) {
    constexpr int kArm = 36;
    fx += std::max(0, reach - kArm) * punch / 4;
    const Colour trousers{40, 40, 70};
    FillRect(img, fx - 10, fy - 38, fx - 3, fy - 3, trousers);
    FillRect(img, fx + 3, fy - 38, fx + 10, fy - 3, trousers);
    FillRect(img, fx - 12, fy - 3, fx - 2, fy, kBlack);
    FillRect(img, fx + 3, fy - 3, fx + 14, fy, kBlack);
    FillRect(img, fx - 12, fy - 74, fx + 12, fy - 38, shirt);
    FillRect(img, fx - 12, fy - 42, fx + 12, fy - 39, kBlack);
    FillDisc(img, fx, fy - 84, 9, kSkin);
    FillRect(img, fx - 9, fy - 90, fx + 9, fy - 88, Darker(shirt, 70));
    FillDisc(img, fx + 5, fy - 86, 1, kBlack);
    // The back arm keeps its guard; the front one punches.
    Line(img, fx - 8, fy - 70, fx + 4, fy - 58, 3, kSkin);
    FillDisc(img, fx + 8, fy - 64, 5, kWhite);
    const int fistX = fx + 20 + std::min(reach, kArm) * punch / 4;
    Line(img, fx + 8, fy - 70, fistX, fy - 70 + (punch == 0 ? 8 : 0), 3, kSkin);
    FillDisc(img, fistX, fy - 70 + (punch == 0 ? 8 : 0), 6, kWhite);
    if (punch == 4) {
        FillDisc(img, fistX + 8, fy - 70, 7, Colour{255, 240, 80, 200});
        DrawText(img, fistX + 3, fy - 80, "*", 2, Colour{255, 120, 0});
    }
}

// The knight facing left with its feet at (kx, ky), worn to `stage` (0 to 4); `sword` from 0
// (held low) to 4 (raised high).
void Knight(RgbaImage& img, int kx, int ky, int stage, int sword = 3) {
    const Colour steel = Darker(kSteel, 100 - stage * 12);
    const int sink = stage >= 4 ? 16 : 0;  // worn out, it sinks to one knee
    const int top = ky + sink;
    FillRect(img, kx - 12, ky - 40 + sink, kx - 4, ky, Darker(steel, 80));
    FillRect(img, kx + 4, ky - 40 + sink, kx + 12, ky, Darker(steel, 80));
    FillRect(img, kx - 14, top - 78, kx + 14, top - 40, steel);
    FrameRect(img, kx - 14, top - 78, kx + 14, top - 40, 1, Darker(steel, 60));
    if (stage >= 4) {
        FillDisc(img, kx, top - 87, 9, kSkin);  // the helmet is gone
        FillDisc(img, kx - 4, top - 89, 1, kBlack);
    } else {
        FillRect(img, kx - 10, top - 96, kx + 10, top - 78, steel);
        FillRect(img, kx - 10, top - 89, kx - 2, top - 87, kBlack);
        if (stage < 2) FillRect(img, kx - 3, top - 99, kx + 6, top - 96, Colour{200, 30, 40});
    }
    // Dents and cracks tell the wear.
    const Colour dent = Darker(steel, 45);
    if (stage >= 1) FillDisc(img, kx - 6, top - 64, 3, dent);
    if (stage >= 2) {
        FillDisc(img, kx + 6, top - 52, 3, dent);
        Line(img, kx - 12, top - 74, kx - 2, top - 56, 0, kBlack);
    }
    if (stage >= 3) Line(img, kx + 12, top - 76, kx + 2, top - 44, 0, kBlack);
    // The shield, whole until the third stage, broken at it, lost after.
    const Colour blue{50, 70, 170};
    if (stage <= 2) {
        FillRect(img, kx - 28, top - 74, kx - 16, top - 42, blue);
        FillRect(img, kx - 23, top - 70, kx - 21, top - 46, kGold);
        FillRect(img, kx - 27, top - 62, kx - 17, top - 60, kGold);
    } else if (stage == 3) {
        FillRect(img, kx - 28, top - 56, kx - 16, top - 42, blue);
        Line(img, kx - 28, top - 56, kx - 16, top - 60, 0, blue);
    }
    // The sword in the right hand.
    const double angle = (-150.0 + sword * 35.0) * 3.14159265 / 180.0;
    const int hx = kx + 14, hy = top - 60;
    const int ex = hx + static_cast<int>(std::lround(34 * std::sin(angle)));
    const int ey = hy - static_cast<int>(std::lround(34 * std::cos(angle))) + (stage >= 4 ? 30 : 0);
    Line(img, hx, hy, ex, ey, 1, Colour{220, 225, 235});
    FillRect(img, hx - 3, hy - 1, hx + 3, hy + 1, kGold);
}

// ---- sounds

std::vector<uint8_t> Notes(const std::vector<int>& notes, double seconds) {
    return WavBytes(Melody(notes, seconds, kDemoSoundRate));
}

std::vector<uint8_t> Beep(double hz, double seconds) {
    return WavBytes(Tone(hz, seconds, kDemoSoundRate, 0.45));
}

// The title's tune, which both bouts play on as well.
std::vector<uint8_t> FightMusic() {
    return Notes({57, 0, 57, 60, 64, 0, 62, 60, 57, 0, 55, 57, 60, 0, 64, 0,
                  57, 0, 57, 60, 64, 0, 67, 65, 64, 0, 62, 60, 57, 0, 0,  0},
                 0.14);
}

// A bout's sounds: the two cries, the step, the tick of a second, the swing, the gauge's rises.
std::vector<uint8_t> BoutSound(const std::string& file, bool right) {
    const int shift = right ? 5 : 0;
    if (file == "jo019.wav" || file == "Go035.wav") return Notes({62 + shift, 67 + shift}, 0.11);
    if (file == "jo020.wav" || file == "Go036.wav") {
        return Notes({67 + shift, 64 + shift, 71 + shift}, 0.1);
    }
    if (file == "S015e.wav") return Notes({50, 47}, 0.06);
    if (file == "S015f.wav") return Beep(1400, 0.04);
    if (file == "S015a.wav" || file == "S015g.wav") return Notes({40 + shift, 36 + shift}, 0.07);
    if (file == "S015b.wav" || file == "S015h.wav") return Notes({72, 76}, 0.08);
    if (file == "S015c.wav" || file == "S015i.wav") return Notes({76, 79, 84}, 0.08);
    if (file == "S015d.wav" || file == "S015j.wav") return Notes({72, 76, 79, 84, 0, 84}, 0.1);
    return {};
}

// ---- the bouts' pictures

// The feet of the fighter at each place.
int PlaceX(int places, int place) {
    return places == 2 ? 115 + 50 * place : 110 + 30 * place;
}

std::vector<uint8_t> BoutSprite(const std::string& name, bool right) {
    const int places = right ? 3 : 2;
    const Colour shirt = right ? kRightFighter : kLeftFighter;
    if (name == "arcade") return {};  // made by the caller
    if (name == "decor") {
        RgbaImage img = MakeImage(kScreenW, kScreenH, Colour{30, 25, 45});
        for (int row = 0; row < 4; ++row) {  // the crowd
            for (int x = 8 + (row % 2) * 9; x < kScreenW; x += 18) {
                const int y = 44 + row * 15;
                const std::string who = std::to_string(row) + "." + std::to_string(x);
                FillRect(img, x - 6, y + 4, x + 6, y + 12, ColourOf("shirt" + who, 150));
                FillDisc(img, x, y, 5, Darker(kSkin, 60 + static_cast<int>(NameHash(who) % 40)));
            }
        }
        FillRect(img, 0, 112, kScreenW - 1, kScreenH - 1, Colour{70, 90, 130});
        for (int y : {104, 120, 136})
            FillRect(img, 0, y, kScreenW - 1, y + 1, Colour{230, 110, 150});
        FillRect(img, 4, 96, 10, 150, Colour{200, 200, 210});
        FillRect(img, 309, 96, 315, 150, Colour{200, 200, 210});
        for (int p = 0; p < places; ++p) {
            const int x = PlaceX(places, p);
            FillRect(img, x - 11, kFloorY + 2, x + 11, kFloorY + 8, Colour{40, 50, 80});
            DrawText(img, x - 2, kFloorY + 12, std::to_string(p + 1), 1, kWhite);
        }
        FillRect(img, kKnightX - 16, kFloorY + 2, kKnightX + 16, kFloorY + 8, Colour{40, 50, 80});
        Centred(img, 226, "FLECHES: PLACE   ESPACE: FRAPPER", 1, Colour{220, 220, 230});
        return Picture(img);
    }
    if (name == "anim1" || name == "anim2" || name == "anim3") {
        const int place = name.back() - '1';
        const int x = PlaceX(places, place);
        // The punch reaches the knight from every place.
        const int reach = kKnightFront - (x + 20);
        std::vector<RgbaImage> frames;
        for (int f = 0; f < 5; ++f) {
            RgbaImage img = ScreenImage();
            Fighter(img, x, kFloorY, shirt, f, reach);
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    if (name == "transi") {
        RgbaImage img = ScreenImage();
        Fighter(img, (PlaceX(places, 0) + PlaceX(places, 1)) / 2, kFloorY - 6, shirt);
        return Spr({img}, 0, 0);
    }
    if (name == "r4") {  // the fighter's power gauge
        std::vector<RgbaImage> frames;
        for (int g = 0; g <= 4; ++g) {
            RgbaImage img = ScreenImage();
            DrawText(img, 6, 6, "FORCE", 1, kWhite);
            for (int s = 0; s < 4; ++s) {
                const int left = 40 + s * 18;
                FillRect(img, left, 4, left + 15, 13,
                         s < g ? Colour{250, static_cast<uint8_t>(90 + s * 40), 40}
                               : Colour{60, 60, 70});
                FrameRect(img, left, 4, left + 15, 13, 1, kBlack);
            }
            if (g == 4) {
                FillRect(img, 90, 52, 230, 88, Colour{0, 0, 0, 170});
                Centred(img, 60, "K.O. !", 3, kGold);
            }
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    if (name == "kor4") {  // the knight by its wear
        std::vector<RgbaImage> frames;
        for (int stage = 0; stage < puzzles::kFightStages; ++stage) {
            RgbaImage img = ScreenImage();
            Knight(img, kKnightX, kFloorY, stage);
            DrawText(img, kKnightX - 21, kFloorY - 114, "USURE " + std::to_string(stage), 1,
                     kWhite);
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    if (name == "kobrok") {  // the time bar, by seconds gone
        std::vector<RgbaImage> frames;
        for (int s = 0; s <= puzzles::kFightSeconds; ++s) {
            RgbaImage img = ScreenImage();
            DrawText(img, 196, 6, "TEMPS", 1, kWhite);
            for (int i = 0; i < puzzles::kFightSeconds; ++i) {
                const int left = 230 + i * 8;
                FillRect(img, left, 4, left + 6, 13,
                         i < puzzles::kFightSeconds - s ? Colour{80, 220, 90} : Colour{60, 60, 70});
            }
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    if (name == "chiffre") {  // the seconds left, as digits
        std::vector<RgbaImage> frames;
        for (int s = 0; s <= puzzles::kFightSeconds; ++s) {
            RgbaImage img = ScreenImage();
            const std::string left = std::to_string(puzzles::kFightSeconds - s);
            DrawText(img, 312 - TextWidth(left, 3), 18, left, 3,
                     s >= 7 ? Colour{250, 80, 60} : kGold);
            if (s == puzzles::kFightSeconds) {
                FillRect(img, 60, 52, 260, 88, Colour{0, 0, 0, 170});
                Centred(img, 63, "TEMPS ECOULE", 2, Colour{250, 80, 60});
            }
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    return {};
}

// The arcade cabinet around the screen (156, 92) to (475, 331).
std::vector<uint8_t> Cabinet() {
    RgbaImage img = MakeImage(640, 480, Colour{20, 18, 28});
    FillRect(img, 96, 0, 543, 479, Colour{90, 40, 110});
    FrameRect(img, 96, 0, 543, 479, 4, Colour{50, 20, 60});
    FillRect(img, 120, 10, 519, 62, Colour{20, 10, 30});
    Centred(img, 22, "LE COMBAT", 4, kGold);
    FillRect(img, 136, 76, 495, 347, Colour{10, 10, 12});
    FrameRect(img, 136, 76, 495, 347, 3, Colour{140, 140, 150});
    FillRect(img, 156, 92, 475, 331, kBlack);
    FillRect(img, 110, 362, 529, 470, Colour{60, 28, 78});
    FillDisc(img, 200, 410, 18, kBlack);
    FillDisc(img, 200, 398, 9, Colour{220, 30, 30});
    DrawText(img, 170, 440, "< >", 2, kWhite);
    FillDisc(img, 420, 410, 22, Colour{240, 200, 40});
    DrawText(img, 384, 440, "ESPACE", 2, kWhite);
    DrawText(img, 262, 400, "ECHAP", 1, Colour{200, 200, 210});
    DrawText(img, 256, 410, "QUITTER", 1, Colour{200, 200, 210});
    return Picture(img);
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzle0(const std::string& file) {
    std::string name;
    if (!SpriteName(file, &name)) {
        if (file == "S303.wav") return Notes({55, 62}, 0.12);     // the red fighter's cry
        if (file == "S304.wav") return Notes({64, 71}, 0.12);     // the green one's
        if (file == "S305.wav") return Notes({38, 0, 38}, 0.06);  // landing
        if (file == "S306.wav") return Notes({84, 0, 79}, 0.05);  // the knight's step
        if (file == "S306b.wav") return Beep(1200, 0.05);         // the choice moves
        if (file == "S306c.wav") return Notes({72, 79}, 0.07);    // Space
        if (file == "zic.wav") return FightMusic();
        return {};
    }
    if (name == "arcade") return Cabinet();
    if (name == "fond1") {
        RgbaImage img = MakeImage(kScreenW, kScreenH, Colour{20, 30, 80});
        FillRect(img, 0, 231, kScreenW - 1, kScreenH - 1, Colour{70, 60, 50});
        DrawText(img, 16, 24, "LE COMBAT", 3, kGold);
        DrawText(img, 16, 56, "CONTRE LE CHEVALIER", 1, kWhite);
        DrawText(img, 16, 120, "USE-LE AVANT", 1, kWhite);
        DrawText(img, 16, 132, "DIX SECONDES", 1, kWhite);
        DrawText(img, 16, 200, "ESPACE POUR JOUER", 1, Colour{120, 220, 255});
        return Picture(img);
    }
    if (name == "brok") {  // drawn with its feet at the hot spot
        std::vector<RgbaImage> frames;
        for (int f = 0; f < 5; ++f) {
            RgbaImage img = MakeImage(90, 130, kClear);
            Knight(img, 45, 129, 0, f);
            frames.push_back(img);
        }
        return Spr(frames, 45, 129);
    }
    if (name == "fond2") {
        RgbaImage img = MakeImage(kScreenW, kScreenH, Colour{40, 20, 60});
        Centred(img, 20, "CHOISIS TON", 2, kGold);
        Centred(img, 40, "COMBATTANT", 2, kGold);
        Centred(img, 212, "< > PUIS ESPACE", 1, kWhite);
        return Picture(img);
    }
    if (name == "perso") {
        // The portraits above the cursor's two places (262 and 314 on the screen).
        std::vector<RgbaImage> frames;
        for (int choice = 0; choice < 2; ++choice) {
            RgbaImage img = ScreenImage();
            for (int p = 0; p < 2; ++p) {
                const int cx = (p == 0 ? 262 : 314) - 156;
                if (p == choice) FillRect(img, cx - 24, 62, cx + 24, 164, kGold);
                FillRect(img, cx - 21, 65, cx + 21, 161, Colour{20, 20, 30});
                Fighter(img, cx - 4, 158, p == 0 ? kLeftFighter : kRightFighter);
            }
            Centred(img, 192, choice == 0 ? "ROUGE: DEUX PLACES" : "VERT: TROIS PLACES", 1,
                    choice == 0 ? kLeftFighter : kRightFighter);
            frames.push_back(img);
        }
        return Spr(frames, 0, 0);
    }
    if (name == "curseur") {  // an arrow pointing up at the portrait, its tip the hot spot
        std::vector<RgbaImage> frames;
        for (int f = 0; f < 2; ++f) {
            RgbaImage img = MakeImage(15, 16, kClear);
            const Colour c = f == 1 ? Colour{255, 240, 90} : Colour{150, 130, 50};
            for (int y = 0; y < 8; ++y) FillRect(img, 7 - y, y, 7 + y, y, c);
            FillRect(img, 5, 8, 9, 15, c);
            frames.push_back(img);
        }
        return Spr(frames, 7, 0);
    }
    if (name == "fond3") {
        RgbaImage img = MakeImage(kScreenW, kScreenH, Colour{30, 25, 45});
        FillRect(img, 0, 150, kScreenW - 1, kScreenH - 1, Colour{70, 90, 130});
        for (int y : {140, 156}) FillRect(img, 0, y, kScreenW - 1, y + 1, Colour{230, 110, 150});
        Centred(img, 30, "EN GARDE !", 3, kGold);
        return Picture(img);
    }
    if (name == "player1" || name == "player2") {  // drawn from the top-left corner
        RgbaImage img = MakeImage(60, 120, kClear);
        Fighter(img, 25, 119, name == "player1" ? kRightFighter : kLeftFighter);
        return Spr({img}, 0, 0);
    }
    if (name == "r4") {  // the knight walking in, its feet on the fighter's line
        RgbaImage img = MakeImage(80, 100, kClear);
        Knight(img, 40, 99, 0);
        return Spr({img}, 0, 0);
    }
    return {};
}

std::vector<uint8_t> DemoArtPuzzle1(const std::string& file) {
    std::string name;
    if (!SpriteName(file, &name)) return BoutSound(file, false);
    if (name == "arcade") return Cabinet();
    return BoutSprite(name, false);
}

std::vector<uint8_t> DemoArtPuzzle2(const std::string& file) {
    std::string name;
    if (!SpriteName(file, &name)) return BoutSound(file, true);
    if (name == "arcade") return Cabinet();
    return BoutSprite(name, true);
}

}  // namespace demo
