// The torch-lit labyrinth (puzzle 2). Its files do not follow the "<module>\<name>" pattern of
// the other modules and it loads its sounds into slots 0 to 2, so it has its own loading.
#include "puzzles/Laby.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "base/ByteIo.h"
#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

const char* LabyLoadText(LabyLoad status) {
    switch (status) {
        case LabyLoad::Ok:
            return "loaded";
        case LabyLoad::CannotOpen:
            return "cannot be opened";
        case LabyLoad::NoMemory:
            return "out of memory";
        case LabyLoad::Short:
            return "shorter than its fixed size";
        case LabyLoad::LightRange:
            return "holds a light-map entry outside 0 to 510";
    }
    return "not loaded";
}

namespace {

// Reads `count` bytes from offset `skip` of the file into a new block; the file must hold them.
LabyLoad ReadPart(const char* path, uint32_t skip, uint32_t count, uint8_t** block,
                  uint8_t* head = nullptr, uint32_t headCount = 0) {
    // A null path is passed on as an empty name.
    FILE* f = vl::media::Paths().OpenForRead(path ? path : "");
    if (f == nullptr) return LabyLoad::CannotOpen;
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return LabyLoad::CannotOpen;
    }
    // The length is checked before allocating, so a short file costs no memory and gets its own
    // status. Longer files are accepted and the rest is ignored.
    if (static_cast<unsigned long>(length) < static_cast<unsigned long>(skip) + count) {
        std::fclose(f);
        return LabyLoad::Short;
    }
    *block = static_cast<uint8_t*>(MemAlloc(count));
    if (*block == nullptr) {
        std::fclose(f);
        return LabyLoad::NoMemory;
    }
    // The bytes before `skip` are read too, for the caller that wants the head (the palette).
    bool ok = true;
    if (head != nullptr) {
        // The buffer holds the head up to the map, so a larger `skip` is refused. The bytes copied
        // out start at kLabyPaletteOffset, and headCount must keep them within the part read.
        uint8_t skipped[kLabyMapOffset];
        ok = skip <= sizeof skipped && std::fread(skipped, 1, skip, f) == skip;
        if (ok) std::memcpy(head, skipped + kLabyPaletteOffset, headCount);
    } else {
        ok = std::fseek(f, static_cast<long>(skip), SEEK_SET) == 0;
    }
    // The length was right, so a short read here is a read error. The block stays with the caller,
    // who must free it in this case too.
    ok = ok && std::fread(*block, 1, count, f) == count;
    std::fclose(f);
    return ok ? LabyLoad::Ok : LabyLoad::CannotOpen;
}

}  // namespace

// Fills the data from three files; the number given in failedFile is 0 for the palette and
// picture, 1 for the mask and 2 for the light maps, and it is left alone on success. After a
// failure the blocks already read stay in `data` until LabyFreeData or the next load.
LabyLoad LabyLoadData(LabyData& data, const char* palPath, const char* mskPath, const char* lumPath,
                      int32_t* failedFile) {
    LabyFreeData(data);
    auto fail = [&](int32_t file, LabyLoad status) {
        if (failedFile != nullptr) *failedFile = file;
        return status;
    };
    LabyLoad status =
        ReadPart(palPath, kLabyMapOffset, kLabyMapBytes, &data.picture, data.palette, 768);
    if (status != LabyLoad::Ok) return fail(0, status);
    status = ReadPart(mskPath, kLabyMapOffset, kLabyMapBytes, &data.mask);
    if (status != LabyLoad::Ok) return fail(1, status);
    status = ReadPart(lumPath, 0, kLabyLightBytes, &data.light);
    if (status != LabyLoad::Ok) return fail(2, status);
    // The entries are byte offsets into a shade row: one beyond it would read past the table.
    if (!LabyLightMapsValid(data.light)) return fail(2, LabyLoad::LightRange);
    // Needs the light block in place and must be run again for new light maps, as LabyDrawView
    // trusts the spans instead of looking at the entries outside them.
    LabyFindSpans(data);
    return LabyLoad::Ok;
}

void LabyFreeData(LabyData& data) {
    MemFree(data.picture);
    MemFree(data.mask);
    MemFree(data.light);
    data.picture = data.mask = data.light = nullptr;
    // The spans describe the light maps just freed; kept, they would be applied to others.
    data.spans = false;
}

