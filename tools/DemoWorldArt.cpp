/*
 * Draws images and synthesises sound in memory, and turns both into sprite and WAV bytes. The
 * shape and text routines clip to the image and put their pixels down through Blend, so callers
 * may pass coordinates beyond the edges. An image has to come from MakeImage or be sized the same
 * way, four bytes a pixel, before anything is drawn on it. Board, BoxFrame and HandFrame are small
 * compositions of these routines, and Melody joins the output of Tone. No state is kept between
 * calls.
 */
#include "tools/DemoWorldArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/BlockFont.h"
#include "sound/WavFile.h"
#include "tools/SpriteEncoder.h"

namespace demo {

namespace {

// p must point at the four bytes of a pixel inside the image. Colours are weighted by c.a in
// integers: white at alpha 128 over a channel of 0 gives 255 * 128 / 255 = 128. Alpha takes the
// larger of the two values, so drawing never makes a pixel more transparent.
void Blend(uint8_t* p, Colour c) {
    if (c.a == 255) {
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        return;
    }
    int a = c.a;
    p[0] = static_cast<uint8_t>((c.r * a + p[0] * (255 - a)) / 255);
    p[1] = static_cast<uint8_t>((c.g * a + p[1] * (255 - a)) / 255);
    p[2] = static_cast<uint8_t>((c.b * a + p[2] * (255 - a)) / 255);
    p[3] = std::max(p[3], c.a);
}

}  // namespace

const uint8_t* GlyphRows(unsigned char c) {
    if (c >= 0xE0 && c <= 0xE5) c = 'A';  // accented letters as their base letter
    if (c >= 0xE8 && c <= 0xEB) c = 'E';
    if (c == 0xE7) c = 'C';
    // Lower case shares the glyphs of the capitals. c is unsigned, which keeps the argument in the
    // range toupper accepts.
    return BlockGlyphRows(static_cast<char>(std::toupper(c)));
}

RgbaImage MakeImage(int width, int height, Colour fill) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = fill.r, image.pixels[i + 1] = fill.g, image.pixels[i + 2] = fill.b;
        image.pixels[i + 3] = fill.a;
    }
    return image;
}

void FillRect(RgbaImage& image, int left, int top, int right, int bottom, Colour c) {
    // Clipping once here spares a test per pixel. A rectangle wholly outside ends up with left >
    // right or top > bottom, and the loops draw nothing.
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, image.width - 1), bottom = std::min(bottom, image.height - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) Blend(image.At(x, y), c);
    }
}

void FrameRect(RgbaImage& image, int left, int top, int right, int bottom, int thickness,
               Colour c) {
    // The horizontal bands take the corners and the side bands fit between them, so a translucent
    // colour is blended once per pixel as long as the box is at least two thicknesses wide and
    // high.
    FillRect(image, left, top, right, top + thickness - 1, c);
    FillRect(image, left, bottom - thickness + 1, right, bottom, c);
    FillRect(image, left, top + thickness, left + thickness - 1, bottom - thickness, c);
    FillRect(image, right - thickness + 1, top + thickness, right, bottom - thickness, c);
}

void FillDisc(RgbaImage& image, int cx, int cy, int radius, Colour c) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            int dx = x - cx, dy = y - cy;
            // Compares squared distances, so no root is needed; the rim counts as inside. Radius 2
            // covers 13 pixels.
            if (dx * dx + dy * dy <= radius * radius) Blend(image.At(x, y), c);
        }
    }
}

int TextWidth(const std::string& text, int scale) {
    // Five glyph columns and one blank column per byte: "AB" at scale 3 is 36 pixels wide.
    return static_cast<int>(text.size()) * 6 * scale;
}

