// The crossbow gallery (puzzle 20), the last trial: objects thrown across the screen from
// either side fall along curves; the crossbow under the aiming cross must hit each of the 101
// once. Up to five fly at once.
#pragma once

#include <cstdint>

namespace puzzles {

constexpr int32_t kGalleryPuzzle = 20;
constexpr int32_t kGalleryTargets = 101;
constexpr int32_t kGallerySlots = 5;
constexpr int32_t kGalleryObjectSize = 50;
constexpr int32_t kGalleryCooldown = 10;  // frames between two shots
constexpr int32_t kGalleryExplosionFrames = 7;

struct GalleryObject {
    bool active = false;
    int32_t x = 0, y = 0;                  // top-left corner, pixels
    int32_t pageX[2] = {}, pageY[2] = {};  // where it was before each page's move
    int32_t target = 0;                    // its frame of warp.spr
    double vx = 0, vy = 0;
    bool exploding = false;
    int32_t explosionTimer = 0, explosionFrame = 0;
};

struct Gallery {
    bool targetLeft[kGalleryTargets];  // not hit yet
    GalleryObject objects[kGallerySlots];
    int32_t cooldown = 0;
    int32_t page = 0;
    int32_t launchCountdown = 0;
    Gallery() {
        for (bool& t : targetLeft) t = true;
    }
};

// The targets still to hit.
int32_t GalleryTargetsLeft(const Gallery& g);
// One frame's move of every active object (`page` is the page it is drawn on); an object that
// left the screen becomes inactive.
void GalleryMove(Gallery& g);
// A shot at (px, py) when the cooldown allows: every active object whose square holds the point
// starts exploding and its target is hit. Sound slot 1 for the shot, 0 for each hit. True when
// it fired.
bool GalleryShoot(Gallery& g, int32_t px, int32_t py, int32_t* hits);
// The explosion's frame of an exploding object this frame (0 to 6), or -1 when none is drawn;
// advances its timer and ends it after the last frame.
int32_t GalleryExplosionStep(GalleryObject& o);
// The crossbow's frame this frame: 1 at rest (loaded), 2 while the cooldown runs, which it
// counts down.
int32_t GalleryCrossbowFrame(Gallery& g);
// Throws a new object into the first free slot, at a target not hit, from rand(); false when
// no slot is free or every target is hit.
bool GalleryLaunch(Gallery& g);

// What the screen shows during a run (the last run's end afterwards).
const Gallery& PuzzwarpGallery();

}  // namespace puzzles
