// Sprite, resource-sprite and overlay encoders and decoders.
#include "tools/SpriteEncoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "base/ByteIo.h"
#include "panorama/Overlay.h"
#include "sprites/ResourceSprite.h"
#include "sprites/Sprite.h"
#include "tools/TgaWriter.h"

namespace {

// Frames may share their bytes, so a small file can describe any number of full pictures; the
// decoders refuse a file whose pictures would take more than this.
constexpr uint64_t kMaxDecodedBytes = 512u << 20;

// Callers may pass a null error when they do not want the reason.
void Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Appends the low 16 bits, low byte first, and drops the rest. Callers check or mask values that
// might not fit.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
// Overwrites four bytes already in the vector. The encoders reserve their offset tables first and
// fill them in through this as each position becomes known, so `at` + 4 must not pass the current
// end.
void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    byte_io::Wr32(v.data() + at, x);
}
using byte_io::Rd16;
using byte_io::Rd32;

using Rgb = std::array<uint8_t, 3>;

// Colour premultiplied by level / 32, in 8-bit channels.
Rgb Premultiply(const uint8_t* rgba, int level) {
    // Adding 16 rounds to the nearest value: 255 at level 16 becomes (4080 + 16) / 32 = 128.
    Rgb c;
    for (int i = 0; i < 3; ++i) c[i] = static_cast<uint8_t>((rgba[i] * level + 16) / 32);
    return c;
}

uint16_t Rgb565(const Rgb& c) {
    return static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
}

// ---- palette reduction (median cut over the distinct colours, weighted by use) ----

struct Box {
    // Distinct colours, each with the number of pixels that use it. Every box being split or
    // averaged holds at least one.
    std::vector<std::pair<Rgb, uint32_t>> colours;
};

// Colours that fit are returned unchanged, in the map's sorted order, so small palettes are exact.
// Otherwise one box with all colours is split until there are maxColours boxes, and each box gives
// its average. No colours give an empty palette.
std::vector<Rgb> ReducePalette(const std::map<Rgb, uint32_t>& used, size_t maxColours) {
    std::vector<Rgb> palette;
    if (used.size() <= maxColours) {
        for (const auto& [c, n] : used) palette.push_back(c);
        return palette;
    }
    std::vector<Box> boxes(1);
    for (const auto& e : used) boxes[0].colours.push_back(e);
    while (boxes.size() < maxColours) {
        // Split the box with the widest channel range.
        size_t best = boxes.size();
        int bestRange = 0, bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                for (const auto& [c, n] : boxes[i].colours) {
                    lo = std::min<int>(lo, c[ch]);
                    hi = std::max<int>(hi, c[ch]);
                }
                // The strict comparison lets the earlier box and the earlier channel win a tie,
                // which keeps the choice repeatable.
                if (hi - lo > bestRange) {
                    bestRange = hi - lo;
                    best = i;
                    bestChannel = ch;
                }
            }
        }
        // Guards against having nothing left to split. The colours are distinct, so a box with two
        // or more has a range above zero in some channel, and this is reached only when every box
        // holds a single colour.
        if (best == boxes.size()) break;
        auto& cs = boxes[best].colours;
        std::sort(cs.begin(), cs.end(), [bestChannel](const auto& a, const auto& b) {
            return a.first[bestChannel] < b.first[bestChannel];
        });
        uint64_t total = 0;
        for (const auto& e : cs) total += e.second;
        uint64_t acc = 0;
        size_t cut = 1;
        // Cuts where half of the pixels, not half of the colours, are on the lower side. With uses
        // 5, 1, 1, 1 the first colour already makes 5 * 2 >= 8, so the cut is 1. Stopping before
        // the last entry leaves at least one colour for the upper box.
        for (size_t i = 0; i + 1 < cs.size(); ++i) {
            acc += cs[i].second;
            cut = i + 1;
            if (acc * 2 >= total) break;
        }
        Box upper;
        // The upper part is copied out before the resize discards it. `cs` refers into `boxes`, so
        // it must not be used after the push_back below, which may move the boxes.
        upper.colours.assign(cs.begin() + static_cast<std::ptrdiff_t>(cut), cs.end());
        cs.resize(cut);
        boxes.push_back(std::move(upper));
    }
    for (const Box& box : boxes) {
        uint64_t sum[3] = {0, 0, 0}, total = 0;
        for (const auto& [c, n] : box.colours) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += static_cast<uint64_t>(c[ch]) * n;
            total += n;
        }
        Rgb avg;
        for (int ch = 0; ch < 3; ++ch)
            avg[ch] = static_cast<uint8_t>((sum[ch] + total / 2) / total);
        palette.push_back(avg);
    }
    return palette;
}

