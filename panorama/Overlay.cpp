// Panorama overlays: the scene's overlay files, their frames painted into the picture with
// save spans, and the translucency tables.
#include "panorama/Overlay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "platform/MyFile.h"
#include "platform/MyTimer.h"
#include "state/Disc.h"
#include "state/GameVars.h"

namespace {

// One loaded overlay. It owns both file and save, which OverlayFreeAll releases with MemFree;
// current indexes the frame table and stays below frameCount between calls.
struct Overlay {
    uint8_t* file = nullptr;
    uint32_t fileSize = 0;
    uint8_t* save = nullptr;
    uint32_t saveSize = 0;
    uint32_t frameCount = 0;
    uint32_t current = 0;
    // True once save holds spans written by OverlayDraw; until then its contents mean nothing and
    // must not be restored.
    bool drawn = false;
};

Overlay g_overlays[kOverlayMax];
int32_t g_count = 0;
uint32_t g_times[kOverlayMax] = {};

// What remains of the background under a translucent pixel, by level and by eight of its bits:
// g_hi takes the top byte, g_lo the bottom byte, g_mid the byte from bit 5 up. Until
// OverlayBuildShades fills them they are zero and the background adds nothing.
int32_t g_hi[32][256];
int32_t g_lo[32][256];
int32_t g_mid[32][256];

constexpr uint32_t kFrameStep = 80;
// Fills both words of the closing span header. No real gap can equal it, since gaps are at most
// 1,572,864 pixels.
constexpr uint32_t kEndMark = 0xFFFFFFFFu;
// Largest save data a frame can need: every picture pixel in a span of its own, plus the
// opening span and the end mark.
constexpr size_t kMaxSave = 8 + 10 * kOverlayPicturePixels + 8;

using byte_io::Rd16;
using byte_io::Rd32;
using byte_io::Wr16;
using byte_io::Wr32;

// Drops the lowest green bit and moves red and the rest of green down one place: 0xFFFF becomes
// 0x7FFF, 0xF800 becomes 0x7C00.
inline uint16_t To555(uint16_t p) {
    return static_cast<uint16_t>(((p >> 6) << 5) | (p & 0x1F));
}

// Byte offset of frame i in the file (its two low bits ignored).
inline uint32_t FrameOffset(const uint8_t* file, uint32_t i) {
    return Rd32(file + 20 + 4 * static_cast<size_t>(i)) & ~3u;
}

// Paints into the picture while recording what it covers. Every write is bounded by the
// picture and by the save buffer, which always keeps room for the end mark.
class SpanWriter {
  public:
    // Needs at least 16 bytes of save: 8 for the opening span, whose gap is 0, and 8 held back
    // from limit_ for the end mark. Pixels painted before the first gap go into that opening span.
    SpanWriter(uint16_t* picture, uint8_t* save, size_t saveBytes)
        : picture_(picture), save_(save), limit_(saveBytes - 8) {
        Wr32(save_, 0);
        pos_ = 8;
    }
    // Ends the current span and starts one that lies the given number of pixels further on. On
    // false no span is added, and Finish may still be called because closing the same span twice
    // writes the same count.
    bool Skip(size_t pixels) {
        Close();
        if (pixels > kOverlayPicturePixels - dest_ || limit_ - pos_ < 8) return false;
        span_ = pos_;
        Wr32(save_ + span_, static_cast<uint32_t>(pixels));
        pos_ += 8;
        count_ = 0;
        dest_ += pixels;
        return true;
    }
    uint16_t Background() const { return picture_[dest_]; }
    // Must be true before Background or Put, neither of which checks its bounds.
    bool Room() const { return dest_ < kOverlayPicturePixels && limit_ - pos_ >= 2; }
    void Put(uint16_t pixel) {
        Wr16(save_ + pos_, picture_[dest_]);
        pos_ += 2;
        picture_[dest_++] = pixel;
        ++count_;
    }
    // Returns the total bytes used. A gap of 100 and then 3 pixels gives 8 for the empty opening
    // span, 8 + 6 for the second and 8 for the end mark: 30.
    int32_t Finish() {
        Close();
        Wr32(save_ + pos_, kEndMark);
        Wr32(save_ + pos_ + 4, kEndMark);
        return static_cast<int32_t>(pos_ + 8);
    }

  private:
    void Close() { Wr32(save_ + span_ + 4, count_); }

