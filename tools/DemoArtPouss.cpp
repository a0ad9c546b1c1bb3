// The demo art of the sliding tiles: a landscape cut into the 29 tiles, each numbered in reading
// order, on a board with the whole picture beside it as a model; and the slide and win sounds.
#include <cmath>

#include "puzzles/Pouss.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace demo {

namespace {

using namespace puzzles;

constexpr int kPictureWidth = kPoussColumns * kPoussCell;
constexpr int kPictureHeight = kPoussRows * kPoussCell;
constexpr int kHorizon = 150;

Colour Mix(Colour a, Colour b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return Colour{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Height of a mountain of peak (px, py) at column x, or a value below the horizon when none.
bool InMountain(int x, int y, int px, int py, int halfWidth) {
    int dx = std::abs(x - px);
    return dx < halfWidth && y >= py + (kHorizon - py) * dx / halfWidth;
}

// The landscape, 300 x 250: sky and sun, two mountains, a castle, fields and a river.
Colour PictureAt(int x, int y) {
    const Colour sky = Mix(Colour{40, 80, 190}, Colour{190, 215, 250}, y / double(kHorizon));
    if (y < kHorizon) {
        if ((x - 235) * (x - 235) + (y - 45) * (y - 45) < 26 * 26) return Colour{255, 215, 50};
        // The castle: a keep with battlements between two towers.
        bool tower = (x >= 112 && x < 128 && y >= 92) || (x >= 172 && x < 188 && y >= 92);
        bool keep = x >= 128 && x < 172 && y >= 110;
        bool battlement = (tower && y < 98 && (x / 4) % 2 == 0) ||
                          (keep && y < 116 && x >= 128 && (x / 5) % 2 == 1);
        if ((tower || keep) && !battlement) {
            bool window = keep && y >= 122 && y < 134 && (x - 128) % 14 >= 5 && (x - 128) % 14 < 9;
            bool gate = x >= 142 && x < 158 && y >= 130;
            return window || gate ? Colour{40, 30, 30} : Colour{200, 180, 150};
        }
        if (InMountain(x, y, 75, 40, 110)) {
            return y < 62 ? Colour{245, 245, 250} : Colour{110, 100, 125};
        }
        if (InMountain(x, y, 190, 80, 90)) {
            return y < 96 ? Colour{235, 235, 245} : Colour{140, 120, 110};
        }
        return sky;
    }
    const double river = 150 + 45 * std::sin((y - kHorizon) / 18.0);
    if (std::abs(x - river) < 10 + (y - kHorizon) / 8.0) return Colour{50, 100, 210};
    Colour field =
        ((x / 30 + (y - kHorizon) / 25) % 2 == 0) ? Colour{70, 160, 60} : Colour{150, 170, 60};
    return Mix(field, Colour{30, 80, 30}, (y - kHorizon) / 200.0);
}

// The tile whose place is cell `t` in reading order, with its number.
RgbaImage TileFrame(int t) {
    const int left = (t % kPoussColumns) * kPoussCell, top = (t / kPoussColumns) * kPoussCell;
    RgbaImage img = MakeImage(kPoussCell, kPoussCell, kBlack);
    for (int y = 0; y < kPoussCell; ++y) {
        for (int x = 0; x < kPoussCell; ++x) {
            Colour c = PictureAt(left + x, top + y);
            uint8_t* p = img.At(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    FrameRect(img, 0, 0, kPoussCell - 1, kPoussCell - 1, 1, Colour{30, 20, 10});
    const std::string label = std::to_string(t + 1);
    FillRect(img, 2, 2, 4 + TextWidth(label, 2), 19, Colour{250, 245, 230});
    DrawText(img, 4, 4, label, 2, kBlack);
    return img;
}

RgbaImage Background() {
    RgbaImage img = Board("LE TAQUIN", Colour{70, 45, 30});
    const int left = kPoussLeft, top = kPoussTop;
    const int right = left + kPictureWidth - 1, bottom = top + kPictureHeight - 1;
    FillRect(img, left - 8, top - 8, right + 8, bottom + 8, Colour{140, 95, 50});
    FrameRect(img, left - 8, top - 8, right + 8, bottom + 8, 2, Colour{40, 25, 10});
    FillRect(img, left, top, right, bottom, Colour{20, 15, 10});
    // The model: the whole picture at a third of its size, its empty corner dark.
    const int mx = 24, my = top + 24;
    DrawText(img, mx, top, "MODELE", 2, kWhite);
    for (int y = 0; y < kPictureHeight / 3; ++y) {
        for (int x = 0; x < kPictureWidth / 3; ++x) {
            const int px = x * 3, py = y * 3;
            bool empty = px >= kPoussGapColumn * kPoussCell && py >= kPoussGapRow * kPoussCell;
            Colour c = empty ? Colour{20, 15, 10} : PictureAt(px, py);
            uint8_t* p = img.At(mx + x, my + y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    FrameRect(img, mx - 2, my - 2, mx + kPictureWidth / 3 + 1, my + kPictureHeight / 3 + 1, 2,
              Colour{40, 25, 10});
    DrawText(img, mx, my + 96, "1 2 3 ...", 2, kWhite);
    DrawText(img, 40, 400, "FLECHES: GLISSER UNE PIECE DANS LA CASE VIDE", 2, kWhite);
    DrawText(img, 40, 425, "REMETTEZ LES PIECES DANS L'ORDRE", 2, kWhite);
    DrawText(img, 40, 450, "ECHAP: ABANDONNER", 2, Colour{220, 200, 170});
    return img;
}

}  // namespace

std::vector<uint8_t> DemoArtPouss(const std::string& file) {
    if (file == "pouss.spr") {
        std::vector<RgbaImage> frames{Background()};
        for (int t = 0; t < kPoussTiles; ++t) frames.push_back(TileFrame(t));
        return Spr(frames, 0, 0);
    }
    if (file == "tchac.wav") {
        // A dry knock of wood on wood.
        std::vector<int16_t> pcm = Tone(140, 0.035, kDemoSoundRate, 0.6);
        std::vector<int16_t> high = Tone(620, 0.03, kDemoSoundRate, 0.3);
        pcm.insert(pcm.end(), high.begin(), high.end());
        return WavBytes(pcm);
    }
    if (file == "gagne.wav")
        return WavBytes(Melody({60, 64, 67, 72, 0, 67, 72, 76}, 0.14, kDemoSoundRate));
    return {};
}

}  // namespace demo
