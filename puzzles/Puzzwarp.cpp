// The crossbow gallery (puzzle 20). The screen is never cleared: each frame puts the background
// back from a copy over what moved on this page two frames ago, then draws the moving things.
#include "puzzles/Puzzwarp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "puzzles/PuzzleModule.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

int32_t GalleryTargetsLeft(const Gallery& g) {
    return int32_t(std::count(std::begin(g.targetLeft), std::end(g.targetLeft), true));
}

void GalleryMove(Gallery& g) {
    for (GalleryObject& o : g.objects) {
        if (!o.active) continue;
        // The place saved is the one drawn last frame, on the other page. Frame 7 on page 1 saves
        // what frame 6 drew on page 0, and frame 8, back on page 0, has Erase restore it.
        o.pageX[g.page] = o.x;
        o.pageY[g.page] = o.y;
        // The cast drops the fraction at each move, so from 100 a speed of 3.9 leads to 103 and
        // one of -3.9 to 96.
        o.x = int32_t(o.x + o.vx);
        o.y = int32_t(o.y + o.vy);
        o.vy += 0.1;
        if (o.vx > 0) o.vx -= 0.01;
        if (o.vx < 0) o.vx += 0.01;
        // The top edge is not tested, since the growing vy brings a high object back down. A
        // target that leaves unhit stays in targetLeft and can be thrown again.
        if (o.x > 640 || o.x < -kGalleryObjectSize || o.y > 480) o.active = false;
    }
}

bool GalleryShoot(Gallery& g, int32_t px, int32_t py, int32_t* hits) {
    *hits = 0;
    if (g.cooldown != 0) return false;
    // There is no break, so one shot hits every overlapping object. An exploding one is still
    // active and can be hit again, which restarts its explosion.
    for (GalleryObject& o : g.objects) {
        if (!o.active) continue;
        if (px < o.x || px >= o.x + kGalleryObjectSize) continue;
        if (py < o.y || py >= o.y + kGalleryObjectSize) continue;
        o.exploding = true;
        o.explosionTimer = 2;
        o.explosionFrame = 0;
        g.targetLeft[o.target] = false;
        ++*hits;
    }
    g.cooldown = kGalleryCooldown;
    return true;
}

int32_t GalleryExplosionStep(GalleryObject& o) {
    // The test sees the value before the decrement. From 2, the first two calls show frame 0 and
    // the third moves on to frame 1; each later frame lasts three calls.
    if (o.explosionTimer-- < 1) {
        o.explosionTimer = 2;
        ++o.explosionFrame;
    }
    const int32_t frame = o.explosionFrame < kGalleryExplosionFrames ? o.explosionFrame : -1;
    // Frame 7 draws nothing yet keeps the object active for three more calls: Erase skips inactive
    // objects, and both pages must still lose their last explosion picture.
    if (o.explosionFrame >= 8) o.active = false;
    return frame;
}

// Must be called once per drawn frame, as it also runs the cooldown: a shot's 10 gives ten frames
// of 2, and the next shot can come on the eleventh.
int32_t GalleryCrossbowFrame(Gallery& g) {
    if (g.cooldown < 1) return 1;
    --g.cooldown;
    return 2;
}

bool GalleryLaunch(Gallery& g) {
    // Without this test the search for a target below would never end once all are hit.
    if (GalleryTargetsLeft(g) == 0) return false;
    GalleryObject* slot = nullptr;
    for (GalleryObject& o : g.objects) {
        if (!o.active) {
            slot = &o;
            break;
        }
    }
    if (slot == nullptr) return false;
    GalleryObject& o = *slot;
    if (std::rand() % 2 == 0) {
        o.x = -kGalleryObjectSize;
        o.vx = std::rand() % 12 + 4;
    } else {
        o.x = 640;
        o.vx = -(std::rand() % 12 + 4);
    }
    o.vy = std::rand() % 5 - 4;
    o.y = std::rand() % 200;
    // Draws again until the target is unhit; two flying objects may share one.
    do {
        o.target = std::rand() % kGalleryTargets;
    } while (!g.targetLeft[o.target]);
    // Until its first move it has no older places; the background there is harmless to restore.
    o.pageX[0] = o.pageX[1] = o.x;
    o.pageY[0] = o.pageY[1] = o.y;
    o.active = true;
    o.exploding = false;
    o.explosionTimer = o.explosionFrame = 0;
    return true;
}