// Holds a reduced palette and finds the entry for a colour. Indices are bytes, so maxColours must
// not exceed 256, and whoever writes the palette must keep the order of Colours().
class PaletteMap {
  public:
    PaletteMap(const std::map<Rgb, uint32_t>& used, size_t maxColours)
        : palette_(ReducePalette(used, maxColours)) {}
    const std::vector<Rgb>& Colours() const { return palette_; }
    // Nearest entry by squared RGB distance, the lowest index on a tie. Results are cached because
    // pictures repeat colours and a miss scans the whole palette. The largest possible distance is
    // 3 * 255 * 255 = 195075, well below the starting value, so the first entry always replaces
    // it.
    uint8_t Index(const Rgb& c) {
        auto it = cache_.find(c);
        if (it != cache_.end()) return it->second;
        size_t best = 0;
        int bestDist = 1 << 30;
        for (size_t i = 0; i < palette_.size(); ++i) {
            int d = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const int e = c[ch] - palette_[i][ch];
                d += e * e;
            }
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        cache_[c] = static_cast<uint8_t>(best);
        return static_cast<uint8_t>(best);
    }

  private:
    std::vector<Rgb> palette_;
    std::map<Rgb, uint8_t> cache_;
};

// The colour every visible pixel is stored with (premultiplied for translucent pixels), and
// its level (32 opaque).
struct PixelCode {
    int level;
    Rgb colour;
};

// The one place where a pixel's alpha becomes a level and a stored colour. Both passes of an
// encoder go through it, so the colours counted for the palette are the same ones looked up later.
// At level 0 the colour has no use, and callers skip the pixel.
PixelCode CodeOf(const uint8_t* rgba) {
    const int level = AlphaToLevel(rgba[3]);
    if (level == 32) return {32, {rgba[0], rgba[1], rgba[2]}};
    return {level, Premultiply(rgba, level)};
}

// 8-bit channels of a display pixel, or of a premultiplied colour divided back by level / 32.
void Unpack(uint16_t p, int pixelBits, int level, uint8_t* out) {
    // Divides by level, so callers must not pass 0. The division is done at the display's own bit
    // depth: a channel value of 8 at level 16 gives (8 * 32 + 8) / 16 = 16. The clamp catches
    // values that rounding or mismatched data would push past the channel's maximum into its
    // neighbour.
    if (level < 32) {
        const int greenBits = pixelBits == 15 ? 5 : 6;
        const int greenMax = (1 << greenBits) - 1;
        auto back = [level](int v, int max) { return std::min(max, (v * 32 + level / 2) / level); };
        const int r = back((p >> (5 + greenBits)) & 31, 31);
        const int g = back((p >> 5) & greenMax, greenMax);
        const int b = back(p & 31, 31);
        p = static_cast<uint16_t>((r << (5 + greenBits)) | (g << 5) | b);
    }
    RgbFrom16(p, pixelBits, out);
    // Level 16 becomes alpha (4080 + 16) / 32 = 128, which AlphaToLevel turns back into 16, so
    // levels survive decoding and encoding again.
    out[3] = level >= 32 ? 255 : static_cast<uint8_t>((level * 255 + 16) / 32);
}

}  // namespace

