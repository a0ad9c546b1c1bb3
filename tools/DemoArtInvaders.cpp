// The demo art of the invaders game: two kinds of invader with their marching poses, the
// shields wearing away, the cannon and the shots, each drawn around the point the module's
// hit tests use; the cabinet's frame around the play area, the score digits, the pictures of
// the wave's start and end, and the title screen with its sliding lines.
#include <algorithm>

#include "puzzles/Invaders.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

using namespace puzzles;

// The hot spot is the pixel of the image that lands on the draw point, so the picture's left edge
// falls at drawX - hotX and its top at drawY - hotY. It may lie outside the image, even at
// negative values, which push the picture right or down.
struct Frame {
    RgbaImage image;
    int hotX, hotY;
};

const Colour kKind0{90, 230, 120};
const Colour kKind2{230, 110, 230};
const Colour kBezel{30, 40, 90};

// A 11 x 8 pixel-art picture ('#' drawn) scaled up `scale` times.
RgbaImage Pixels(const char* const rows[8], int scale, Colour c) {
    // Each row must hold at least 11 characters and there must be 8 rows, since the loops index
    // them without looking for an end. At scale 2 the result is 22 x 16.
    RgbaImage img = MakeImage(11 * scale, 8 * scale, kClear);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 11; ++x) {
            if (rows[y][x] == '#') {
                // FillRect takes inclusive corners, hence the - 1: at scale 2, cell x = 3 covers
                // columns 6 and 7.
                FillRect(img, x * scale, y * scale, x * scale + scale - 1, y * scale + scale - 1,
                         c);
            }
        }
    }
    return img;
}

// The two poses differ only in the last two rows, so just the feet move when the frames alternate.
const char* const kSquid[2][8] = {
    {"...#####...", ".#########.", "##..###..##", "###########", "..##...##..", ".##.###.##.",
     "##.......##", ".#.......#."},
    {"...#####...", ".#########.", "##..###..##", "###########", "..##...##..", ".##.###.##.",
     ".##.....##.", "##.......##"},
};
const char* const kCrab[2][8] = {
    {"..#.....#..", "...#...#...", "..#######..", ".##.###.##.", "###########", "#.#######.#",
     "#.#.....#.#", "...##.##..."},
    {"..#.....#..", "#..#...#..#", "#.#######.#", "###.###.###", "###########", ".#########.",
     "..#.....#..", ".#.......#."},
};
const char* const kBurst[8] = {"#...#.#...#", ".#..#.#..#.", "..#.....#..", "##.......##",
                               "..#.....#..", ".#..#.#..#.", "#...#.#...#", "..........."};

Frame Centred(const RgbaImage& img) {
    // Integer halves: a 22 x 16 invader gets the hot spot (11, 8), the 15 x 14 cannon (7, 7).
    return Frame{img, img.width / 2, img.height / 2};
}

RgbaImage Shield(int damage) {
    RgbaImage img = MakeImage(39, 19, kClear);
    FillRect(img, 0, 4, 38, 18, Colour{60, 200, 60});
    FillRect(img, 4, 0, 34, 3, Colour{60, 200, 60});
    // The doorway is cut by painting clear pixels over the body, so it has to come after the two
    // green fills.
    FillRect(img, 13, 12, 25, 18, kClear);
    // Bites taken out, more with each stage.
    const int bites[5][4] = {
        {3, 5, 8, 9}, {28, 2, 33, 7}, {15, 0, 21, 5}, {30, 10, 36, 15}, {2, 11, 9, 16}};
    // Stage d applies the first d bites, so each stage keeps the holes of the one before. Stage 0
    // is whole, stage 5 has all five, and a higher value adds nothing.
    for (int d = 0; d < damage && d < 5; ++d) {
        FillRect(img, bites[d][0], bites[d][1], bites[d][2], bites[d][3], kClear);
    }
    return img;
}

RgbaImage Cannon(bool hit) {
    RgbaImage img = MakeImage(15, 14, kClear);
    if (!hit) {
        FillRect(img, 0, 7, 14, 13, Colour{80, 200, 240});
        FillRect(img, 2, 4, 12, 6, Colour{80, 200, 240});
        FillRect(img, 6, 0, 8, 3, Colour{80, 200, 240});
    } else {
        // Five scattered sparks: i = 0, 3, 6, 9, 12 gives top rows 0, 9, 6, 3, 0. The wreck drawn
        // next covers the lower part of the second one.
        for (int i = 0; i < 15; i += 3)
            FillRect(img, i, (i * 7) % 12, i + 1, (i * 7) % 12 + 2, Colour{250, 120, 40});
        FillRect(img, 1, 10, 13, 13, Colour{200, 60, 30});
    }
    return img;
}

