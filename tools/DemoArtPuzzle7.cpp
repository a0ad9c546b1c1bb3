// The demo art of the bookshelf: nine tall books with their numbers, drawn over the places'
// spans and rows that the module picks, on a shelf marking each place.
#include "puzzles/Puzzle7.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace demo {

namespace {

constexpr int kBookWidth = 58;
constexpr int kBookHeight = puzzles::kShelfBottom - puzzles::kShelfTop + 1;
constexpr int kHotX = kBookWidth / 2;
constexpr int kHotY = puzzles::kShelfBookRow - puzzles::kShelfTop;

RgbaImage Book(int number) {
    const Colour colours[9] = {{170, 40, 40},  {40, 110, 170}, {60, 140, 60},
                               {170, 120, 30}, {120, 60, 150}, {30, 140, 140},
                               {150, 70, 100}, {100, 100, 40}, {80, 80, 160}};
    RgbaImage img = MakeImage(kBookWidth, kBookHeight, colours[number - 1]);
    FrameRect(img, 0, 0, kBookWidth - 1, kBookHeight - 1, 2, kBlack);
    FillRect(img, 4, 20, kBookWidth - 5, 24, Colour{230, 200, 90});
    FillRect(img, 4, kBookHeight - 25, kBookWidth - 5, kBookHeight - 21, Colour{230, 200, 90});
    const std::string n = std::to_string(number);
    FillRect(img, 9, 90, kBookWidth - 10, 150, Colour{240, 230, 200});
    DrawText(img, (kBookWidth - TextWidth(n, 6)) / 2, 99, n, 6, kBlack);
    return img;
}

std::vector<int16_t> Line(const std::vector<int>& notes) {
    return Melody(notes, 0.14, kDemoSoundRate);
}

}  // namespace

std::vector<uint8_t> DemoArtPuzzle7(const std::string& file) {
    using namespace puzzles;
    if (file == "fond.spr") {
        RgbaImage img = Board("L'ETAGERE", Colour{70, 50, 35});
        FillRect(img, 0, kShelfTop - 12, 639, kShelfTop - 4, Colour{110, 80, 50});
        FillRect(img, 0, kShelfBottom + 2, 639, kShelfBottom + 14, Colour{110, 80, 50});
        for (int p = 0; p < kShelfPlaces; ++p) {
            FillRect(img, kShelfBookX[p] - kHotX, kShelfTop,
                     kShelfBookX[p] - kHotX + kBookWidth - 1, kShelfBottom, Colour{45, 32, 22});
            DrawText(img, kShelfBookX[p] - 4, kShelfBottom + 24, std::to_string(p + 1), 2,
                     Colour{200, 180, 150});
        }
        DrawText(img, 20, 430, "SIX LIVRES DANS L'ORDRE: 1 5 7 4 3 8", 2, kWhite);
        return Spr({img}, 0, 0);
    }
    if (file == "livre.spr") {
        std::vector<RgbaImage> frames;
        for (int n = 1; n <= 9; ++n) frames.push_back(Book(n));
        return Spr(frames, kHotX, kHotY);
    }
    if (file == "pointeur.spr") return Spr({HandFrame(24, 24)}, 12, 12);
    // A book taken, put down, the solved shelf, then the two voices of each near miss.
    if (file == "S017a.wav") return WavBytes(Tone(520, 0.08, kDemoSoundRate));
    if (file == "S017b.wav") return WavBytes(Tone(260, 0.1, kDemoSoundRate));
    if (file == "S017c.wav") return WavBytes(Line({72, 76, 79, 84, 0, 84}));
    const char* const lines[] = {"GO053", "JO031", "GO054", "JO032", "GO055",
                                 "JO033", "GO056", "JO034", "GO057", "JO035"};
    for (int i = 0; i < 10; ++i) {
        if (file != std::string(lines[i]) + ".wav") continue;
        // Go's lines rise, Jo's answers fall; each pair has its own pitch.
        const int base = 55 + 2 * (i / 2);
        return WavBytes(i % 2 == 0 ? Line({base, base + 4, base + 7})
                                   : Line({base + 12, base + 7, base + 3}));
    }
    return {};
}

}  // namespace demo