int DrawText(RgbaImage& image, int x, int y, const std::string& text, int scale, Colour c,
             bool wrap) {
    int pen = x;
    for (unsigned char ch : text) {
        const uint8_t* rows = GlyphRows(ch);
        for (int r = 0; rows != nullptr && r < 7; ++r) {
            for (int col = 0; col < 5; ++col) {
                if ((rows[r] & (0x10 >> col)) == 0) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        int px = pen + col * scale + dx, py = y + r * scale + dy;
                        // The % operator keeps the sign of a negative px, hence the second step:
                        // -3 in a width of 2048 becomes 2045. Rows do not wrap and are clipped
                        // below.
                        if (wrap) px = ((px % image.width) + image.width) % image.width;
                        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                        Blend(image.At(px, py), c);
                    }
                }
            }
        }
        // A character without a glyph still advances the pen, so it shows as a gap and the result
        // equals TextWidth.
        pen += 6 * scale;
    }
    return pen - x;
}

// FNV-1a in 32 bits, where the wrapping of the unsigned product is intended. Names that differ
// only in case hash alike.
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ static_cast<uint32_t>(std::tolower(c))) * 16777619u;
    return h;
}

Colour ColourOf(const std::string& name, int brightness) {
    uint32_t h = NameHash(name);
    auto channel = [&](int shift) {
        // Maps a hash byte to 40..brightness: with 160, a byte of 128 gives 40 + 128 * 120 / 255 =
        // 100. The arithmetic is unsigned, so brightness must be at least 40.
        return static_cast<uint8_t>(40 + ((h >> shift) & 0xFF) * (brightness - 40) / 255);
    };
    return Colour{channel(0), channel(8), channel(16)};
}

std::vector<int16_t> Tone(double hz, double seconds, int rate, double volume) {
    size_t n = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> pcm(n);
    const double kTwoPi = 6.283185307179586;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Short fades at both ends so that the tones do not click.
        double env = std::min({1.0, t / 0.01, (seconds - t) / 0.02});
        double v = std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t);
        // The two partials add up to at most 1.3, so volume 1.0 peaks below 31200 and fits 16
        // bits. Much louder values would not.
        pcm[i] = static_cast<int16_t>(std::lround(std::max(0.0, env) * volume * 24000.0 * v));
    }
    return pcm;
}

std::vector<int16_t> Melody(const std::vector<int>& notes, double noteSeconds, int rate) {
    std::vector<int16_t> pcm;
    for (int note : notes) {
        std::vector<int16_t> part;
        if (note <= 0) {
            // The same truncation as in Tone, so a rest lasts exactly as many samples as a note.
            part.assign(static_cast<size_t>(noteSeconds * rate), 0);
        } else {
            // Equal temperament around note 69 at 440 Hz: note 81 is an octave up, 880 Hz.
            part = Tone(440.0 * std::pow(2.0, (note - 69) / 12.0), noteSeconds, rate, 0.3);
        }
        pcm.insert(pcm.end(), part.begin(), part.end());
    }
    return pcm;
}

std::vector<uint8_t> Spr(const std::vector<RgbaImage>& frames, int hotX, int hotY) {
    std::vector<uint8_t> out;
    SprEncode(frames, false, hotX, hotY, out, nullptr);
    return out;
}

RgbaImage Board(const std::string& title, Colour c) {
    RgbaImage img = MakeImage(640, 480, c);
    DrawText(img, 20, 12, title, 3, kWhite);
    return img;
}

RgbaImage BoxFrame(int left, int top, int right, int bottom, Colour fill,
                   const std::string& label) {
    // The image starts at the screen's origin, so the box coordinates serve unshifted and the area
    // left of and above the box stays transparent. A box from (100, 50) to (199, 99) needs 200 x
    // 100 pixels.
    RgbaImage img = MakeImage(right + 1, bottom + 1, kClear);
    FillRect(img, left, top, right, bottom, fill);
    FrameRect(img, left, top, right, bottom, 2, kBlack);
    DrawText(img, left + 4, top + 4, label, 2, kBlack);
    return img;
}

RgbaImage HandFrame(int w, int h) {
    RgbaImage img = MakeImage(w, h, kClear);
    FillDisc(img, w / 2, h / 2, std::min(w, h) / 4, kWhite);
    FillDisc(img, w / 2, h / 2, 2, kBlack);
    return img;
}

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& pcm) {
    // The length is given in bytes, two per sample.
    return WavBuild(pcm.data(), pcm.size() * 2, kDemoSoundRate, 16, 1);
}

}  // namespace demo