uint16_t Rgb555(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// Only alpha 255 gives 32, the opaque level: 254 would round to 32 and is held at 31. At the other
// end, alpha 1 to 3 rounds to 0 and the pixel becomes invisible, while 4 gives (128 + 127) / 255 =
// 1.
int AlphaToLevel(uint8_t alpha) {
    if (alpha == 0) return 0;
    if (alpha == 255) return 32;
    return std::min(31, (alpha * 32 + 127) / 255);
}

// ---- multi-frame sprites ----

bool SprEncode(const std::vector<RgbaImage>& frames, bool indexed, int hotX, int hotY,
               std::vector<uint8_t>& out, std::string* error) {
    // Repeats the one hot spot for each frame and leaves all checks to the call.
    return SprEncodeWithHotSpots(
        frames, indexed, std::vector<std::pair<int, int>>(frames.size(), {hotX, hotY}), out, error);
}

// Two passes over the pixels: the first collects the colours and whether any pixel is translucent,
// since the flags and palette come before the frames; the second writes the runs. The order in the
// file is flags, optional palette, frame count, offset table, then per frame an 8-byte header, row
// offsets and runs.
bool SprEncodeWithHotSpots(const std::vector<RgbaImage>& frames, bool indexed,
                           const std::vector<std::pair<int, int>>& hotSpots,
                           std::vector<uint8_t>& out, std::string* error) {
    // The count is stored in 16 bits, as are the width and height checked below.
    if (frames.empty() || frames.size() > 65535) {
        Fail(error, "a sprite needs 1 to 65535 frames");
        return false;
    }
    bool anyTranslucent = false;
    std::map<Rgb, uint32_t> used;
    for (const RgbaImage& image : frames) {
        if (image.width > 65535 || image.height > 65535) {
            Fail(error, "a frame is larger than 65535 pixels");
            return false;
        }
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const PixelCode code = CodeOf(image.At(x, y));
                if (code.level == 0) continue;
                if (code.level < 32) anyTranslucent = true;
                if (indexed) ++used[code.colour];
            }
        }
    }
    // For direct colour `used` is empty, and so is the palette; nothing asks it for an index in
    // that case.
    PaletteMap palette(used, 256);
    uint16_t flags = kSprRunCoded | (indexed ? (kSprIndexed | kSprPalette4) : kSprDirect);
    if (anyTranslucent) flags |= kSprLevels;
    out.clear();
    Put16(out, flags);
    if (indexed) {
        // Writes all 256 entries whatever the number used, four bytes each in the order blue,
        // green, red, zero. SprDecode depends on this fixed size to find the frame count at 2 +
        // 1024 = 1026.
        for (size_t i = 0; i < 256; ++i) {
            const Rgb c = i < palette.Colours().size() ? palette.Colours()[i] : Rgb{0, 0, 0};
            out.push_back(c[2]);
            out.push_back(c[1]);
            out.push_back(c[0]);
            out.push_back(0);
        }
    }
    Put16(out, static_cast<uint32_t>(frames.size()));
    // Frame offsets are measured from the start of this table, not from the start of the file.
    const size_t table = out.size();
    out.resize(out.size() + 4 * frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        const RgbaImage& image = frames[f];
        Set32(out, table + 4 * f, static_cast<uint32_t>(out.size() - table));
        Put16(out, static_cast<uint32_t>(image.width));
        Put16(out, static_cast<uint32_t>(image.height));
        // A list shorter than the frames is allowed; the remaining frames get 0, 0.
        const std::pair<int, int> hot = f < hotSpots.size() ? hotSpots[f] : std::pair{0, 0};
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(hot.first)));
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(hot.second)));
        const size_t lines = out.size();
        out.resize(out.size() + 4 * static_cast<size_t>(image.height));
        const size_t runs = out.size();
        // Each row starts a new run and records its offset from the first run byte of the frame,
        // so a row can be found without reading those above it.
        for (int y = 0; y < image.height; ++y) {
            Set32(out, lines + 4 * static_cast<size_t>(y),
                  static_cast<uint32_t>(out.size() - runs));
            int x = 0;
            while (x < image.width) {
                const PixelCode first = CodeOf(image.At(x, y));
                const int kind = first.level == 0 ? 0 : (first.level == 32 ? 1 : 2);
                int n = 1;
                // A run's length shares a byte with its kind and has six bits, hence at most 63. A
                // row of 100 opaque pixels becomes runs of 63 and 37.
                while (x + n < image.width && n < 63) {
                    const int level = CodeOf(image.At(x + n, y)).level;
                    if ((level == 0 ? 0 : (level == 32 ? 1 : 2)) != kind) break;
                    ++n;
                }
                // Five transparent pixels are written as 5, five opaque ones as 64 + 5 = 69, five
                // translucent ones as 128 + 5 = 133. Transparent runs have no data after this
                // byte; translucent pixels put their level before the colour.
                out.push_back(static_cast<uint8_t>(n | (kind == 1 ? 64 : kind == 2 ? 128 : 0)));
                for (int k = 0; kind != 0 && k < n; ++k) {
                    const PixelCode code = CodeOf(image.At(x + k, y));
                    if (kind == 2) out.push_back(static_cast<uint8_t>(code.level));
                    if (indexed) {
                        out.push_back(palette.Index(code.colour));
                    } else {
                        Put16(out, Rgb555(code.colour[0], code.colour[1], code.colour[2]));
                    }
                }
                x += n;
            }
        }
    }
    return true;
}