// For each row of each light level, finds the columns from the first non-zero entry to just after
// the last. Entry 0 is the black end of a shade row, so the columns outside can be filled without
// a lookup. Non-zero entries at columns 3 and 7 give 3 and 8; the zeros between them are still
// looked up.
void LabyFindSpans(LabyData& data) {
    for (int32_t row = 0; row < kLabyLightLevels * kLabyViewHeight; ++row) {
        const uint8_t* entries = data.light + static_cast<size_t>(row) * kLabyViewWidth * 4;
        // The view's width is no valid column, so it marks that nothing has been found yet.
        int16_t begin = kLabyViewWidth, end = 0;
        for (int16_t column = 0; column < kLabyViewWidth; ++column) {
            if (byte_io::Rd32(entries + 4 * column) == 0) continue;
            if (begin == kLabyViewWidth) begin = column;
            end = static_cast<int16_t>(column + 1);
        }
        // An unlit row is stored as 0 and 0, which makes LabyDrawView blacken it whole.
        data.spanBegin[row] = begin < end ? begin : 0;
        data.spanEnd[row] = end;
    }
    data.spans = true;
}

bool LabyLightMapsValid(const uint8_t* light) {
    for (int32_t i = 0; i < kLabyLightLevels * kLabyLightMapEntries; ++i) {
        // A shade row is 256 pixels of two bytes, so its last pixel starts at byte 510.
        // LabyDrawView adds the entry unchecked, which makes this the check that keeps its reads
        // inside the table.
        if (byte_io::Rd32(light + 4 * i) > kLabyMaxLightEntry) return false;
    }
    return true;
}

// One row per palette colour, with the brightness from 0 (black) to 255 along it; the table must
// hold 256 * 256 entries.
void LabyBuildShades(uint16_t* table, const uint8_t palette[768], int32_t pixelBits) {
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t r = palette[3 * i], g = palette[3 * i + 1], b = palette[3 * i + 2];
        uint16_t* row = table + 256 * i;
        for (uint32_t j = 0; j < 256; ++j) {
            uint32_t pixel;
            if (pixelBits == 16) {
                // A component times j is at most 65025, so a shift by 11 leaves 5 bits and one by
                // 10 leaves 6. Red already has its top five bits in place and is only masked: 200
                // at brightness 128 is 25600, masked to 0x6000, a red of 12 out of 31.
                pixel = ((b * j) >> 11) | (((g * j) >> 10) << 5) | ((r * j) & 0xF800);
            } else {
                pixel = ((b * j) >> 11) | (((g * j) >> 11) << 5) | (((r * j) >> 11) << 10);
            }
            row[j] = static_cast<uint16_t>(pixel);
        }
    }
}

// Keeps the whole view on the map. The upper limit leaves the map's last column and row out of
// view, and the lower limit is applied last, so the result is not negative.
void LabyViewOrigin(int32_t x, int32_t y, int32_t* originX, int32_t* originY) {
    if (x + kLabyViewWidth >= kLabyMapWidth) x = kLabyMapWidth - kLabyViewWidth - 1;
    if (y + kLabyViewHeight >= kLabyMapHeight) y = kLabyMapHeight - kLabyViewHeight - 1;
    *originX = x < 0 ? 0 : x;
    *originY = y < 0 ? 0 : y;
}

