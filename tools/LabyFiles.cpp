/*
 * Converts labyrinth pictures, masks and light maps between RGBA images and the byte layouts of
 * their data files. Going in, the FromPng functions check the size and reduce pixels to palette
 * indexes, mask values or brightness levels, which PictureFile, MaskFile and LightFile then wrap
 * into file bytes. Going out, PictureToPng and MaskToPng take the bare arrays, while LightToPng
 * reads the 32-bit entries that LightFile writes. No state is kept between calls, and the raw
 * pointers carry no length, so the caller must supply arrays of the full size.
 */
#include "tools/LabyFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/ByteIo.h"
#include "puzzles/Laby.h"

namespace labyfiles {

using namespace puzzles;

namespace {

// Expects out to be sized already. The text and its final zero must fit in the first 28 bytes,
// because the size is written over bytes 28 to 31; after the fixed words that leaves 13 characters
// for kind.
void WriteHead(std::vector<uint8_t>& out, const char* kind) {
    char head[kLabyPaletteOffset] = {};
    std::snprintf(head, sizeof head, "VLQ labyrinth %s", kind);
    std::memcpy(out.data(), head, sizeof head);
    // The size, at the end of the head.
    byte_io::Wr16(out.data() + 28, kLabyMapWidth);
    byte_io::Wr16(out.data() + 30, kLabyMapHeight);
}

bool CheckSize(const RgbaImage& image, int width, int height, std::string* error) {
    if (image.width == width && image.height == height) return true;
    if (error != nullptr) {
        *error = "the picture is " + std::to_string(image.width) + " x " +
                 std::to_string(image.height) + ", not " + std::to_string(width) + " x " +
                 std::to_string(height);
    }
    return false;
}

// Packs red, green and blue as 0xRRGGBB and drops alpha. Comparing two such numbers orders colours
// by red, then green, then blue, which the sort and the binary search in PictureFromPng use.
uint32_t Rgb(const uint8_t* p) {
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

struct Entry {
    uint32_t rgb, count;
};

// Median cut over the picture's colours, weighted by their counts: the box with the widest
// channel is split at its weighted median until there are 256.
std::vector<uint32_t> MedianCut(std::vector<Entry> colours) {
    auto channel = [](uint32_t rgb, int c) { return (rgb >> (16 - 8 * c)) & 255; };
    // A box is the half-open range begin to end of colours. The boxes never overlap, so sorting
    // inside one leaves the others valid.
    struct Box {
        size_t begin, end;
        int span = 0, widest = 0;  // of its widest channel
    };
    auto measure = [&](Box& b) {
        // Starting below zero makes red the first choice even when its span is 0; a later channel
        // replaces it only with a strictly wider span.
        b.span = -1;
        for (int c = 0; c < 3; ++c) {
            uint32_t lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, channel(colours[i].rgb, c));
                hi = std::max(hi, channel(colours[i].rgb, c));
            }
            if (int(hi - lo) > b.span) b.span = int(hi - lo), b.widest = c;
        }
        return b;
    };
    Box all{0, colours.size()};
    std::vector<Box> boxes{measure(all)};
    while (boxes.size() < 256) {
        size_t pick = boxes.size();
        for (size_t k = 0; k < boxes.size(); ++k) {
            // A box with one colour, or with no spread in its channels, cannot be divided.
            if (boxes[k].end - boxes[k].begin < 2 || boxes[k].span <= 0) continue;
            if (pick == boxes.size() || boxes[k].span > boxes[pick].span) pick = k;
        }
        if (pick == boxes.size()) break;
        const Box b = boxes[pick];
        const int c = b.widest;
        std::sort(
            colours.begin() + long(b.begin), colours.begin() + long(b.end),
            [&](const Entry& x, const Entry& y) { return channel(x.rgb, c) < channel(y.rgb, c); });
        uint64_t total = 0, half = 0;
        for (size_t i = b.begin; i < b.end; ++i) total += colours[i].count;
        size_t cut = b.begin + 1;
        // The cut falls after the colour at which the running count reaches half the total. Counts
        // 5, 1, 1, 1 cut after the first, since 2 * 5 >= 8. Counts 1, 1, 6 never get there before
        // the last colour, so the loop's bound cuts after the second. Either way both halves keep
        // at least one colour.
        for (size_t i = b.begin; i + 1 < b.end; ++i) {
            half += colours[i].count;
            cut = i + 1;
            if (2 * half >= total) break;
        }
        Box low{b.begin, cut}, high{cut, b.end};
        boxes[pick] = measure(low);
        boxes.push_back(measure(high));
    }
    std::vector<uint32_t> palette;
    for (const Box& b : boxes) {
        uint64_t sum[3] = {}, weight = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += uint64_t(channel(colours[i].rgb, c)) * colours[i].count;
            }
            weight += colours[i].count;
        }
        uint32_t rgb = 0;
        // The mean weighted by pixel count, rounded to nearest: a sum of 10 over a weight of 4
        // gives (10 + 2) / 4 = 3. The weight is not zero, as a box has at least one colour and
        // each was counted at least once.
        for (int c = 0; c < 3; ++c) rgb = (rgb << 8) | uint32_t((sum[c] + weight / 2) / weight);
        palette.push_back(rgb);
    }
    return palette;
}

}  // namespace

