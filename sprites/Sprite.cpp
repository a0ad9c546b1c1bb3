// Multi-frame sprites: loader, checks, conversion and the run-coded blitter.
#include "sprites/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/ByteIo.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"

namespace {

struct Blitter {
    int32_t left = 0;
    int32_t right = 640;
    int32_t top = 0;
    int32_t bottom = 480;
    int32_t pitch = 0;
    int32_t shadeFormat = 0;  // 0 until built
    int32_t blue[32][256] = {};
    int32_t green[32][256] = {};
    int32_t red[32][256] = {};
};

Blitter g_blit;

using byte_io::Rd16;
using byte_io::Rd32;
using byte_io::Wr16;

// Offset of the frame count: after the flags and the palette.
size_t TableOffset(uint16_t flags) {
    if (flags & kSprPalette4) return 2 + 1024;
    if (flags & kSprPalette2) return 2 + 512;
    return 2;
}

// Bytes per translucent pixel and per opaque pixel for the sprite's pixel kind.
struct PixelKind {
    size_t opaque;
    size_t translucent;
};
PixelKind KindOf(uint16_t flags) {
    if (flags & kSprIndexed) return {1, 2};
    return {2, 3};
}

// Marks, one byte for each byte of a block: where a colour starts, and which frame offsets have
// had their colours marked. Frames may share bytes, even all of them, so marking costs the
// block's size however many frames there are.
constexpr uint8_t kColourMark = 1;
constexpr uint8_t kFrameMarked = 2;

// Walks one line's runs from pos; true when they cover exactly width pixels inside the block.
// *end gets the position after the line; marks, when given, the start of every colour (a
// translucent pixel's level byte comes before its colour).
bool CheckLine(const uint8_t* block, size_t size, size_t pos, uint32_t width, PixelKind kind,
               size_t* end, uint8_t* marks) {
    uint32_t done = 0;
    while (done < width) {
        if (pos >= size) return false;
        const uint8_t c = block[pos++];
        const uint32_t n = c & 63;
        if (done + n > width) return false;
        const size_t bytes = c >= 128 ? kind.translucent : (c >= 64 ? kind.opaque : 0);
        if (bytes != 0) {
            if (size - pos < n * bytes) return false;
            if (marks) {
                for (uint32_t k = 0; k < n; ++k)
                    marks[pos + k * bytes + bytes - kind.opaque] |= kColourMark;
            }
            pos += n * bytes;
        }
        done += n;
    }
    *end = pos;
    return true;
}

// Where a frame starts, or nothing when its header leaves the block.
std::optional<size_t> FrameStart(const uint8_t* block, size_t size, size_t table, uint32_t i) {
    const size_t at = table + 2 + 4 * static_cast<size_t>(i);
    const size_t off = table + 2 + static_cast<size_t>(Rd32(block + at));
    if (off < table + 2 || off > size || size - off < 8) return std::nullopt;
    return off;
}

// The structure of the whole block: frame table, frame headers, line tables and runs. Line
// tables must name each line where the previous one ends, so that the clipped and unclipped
// paths read the same runs. marks (size bytes), when given, get the start of every colour of
// every frame; a frame at an offset already marked is checked but not marked again.
bool CheckStructure(const uint8_t* block, size_t size, uint8_t* marks) {
    if (size < 2) return false;
    const uint16_t flags = Rd16(block);
    const size_t table = TableOffset(flags);
    if (size < table + 2) return false;
    const uint32_t count = Rd16(block + table);
    if ((size - table - 2) / 4 < count) return false;
    const PixelKind kind = KindOf(flags);
    for (uint32_t i = 0; i < count; ++i) {
        const auto start = FrameStart(block, size, table, i);
        if (!start) return false;
        const size_t off = *start;
        const uint32_t width = Rd16(block + off);
        const uint32_t height = Rd16(block + off + 2);
        uint8_t* frameMarks = marks && !(marks[off] & kFrameMarked) ? marks : nullptr;
        if (frameMarks) marks[off] |= kFrameMarked;
        if (flags & kSprRunCoded) {
            if ((size - off - 8) / 4 < height) return false;
            const size_t runs = off + 8 + 4 * static_cast<size_t>(height);
            size_t pos = runs;
            for (uint32_t line = 0; line < height; ++line) {
                if (Rd32(block + off + 8 + 4 * line) != pos - runs) return false;
                if (!CheckLine(block, size, pos, width, kind, &pos, frameMarks)) return false;
            }
        } else if (flags & kSprDirect) {
            const size_t bpp = (flags & kSprLevels) ? 3 : 2;
            if ((size - off - 8) / bpp / std::max<uint32_t>(width, 1) < height) return false;
            if (frameMarks) {
                const size_t first = off + 8 + (bpp - 2);
                for (size_t k = 0; k < static_cast<size_t>(width) * height; ++k) {
                    frameMarks[first + k * bpp] |= kColourMark;
                }
            }
        }
    }
    return true;
}

void ConvertPalette(uint8_t* block, int32_t format) {
    for (int i = 0; i < 256; ++i) {
        uint8_t* e = block + 2 + 4 * i;
        const uint32_t b = e[0], g = e[1], r = e[2];
        uint32_t pixel;
        if (format == kSprFormat565) {
            pixel = (b >> 3) + (((g >> 2) & 0xFE) << 5) + ((r >> 3) << 11);
        } else {
            pixel = (b >> 3) + (((g >> 3) & 0xFE) << 5) + ((r >> 3) << 10);
        }
        const uint32_t entry = pixel & 0xFFFF;
        std::memcpy(e, &entry, 4);
    }
}

// 5-5-5 to 5-6-5 at the colours CheckStructure marked. All of them are marked before any is
// changed, since a colour converted early must not change runs still to be read; each is
// converted once, however many frames share it.
void ConvertDirect(uint8_t* block, size_t size, const std::vector<uint8_t>& marks) {
    for (size_t pos = 0; pos < size; ++pos) {
        if (marks[pos] & kColourMark) Wr16(block + pos, Convert555To565Pixel(Rd16(block + pos)));
    }
}

// ---- drawing ----

// Copies n 16-bit pixels from the run stream with fixed-size moves; the last move overlaps
// the previous one instead of looping over a tail, and nothing past the run is written.
inline void CopyPixels(uint16_t* d, const uint8_t* src, size_t n) {
    auto* dst = reinterpret_cast<uint8_t*>(d);
    const size_t bytes = 2 * n;
    if (n == 63) {
        std::memcpy(dst, src, 126);  // the longest run: one fixed copy
    } else if (bytes >= 16) {
        for (size_t i = 0; i + 16 < bytes; i += 16) std::memcpy(dst + i, src + i, 16);
        std::memcpy(dst + bytes - 16, src + bytes - 16, 16);
    } else if (bytes >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + bytes - 8, src + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + bytes - 4, src + bytes - 4, 4);
    } else if (bytes == 2) {
        std::memcpy(dst, src, 2);
    }
}

