// The viewer's life cycle and its links to the rest of the game: the picture buffer, the
// loaders of panoramas and stills, the per-frame draw, edge panning and the transitions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/ByteIo.h"
#include "base/GameState.h"
#include "base/MyError.h"
#include "panorama/MyWarp.h"
#include "panorama/Overlay.h"
#include "panorama/WarpViewCache.h"
#include "platform/MyFile.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "sprites/ResourceSprite.h"
#include "video/HnmContainer.h"
#include "video/HnmDecoder.h"

namespace {

constexpr const char* kSource = "MyWarp";
// The one picture buffer, kWarpBufferBytes long. WarpInit allocates it and WarpShutdown frees it;
// it is null outside that span, so the entry points test it before use.
uint16_t* g_picture = nullptr;
WarpViewCache g_viewCache;
bool g_lastDrawCopied = false;

int32_t DisplayLayout() {
    return g_game.pixelBits == 15 ? 15 : 16;
}

// A display step of a transition failed: the display goes, the message is shown.
int32_t TransitionFailed(const char* text) {
    // Returns 0, the transitions' failure value, so a caller can return this call directly. The
    // display is gone by then, hence the transition ends at once.
    Screen_Shutdown();
    SystemCursorShow();
    ErrorMessage(text);
    return 0;
}

// One transition frame: the current view rendered and presented, without overlays or cursor.
int32_t TransitionFrame() {
    uint16_t* surface = nullptr;
    if (Screen_GetBackSurface(&surface) != 0)
        return TransitionFailed("Screen_GetBackSurface failed.");
    if (surface != nullptr && g_picture != nullptr) {
        WarpSetPitch(g_game.screenPitch / 2);
        WarpRender(g_picture, surface);
    }
    if (Screen_ReleaseBackSurface() != 0) {
        return TransitionFailed("Screen_ReleaseBackSurface failed.");
    }
    if (Screen_Flip() != 0) return TransitionFailed("Screen_Flip failed.");
    return 1;
}

int32_t BadFile(const char* path) {
    ErrorReport(0, "Bad parameter Failure.", path, kSource, __LINE__);
    return 3;
}

// The steps form one chain on status: the first failure skips the rest, and the file is still
// closed. g_picture must exist, which WarpLoad has tested. A pictureMode of 0 decodes a panorama,
// another value a single frame.
int32_t LoadHnm(const char* path, int32_t pictureMode) {
    FileHandle file = vl::media::INVALID_FILE_HANDLE;
    int32_t status = FileOpen(path, 1, &file);
    if (status != 0) return status;
    vl::media::FileManager* files = FileGetManager();
    // The single payload: its block's size word at the first block, its data after the header.
    constexpr uint32_t kSizeAt = kHnmFirstBlockOffset, kPayloadAt = kHnmFirstBlockOffset + 8;
    uint32_t length = 0, position = 0, got = 0;
    uint8_t sizeBytes[4] = {};
    status = FileGetLen(file, &length);
    if (status == 0 && files->SeekSet(file, kSizeAt, &position) != 0) status = BadFile(path);
    if (status == 0) status = FileRead(file, sizeBytes, 4, &got);
    if (status == 0 && (got != 4 || files->SeekSet(file, kPayloadAt, &position) != 0)) {
        status = BadFile(path);
    }
    const uint32_t blockSize = byte_io::Rd32(sizeBytes);
    // The size word counts its own 8-byte header, so 108 means 100 bytes of payload. Below 8 the
    // subtraction further down would wrap to a huge size.
    if (status == 0 && blockSize < 8) status = BadFile(path);
    if (status != 0) {
        FileClose(file);
        return status;
    }
    // Never allocate past what the file holds, whatever its block header claims.
    uint32_t payloadSize = blockSize - 8;
    // Order matters: for a file shorter than kPayloadAt the difference on the next line wraps to a
    // huge value, which does no harm because payloadSize is already 0. Otherwise it is a cap: a
    // claim of 100 bytes with 60 left reads 60.
    if (length < kPayloadAt) payloadSize = 0;
    if (payloadSize > length - kPayloadAt) payloadSize = length - kPayloadAt;
    uint8_t* payload = static_cast<uint8_t*>(MemAlloc(payloadSize == 0 ? 1 : payloadSize));
    if (payload == nullptr) {  // the picture stays as it was
        FileClose(file);
        return 0;
    }
    status = FileRead(file, payload, payloadSize, &got);
    if (status == 0) {
        // The decoder is set to the display's layout before the decode, which is then given got,
        // the bytes really read, not the size asked for.
        HnmDecoderInit(DisplayLayout());
        const bool ok = pictureMode != 0 ? HnmDecodeFrame(payload, got, g_picture, g_picture)
                                         : HnmDecodePanorama(payload, got, g_picture);
        if (!ok) status = BadFile(path);
    }
    MemFree(payload);
    const int32_t closed = FileClose(file);
    return status != 0 ? status : closed;
}

// After the pixels are in: the 15-bit display's conversion and the overlay shades.
void FinishTga(uint32_t pixels) {
    // The file's pixels are taken as 565 and converted in place, so this must run just once for a
    // loaded picture.
    if (DisplayLayout() == 15) {
        Convert565To555(g_picture, static_cast<int32_t>(pixels));
        OverlayBuildShades(15);
    } else {
        OverlayBuildShades(16);
    }
}

int32_t LoadTga(const char* path) {
    FileHandle file = vl::media::INVALID_FILE_HANDLE;
    int32_t status = FileOpen(path, 1, &file);
    if (status != 0) return status;
    uint8_t header[18] = {};
    uint32_t got = 0, position = 0;
    WarpTgaPlan plan;
    status = FileRead(file, header, 18, &got);
    if (status == 0 && (got != 18 || !WarpPlanTga(header, &plan))) status = BadFile(path);
    if (status == 0 && FileGetManager()->SeekSet(file, plan.dataOffset, &position) != 0) {
        status = BadFile(path);
    }
    if (status == 0) status = FileRead(file, g_picture, plan.bytes, &got);
    if (status == 0) FinishTga(plan.pixels);
    const int32_t closed = FileClose(file);
    return status != 0 ? status : closed;
}

}  // namespace

