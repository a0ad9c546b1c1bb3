// The crossbow gallery (puzzle 20): shots, explosions, flights and launches; the player winning
// through the dispatcher for several seeds; a run without input; the loading failures and
// sprite files short of frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/GameState.h"
#include "base/MyError.h"
#include "platform/MyKeyb.h"
#include "puzzles/PuzzleModule.h"
#include "puzzles/Puzzwarp.h"
#include "scene/PuzzleDispatch.h"
#include "tests/puzzles/PuzzleRun.h"
#include "tools/DemoWorldArt.h"
#include "tools/PngIo.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;

namespace {

// An object in flight at (x, y); speed and explosion fields keep their defaults unless the test
// sets them.
GalleryObject Flying(int32_t x, int32_t y, int32_t target) {
    GalleryObject o;
    o.active = true;
    o.x = x;
    o.y = y;
    o.target = target;
    return o;
}

TEST(GalleryRules, HoldingTheTriggerFiresOnceEveryTenFrames) {
    Gallery g;
    std::vector<int32_t> shots;
    for (int32_t frame = 0; frame < 35; ++frame) {
        int32_t hits = 0;
        // The shot comes before the crossbow step, which takes one off the cooldown each frame. A
        // shot at frame 0 sets it to 10, frame 9 brings it to zero and frame 10 can fire again.
        if (GalleryShoot(g, 10, 10, &hits)) shots.push_back(frame);
        EXPECT_EQ(GalleryCrossbowFrame(g), 2) << frame;  // every frame of a held trigger
    }
    // The last shot was at frame 30, and frames 30 to 34 took five off its ten.
    EXPECT_EQ(g.cooldown, 5);
    for (int32_t frame = 0; frame < 5; ++frame) EXPECT_EQ(GalleryCrossbowFrame(g), 2);
    // The frame is chosen before the count goes down, so the five steps left still show 2 and the
    // sixth is the first to show 1.
    EXPECT_EQ(GalleryCrossbowFrame(g), 1);
    EXPECT_EQ(shots, (std::vector<int32_t>{0, 10, 20, 30}));
}

TEST(GalleryRules, OneShotHitsTwoOverlappingObjectsAndRestartsAnExplosion) {
    Gallery g;
    g.objects[0] = Flying(100, 100, 7);
    g.objects[1] = Flying(130, 120, 8);
    g.objects[2] = Flying(300, 300, 9);
    g.objects[1].exploding = true;  // already hit once: hit again, it starts over
    g.objects[1].explosionFrame = 5;
    int32_t hits = 0;
    // The point (140, 130) lies in the squares from (100, 100) and (130, 120), each 50 wide, and
    // far from the one at (300, 300).
    ASSERT_TRUE(GalleryShoot(g, 140, 130, &hits));
    EXPECT_EQ(hits, 2);
    for (int32_t i : {0, 1}) {
        EXPECT_TRUE(g.objects[i].exploding);
        EXPECT_EQ(g.objects[i].explosionFrame, 0);
        EXPECT_EQ(g.objects[i].explosionTimer, 2);
    }
    EXPECT_FALSE(g.objects[2].exploding);
    EXPECT_FALSE(g.targetLeft[7]);
    EXPECT_FALSE(g.targetLeft[8]);
    EXPECT_TRUE(g.targetLeft[9]);
    EXPECT_EQ(GalleryTargetsLeft(g), kGalleryTargets - 2);
    EXPECT_EQ(g.cooldown, kGalleryCooldown);
    // The square holds x <= px < x + 50: its right and bottom edges are outside.
    Gallery edge;
    edge.objects[0] = Flying(100, 100, 1);
    // A miss still counts as a fired shot. The count held 2 from the shot before, so the zero
    // shows that each shot writes its own number and does not add to it.
    EXPECT_TRUE(GalleryShoot(edge, 150, 120, &hits));
    EXPECT_EQ(hits, 0);
    // The miss started a cooldown as well, so it is cleared to allow the next shot at once.
    edge.cooldown = 0;
    EXPECT_TRUE(GalleryShoot(edge, 100, 149, &hits));
    EXPECT_EQ(hits, 1);
    // A shot during the cooldown does nothing.
    EXPECT_FALSE(GalleryShoot(edge, 100, 149, &hits));
}

TEST(GalleryRules, AnExplosionShowsItsSevenFramesThenTheObjectIsGone) {
    GalleryObject o = Flying(0, 0, 0);
    o.exploding = true;
    // The same timer a hit sets, which is why the first frame shows for two steps and not three.
    o.explosionTimer = 2;
    std::vector<int32_t> frames;
    while (o.active && frames.size() < 100) frames.push_back(GalleryExplosionStep(o));
    std::vector<int32_t> expected = {0, 0};
    for (int32_t f = 1; f < 7; ++f) expected.insert(expected.end(), {f, f, f});
    // The object stays active for some steps after its last picture. The step that ends it is
    // still recorded, which gives the fourth -1 and 24 results in all.
    expected.insert(expected.end(), {-1, -1, -1, -1});
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(o.active);
}

TEST(GalleryRules, AnObjectFromTheRightRisesSlowsFallsAndLeaves) {
    Gallery g;
    g.objects[0] = Flying(640, 150, 3);
    g.objects[0].vx = -4;
    g.objects[0].vy = -4;
    int32_t highest = 150, frames = 0;
    GalleryObject last = g.objects[0];
    while (g.objects[0].active && frames < 1000) {
        // Kept before each move, so after the loop it holds the position and speed from just
        // before the object left.
        last = g.objects[0];
        GalleryMove(g);
        // The page is flipped after the move as the two pages take turns, so once the loop is over
        // the page written last is the other one.
        g.page ^= 1;
        highest = std::min(highest, g.objects[0].y);
        ++frames;
    }
    // More than 40 pixels of climb at a starting speed of 4 takes over ten moves, so the upward
    // speed has to last a while before the fall.
    EXPECT_LT(highest, 150 - 40);
    EXPECT_LT(frames, 1000);
    const GalleryObject& gone = g.objects[0];
    EXPECT_TRUE(gone.y > 480 || gone.x < -kGalleryObjectSize);
    EXPECT_GT(last.vy, 0);                      // falling when it left
    EXPECT_EQ(gone.pageX[g.page ^ 1], last.x);  // each page keeps where it was before its move
}

TEST(GalleryRules, LaunchesComeFromEitherSideAtTargetsNotHit) {
    std::srand(7);
    Gallery g;
    // Leaves targets 3, 13, 23 and so on, one in ten, so a launch that ignored the hit ones would
    // soon be caught.
    for (int32_t t = 0; t < kGalleryTargets; ++t) g.targetLeft[t] = t % 10 == 3;
    bool left = false, right = false;
    for (int32_t i = 0; i < 300; ++i) {
        // Slot 0 is freed each time and the later slots are never filled here, so the launch is
        // looked for in slot 0.
        g.objects[0].active = false;
        ASSERT_TRUE(GalleryLaunch(g));
        const GalleryObject& o = g.objects[0];
        EXPECT_TRUE(o.active);
        EXPECT_FALSE(o.exploding);
        EXPECT_TRUE(g.targetLeft[o.target]);
        EXPECT_GE(o.y, 0);
        EXPECT_LT(o.y, 200);
        EXPECT_GE(o.vy, -4);
        EXPECT_LE(o.vy, 0);
        // An object from the left starts just outside the screen and flies right at 4 to 15; one
        // from the right starts at column 640 with the same speeds negated.
        if (o.x == -kGalleryObjectSize) {
            left = true;
            EXPECT_GE(o.vx, 4);
            EXPECT_LE(o.vx, 15);
        } else {
            right = true;
            EXPECT_EQ(o.x, 640);
            EXPECT_LE(o.vx, -4);
            EXPECT_GE(o.vx, -15);
        }
    }
    EXPECT_TRUE(left && right);
    // Five in flight take every slot; with every target hit nothing is thrown.
    for (int32_t i = 1; i < kGallerySlots; ++i) EXPECT_TRUE(GalleryLaunch(g));
    EXPECT_FALSE(GalleryLaunch(g));
    Gallery done;
    for (bool& t : done.targetLeft) t = false;
    EXPECT_FALSE(GalleryLaunch(done));
}

class CrossbowGallery : public puzzletest::DrivenRun {
  protected:
    CrossbowGallery() : DrivenRun(kGalleryPuzzle) {}
};

TEST_F(CrossbowGallery, ThePlayerHitsAllAndTheLastHitEndsTheRunAtOnce) {
    for (unsigned seed : {1u, 2024u}) {
        std::srand(seed);
        UsePlayer();
        int32_t shownEmpty = 0, mostInFlight = 0;
        puzzletest::g_driver.observe = [&] {
            // The gallery outlives the run, so without this test frames after the end would also
            // be counted as having no target left.
            if (RunningPuzzle() != kGalleryPuzzle) return;
            const Gallery& g = PuzzwarpGallery();
            if (GalleryTargetsLeft(g) == 0) ++shownEmpty;
            int32_t flying = 0;
            for (const GalleryObject& o : g.objects) flying += o.active ? 1 : 0;
            mostInFlight = std::max(mostInFlight, flying);
        };
        EXPECT_EQ(RunPuzzle(kGalleryPuzzle), 1) << seed;
        // Read after the run has ended; the next run must fill the targets again for the second
        // seed to be played at all.
        EXPECT_EQ(GalleryTargetsLeft(PuzzwarpGallery()), 0);
        EXPECT_EQ(shownEmpty, 1);  // the frame of the last hit is the run's last
        EXPECT_GE(mostInFlight, 2);
        EXPECT_EQ(RunningPuzzle(), 0);
    }
}

TEST_F(CrossbowGallery, WithoutInputObjectsFlyByUntilEscapeLeavesUnsolved) {
    std::srand(5);
    int32_t launched = 0;
    bool wasActive = false;
    puzzletest::g_driver.observe = [&] {
        if (RunningPuzzle() != kGalleryPuzzle) return;
        const bool active = PuzzwarpGallery().objects[0].active;
        // Counts the times slot 0 goes from empty to flying. The other slots are not watched, so
        // the real number of launches may be higher.
        if (active && !wasActive) ++launched;
        wasActive = active;
    };
    Tap(900, SCAN_ESCAPE);
    EXPECT_EQ(RunPuzzle(kGalleryPuzzle), 0);
    // Objects that fly by unhit leave their targets to be thrown again.
    EXPECT_EQ(GalleryTargetsLeft(PuzzwarpGallery()), kGalleryTargets);
    EXPECT_GE(launched, 5);
}

TEST_F(CrossbowGallery, AMissingFileFailsTheModuleAndTheGameGoesOn) {
    // The files lie in a folder spelled "puzwarp" while the error record names the module
    // "Puzzwarp", so the two strings differ on purpose.
    ExpectEachMissingFileFails({"puzwarp/warp2.spr", "puzwarp/warp.spr", "puzwarp/doing.wav"},
                               "Puzzwarp");
    // Everything back, it runs again.
    ErrorFreeze(false);
    ErrorReset();
    // Counts from the present frame, so the earlier failed runs do not use up the delay.
    Tap(30, SCAN_ESCAPE);
    EXPECT_EQ(RunPuzzle(kGalleryPuzzle), 0);
    // The record was cleared just before, so an empty one shows that this run reported no failure.
    EXPECT_EQ(ErrorGet().diagnose, nullptr);
}

TEST_F(CrossbowGallery, FramesMissingFromASpriteFileDrawNothing) {
    // Objects of one frame (a magenta square: only target 0 shows) and a scene without its
    // explosion: a plain background, a small crossbow and a ring for the aiming cross.
    const demo::Colour kSky{0, 0, 120};
    RgbaImage magenta = demo::MakeImage(50, 50, demo::Colour{255, 0, 255});
    Replace("puzwarp/warp.spr", demo::Spr({magenta}, 0, 0));
    RgbaImage crossbow = demo::MakeImage(20, 20, demo::kWhite);
    RgbaImage ring = demo::MakeImage(55, 55, demo::kClear);
    demo::FrameRect(ring, 0, 0, 54, 54, 2, demo::Colour{255, 0, 0});
    std::vector<uint8_t> scene;
    // Four frames in this order: background, two for the crossbow, ring. The ring's hot spot at
    // (26, 26) puts its middle on the pointer, and no explosion frames follow.
    ASSERT_TRUE(SprEncodeWithHotSpots({demo::MakeImage(640, 480, kSky), crossbow, crossbow, ring},
                                      false, {{0, 0}, {10, 0}, {10, 0}, {26, 26}}, scene));
    Replace("puzwarp/warp2.spr", scene);
    const uint16_t kMagenta = RgbTo16(255, 0, 255, 16), kSky16 = RgbTo16(0, 0, 120, 16);

    std::srand(11);
    UsePlayer();
    int32_t checkedObjects = 0, checkedExplosions = 0;
    puzzletest::g_driver.observe = [&] {
        if (RunningPuzzle() != kGalleryPuzzle) return;
        const Gallery& g = PuzzwarpGallery();
        for (const GalleryObject& o : g.objects) {
            // Column 590 is 640 less the 50 of the object, so squares that hang over the left,
            // right or top edge are passed over.
            if (!o.active || o.x < 0 || o.y < 0 || o.x > 590 || o.y > 250) continue;
            // The ring's border (26 pixels around the pointer) may cross the centre.
            const int32_t dx = std::abs(o.x + 25 - g_game.pointerX);
            const int32_t dy = std::abs(o.y + 25 - g_game.pointerY);
            // The ring reaches from 26 pixels before the pointer to 28 after it with a border two
            // wide. A centre 22 to 30 away on its larger axis could lie under that border and is
            // skipped.
            if (std::max(dx, dy) >= 22 && std::max(dx, dy) <= 30) continue;
            bool alone = true;
            for (const GalleryObject& p : g.objects) {
                // Another object near this one could cover the sampled centre. Squares 50 wide
                // cannot touch at 80 apart, so the distance leaves a margin.
                if (&p != &o && p.active && std::abs(p.x - o.x) < 80 && std::abs(p.y - o.y) < 80) {
                    alone = false;
                }
            }
            if (!alone) continue;
            const uint16_t centre = Pixel(o.x + 25, o.y + 25);
            if (o.exploding) {
                ++checkedExplosions;
                // With no explosion frames in the file a hit object leaves the plain background
                // showing.
                EXPECT_EQ(centre, kSky16);
            } else {
                ++checkedObjects;
                // The single frame belongs to target 0; the other targets have no picture though
                // they still fly.
                EXPECT_EQ(centre, o.target == 0 ? kMagenta : kSky16) << o.target;
            }
        }
    };
    Tap(1200, SCAN_ESCAPE);
    // Escape ends the run before the player has hit every target, so the result is unsolved.
    EXPECT_EQ(RunPuzzle(kGalleryPuzzle), 0);
    // The filters above skip many objects, so these floors make sure that enough pixels of both
    // kinds were really compared.
    EXPECT_GT(checkedObjects, 50);
    EXPECT_GT(checkedExplosions, 5);
}

}  // namespace