bool SprDecode(const std::vector<uint8_t>& file, int32_t format, std::vector<RgbaImage>& frames,
               std::vector<SprFrameInfo>* infos, std::string* error) {
    // Conversion to the display format gets a writable block, so it works on a copy and the
    // caller's bytes stay as they were.
    std::vector<uint8_t> block(file);
    if (!SprConvertBlock(block.data(), block.size(), format)) {
        Fail(error, "not a sprite the game can load for this format");
        return false;
    }
    const uint8_t* s = block.data();
    const uint16_t flags = Rd16(s);
    const bool indexed = (flags & kSprIndexed) != 0;
    const int pixelBits = format == kSprFormat1555 ? 15 : 16;
    // Position of the frame count: after 2 bytes of flags and, when there is a palette, 256
    // entries of four or two bytes. The offset table starts 2 bytes later.
    const size_t table = (flags & kSprPalette4) ? 1026 : (flags & kSprPalette2) ? 514 : 2;
    const int count = SprGetFrameCount(s);
    // The sizes are added up in 64 bits before any picture is allocated, so a file over the limit
    // is refused without taking the memory and with `frames` untouched.
    uint64_t decodedBytes = 0;
    for (int f = 0; f < count; ++f) {
        int32_t width = 0, height = 0;
        SprGetFrameSize(s, f, &width, &height);
        decodedBytes += static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    }
    if (decodedBytes > kMaxDecodedBytes) {
        Fail(error, "its frames would take more than 512 MB decoded");
        return false;
    }
    frames.clear();
    if (infos) infos->clear();
    for (int f = 0; f < count; ++f) {
        const uint8_t* frame = s + table + 2 + Rd32(s + table + 2 + 4 * f);
        SprFrameInfo info;
        SprGetFrameSize(s, f, &info.width, &info.height);
        SprGetHotSpot(s, f, &info.hotX, &info.hotY);
        RgbaImage image;
        image.width = info.width;
        image.height = info.height;
        // Starts as transparent black, so transparent runs and level 0 pixels need no writing.
        image.pixels.assign(static_cast<size_t>(info.width) * info.height * 4, 0);
        // Reads one pixel's colour and moves p past it: one byte for an index, two for a direct
        // pixel. The level byte comes first in the data, so it must be taken before this is
        // called.
        auto colourAt = [&](const uint8_t*& p) -> uint16_t {
            if (indexed) return Rd16(s + 2 + 4 * static_cast<size_t>(*p++));
            const uint16_t v = Rd16(p);
            p += 2;
            return v;
        };
        if (flags & kSprRunCoded) {
            // Skips the 8-byte header and the row offsets. Rows follow one another in the data, so
            // they are read straight through.
            const uint8_t* p = frame + 8 + 4 * static_cast<size_t>(info.height);
            for (int y = 0; y < info.height; ++y) {
                int x = 0;
                while (x < info.width) {
                    const uint8_t c = *p++;
                    const int n = c & 63;
                    for (int k = 0; k < n && c >= 64; ++k) {
                        int level = 32;
                        // Held at 31 so that a stored level does not turn a translucent pixel into
                        // an opaque one.
                        if (c >= 128) level = std::min<int>(*p++, 31);
                        const uint16_t colour = colourAt(p);
                        // The colour has been read by now even when the level is 0; skipping that
                        // read would shift every pixel after it. The test also keeps a zero level
                        // out of Unpack's division.
                        if (level > 0) Unpack(colour, pixelBits, level, image.At(x + k, y));
                    }
                    x += n;
                }
            }
        } else if (!indexed) {
            const uint8_t* p = frame + 8;
            for (int y = 0; y < info.height; ++y) {
                for (int x = 0; x < info.width; ++x) {
                    int level = 32;
                    if (flags & kSprLevels) level = std::min<int>(*p++, 31);
                    const uint16_t colour = colourAt(p);
                    if (level > 0) Unpack(colour, pixelBits, level, image.At(x, y));
                }
            }
        }
        frames.push_back(std::move(image));
        if (infos) infos->push_back(info);
    }
    return true;
}