template <bool kIndexed>
inline uint16_t OpaquePixel(const uint8_t* sprite, const uint8_t*& p) {
    if constexpr (kIndexed) {
        return Rd16(sprite + 2 + 4 * static_cast<size_t>(*p++));
    } else {
        const uint16_t v = Rd16(p);
        p += 2;
        return v;
    }
}

template <bool kIndexed, bool k565>
inline uint16_t Blend(const uint8_t* sprite, const uint8_t*& p, uint16_t d) {
    uint32_t level = *p++;
    if (level > 31) level = 31;
    const uint16_t c = OpaquePixel<kIndexed>(sprite, p);
    const int32_t gi = k565 ? ((d >> 5) & 63) : ((d >> 5) & 31);
    const int32_t ri = k565 ? (d >> 11) : ((d >> 10) & 255);
    return static_cast<uint16_t>(c + g_blit.blue[level][d & 255] + g_blit.green[level][gi] +
                                 g_blit.red[level][ri]);
}

// Consumes one line's runs for `width` pixels, drawing them at dst.
template <bool kIndexed, bool k565>
inline const uint8_t* DrawLine(const uint8_t* sprite, const uint8_t* p, uint16_t* dst,
                               int32_t width) {
    int32_t done = 0;
    while (done < width) {
        const uint8_t c = *p++;
        if constexpr (!kIndexed) {
            // The longest opaque run, the bulk of a large picture: one fixed copy.
            if (c == 64 + 63) {
                std::memcpy(dst + done, p, 126);
                p += 126;
                done += 63;
                continue;
            }
        }
        const int32_t n = c & 63;
        if (c < 64) {
            done += c;
            continue;
        }
        uint16_t* d = dst + done;
        if (c < 128) {
            if constexpr (kIndexed) {
                for (int32_t k = 0; k < n; ++k) d[k] = OpaquePixel<true>(sprite, p);
            } else {
                CopyPixels(d, p, static_cast<size_t>(n));
                p += 2 * n;
            }
        } else {
            for (int32_t k = 0; k < n; ++k) d[k] = Blend<kIndexed, k565>(sprite, p, d[k]);
        }
        done += n;
    }
    return p;
}