namespace {
Gallery g_gallery;
}

const Gallery& PuzzwarpGallery() {
    return g_gallery;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kBackground = 0, kCrossbowRest = 1, kCrossbowShot = 2, kAim = 3, kExplosion = 4 };
constexpr int32_t kCrossbowW = 317, kCrossbowH = 180, kCrossbowLeft = 158;
constexpr int32_t kAimSize = 55, kAimLeft = 26;
constexpr int32_t kSoundHit = 0, kSoundShot = 1, kSoundLaunch = 2;

struct Files {
    int32_t format = 0;
    uint8_t* scene = nullptr;    // warp2.spr
    uint8_t* objects = nullptr;  // warp.spr
    uint16_t* board = nullptr;   // the background alone, 640 x 480
    bool soundsLoaded = false;
};
Files g_files;

// The board's pixels over a rectangle of the locked frame, cut to the screen.
void Restore(uint16_t* surface, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Cutting the left edge shrinks the width too: x -20 and w 50 become 0 and 30.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    w = std::min(w, 640 - x);
    h = std::min(h, 480 - y);
    // The area is wholly off screen; a negative width would turn into a huge size in the memcpy
    // below.
    if (w <= 0 || h <= 0) return;
    const int32_t pitch = g_game.screenPitch / 2;
    for (int32_t row = y; row < y + h; ++row) {
        std::memcpy(surface + size_t(row) * pitch + x, g_files.board + size_t(row) * 640 + x,
                    size_t(w) * 2);
    }
}

// The same for an area that is moved inside the screen rather than cut.
void RestoreInside(uint16_t* surface, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The crossbow's width of 317 limits x to 323, and its height of 180 limits y to 300, so its
    // area stays at the bottom edge.
    Restore(surface, std::clamp(x, 0, 640 - w), std::clamp(y, 0, 480 - h), w, h);
}

int32_t LoadFailure() {
    ErrorReport(0, "File open Failure.", "version 1.01", "Puzzwarp", __LINE__);
    return 3;
}

void Erase(uint16_t* surface, const Gallery& g, int32_t px, int32_t py) {
    RestoreInside(surface, px - kCrossbowLeft, py / 3 + 300, kCrossbowW, kCrossbowH);
    RestoreInside(surface, px - kAimLeft, py - kAimLeft, kAimSize, kAimSize);
    const int32_t other = g.page ^ 1;
    for (const GalleryObject& o : g.objects) {
        if (!o.active) continue;
        if (o.exploding) {
            // An explosion is restored with 10 pixels to spare on each side of the 50-pixel
            // square.
            Restore(surface, o.pageX[other] - 10, o.pageY[other] - 10, 70, 70);
        } else {
            Restore(surface, o.pageX[other], o.pageY[other], kGalleryObjectSize,
                    kGalleryObjectSize);
        }
    }
}

void DrawMoving(uint16_t* surface, Gallery& g, int32_t px, int32_t py) {
    const int32_t f = g_files.format;
    for (GalleryObject& o : g.objects) {
        if (!o.active) continue;
        if (!o.exploding) {
            SprDraw(g_files.objects, surface, o.x, o.y, o.target, f);
            continue;
        }
        const int32_t frame = GalleryExplosionStep(o);
        if (frame >= 0) SprDraw(g_files.scene, surface, o.x, o.y, kExplosion + frame, f);
    }
    SprDraw(g_files.scene, surface, px, py, kAim, f);
    const int32_t crossbow = GalleryCrossbowFrame(g) == 1 ? kCrossbowRest : kCrossbowShot;
    SprDraw(g_files.scene, surface, px, py / 3 + 300, crossbow, f);
}

}  // namespace