bool WarpPlanTga(const uint8_t header[18], WarpTgaPlan* plan) {
    const uint32_t width = byte_io::Rd16(header + 12);
    const uint32_t height = byte_io::Rd16(header + 14);
    const uint32_t depth = header[16];
    const uint32_t bytesPerPixel = (depth == 15 || depth == 16) ? 2 : (depth == 24 ? 3 : 0);
    // The product is taken in 64 bits: 65535 x 65535 x 3 does not fit in 32, and a wrapped, small
    // result could pass the check below.
    const uint64_t bytes = static_cast<uint64_t>(width) * height * bytesPerPixel;
    // A header claiming more than the buffer holds is refused before anything is read.
    if (bytes > static_cast<uint64_t>(kWarpBufferBytes)) return false;
    plan->dataOffset = 18u + header[0];
    plan->bytes = static_cast<uint32_t>(bytes);
    // Capped at one whole picture, because FinishTga converts this many pixels of g_picture
    // whatever size the header gives.
    plan->pixels = std::min<uint32_t>(width * height, kWarpWidth * kWarpHeight);
    return true;
}

int32_t WarpLoadTgaMemory(const uint8_t* data, size_t size) {
    if (g_picture == nullptr) return 3;
    WarpTgaPlan plan;
    if (size < 18 || !WarpPlanTga(data, &plan)) return BadFile("memory");
    // Clamping the start to size keeps size - from from wrapping: with 20 bytes and a dataOffset
    // of 28 nothing is copied. Data shorter than planned fills just the front of the picture.
    const size_t from = std::min<size_t>(plan.dataOffset, size);
    std::memcpy(g_picture, data + from, std::min<size_t>(plan.bytes, size - from));
    FinishTga(plan.pixels);
    return 0;
}

int32_t WarpInit() {
    WarpResetView();
    WarpSetPitch(g_game.screenPitch / 2);
    HnmDecoderInit(DisplayLayout());
    OverlayBuildShades(DisplayLayout());
    if (g_picture == nullptr) g_picture = static_cast<uint16_t*>(MemAlloc(kWarpBufferBytes));
    if (g_picture == nullptr) {
        if (!ErrorGet().frozen) ErrorReport(0, "Warp init Failure.", nullptr, kSource, __LINE__);
        return 3;
    }
    return 0;
}

int32_t WarpShutdown() {
    // The kept view was made from this picture, so it goes too. Setting g_picture to null below
    // lets a later WarpInit allocate it anew.
    g_viewCache.Clear();
    OverlayFreeAll();  // the overlays belong to the panorama they were loaded for
    if (g_picture != nullptr) {
        MemFree(g_picture);
        g_picture = nullptr;
    }
    return 0;
}

uint16_t* WarpGetPicture() {
    return g_picture;
}