// One clipped line: s pixels skipped, then w pixels drawn. Runs wholly inside take the same
// copies as the unclipped path; only the runs crossing an edge are cut.
template <bool kIndexed, bool k565>
void DrawLineClipped(const uint8_t* sprite, const uint8_t* p, uint16_t* dst, int32_t s, int32_t w) {
    constexpr size_t kOpaque = kIndexed ? 1 : 2;
    constexpr size_t kTranslucent = kOpaque + 1;
    int32_t pos = -s;  // destination position of the next run's first pixel
    while (pos < w) {
        const uint8_t c = *p++;
        if (c < 64) {
            pos += c;
            continue;
        }
        const int32_t n = c & 63;
        const int32_t first = pos < 0 ? std::min(n, -pos) : 0;
        const int32_t last = std::min(n, w - pos);
        if (c < 128) {
            if (first < last) {
                const uint8_t* q = p + kOpaque * first;
                uint16_t* d = dst + pos;
                if constexpr (kIndexed) {
                    for (int32_t k = first; k < last; ++k) d[k] = OpaquePixel<true>(sprite, q);
                } else {
                    CopyPixels(d + first, q, static_cast<size_t>(last - first));
                }
            }
            p += kOpaque * n;
        } else {
            const uint8_t* q = p + kTranslucent * first;
            uint16_t* d = dst + pos;
            for (int32_t k = first; k < last; ++k) d[k] = Blend<kIndexed, k565>(sprite, q, d[k]);
            p += kTranslucent * n;
        }
        pos += n;
    }
}

template <bool kIndexed, bool k565>
void DrawFrame(const uint8_t* sprite, const uint8_t* frame, uint16_t* dst, int32_t first, int32_t h,
               int32_t s, int32_t w, bool clipped) {
    const uint8_t* lines = frame + 8;
    const uint8_t* runs = lines + 4 * static_cast<size_t>(Rd16(frame + 2));
    const int32_t pitch = g_blit.pitch;
    if (!clipped) {
        const uint8_t* p = runs + Rd32(lines + 4 * first);
        for (int32_t i = 0; i < h; ++i, dst += pitch) {
            p = DrawLine<kIndexed, k565>(sprite, p, dst, w);
        }
        return;
    }
    for (int32_t i = 0; i < h; ++i, dst += pitch) {
        const uint8_t* p = runs + Rd32(lines + 4 * (first + i));
        DrawLineClipped<kIndexed, k565>(sprite, p, dst, s, w);
    }
}

}  // namespace

namespace {
// Every caller needs its sprite: one that fails stops a puzzle or leaves it empty, with no word
// from the game but its console line.
void TellSprFailure(const char* path, const std::optional<std::string>& host, const char* why) {
    if (!host) {
        vl::media::LogOnce(vl::media::LogLevel::Error, path, "sprite file %s is missing", path);
        return;
    }
    vl::media::LogOnce(vl::media::LogLevel::Error, path, "sprite file %s (%s) %s", path,
                       host->c_str(), why);
}
}  // namespace