std::vector<uint8_t> PictureFile(const uint8_t* palette, const uint8_t* indexes) {
    std::vector<uint8_t> out(kLabyPalFileSize, 0);
    WriteHead(out, "picture");
    std::memcpy(out.data() + kLabyPaletteOffset, palette, 768);
    std::memcpy(out.data() + kLabyMapOffset, indexes, kLabyMapBytes);
    return out;
}

std::vector<uint8_t> MaskFile(const uint8_t* mask) {
    std::vector<uint8_t> out(kLabyMskFileSize, 0);
    WriteHead(out, "mask");
    // The mask values themselves serve as palette indexes, so only the wall and torch entries need
    // a colour; the rest stay black from the zero fill.
    uint8_t* palette = out.data() + kLabyPaletteOffset;
    for (int i : {int(kLabyWall)}) std::memset(palette + 3 * i, 255, 3);
    palette[3 * kLabyTorch] = 255;
    palette[3 * kLabyTorch + 1] = 96;
    palette[3 * kLabyTorch + 2] = 0;
    std::memcpy(out.data() + kLabyMapOffset, mask, kLabyMapBytes);
    return out;
}

std::vector<uint8_t> LightFile(const uint8_t* brightness) {
    std::vector<uint8_t> out(kLabyLumFileSize);
    for (int32_t i = 0; i < kLabyLightLevels * kLabyLightMapEntries; ++i) {
        // Doubling maps 0 .. 255 to even entries 0 .. 510, which LightToPng halves again without
        // loss.
        byte_io::Wr32(out.data() + 4 * i, 2u * brightness[i]);
    }
    return out;
}

// quantised must not be null, while error may be. A picture of the wrong size leaves all the other
// outputs untouched.
bool PictureFromPng(const RgbaImage& image, std::vector<uint8_t>& palette,
                    std::vector<uint8_t>& indexes, bool* quantised, std::string* error) {
    if (!CheckSize(image, kLabyMapWidth, kLabyMapHeight, error)) return false;
    // The distinct colours with their counts, in colour order.
    std::vector<uint32_t> rgb(kLabyMapBytes);
    for (int32_t i = 0; i < kLabyMapBytes; ++i) rgb[size_t(i)] = Rgb(&image.pixels[4 * size_t(i)]);
    // Sorting works on a copy because rgb has to stay in pixel order for the final lookup.
    std::vector<uint32_t> sorted = rgb;
    std::sort(sorted.begin(), sorted.end());
    std::vector<Entry> counts;
    for (uint32_t c : sorted) {
        // Equal colours are neighbours after the sort, so comparing with the last entry is enough,
        // and counts comes out in ascending colour order.
        if (counts.empty() || counts.back().rgb != c) counts.push_back({c, 0});
        ++counts.back().count;
    }
    std::vector<uint32_t> colours;
    *quantised = counts.size() > 256;
    if (*quantised) {
        // MedianCut takes its list by value and reorders only that copy; counts must stay sorted
        // for the binary search below.
        colours = MedianCut(counts);
    } else {
        for (const Entry& e : counts) colours.push_back(e.rgb);
    }
    // Entries beyond the colours in use stay black. The search below stops at colours.size(), so
    // no pixel is given one of them.
    palette.assign(768, 0);
    for (size_t k = 0; k < colours.size(); ++k) {
        palette[3 * k] = uint8_t(colours[k] >> 16);
        palette[3 * k + 1] = uint8_t(colours[k] >> 8);
        palette[3 * k + 2] = uint8_t(colours[k]);
    }
    // Each distinct colour once to its nearest palette entry.
    std::vector<uint8_t> nearest(counts.size());
    for (size_t u = 0; u < counts.size(); ++u) {
        const int r = int(counts[u].rgb >> 16), g = int((counts[u].rgb >> 8) & 255),
                  b = int(counts[u].rgb & 255);
        // The starting distance exceeds the largest possible one, 3 * 255 * 255 = 195075. The
        // search ends early on an exact match, and a tie keeps the lower index.
        int best = 0, bestDistance = 1 << 30;
        for (size_t k = 0; k < colours.size() && bestDistance > 0; ++k) {
            const int dr = r - palette[3 * k], dg = g - palette[3 * k + 1],
                      db = b - palette[3 * k + 2];
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) bestDistance = d, best = int(k);
        }
        nearest[u] = uint8_t(best);
    }
    indexes.resize(kLabyMapBytes);
    for (int32_t i = 0; i < kLabyMapBytes; ++i) {
        // Every pixel's colour was counted above, so the search lands on its exact entry.
        const auto at = std::lower_bound(counts.begin(), counts.end(), rgb[size_t(i)],
                                         [](const Entry& e, uint32_t c) { return e.rgb < c; });
        indexes[size_t(i)] = nearest[size_t(at - counts.begin())];
    }
    return true;
}