int32_t WarpLoad(const char* path, int32_t pictureMode) {
    OverlayClearTimes();
    if (g_picture == nullptr) return BadFile(path);
    char full[300];
    std::snprintf(full, sizeof(full), "%s.hnm", path);
    int32_t status;
    // The .hnm is loaded when FileExist gives 0, and the .tga is tried otherwise. An .hnm that
    // fails to load does not fall back to the .tga.
    if (FileExist(full) == 0) {
        status = LoadHnm(full, pictureMode);
    } else {
        std::snprintf(full, sizeof(full), "%s.tga", path);
        status = LoadTga(full);
    }
    if (status != 0) return status;
    if (pictureMode == 0) WarpSetView(WRP_Alpha, WRP_Beta);
    return 0;
}

int32_t WarpDraw(uint16_t* surface) {
    WarpSetPitch(g_game.screenPitch / 2);
    g_lastDrawCopied = false;
    if (g_picture != nullptr) {
        // The overlays change the picture itself, so they run before the draw, whose cache
        // compares the picture's pixels. They advance even when there is no surface.
        OverlayAnimate(g_picture);
        if (surface != nullptr) {
            g_lastDrawCopied = g_viewCache.Draw(g_picture, surface, g_game.screenPitch / 2);
        }
    }
    g_game.snapshotStale = 1;
    return 0;
}

bool WarpLastDrawCopied() {
    return g_lastDrawCopied;
}

void WarpPan() {
    int32_t width = 0, height = 0;
    if (const ResourceSprite* cursor = MouseGetCursor()) {
        width = cursor->width;
        height = cursor->height;
    }
    // Pans from the cursor's centre: a cursor 32 pixels wide at pointerX 100 gives 116. Without a
    // cursor the pointer's own position counts.
    WarpPanAt(g_game.pointerX + width / 2, g_game.pointerY + height / 2);
}

// Returns 1 once all 32 frames are shown and 0 on a display failure, the reverse of the loaders,
// where 0 is success.
int32_t WarpTurnTo(int32_t x, int32_t y) {
    const double pi = WarpGetPi();
    // A distance of 416 pixels puts x = 0 about 37.57 degrees from the centre, half of the 75.137
    // that WarpZoom starts from. A point left of column 320 raises alpha, one below row 240 raises
    // beta.
    const double targetAlpha = WRP_Alpha + std::atan2(320.0 - x, 416.0);
    const double targetBeta = WRP_Beta + std::atan2(y - 240.0, 416.0);
    for (int i = 0; i < 32; ++i) {
        double d = targetAlpha - WRP_Alpha;
        // The difference is brought within half a turn, so that a shift of WRP_Alpha by a full
        // turn would not reverse the motion: from 0.01 to a target of 6.6, 6.59 becomes about
        // 0.31.
        if (d > pi) d -= 2 * pi;
        if (d < -pi) d += 2 * pi;
        // A step covers a fifth of what remains, so the turn starts fast and slows down. If
        // nothing else limits the view, 32 steps leave about 0.08 percent of the angle.
        WRP_Alpha = static_cast<float>(WRP_Alpha + 0.2 * d);
        d = targetBeta - WRP_Beta;
        if (d > pi) d -= 2 * pi;
        if (d < -pi) d += 2 * pi;
        WRP_Beta = static_cast<float>(WRP_Beta + 0.2 * d);
        WarpSetView(WRP_Alpha, WRP_Beta);
        if (TransitionFrame() == 0) return 0;
    }
    return 1;
}

int32_t WarpZoom(int32_t frames) {
    // Frame i is drawn at 75.137 - i, so 10 frames end at 66.137. The projection outlives this
    // call, so every way out sets 75.137 again, failures included.
    float fov = 75.137f;
    for (int32_t i = 0; i < frames; ++i) {
        uint16_t* surface = nullptr;
        if (Screen_GetBackSurface(&surface) != 0) {
            WarpSetupProjection(75.137f, 50.0f);
            return TransitionFailed("Screen_GetBackSurface failed.");
        }
        WarpSetupProjection(fov, 50.0f);
        WarpSetView(WRP_Alpha, WRP_Beta);
        if (surface != nullptr && g_picture != nullptr) {
            WarpSetPitch(g_game.screenPitch / 2);
            WarpRender(g_picture, surface);
        }
        if (Screen_ReleaseBackSurface() != 0) {
            WarpSetupProjection(75.137f, 50.0f);
            return TransitionFailed("Screen_ReleaseBackSurface failed.");
        }
        if (Screen_Flip() != 0) {
            WarpSetupProjection(75.137f, 50.0f);
            return TransitionFailed("Screen_Flip failed.");
        }
        fov -= 1.0f;
    }
    WarpSetupProjection(75.137f, 50.0f);
    return 1;
}