uint8_t* LoadSprFile(const char* path, int32_t format, int32_t* outSize) {
    if (!path) path = "";
    const std::optional<std::string> host = vl::media::Paths().Resolve(path);
    FILE* f = host ? vl::media::Paths().OpenForRead(path) : nullptr;
    if (!f) {
        std::printf("\nLoadSprFile:\tCan't open %s", path);
        TellSprFailure(path, host, "cannot be opened");
        return nullptr;
    }
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length < 0 || length > 0x7FFFFFFF || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        std::printf("\nLoadSprFile: Can't read %s", path);
        TellSprFailure(path, host, "cannot be read");
        return nullptr;
    }
    if (outSize) *outSize = static_cast<int32_t>(length);
    auto* block = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(length)));
    if (!block) {
        std::fclose(f);
        TellSprFailure(path, host, "does not fit in memory");
        return nullptr;
    }
    const size_t got = std::fread(block, 1, static_cast<size_t>(length), f);
    std::fclose(f);
    if (got != static_cast<size_t>(length)) {
        MemFree(block);
        std::printf("\nLoadSprFile: Can't read %s", path);
        TellSprFailure(path, host, "cannot be read");
        return nullptr;
    }
    if (!SprConvertBlock(block, static_cast<size_t>(length), format)) {
        MemFree(block);
        std::printf("\nLoadSprFile: erreur de décompression dans %s", path);
        char why[96];
        std::snprintf(why, sizeof why,
                      "is damaged: its %ld bytes are not a sprite (its frames or runs leave it)",
                      length);
        TellSprFailure(path, host, why);
        return nullptr;
    }
    return block;
}

bool SprConvertBlock(uint8_t* block, size_t size, int32_t format) {
    if (!block || (format != kSprFormat565 && format != kSprFormat1555) || size < 2) return false;
    const uint16_t flags = Rd16(block);
    const bool palette = (flags & kSprIndexed) && (flags & kSprPalette4);
    // (With bit 6 as well, the pixels would be palette indices without a palette.)
    const bool direct = (flags & kSprDirect) && !(flags & kSprIndexed);
    if (!palette && !direct) return false;
    const bool convertColours = direct && format == kSprFormat565;
    std::vector<uint8_t> marks(convertColours ? size : 0);
    if (!CheckStructure(block, size, convertColours ? marks.data() : nullptr)) return false;
    if (palette) ConvertPalette(block, format);
    if (convertColours) ConvertDirect(block, size, marks);
    // Frames overlapping the palette or each other could have had their structure changed.
    return CheckStructure(block, size, nullptr);
}

int32_t SprGetFrameCount(const uint8_t* sprite) {
    if (!sprite) return 0;
    return Rd16(sprite + TableOffset(Rd16(sprite)));
}

namespace {
const uint8_t* FrameOf(const uint8_t* sprite, int32_t frame) {
    if (!sprite || frame < 0) return nullptr;
    const size_t table = TableOffset(Rd16(sprite));
    if (frame >= static_cast<int32_t>(Rd16(sprite + table))) return nullptr;
    return sprite + table + 2 + Rd32(sprite + table + 2 + 4 * static_cast<size_t>(frame));
}
}  // namespace

void SprGetFrameSize(const uint8_t* sprite, int32_t frame, int32_t* width, int32_t* height) {
    const uint8_t* f = FrameOf(sprite, frame);
    if (!f) return;
    if (width) *width = Rd16(f);
    if (height) *height = Rd16(f + 2);
}

void SprGetHotSpot(const uint8_t* sprite, int32_t frame, int32_t* x, int32_t* y) {
    const uint8_t* f = FrameOf(sprite, frame);
    if (!f) return;
    if (x) *x = static_cast<int16_t>(Rd16(f + 4));
    if (y) *y = static_cast<int16_t>(Rd16(f + 6));
}