// ---- resource sprites ----

std::vector<uint8_t> ResEncodePixels(const uint16_t* pixels555, int width, int height,
                                     uint16_t key555, int32_t hotX, int32_t hotY) {
    // A resource sprite is a 16-bit TGA header with the key and hot spot after it.
    std::vector<uint8_t> out = TgaEncodeHeader(width, height, 16, true);
    // Together with the TGA header these three words make the 30 bytes that ResDecode expects,
    // with the pixels right after them. Bit 15 is cleared in the key and in each pixel, so that
    // the two compare equal.
    Put32(out, key555 & 0x7FFFu);
    Put32(out, static_cast<uint32_t>(hotX));
    Put32(out, static_cast<uint32_t>(hotY));
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        Put16(out, pixels555[i] & 0x7FFFu);
    }
    return out;
}

// Transparency here is a single key colour, so alpha is cut at 128: below it a pixel becomes the
// key, from there on it is stored as opaque.
std::vector<uint8_t> ResEncode(const RgbaImage& image, uint16_t key555, int32_t hotX,
                               int32_t hotY) {
    // Rgb555 leaves bit 15 clear, so a key with that bit set would fail to match in the comparison
    // below.
    key555 &= 0x7FFF;
    std::vector<uint16_t> pixels(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            uint16_t c = key555;
            if (p[3] >= 128) {
                c = Rgb555(p[0], p[1], p[2]);
                // A visible pixel that happens to equal the key would disappear, so its lowest
                // blue bit is flipped: with key 0x7C1F it is stored as 0x7C1E.
                if (c == key555) c ^= 1;
            }
            pixels[static_cast<size_t>(y) * image.width + x] = c;
        }
    }
    return ResEncodePixels(pixels.data(), image.width, image.height, key555, hotX, hotY);
}