bool MaskFromPng(const RgbaImage& image, std::vector<uint8_t>& mask, std::string* error) {
    if (!CheckSize(image, kLabyMapWidth, kLabyMapHeight, error)) return false;
    mask.resize(kLabyMapBytes);
    for (int32_t i = 0; i < kLabyMapBytes; ++i) {
        const uint8_t* p = &image.pixels[4 * size_t(i)];
        uint8_t value = 0;
        // The torch test comes first because a strong red can also be light enough for a wall. For
        // example, (255, 100, 100) adds up to 455, over the wall limit of 384, yet is a torch
        // place.
        if (p[0] >= 128 && p[1] < 128 && p[2] < 128) {
            value = kLabyTorch;
        } else if (p[0] + p[1] + p[2] >= 3 * 128) {
            value = kLabyWall;
        }
        mask[size_t(i)] = value;
    }
    return true;
}

bool LightFromPngs(const std::vector<RgbaImage>& images, std::vector<uint8_t>& brightness,
                   std::string* error) {
    // Cleared before any size check, so after a failure brightness holds zeros or only the maps
    // taken so far.
    brightness.assign(size_t(kLabyLightLevels) * kLabyLightMapEntries, 0);
    auto take = [&](const RgbaImage& image, int level, int left) {
        for (int y = 0; y < kLabyViewHeight; ++y) {
            for (int x = 0; x < kLabyViewWidth; ++x) {
                const uint8_t* p = image.At(left + x, y);
                // Adding 1 rounds the mean to nearest: a sum of 301 gives 100 and 302 gives 101.
                brightness[size_t(level) * kLabyLightMapEntries + size_t(y) * kLabyViewWidth +
                           size_t(x)] = uint8_t((p[0] + p[1] + p[2] + 1) / 3);
            }
        }
    };
    if (images.size() == 1) {
        if (!CheckSize(images[0], kLabyViewWidth * kLabyLightLevels, kLabyViewHeight, error)) {
            return false;
        }
        for (int level = 0; level < kLabyLightLevels; ++level) {
            // Each map starts one view width further right, so level 2 begins at column 500 of the
            // strip.
            take(images[0], level, level * kLabyViewWidth);
        }
        return true;
    }
    if (images.size() != size_t(kLabyLightLevels)) {
        if (error != nullptr) *error = "give five light maps or one strip of the five";
        return false;
    }
    for (int level = 0; level < kLabyLightLevels; ++level) {
        if (!CheckSize(images[size_t(level)], kLabyViewWidth, kLabyViewHeight, error)) {
            return false;
        }
        take(images[size_t(level)], level, 0);
    }
    return true;
}

RgbaImage PictureToPng(const uint8_t* palette, const uint8_t* indexes) {
    RgbaImage image;
    image.width = kLabyMapWidth;
    image.height = kLabyMapHeight;
    image.pixels.resize(size_t(kLabyMapBytes) * 4);
    for (int32_t i = 0; i < kLabyMapBytes; ++i) {
        const uint8_t* c = palette + 3 * indexes[i];
        uint8_t* p = &image.pixels[4 * size_t(i)];
        p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
    return image;
}

RgbaImage MaskToPng(const uint8_t* mask) {
    // Built only to borrow its palette. The colours suit MaskFromPng, which reads walls and
    // torches back unchanged and turns every other value into 0.
    std::vector<uint8_t> file = MaskFile(mask);
    return PictureToPng(file.data() + kLabyPaletteOffset, mask);
}

RgbaImage LightToPng(const uint8_t* light) {
    RgbaImage image;
    image.width = kLabyViewWidth * kLabyLightLevels;
    image.height = kLabyViewHeight;
    image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
    for (int level = 0; level < kLabyLightLevels; ++level) {
        for (int y = 0; y < kLabyViewHeight; ++y) {
            for (int x = 0; x < kLabyViewWidth; ++x) {
                const size_t i =
                    size_t(level) * kLabyLightMapEntries + size_t(y) * kLabyViewWidth + size_t(x);
                const uint32_t entry = byte_io::Rd32(light + 4 * i);
                // Entries above 511 are capped first, so that the halved value fits a byte: 301
                // shows as 150, and 600 as 255.
                const uint8_t v = uint8_t(std::min<uint32_t>(entry, 511) / 2);
                uint8_t* p = image.At(level * kLabyViewWidth + x, y);
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        }
    }
    return image;
}

}  // namespace labyfiles