int32_t PuzwarpInit(PuzzleContext*) {
    g_files = Files{};
    g_files.format = g_game.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    g_gallery = Gallery{};
    char path[256];
    std::snprintf(path, sizeof path, "%s//puzwarp//warp2.spr", PuzzlesRoot());
    g_files.scene = LoadSprFile(path, g_files.format, nullptr);
    if (g_files.scene == nullptr) return LoadFailure();
    std::snprintf(path, sizeof path, "%s//puzwarp//warp.spr", PuzzlesRoot());
    g_files.objects = LoadSprFile(path, g_files.format, nullptr);
    if (g_files.objects == nullptr) return LoadFailure();

    static const char* const kSounds[] = {"boom", "arbalette", "doing"};
    // Set before the loads, so PuzwarpClose frees the slots even when one of them fails.
    g_files.soundsLoaded = true;
    for (int32_t slot = 0; slot < 3; ++slot) {
        std::snprintf(path, sizeof path, "%s//puzwarp//%s.wav", PuzzlesRoot(), kSounds[slot]);
        if (SoundLoad(slot, path) == 0) return LoadFailure();
    }

    g_files.board = static_cast<uint16_t*>(MemAlloc(640 * 480 * 2));
    if (g_files.board == nullptr) return 3;
    uint16_t* surface = nullptr;
    int32_t status = FrameBegin(&surface);
    if (status != 0) return status;
    if (surface != nullptr) {
        SprDraw(g_files.scene, surface, 0, 0, kBackground, g_files.format);
        // The background is drawn alone into the back surface just to be copied out; no flip
        // follows.
        Screen_CopyOut(surface, g_files.board, 480, 640 * 2);
    }
    return Screen_ReleaseBackSurface();
}

int32_t PuzwarpRun(PuzzleContext* ctx) {
    Gallery& g = g_gallery;
    g.cooldown = 0;
    g.page = 0;
    g.launchCountdown = 0;
    SetRunningPuzzle(kGalleryPuzzle);
    int32_t px = g_game.pointerX, py = g_game.pointerY;
    int32_t status = 0;
    bool solved = false;
    for (;;) {
        WindPumpMessages();
        uint16_t* surface = nullptr;
        status = Screen_GetBackSurface(&surface);
        if (status != 0) break;
        SprSetPitch(g_game.screenPitch / 2);
        // Must come before the pointer and the objects move, as it needs their old places.
        if (surface != nullptr) Erase(surface, g, px, py);
        MouseUpdate();
        px = g_game.pointerX;
        py = g_game.pointerY;
        GalleryMove(g);
        // A held button keeps firing whenever the cooldown allows.
        if (g_game.leftDown != 0) {
            int32_t hits = 0;
            if (GalleryShoot(g, px, py, &hits)) {
                SoundPlay(kSoundShot);
                for (int32_t i = 0; i < hits; ++i) SoundPlay(kSoundHit);
            }
        }
        if (surface != nullptr) DrawMoving(surface, g, px, py);
        status = Screen_ReleaseBackSurface();
        if (status == 0) status = Screen_Flip();
        if (status != 0) break;
        // Follows the flip, so the index matches the back surface of the next frame.
        g.page ^= 1;
        const uint32_t now = TimerGetTime();
        while (TimerGetTime() == now) {
        }
        // The countdown starts at 0, so the first frame throws. A draw of 10 to 59 then puts 11 to
        // 60 frames between throws, and the sound plays even when no slot is free.
        if (g.launchCountdown < 1) {
            g.launchCountdown = std::rand() % 50 + 10;
            SoundPlay(kSoundLaunch);
            GalleryLaunch(g);
        } else {
            --g.launchCountdown;
        }
        // Tested before the win, so Escape on the winning frame gives result 0.
        if (KeybIsDown(SCAN_ESCAPE) != 0) break;
        if (GalleryTargetsLeft(g) == 0) {
            solved = true;
            break;
        }
    }
    if (status == 0) {
        ctx->done = 1;
        ctx->result = solved ? 1 : 0;
    }
    SetRunningPuzzle(0);
    return status;
}

// Also works after a failed init: what was not loaded is null and skipped, and the reset leaves a
// second call nothing to free.
int32_t PuzwarpClose(PuzzleContext*) {
    if (g_files.scene != nullptr) MemFree(g_files.scene);
    if (g_files.objects != nullptr) MemFree(g_files.objects);
    if (g_files.board != nullptr) MemFree(g_files.board);
    if (g_files.soundsLoaded) {
        for (int32_t slot = 0; slot < 3; ++slot) SoundFreeSlot(slot);
    }
    g_files = Files{};
    return 0;
}