// All checks come before the first output is written, so on failure the image, hot spot and key
// keep their old values.
bool ResDecode(const std::vector<uint8_t>& file, int pixelBits, RgbaImage& image, int32_t* hotX,
               int32_t* hotY, uint16_t* key555, std::string* error) {
    if (file.size() < 30) {
        Fail(error, "shorter than a resource sprite header");
        return false;
    }
    const uint8_t* h = file.data();
    if (h[16] != 15 && h[16] != 16) {
        Fail(error, "pixel depth is not 15 or 16");
        return false;
    }
    const int width = Rd16(h + 12), height = Rd16(h + 14);
    // The subtraction cannot wrap because the size is already known to be at least 30. Extra bytes
    // after the pixels are accepted.
    if (file.size() - 30 < static_cast<size_t>(width) * height * 2) {
        Fail(error, "shorter than its pixel area");
        return false;
    }
    uint16_t key = static_cast<uint16_t>(Rd32(h + 18));
    // The key is handed back as the file stores it, in 5-5-5, before the conversion below.
    if (key555) *key555 = key;
    if (hotX) *hotX = static_cast<int32_t>(Rd32(h + 22));
    if (hotY) *hotY = static_cast<int32_t>(Rd32(h + 26));
    // Key and pixels go through the same conversion, so a pixel that equals the key in the file
    // still equals it afterwards.
    if (pixelBits == 16) key = Convert555To565Pixel(key);
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint16_t p = Rd16(h + 30 + 2 * (static_cast<size_t>(y) * width + x));
            if (pixelBits == 16) p = Convert555To565Pixel(p);
            if (p != key) Unpack(p, pixelBits, 32, image.At(x, y));
        }
    }
    return true;
}

// ---- panorama overlays ----

namespace {

constexpr int kPicW = 2048;
constexpr int kPicH = 768;

// One frame's runs: spans of visible pixels in buffer order.
struct OverlayPixel {
    // Position in the 2048 x 768 buffer, whose first row is the bottom row of the picture.
    size_t index;
    PixelCode code;
};

}  // namespace