    uint16_t* picture_;
    uint8_t* save_;
    size_t limit_;
    size_t pos_ = 0;
    size_t span_ = 0;
    size_t dest_ = 0;
    uint32_t count_ = 0;
};

// Adds the faded background to the colour as whole 16-bit words. Fields are not clamped, so the
// colour must leave room for the background's share or a sum carries into the next field.
inline uint16_t Shade(uint16_t c, uint16_t b, uint32_t level) {
    if (level > 31) level = 31;
    return static_cast<uint16_t>(c + g_hi[level][b >> 8] + g_lo[level][b & 255] +
                                 g_mid[level][(b >> 5) & 255]);
}

// On a 5-5-5 display: palettes (more than 3 entries) and the colours of 5-6-5 direct-colour
// frames are converted in place, once per distinct frame.
void ConvertFor555(uint8_t* file, uint32_t size, uint32_t frameCount) {
    Wr32(file + 8, 8);
    std::vector<uint32_t> offsets(frameCount);
    for (uint32_t i = 0; i < frameCount; ++i) offsets[i] = FrameOffset(file, i);
    // Several table entries may share one frame. A second conversion would shift its colours
    // again, 0x7C00 to 0x3E00, so duplicate offsets are removed first.
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    for (const uint32_t off : offsets) {
        if (off > size || size - off < 24) continue;
        uint8_t* frame = file + off;
        const size_t frameBytes = size - off;
        const uint32_t type = Rd32(frame + 16);
        const uint32_t runOffset = Rd32(frame + 20);
        if (type == 8 || type == 9) {
            Wr32(frame + 16, 8);
            if (runOffset < 24 || runOffset > frameBytes) continue;
            const uint32_t entries = (runOffset - 24) / 2;
            if (entries > 3) {
                for (uint32_t e = 0; e < entries; ++e) {
                    Wr16(frame + 24 + 2 * e, To555(Rd16(frame + 24 + 2 * e)));
                }
            }
        } else if (type == 16) {
            // Direct colours stay direct colours: marking them as a palette frame would make
            // the pixels unreadable.
            Wr32(frame + 16, 15);
            if (runOffset > frameBytes) continue;
            size_t p = runOffset;
            while (frameBytes - p >= 8) {
                // The gap moves the destination, not the read position, so just its sign matters
                // here: a negative one ends the runs, as in OverlayWalkRuns.
                const int32_t skip = static_cast<int32_t>(Rd32(frame + p));
                const int32_t count = static_cast<int32_t>(Rd32(frame + p + 4));
                p += 8;
                if (skip < 0) break;
                // Negated in 64 bits because the most negative 32-bit count has no positive 32-bit
                // counterpart.
                const size_t n = count > 0 ? static_cast<size_t>(count)
                                           : static_cast<size_t>(-static_cast<int64_t>(count));
                // A positive count means translucent pixels of 4 bytes, with the colour in the
                // first two and the level in the last; other counts mean bare 2-byte colours.
                const size_t bpp = count > 0 ? 4 : 2;
                if ((frameBytes - p) / bpp < n) break;
                for (size_t k = 0; k < n; ++k, p += bpp) Wr16(frame + p, To555(Rd16(frame + p)));
            }
        }
    }
}

}  // namespace

void OverlayBuildShades(int32_t layout) {
    const bool is565 = layout == 16 || layout == 565;
    for (int32_t v = 0; v < 32; ++v) {
        // The background's weight in 32nds: level 0 keeps all of it, level 16 turns a red of 20
        // into 10, and level 31 rounds any 5-bit value down to 0.
        const int32_t f = 32 - v;
        for (int32_t i = 0; i < 256; ++i) {
            if (is565) {
                g_hi[v][i] = ((((i >> 3) & 31) * f) >> 5) << 11;
                g_lo[v][i] = ((i & 31) * f) >> 5;
                // Six-bit green is divided by 64 and put back one bit higher, so its lowest bit is
                // lost even at level 0: 63 becomes 31 at bit 6.
                g_mid[v][i] = (((i & 63) * f) >> 6) << 6;
            } else {
                g_hi[v][i] = ((((i >> 2) & 31) * f) >> 5) << 10;
                g_lo[v][i] = ((i & 31) * f) >> 5;
                g_mid[v][i] = (((i & 31) * f) >> 5) << 5;
            }
        }
    }
}

void OverlayFreeAll() {
    for (Overlay& o : g_overlays) {
        if (o.file) MemFree(o.file);
        if (o.save) MemFree(o.save);
        o = Overlay{};
    }
    g_count = 0;
}

int32_t OverlayLoadedCount() {
    return g_count;
}

// With a time of 0, OverlayAnimate steps an overlay right after its next draw if the clock reads
// more than 80.
void OverlayClearTimes() {
    std::fill(std::begin(g_times), std::end(g_times), 0u);
}