// A framed box with a word in it, centred at (x, y) on the screen when drawn at (drawX, drawY).
Frame Banner(const std::string& text, int scale, Colour fill, int drawX, int drawY) {
    // Room for 12 columns each side of the word and 10 rows above and below, matching the text
    // offset used further down.
    const int w = TextWidth(text, scale) + 24, h = 7 * scale + 20;
    RgbaImage img = MakeImage(w, h, fill);
    FrameRect(img, 0, 0, w - 1, h - 1, 2, kWhite);
    DrawText(img, 12, 10, text, scale, kWhite);
    // Solves the hot spot backwards so that the box is centred on (320, 250) whatever the word's
    // length. At scale 4, h is 48, the top must be at 226, and a draw row of 250 gives hotY = 24.
    return Frame{img, drawX - (320 - w / 2), drawY - (250 - h / 2)};
}

// A line of the title screen that slides in from the left: drawn with its right edge at x and
// its text centred on `row`.
Frame SlidingLine(const std::string& text, int drawRow, int row, Colour c) {
    RgbaImage img = MakeImage(TextWidth(text, 2), 14, kClear);
    DrawText(img, 0, 0, text, 2, c);
    // A hotX equal to the full width puts the whole line left of the draw point. Text at scale 2
    // is 14 rows high, so its top is row - 7: with drawRow 150 and row 192, hotY is -35 and the
    // text starts at 185.
    return Frame{img, img.width, drawRow - (row - 7)};
}

Frame DecorTop() {
    // The picture is as large as the screen and stays clear in columns 42 to 573 below the top
    // bar, so what lies under it shows through there.
    RgbaImage img = MakeImage(640, 480, kClear);
    FillRect(img, 0, 0, 41, 479, kBezel);
    FillRect(img, 574, 0, 639, 479, kBezel);
    FillRect(img, 0, 0, 639, 19, kBezel);
    FillRect(img, 42, 51, 573, 52, kBezel);
    for (int y = 30; y < 480; y += 40) {
        FillRect(img, 14, y, 27, y + 14, Colour{60, 80, 160});
        FillRect(img, 600, y, 613, y + 14, Colour{60, 80, 160});
    }
    DrawText(img, 320 - TextWidth("ENVAHISSEURS", 2) / 2, 3, "ENVAHISSEURS", 2, kWhite);
    // Right-aligned: the label's width is taken off 307, so its right end stays put if the word
    // changes.
    DrawText(img, 300 + 7 - TextWidth("SCORE", 1), 21, "SCORE", 1, Colour{200, 200, 120});
    // Drawn at (250, 20), the picture's corner falls at the screen's (0, 0).
    return Frame{img, 250, 20};
}

Frame DecorBottom() {
    RgbaImage img = MakeImage(640, 63, kBezel);
    // Spans the same columns, 42 to 573, that the upper picture leaves clear between its side
    // panels.
    FillRect(img, 42, 0, 573, 2, Colour{60, 200, 60});
    const std::string help = "GAUCHE DROITE: BOUGER   ESPACE: TIRER   ECHAP: QUITTER";
    DrawText(img, 320 - TextWidth(help, 1) / 2, 30, help, 1, Colour{200, 200, 220});
    return Frame{img, 100, 1};
}