void LabyDrawView(const LabyData& data, const uint16_t* shades, int32_t x, int32_t y, int32_t level,
                  uint16_t* dest, int32_t pitch) {
    // With no map for the level, the destination keeps what it held.
    if (level < 0 || level >= kLabyLightLevels) return;
    int32_t ox = 0, oy = 0;
    LabyViewOrigin(x, y, &ox, &oy);
    // The entries are byte offsets, as the table was addressed: read the pixel at that byte.
    const uint8_t* table = reinterpret_cast<const uint8_t*>(shades);
    const uint8_t* map = data.light + static_cast<size_t>(level) * kLabyLightMapEntries * 4;
    for (int32_t row = 0; row < kLabyViewHeight; ++row) {
        const uint8_t* picture = data.picture + static_cast<size_t>(oy + row) * kLabyMapWidth + ox;
        const uint8_t* light = map + static_cast<size_t>(row) * kLabyViewWidth * 4;
        uint16_t* out = dest + static_cast<ptrdiff_t>(row) * pitch;
        // Without spans the full width is looked up; the picture is the same, only slower to make.
        int32_t begin = 0, end = kLabyViewWidth;
        if (data.spans) {
            begin = data.spanBegin[level * kLabyViewHeight + row];
            end = data.spanEnd[level * kLabyViewHeight + row];
            // The surface may hold an earlier picture, so the unlit sides have to be written as
            // well.
            std::memset(out, 0, static_cast<size_t>(begin) * 2);
            std::memset(out + end, 0, static_cast<size_t>(kLabyViewWidth - end) * 2);
        }
        for (int32_t column = begin; column < end; ++column) {
            // A colour's row starts at index * 512 bytes. Colour 3 with entry 256 reads byte 1536
            // + 256 = 1792, which is pixel 128 of row 3.
            out[column] = byte_io::Rd16(table + (static_cast<uint32_t>(picture[column]) << 9) +
                                        byte_io::Rd32(light + 4 * column));
        }
    }
}

namespace {

// The scan of a place's square: blocked at the first wall; `onTorch` for every torch place met
// before it.
template <class TorchFn>
bool ScanPlace(const uint8_t* mask, int32_t x, int32_t y, TorchFn onTorch) {
    // The body's square lies at an offset from the place. It is pushed back inside the map before
    // the scan, so the mask is not read beyond its bounds even for a place near the edge.
    int32_t left = x + kLabyBodyDx, top = y + kLabyBodyDy;
    const int32_t maxLeft = kLabyMapWidth - kLabyBodySize - 1;  // 1492
    const int32_t maxTop = kLabyMapHeight - kLabyBodySize - 1;  // 1172
    if (left > maxLeft) left = maxLeft;
    if (top > maxTop) top = maxTop;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    for (int32_t row = 0; row < kLabyBodySize; ++row) {
        const uint8_t* p = mask + static_cast<size_t>(top + row) * kLabyMapWidth + left;
        for (int32_t column = 0; column < kLabyBodySize; ++column) {
            // The scan goes row by row, so a torch counts only if it comes before the first wall
            // in that order.
            if (p[column] == kLabyWall) return false;
            if (p[column] == kLabyTorch) onTorch();
        }
    }
    return true;
}

}  // namespace

// Asks without changing the state. `torch` can come back true for a blocked place, when the torch
// was met before the wall.
bool LabyPlaceFree(const uint8_t* mask, int32_t x, int32_t y, bool* torch) {
    bool met = false;
    const bool free = ScanPlace(mask, x, y, [&] { met = true; });
    if (torch != nullptr) *torch = met;
    return free;
}

bool LabyTryPlace(const uint8_t* mask, LabyState& s, int32_t x, int32_t y, SoundList* sounds) {
    return ScanPlace(mask, x, y, [&] {
        // The callback runs for each torch pixel. The first one raises the level, so the sound is
        // queued once, and not at all when the light is already full. The light is renewed even if
        // a wall then blocks the place.
        if (s.level != kLabyTopLevel) sounds->Play(2);
        s.level = kLabyTopLevel;
        s.timer = kLabyLightTimer;
    });
}

// The two axes are tried one after the other, the vertical from the column just reached, so a
// diagonal walk into a wall slides along it. The flags record the direction pressed even when the
// step is blocked, and the figure then walks on the spot.
void LabyMove(const uint8_t* mask, LabyState& s, int32_t keys, SoundList* sounds) {
    s.flags = 0;
    // With both keys held left wins, except at the left border, where the test fails and right
    // gets its turn.
    if ((keys & kLabyLeft) != 0 && s.x > 0) {
        s.flags += kLabyLeft;
        if (LabyTryPlace(mask, s, s.x - kLabyStep, s.y, sounds)) s.x -= kLabyStep;
    } else if ((keys & kLabyRight) != 0 && s.x < kLabyMaxX) {
        s.flags += kLabyRight;
        if (LabyTryPlace(mask, s, s.x + kLabyStep, s.y, sounds)) s.x += kLabyStep;
    }
    if ((keys & kLabyUp) != 0 && s.y > 0) {
        s.flags += kLabyUp;
        if (LabyTryPlace(mask, s, s.x, s.y - kLabyStep, sounds)) s.y -= kLabyStep;
    } else if ((keys & kLabyDown) != 0 && s.y < kLabyMaxY) {
        s.flags += kLabyDown;
        if (LabyTryPlace(mask, s, s.x, s.y + kLabyStep, sounds)) s.y += kLabyStep;
    }
}