void SprBuildShades(int32_t format) {
    if (format != kSprFormat565 && format != kSprFormat1555) return;
    for (int32_t l = 0; l < 32; ++l) {
        for (int32_t i = 0; i < 256; ++i) {
            g_blit.blue[l][i] = (32 - l) * (i & 31) / 32;
            if (format == kSprFormat565) {
                g_blit.green[l][i] = (((64 - 2 * l) * (i & 63)) / 64) << 5;
                g_blit.red[l][i] = ((32 - l) * (i & 31) / 32) << 11;
            } else {
                g_blit.green[l][i] = (((32 - l) * (i & 31)) / 32) << 5;
                g_blit.red[l][i] = ((32 - l) * (i & 31) / 32) << 10;
            }
        }
    }
    g_blit.shadeFormat = format;
}

void SprSetClip(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    g_blit.left = left;
    g_blit.right = right;
    g_blit.top = top;
    g_blit.bottom = bottom;
}

void SprGetClip(int32_t* left, int32_t* right, int32_t* top, int32_t* bottom) {
    if (left) *left = g_blit.left;
    if (right) *right = g_blit.right;
    if (top) *top = g_blit.top;
    if (bottom) *bottom = g_blit.bottom;
}

void SprSetPitch(int32_t pixels) {
    g_blit.pitch = pixels;
}
int32_t SprGetPitch() {
    return g_blit.pitch;
}

void SprReset() {
    g_blit = Blitter{};
}

void SprDraw(const uint8_t* sprite, uint16_t* dest, int32_t x, int32_t y, int32_t frame,
             int32_t format) {
    const uint8_t* f = FrameOf(sprite, frame);
    if (!f || !dest) return;
    const uint16_t flags = Rd16(sprite);
    const bool indexed = (flags & kSprIndexed) != 0;
    if (!indexed && !(flags & kSprDirect)) return;
    // Palette indices are only meaningful once the loader has converted the 4-byte palette.
    if (indexed && !(flags & kSprPalette4)) return;
    if (format != kSprFormat565 && format != kSprFormat1555) return;
    if (!(flags & kSprRunCoded)) return;

    int32_t x0 = static_cast<int16_t>(static_cast<uint16_t>(x - static_cast<int16_t>(Rd16(f + 4))));
    int32_t y0 = static_cast<int16_t>(static_cast<uint16_t>(y - static_cast<int16_t>(Rd16(f + 6))));
    int32_t w = Rd16(f);
    int32_t h = Rd16(f + 2);
    if (w == 0 || h == 0) return;
    int32_t first = 0;
    int32_t s = 0;
    bool clipped = false;
    // A window reaching left of or above the buffer would write before it.
    const int32_t left = std::max(g_blit.left, 0);
    const int32_t top = std::max(g_blit.top, 0);

    if (y0 < top) {
        h -= top - y0;
        if (h <= 0) return;
        first = top - y0;
        y0 = top;
    }
    if (y0 + h >= g_blit.bottom) {
        h = g_blit.bottom - y0;
        if (h <= 0) return;
    }
    if (x0 < left) {
        w -= left - x0;
        if (w <= 0) return;
        s = left - x0;
        x0 = left;
        clipped = true;
    }
    if (x0 + w >= g_blit.right) {
        w = g_blit.right - x0;
        if (w <= 0) return;
        clipped = true;
    }
    // A frame that only touches the right edge (x0 + w = right) is cut nowhere: its lines' runs
    // add up to its width, so the unclipped copy gives the same pixels.
    if (clipped && s == 0 && w == Rd16(f)) clipped = false;
    uint16_t* dst = dest + static_cast<ptrdiff_t>(y0) * g_blit.pitch + x0;
    const bool is565 = format == kSprFormat565;
    if (indexed) {
        if (is565) {
            DrawFrame<true, true>(sprite, f, dst, first, h, s, w, clipped);
        } else {
            DrawFrame<true, false>(sprite, f, dst, first, h, s, w, clipped);
        }
    } else {
        if (is565) {
            DrawFrame<false, true>(sprite, f, dst, first, h, s, w, clipped);
        } else {
            DrawFrame<false, false>(sprite, f, dst, first, h, s, w, clipped);
        }
    }
}