// Writes a 20-byte header, one offset per frame, then each frame as skips and runs over the whole
// picture buffer. With `palette` each frame has its own palette and 16-bit control words; without
// it pixels are direct 5-6-5 and control words are 32-bit.
bool SpwEncode(const std::vector<RgbaImage>& frames, int column, int row, bool palette,
               std::vector<uint8_t>& out, std::string* error) {
    if (frames.empty()) {
        Fail(error, "an overlay needs at least one frame");
        return false;
    }
    for (const RgbaImage& image : frames) {
        // Comparing with what remains to the right of column and below row, after ruling out
        // negative values, avoids an addition that could overflow.
        if (column < 0 || row < 0 || image.width > kPicW - column || image.height > kPicH - row) {
            Fail(error, "a frame leaves the 2048 x 768 picture");
            return false;
        }
    }
    out.assign(20 + 4 * frames.size(), 0);
    Set32(out, 4, static_cast<uint32_t>(frames.size()));
    Set32(out, 8, 9);
    size_t saveSize = 16;
    for (size_t f = 0; f < frames.size(); ++f) {
        const RgbaImage& image = frames[f];
        while (out.size() % 4) out.push_back(0);
        const size_t start = out.size();
        // Offsets count from the start of the file and are multiples of 4; SpwDecode clears the
        // low two bits when it reads them.
        Set32(out, 20 + 4 * f, static_cast<uint32_t>(start));
        // Visible pixels in buffer order: the frame's bottom row lies lowest in the buffer.
        std::vector<OverlayPixel> pixels;
        std::map<Rgb, uint32_t> used;
        // Going from the last row up yields ascending buffer positions, which the skips below
        // depend on. Picture row 767 is buffer row 0, and picture row 0 is buffer row 767.
        for (int y = image.height - 1; y >= 0; --y) {
            const size_t bufferRow = static_cast<size_t>(kPicH - 1 - (row + y));
            for (int x = 0; x < image.width; ++x) {
                const PixelCode code = CodeOf(image.At(x, y));
                if (code.level == 0) continue;
                pixels.push_back({bufferRow * kPicW + static_cast<size_t>(column + x), code});
                if (palette) ++used[code.colour];
            }
        }
        PaletteMap map(used, 256);
        std::vector<Rgb> colours = map.Colours();
        // Palettes of three entries or fewer are not converted on a 5-5-5 display.
        while (palette && colours.size() < 4) colours.push_back(Rgb{0, 0, 0});
        out.resize(start + 16, 0);
        Put32(out, palette ? 9 : 16);
        // Distance from the start of the frame to its runs: 24 bytes of header, plus two per
        // palette entry. A palette of four colours gives 32.
        Put32(out, static_cast<uint32_t>(palette ? 24 + 2 * colours.size() : 24));
        for (size_t i = 0; palette && i < colours.size(); ++i) Put16(out, Rgb565(colours[i]));
        // Buffer position just after the last run written; the next skip is counted from here.
        size_t dest = 0;
        size_t save = 8 + 8;
        size_t i = 0;
        while (i < pixels.size()) {
            // A run: consecutive buffer pixels of one kind.
            const bool translucent = pixels[i].code.level < 32;
            size_t n = 1;
            // In the palette form a length has 14 bits, as 0x4000 marks a translucent run and
            // 0x8000 a skip. Longer stretches continue in another run with no skip between them.
            const size_t maxRun = palette ? 0x3FFF : 0x7FFFFFFF;
            // The check is on buffer position, not on rows, so a frame as wide as the picture can
            // have a run that continues from one row into the next.
            while (i + n < pixels.size() && n < maxRun &&
                   pixels[i + n].index == pixels[i].index + n &&
                   (pixels[i + n].code.level < 32) == translucent) {
                ++n;
            }
            const size_t skip = pixels[i].index - dest;
            if (palette) {
                if (skip > 0) {
                    // A skip of 5 is the single word 0x8005. One of 100000 (0x186A0) takes two
                    // words, 0xC001 and 0x86A0. The whole picture is 0x180000 pixels, so the high
                    // part fits easily.
                    if (skip < 0x4000) {
                        Put16(out, 0x8000 | static_cast<uint32_t>(skip));
                    } else {
                        Put16(out, 0xC000 | static_cast<uint32_t>(skip >> 16));
                        Put16(out, static_cast<uint32_t>(skip & 0xFFFF));
                    }
                    save += 8;
                }
                Put16(out, static_cast<uint32_t>(n) | (translucent ? 0x4000 : 0));
                for (size_t k = 0; k < n; ++k) {
                    const PixelCode& code = pixels[i + k].code;
                    out.push_back(map.Index(code.colour));
                    if (translucent) out.push_back(static_cast<uint8_t>(code.level));
                }
            } else {
                // The direct form writes a skip before every run, even a zero one, and counts it
                // in bytes, two per pixel.
                Put32(out, static_cast<uint32_t>(2 * skip));
                if (skip > 0) save += 8;
                // The sign tells the kind: five translucent pixels are written as 5, five opaque
                // ones as -5, which is 0xFFFFFFFB.
                Put32(out, translucent ? static_cast<uint32_t>(n)
                                       : static_cast<uint32_t>(-static_cast<int64_t>(n)));
                for (size_t k = 0; k < n; ++k) {
                    const PixelCode& code = pixels[i + k].code;
                    Put16(out, Rgb565(code.colour));
                    // A translucent direct pixel takes four bytes: colour, a zero, then the level.
                    if (translucent) {
                        out.push_back(0);
                        out.push_back(static_cast<uint8_t>(code.level));
                    }
                }
            }
            // Adds two per pixel to the eight per non-zero skip and the initial 16. The header
            // gets the largest sum over all frames.
            save += 2 * n;
            dest = pixels[i].index + n;
            i += n;
        }
        if (palette) {
            // End mark: a skip of zero, which the loop above does not write since it leaves out
            // empty skips. In the direct form the mark is an odd number, while real skips are even
            // byte counts.
            Put16(out, 0x8000);
        } else {
            Put32(out, 0xFFFFFFFFu);
        }
        saveSize = std::max(saveSize, save);
    }
    Set32(out, 16, static_cast<uint32_t>(saveSize));
    return true;
}