// Uses the flags set by the last LabyMove. The walk count goes up every seventh call, 5 down to -1
// and then the reset, and it does so while standing too.
int32_t LabyFigureStep(LabyState& s, SoundList* sounds) {
    if (s.animCounter < 0) {
        s.animCounter = 5;
        ++s.walk;
    } else {
        --s.animCounter;
    }
    // Standing still keeps the last frame, so the figure goes on facing the way it walked.
    if (s.flags == 0) return s.frame;
    // Straight walks cycle through four frames and diagonal ones through two. At walk 7, up gives
    // 6 + 3 = 9 and right with down gives 16 + 1 = 17.
    const int32_t w4 = s.walk & 3, w2 = s.walk & 1;
    switch (s.flags) {
        case kLabyLeft:
            s.frame = w4;
            break;
        case kLabyLeft + kLabyUp:
            s.frame = 4 + w2;
            break;
        case kLabyUp:
            s.frame = 6 + w4;
            break;
        case kLabyRight + kLabyUp:
            s.frame = 10 + w2;
            break;
        case kLabyRight:
            s.frame = 12 + w4;
            break;
        case kLabyRight + kLabyDown:
            s.frame = 16 + w2;
            break;
        case kLabyDown:
            s.frame = 18 + w4;
            break;
        case kLabyLeft + kLabyDown:
            s.frame = 22 + w2;
            break;
    }
    // Plays one footstep per walk count, alternating between slots 1 and 0. The count also runs
    // while standing, so setting off after a rest is usually heard at once.
    if (s.walk != s.footstepWalk) {
        s.footstepWalk = s.walk;
        sounds->Play((s.walk & 1) == 0 ? 1 : 0);
    }
    return s.frame;
}

// The light loses a level each time the timer has run below zero, that is every kLabyLightTimer +
// 2 calls, unless a torch sets both back. False means that the last level, 0, has burnt out.
bool LabyLightStep(LabyState& s) {
    if (s.timer < 0) {
        s.timer = kLabyLightTimer;
        --s.level;
    } else {
        --s.timer;
    }
    return s.level >= 0;
}

bool LabyAtExit(int32_t x, int32_t y) {
    // Tests the place in the state, not the figure's pixels: x from 845 to 899 and y from 29 to
    // 83, 55 values each way.
    return x > 844 && x < 900 && y >= 29 && y <= 83;
}

namespace {

// Owns the figure, the loaded data and the shade table, which LabyClose frees. `running` limits
// the two queries below to the time of the loop, so they do not hand out freed data.
struct Module {
    int32_t format = 0;
    uint8_t* figure = nullptr;
    LabyData data;
    uint16_t* shades = nullptr;
    LabyState state;
    bool running = false;
};
Module g_laby;

}  // namespace

const LabyState* LabyRunningState() {
    return g_laby.running ? &g_laby.state : nullptr;
}

const uint8_t* LabyRunningMask() {
    return g_laby.running ? g_laby.data.mask : nullptr;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

std::string LabyPath(const char* name) {
    char path[512];
    // A longer path is cut at 511 characters.
    std::snprintf(path, sizeof path, "%s//laby//%s", PuzzlesRoot(), name);
    return path;
}

// Opposite keys may both be set; LabyMove settles which one counts.
int32_t HeldKeys() {
    int32_t keys = 0;
    if (KeybIsDown(SCAN_LEFT) != 0) keys |= kLabyLeft;
    if (KeybIsDown(SCAN_RIGHT) != 0) keys |= kLabyRight;
    if (KeybIsDown(SCAN_UP) != 0) keys |= kLabyUp;
    if (KeybIsDown(SCAN_DOWN) != 0) keys |= kLabyDown;
    return keys;
}

}  // namespace