std::vector<Frame> Frames() {
    // Every slot starts as a 1 x 1 clear picture, so an index that is not filled below still
    // encodes and the numbering holds. The kInvFrame indices, with their offsets, must stay under
    // 37.
    std::vector<Frame> f(37, Frame{MakeImage(1, 1, kClear), 0, 0});
    for (int p = 0; p < 2; ++p) {
        f[kInvFrameKind0 + p] = Centred(Pixels(kSquid[p], 2, kKind0));
        f[kInvFrameKind2 + p] = Centred(Pixels(kCrab[p], 2, kKind2));
        RgbaImage bullet = MakeImage(4, 10, kClear);
        for (int y = 0; y < 10; ++y) {
            // A zigzag: x is 0 for two rows, then 2 for two rows, and so on. Pose 1 starts on the
            // other side, so alternating the poses makes the bullet wriggle.
            const int x = ((y / 2 + p) % 2) * 2;
            FillRect(bullet, x, y, x + 1, y, Colour{250, 160, 60});
        }
        f[kInvFrameBullet + p] = Centred(bullet);
    }
    f[kInvFrameCannon] = Centred(Cannon(false));
    f[kInvFrameCannonHit] = Centred(Cannon(true));
    f[kInvFrameShot] = Centred(MakeImage(2, 8, kWhite));
    // The hot spot is one past the bottom right corner: drawn at (100, 100), a shield covers
    // columns 61 to 99 and rows 81 to 99.
    for (int d = 0; d <= 5; ++d) f[kInvFrameShield + d] = Frame{Shield(d), 39, 19};
    for (int n = 0; n <= 9; ++n) {
        RgbaImage digit = MakeImage(7, 9, kClear);
        DrawText(digit, 1, 1, std::to_string(n), 1, kWhite);
        f[kInvFrameDigit + n] = Frame{digit, 0, 0};
    }
    f[kInvFrameDecorTop] = DecorTop();
    f[kInvFrameDecorBottom] = DecorBottom();
    // Same size and hot spot as the invaders, so the burst covers the very place where one stood.
    f[kInvFrameExploding] = Centred(Pixels(kBurst, 2, Colour{250, 230, 80}));
    f[kInvFrameLost] = Banner("PERDU", 4, Colour{150, 30, 30}, 260, 250);
    f[kInvFrameGetReady] = Banner("PRET ?", 3, Colour{30, 90, 150}, 290, 250);
    f[kInvFrameWon] = Banner("GAGNE !", 4, Colour{30, 130, 50}, 260, 250);

    // The title: the name, the blinking prompt (inside the band the title clears each frame),
    // the two kinds and, sliding in, what each is worth.
    RgbaImage logo = MakeImage(TextWidth("ENVAHISSEURS", 5), 35, kClear);
    DrawText(logo, 0, 0, "ENVAHISSEURS", 5, kKind0);
    f[kInvFrameTitle] = Frame{logo, -(320 - logo.width / 2) + 90, 0};
    const std::string prompt = "APPUYEZ SUR ESPACE";
    RgbaImage press = MakeImage(TextWidth(prompt, 2), 14, kClear);
    DrawText(press, 0, 0, prompt, 2, kWhite);
    // Drawn at (140, 370), the prompt is centred across the screen and its top is at row 318.
    f[kInvFrameTitle + 1] = Frame{press, 140 - (320 - press.width / 2), 370 - 318};
    RgbaImage kinds = MakeImage(60, 110, kClear);
    const RgbaImage squid = Pixels(kSquid[0], 4, kKind0), crab = Pixels(kCrab[0], 4, kKind2);
    // One loop serves both pictures because both are 44 x 32. All four bytes are copied, alpha
    // included, and the lower picture starts 66 rows under the upper one, the same distance as
    // between the text rows 192 and 258 of the two sliding lines.
    for (int y = 0; y < squid.height; ++y) {
        for (int x = 0; x < squid.width; ++x) {
            std::copy_n(squid.At(x, y), 4, kinds.At(x + 4, y + 6));
            std::copy_n(crab.At(x, y), 4, kinds.At(x + 4, y + 72));
        }
    }
    f[kInvFrameTitle + 2] = Frame{kinds, 0, 0};
    f[kInvFrameTitle + 3] = SlidingLine(". . . . . . = 100 POINTS", 150, 192, kKind0);
    f[kInvFrameTitle + 4] = SlidingLine(". . . . . . =  50 POINTS", 220, 258, kKind2);
    return f;
}

}  // namespace

std::vector<uint8_t> DemoArtInvaders(const std::string& file) {
    if (file == "invaders.spr") {
        std::vector<RgbaImage> images;
        std::vector<std::pair<int, int>> hot;
        // The two lists are filled in step, so entry n of each belongs to frame n.
        for (const Frame& f : Frames()) {
            images.push_back(f.image);
            hot.push_back({f.hotX, f.hotY});
        }
        std::vector<uint8_t> out;
        SprEncodeWithHotSpots(images, false, hot, out);
        return out;
    }
    const int rate = kDemoSoundRate;
    if (file == "boom.wav") return WavBytes(Melody({45, 40}, 0.06, rate));
    if (file == "tir.wav") return WavBytes(Tone(1400, 0.04, rate, 0.25));
    if (file == "bigboom.wav") return WavBytes(Melody({52, 47, 43, 38}, 0.09, rate));
    if (file == "gagne.wav") return WavBytes(Melody({67, 72, 76, 79, 0, 76, 79, 84}, 0.13, rate));
    if (file == "perdu.wav") return WavBytes(Melody({64, 63, 62, 61, 0, 49}, 0.2, rate));
    if (file == "jingle.wav") {
        return WavBytes(Melody({57, 60, 64, 60, 57, 0, 55, 59, 62, 59, 55, 0}, 0.16, rate));
    }
    // A name that matches none of the above yields an empty result.
    return {};
}

}  // namespace demo