// Walks the runs first to gather painted pixels and their common bounds, then builds pictures of
// that one size. All frames are cropped to the same rectangle, so transparent margins from before
// encoding do not come back; column and row say where the rectangle lies.
bool SpwDecode(const std::vector<uint8_t>& file, int pixelBits, std::vector<RgbaImage>& frames,
               int* column, int* row, std::string* error) {
    std::vector<uint8_t> block(file);
    if (!OverlayPrepare(block.data(), static_cast<uint32_t>(block.size()), pixelBits)) {
        Fail(error, "not an overlay file");
        return false;
    }
    const uint32_t count = Rd32(block.data() + 4);
    struct Painted {
        size_t index;
        uint16_t colour;
        int level;
    };
    // Frames at one offset paint the same pixels: each offset is walked once.
    std::vector<std::vector<Painted>> painted;
    std::vector<size_t> paintedOf(count);
    std::map<uint32_t, size_t> walked;
    // The limit applies to the gathered list as well, counted in entries, because the list takes
    // memory before any picture exists.
    const size_t maxPainted = kMaxDecodedBytes / sizeof(Painted);
    size_t paintedCount = 0;
    int minX = kPicW, minY = kPicH, maxX = -1, maxY = -1;
    for (uint32_t f = 0; f < count; ++f) {
        const uint32_t off = Rd32(block.data() + 20 + 4 * f) & ~3u;
        // On a new offset the map stores painted.size(), the index of the list appended just
        // below. A known offset keeps its index, and the frame then shares that list.
        const auto [known, added] = walked.try_emplace(off, painted.size());
        paintedOf[f] = known->second;
        if (!added) continue;
        painted.emplace_back();
        // A frame that starts past the end of the file keeps its empty list and decodes as fully
        // transparent.
        if (off > block.size()) continue;
        std::vector<Painted>& pixels = painted.back();
        size_t index = 0;
        OverlayWalkRuns(
            block.data() + off, block.size() - off,
            [&](size_t pixels) {
                index += pixels;
                return true;
            },
            [&](uint16_t colour, uint32_t level) {
                // The position advances even for pixels beyond the picture; those are dropped and
                // the walk goes on.
                const size_t at = index++;
                if (at >= kOverlayPicturePixels) return true;
                // The count stays above the limit after this, so the check that follows the loop
                // reports the failure.
                if (++paintedCount > maxPainted) return false;
                pixels.push_back({at, colour, static_cast<int>(level)});
                const int x = static_cast<int>(at % kPicW);
                const int y = kPicH - 1 - static_cast<int>(at / kPicW);
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                return true;
            });
    }
    // With nothing painted, the result is one transparent pixel per frame at 0, 0 rather than a
    // rectangle of negative size.
    if (maxX < 0) minX = minY = maxX = maxY = 0;
    if (column) *column = minX;
    if (row) *row = minY;
    if (paintedCount > maxPainted) {
        Fail(error, "its frames would take more than 512 MB decoded");
        return false;
    }
    // Checked again for the pictures themselves: a few painted pixels in opposite corners make the
    // shared rectangle as large as the whole picture, about 6 MB for each frame.
    const uint64_t frameBytes = static_cast<uint64_t>(maxX - minX + 1) * (maxY - minY + 1) * 4;
    if (frameBytes * count > kMaxDecodedBytes) {
        Fail(error, "its frames would take more than 512 MB decoded");
        return false;
    }
    frames.clear();
    for (uint32_t f = 0; f < count; ++f) {
        RgbaImage image;
        image.width = maxX - minX + 1;
        image.height = maxY - minY + 1;
        image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
        for (const Painted& p : painted[paintedOf[f]]) {
            const int x = static_cast<int>(p.index % kPicW) - minX;
            // The same flip as in the encoder, then moved so that the top row of the common
            // rectangle becomes row 0.
            const int y = kPicH - 1 - static_cast<int>(p.index / kPicW) - minY;
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            if (p.level > 0) Unpack(p.colour, pixelBits, p.level, image.At(x, y));
        }
        frames.push_back(std::move(image));
    }
    return true;
}