// A failure returns 3 and leaves what was loaded in g_laby for LabyClose. Nothing from an earlier
// load of the figure or the shades is freed here, so a close has to come between two inits.
int32_t LabyInit(PuzzleContext*) {
    g_laby.format = g_game.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    g_laby.figure = LoadSprFile(LabyPath("laby.spr").c_str(), g_laby.format, nullptr);
    if (g_laby.figure == nullptr) return 3;
    // A sound that does not load is simply not heard.
    SoundLoad(0, LabyPath("pas_d.wav").c_str());
    SoundLoad(1, LabyPath("pas_g.wav").c_str());
    SoundLoad(2, LabyPath("torche.wav").c_str());
    const std::string pal = LabyPath("lab.pal"), msk = LabyPath("lab.msk");
    const std::string lum = LabyPath("laby.lum");
    if (LabyLoadData(g_laby.data, pal.c_str(), msk.c_str(), lum.c_str()) != LabyLoad::Ok) return 3;
    g_laby.shades = static_cast<uint16_t*>(MemAlloc(kLabyShadeEntries * 2));
    if (g_laby.shades == nullptr) return 3;
    // Has to follow LabyLoadData, which reads the palette.
    LabyBuildShades(g_laby.shades, g_laby.data.palette, g_game.pixelBits);
    g_laby.state = LabyState{};
    return 0;
}

int32_t LabyRun(PuzzleContext* ctx) {
    Module& m = g_laby;
    RunBegin(2);
    m.running = true;
    int32_t status = 0;
    uint32_t last = TimerGetTime();
    for (;;) {
        WindPumpMessages();
        uint16_t* surface = nullptr;
        // A frame can begin without a surface. Drawing is then skipped, but the figure, the light
        // and the movement still advance.
        status = FrameBegin(&surface);
        if (status != 0) break;
        // Counted in pixels, as it is added to 16-bit pointers.
        const int32_t pitch = SprGetPitch();
        if (surface != nullptr) {
            LabyDrawView(m.data, m.shades, m.state.x, m.state.y, m.state.level,
                         surface + kLabyViewTop * pitch + kLabyViewLeft, pitch);
        }
        SoundList sounds;
        const int32_t frame = LabyFigureStep(m.state, &sounds);
        PlaySounds(sounds);
        if (surface != nullptr) {
            SprDraw(m.figure, surface, kLabyFigureX, kLabyFigureY, frame, m.format);
        }
        // Comes after drawing, so level 0 is still shown for its full time and LabyDrawView is not
        // called with level -1.
        const bool lit = LabyLightStep(m.state);
        // The light is out: the picture just drawn is blacked out, figure included, so that the
        // last frame shown is dark.
        if (!lit && surface != nullptr) {
            for (int32_t row = 0; row < 480; ++row) {
                std::memset(surface + static_cast<ptrdiff_t>(row) * pitch, 0, 640 * 2);
            }
        }
        status = FrameEnd();
        if (status != 0) break;
        // Checked only now because the frame begun above has to be ended, and so shown, before
        // leaving.
        if (!lit) {
            ctx->done = 1;
            ctx->result = 0;
            break;
        }
        // Waits for the clock without serving the window; that happens once per round, at the top
        // of the loop.
        while (static_cast<uint32_t>(TimerGetTime() - last) < 2) {
        }
        last = TimerGetTime();
        SoundList steps;
        LabyMove(m.data.mask, m.state, HeldKeys(), &steps);
        PlaySounds(steps);
        // Comes before the exit test, so Escape pressed on the step that reaches the exit still
        // gives result 0.
        if (EscapeDown()) {
            ctx->done = 1;
            ctx->result = 0;
            break;
        }
        // Tested right after the move, so reaching the exit ends the game without drawing another
        // frame.
        if (LabyAtExit(m.state.x, m.state.y)) {
            ctx->done = 1;
            ctx->result = 1;
            break;
        }
    }
    // Reached by each way out, a failed frame included; in that case the context has not been
    // written.
    m.running = false;
    SetRunningPuzzle(0);
    return status;
}

// Clears each pointer after freeing it, so that a second close does not free the same blocks
// again.
int32_t LabyClose(PuzzleContext*) {
    Module& m = g_laby;
    MemFree(m.figure);
    m.figure = nullptr;
    LabyFreeData(m.data);
    MemFree(m.shades);
    m.shades = nullptr;
    for (int32_t slot = 0; slot <= 2; ++slot) SoundFreeSlot(slot);
    return 0;
}