int32_t OverlayLoadAll(const char* sceneName) {
    OverlayFreeAll();
    const int32_t level = VarGet(0);
    char root[256] = {};
    DataRoot(root);
    std::strncat(root, "level", sizeof root - std::strlen(root) - 1);
    const char* scene = (sceneName && sceneName[0]) ? sceneName + 1 : "";
    for (int32_t k = 1;; ++k) {
        char path[512];
        std::snprintf(path, sizeof path, "%s%d\\%s%ss%d.%s", root, level, "sprites\\", scene, k,
                      "spw");
        // Files are numbered without gaps, so the first number not found ends the list and counts
        // as success; the error state is reset for that reason.
        if (FileExist(path) != 0) {
            ErrorReset();
            return 0;
        }
        // Tested after the file is known to exist, so exactly ten files load and an eleventh
        // fails. Overlays loaded before a failure stay in the table.
        if (g_count == kOverlayMax) {
            ErrorReport(10, "Bad parameter Failure.", nullptr, "MyWarp", __LINE__);
            return 3;
        }
        Overlay& o = g_overlays[g_count];  // empty since OverlayFreeAll
        void* block = nullptr;
        uint32_t length = 0;
        const int32_t status = FileLoad(path, &block, &length);
        if (status != 0) return status;
        auto* file = static_cast<uint8_t*>(block);
        if (!OverlayPrepare(file, length, g_game.pixelBits)) {
            MemFree(file);
            ErrorReport(0, "Overlay load Failure.", path, "MyWarp", __LINE__);
            return 3;
        }
        const uint32_t frameCount = Rd32(file + 4);
        o.file = file;
        o.fileSize = length;
        o.frameCount = frameCount;
        ++g_count;
        // The header states the size it needs; the cap keeps a huge value from asking for more
        // than 15,728,656 bytes.
        const uint32_t saveSize =
            static_cast<uint32_t>(std::min<size_t>(Rd32(file + 16), kMaxSave));
        o.save = static_cast<uint8_t*>(MemAlloc(saveSize));
        if (!o.save) {
            ErrorReport(0, "Memory Failure.", nullptr, "MyWarp", __LINE__);
            return 3;
        }
        o.saveSize = saveSize;
    }
}

// The frame table starts at byte 20 with 4 bytes a frame, so a 32-byte file can hold at most 3
// entries. Dividing the size avoids overflow from a huge count. Frame offsets are not checked here
// but where they are used. Call it once per file image at 15 bits, as palettes are converted in
// place.
bool OverlayPrepare(uint8_t* file, uint32_t size, int32_t pixelBits) {
    if (!file || size < 20) return false;
    const uint32_t frameCount = Rd32(file + 4);
    if (frameCount == 0 || (size - 20) / 4 < frameCount) return false;
    if (pixelBits == 15) ConvertFor555(file, size, frameCount);
    return true;
}

int32_t OverlayAnimate(uint16_t* picture) {
    if (!picture) return 0;
    for (int32_t i = 0; i < g_count; ++i) {
        Overlay& o = g_overlays[i];
        if (!o.file || !o.save) continue;
        // Restoring must come before drawing, which overwrites save; otherwise the old frame would
        // stay in the picture and be saved as background.
        if (o.drawn) OverlayRestore(o.save, o.saveSize, picture);
        const uint32_t off = FrameOffset(o.file, o.current);
        // An offset past the end gives 0 bytes, for which OverlayDraw writes a bare end mark and
        // paints nothing.
        const size_t frameBytes = off <= o.fileSize ? o.fileSize - off : 0;
        OverlayDraw(o.file + std::min(off, o.fileSize), frameBytes, picture, o.save, o.saveSize);
        const uint32_t now = TimerGetTime();
        // Steps at most one frame per call, with no catching up after a delay. With a last change
        // at 1000, a call at 1080 keeps the frame and one at 1081 moves on.
        if (g_times[i] + kFrameStep < now) {
            ++o.current;
            g_times[i] = now;
        }
        if (o.current == o.frameCount) o.current = 0;
        o.drawn = true;
    }
    return 0;
}

int32_t OverlayDraw(const uint8_t* frame, size_t frameBytes, uint16_t* picture, uint8_t* save,
                    size_t saveBytes) {
    if (!save || saveBytes < 8) return 0;
    // (OverlayKindOf refuses a null frame and one too short for its header.)
    if (!picture || saveBytes < 16 || OverlayKindOf(frame, frameBytes) == OverlayFrameKind::kNone) {
        // An end mark alone makes the next OverlayRestore do nothing, instead of replaying spans
        // from an earlier frame.
        Wr32(save, kEndMark);
        Wr32(save + 4, kEndMark);
        return 8;
    }
    SpanWriter out(picture, save, saveBytes);
    OverlayWalkRuns(
        frame, frameBytes, [&](size_t pixels) { return out.Skip(pixels); },
        [&](uint16_t colour, uint32_t level) {
            if (!out.Room()) return false;
            // Level 32 marks an opaque pixel and has no row in the shade tables. The background is
            // read before Put replaces it.
            out.Put(level < 32 ? Shade(colour, out.Background(), level) : colour);
            return true;
        });
    return out.Finish();
}

// Replays the spans in the order they were written. Each gap and count is checked against what is
// left of the picture and the save data, and the first that does not fit stops the walk, leaving
// earlier spans restored.
void OverlayRestore(const uint8_t* save, size_t saveBytes, uint16_t* picture) {
    if (!save || !picture) return;
    size_t pos = 0;
    size_t dest = 0;
    while (saveBytes - pos >= 8) {
        const uint32_t skip = Rd32(save + pos);
        const uint32_t count = Rd32(save + pos + 4);
        pos += 8;
        if (skip == kEndMark && count == kEndMark) return;
        if (skip > kOverlayPicturePixels - dest) return;
        dest += skip;
        if (count > kOverlayPicturePixels - dest || (saveBytes - pos) / 2 < count) return;
        std::memcpy(picture + dest, save + pos, 2 * static_cast<size_t>(count));
        pos += 2 * static_cast<size_t>(count);
        dest += count;
    }
}
