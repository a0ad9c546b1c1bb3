// The invaders game: the wave's rules (march, speed, shots, bullets, lives, shields, the
// descent), and the module run whole: its player wins, Escape's two results, a wave lost on the
// last life going back to the title, missing files and a sprite file short of frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/PathResolver.h"
#include "platform/MyKeyb.h"
#include "puzzles/Invaders.h"
#include "state/Disc.h"
#include "tests/puzzles/Level3PuzzleRun.h"
#include "tools/DemoPuzzles.h"
#include "tools/PngIo.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;

namespace {

// A wave past its get-ready pause, with no bullets in the air (unless a test puts some).
class Wave : public ::testing::Test {
  protected:
    void SetUp() override {
        std::srand(7);
        wave.Start();
        wave.EndGetReadyForTest();
    }
    // One frame; `calm` takes every bullet out of the air first.
    SoundList Frame(InvadersKeys keys = {}, bool calm = true) {
        if (calm) {
            for (int32_t i = 0; i < kInvaderBullets; ++i) wave.BulletForTest(i).active = false;
        }
        InvadersPicture picture;
        SoundList sounds;
        wave.Frame(keys, &picture, &sounds);
        return sounds;
    }
    static bool Played(const SoundList& s, int32_t slot) {
        for (int32_t i = 0; i < s.count; ++i) {
            if (s.slot[i] == slot) return true;
        }
        return false;
    }
    // Kills invader i with a shot from the cannon, the invader brought down just above it.
    void Kill(int32_t i) {
        Invader& v = wave.InvaderForTest(i);
        v.x = wave.CannonX();
        v.y = 350;
        const int32_t before = wave.Destroyed();
        Frame({false, false, true});
        for (int32_t f = 0; f < 10 && wave.Destroyed() == before; ++f) Frame();
        ASSERT_EQ(wave.Destroyed(), before + 1);
        v.y = 60;  // out of the way of the next shot
    }
    InvadersWave wave;
};

TEST(InvadersWaveStart, LaysOutTheBoardAndWaitsForTheGetReady) {
    InvadersWave w;
    w.Start();
    EXPECT_TRUE(w.GetReady());
    EXPECT_EQ(w.Lives(), 3);
    EXPECT_EQ(w.CannonX(), 328);
    EXPECT_EQ(w.CannonY(), 400);
    const Invader& last = w.InvaderAt(kInvaderCount - 1);
    EXPECT_EQ(last.x, 200 + 26 * 10);
    EXPECT_EQ(last.y, 70 + 32 * 4);
    EXPECT_EQ(w.InvaderAt(kInvaderColumns).kind, 2);
    EXPECT_EQ(w.InvaderAt(kInvaderColumns).phase, 1);
    for (int32_t s = 0; s < kInvaderShields; ++s) EXPECT_EQ(w.Shield(s).x, 250 + 100 * s);
    // The pause lasts 82 frames, nothing moving: the counter runs from 80 to below 0.
    int32_t frames = 0;
    while (w.GetReady() && frames < 200) {
        InvadersPicture p;
        SoundList s;
        w.Frame({true, false, true}, &p, &s);
        ++frames;
    }
    EXPECT_EQ(frames, 82);
    EXPECT_EQ(w.CannonX(), 328);
    EXPECT_FALSE(w.ShotActive());
    EXPECT_EQ(w.InvaderAt(0).x, 200);
}

TEST_F(Wave, ThirtyFourKillsMakeTheInvadersStepTwoPixels) {
    for (int32_t i = 0; i < 33; ++i) Kill(i);
    EXPECT_LT(wave.Speed(), 2.0f);
    Kill(33);
    EXPECT_NEAR(wave.Speed(), 2.02f, 1e-4);
    // Put the rest back in the middle, moving: the next sideways step is two pixels.
    for (int32_t f = 0; f < 40; ++f) Frame();
    const Invader& v = wave.InvaderAt(kInvaderCount - 1);
    float x = v.x, y = v.y;
    bool stepped = false;
    for (int32_t f = 0; f < 60 && !stepped; ++f) {
        Frame();
        if (v.y == y && v.x != x) {
            EXPECT_EQ(std::abs(v.x - x), 2.0f);
            stepped = true;
        }
        x = v.x;
        y = v.y;
    }
    EXPECT_TRUE(stepped);
    EXPECT_EQ(wave.Score(), 11 * 100 + 11 * 50 + 11 * 100 + 1 * 50);
}

TEST_F(Wave, TheCannonStopsAt100And544) {
    for (int32_t f = 0; f < 120; ++f) Frame({true, false, false});
    EXPECT_EQ(wave.CannonX(), 100);
    for (int32_t f = 0; f < 200; ++f) Frame({false, true, false});
    EXPECT_EQ(wave.CannonX(), 544);  // past 542 by less than its step
}

TEST_F(Wave, OnlyOneShotFliesAtATime) {
    wave.SetCannonXForTest(150);  // clear of the invaders and the shields
    // Fire held down: a new shot leaves only in the frame the last one ends above row 75.
    std::vector<int32_t> firedAt;
    for (int32_t f = 0; f < 40; ++f) {
        const float y = wave.ShotY();
        const bool flying = wave.ShotActive();
        if (Played(Frame({false, false, true}), 1)) {
            firedAt.push_back(f);
        } else {
            ASSERT_TRUE(flying);
            EXPECT_EQ(wave.ShotY(), y - 10);
        }
    }
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_EQ(firedAt[1] - firedAt[0], 32);  // from 390 to below 75
}

TEST_F(Wave, ShotsAndBulletsWearTheShieldsAway) {
    wave.SetCannonXForTest(250 - 20);  // under the first shield
    int32_t shots = 0;
    while (wave.Shield(0).active && shots < 100) {
        Frame({false, false, true});
        while (wave.ShotActive()) Frame();
        ++shots;
    }
    // Two hits before the first bite, then four a stage; the sixth stage is gone.
    EXPECT_EQ(shots, 2 + 4 * 5);
    EXPECT_EQ(wave.Destroyed(), 0);
    // A bullet over the next shield stops there.
    InvaderBullet& b = wave.BulletForTest(0);
    b = InvaderBullet{330, 300, 0, true};
    for (int32_t f = 0; f < 4; ++f) Frame({}, false);
    EXPECT_FALSE(wave.Bullet(0).active);
    EXPECT_EQ(wave.Shield(1).hits, -1);
}

TEST_F(Wave, TheThirdHitLosesTheWaveTheFirstTwoRestartTheGetReady) {
    for (int32_t hit = 1; hit <= 3; ++hit) {
        while (wave.GetReady()) Frame();
        ASSERT_EQ(wave.Lives(), 4 - hit);
        SoundList sounds;
        // Straight above the cannon; a frame that fires a new bullet leaves it where it is.
        wave.BulletForTest(0) = InvaderBullet{wave.CannonX(), 390, 0, true};
        for (int32_t f = 0; f < 4 && wave.Lives() == 4 - hit; ++f) sounds = Frame({}, false);
        EXPECT_EQ(wave.Lives(), 3 - hit);
        if (hit < 3) {
            EXPECT_TRUE(Played(sounds, 2));
            EXPECT_TRUE(wave.GetReady());
            EXPECT_EQ(wave.CannonFrame(), kInvFrameCannonHit);
            for (int32_t i = 0; i < kInvaderBullets; ++i) EXPECT_FALSE(wave.Bullet(i).active);
            EXPECT_EQ(wave.End(), WaveEnd::kRunning);
        } else {
            EXPECT_TRUE(Played(sounds, 4));
            EXPECT_EQ(wave.End(), WaveEnd::kLost);
        }
    }
}

TEST_F(Wave, InvadersComingDownTakeTheShieldsAndThenTheWave) {
    for (int32_t i = 0; i < kInvaderCount; ++i) wave.InvaderForTest(i).y += 121;  // top at 191
    Frame();
    for (int32_t s = 0; s < kInvaderShields; ++s) EXPECT_FALSE(wave.Shield(s).active);
    EXPECT_EQ(wave.End(), WaveEnd::kRunning);
    for (int32_t i = 0; i < kInvaderCount; ++i) wave.InvaderForTest(i).y += 50;  // top at 241
    EXPECT_TRUE(Played(Frame(), 4));
    EXPECT_EQ(wave.End(), WaveEnd::kLost);
}

TEST_F(Wave, TheBlockTurnsAtTheEdgesAndComesDownSixteenRows) {
    const Invader& right = wave.InvaderAt(kInvaderColumns - 1);
    int32_t frames = 0;
    while (right.x < 601 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 601 - 460);
    const float y = right.y;
    Frame();  // the turn
    for (int32_t f = 0; f < 16; ++f) Frame();
    EXPECT_EQ(right.y, y + 16);
    EXPECT_EQ(right.x, 601);
    Frame();
    EXPECT_EQ(right.x, 600);
}

TEST_F(Wave, TheLastKillWinsEvenWhenItFallsInTheGetReady) {
    for (int32_t i = 0; i < kInvaderCount - 1; ++i) Kill(i);
    // The last shot is in the air when a bullet takes the cannon: the kill comes during the
    // pause, and once the pause is over nothing is left to fire or march.
    wave.SetCannonXForTest(150);
    Invader& v = wave.InvaderForTest(kInvaderCount - 1);
    v.x = 150;
    v.y = 350;
    Frame({false, false, true});
    wave.BulletForTest(0) = InvaderBullet{150, 390, 0, true};
    while (wave.Lives() == 3) Frame({}, false);
    ASSERT_TRUE(wave.GetReady());
    for (int32_t f = 0; f < 300 && wave.End() == WaveEnd::kRunning; ++f) Frame();
    EXPECT_EQ(wave.Destroyed(), kInvaderCount);
    EXPECT_EQ(wave.End(), WaveEnd::kWon);
}

// ---- the module, whole

TEST(InvadersGame, PlayerWinsAndLeavesTheScore) {
    l3run::Options o;
    o.autoplay = true;
    l3run::Run run = l3run::RunPuzzleExpecting(9, o, 1);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.thirdWord, 33 * 100 + 22 * 50);
}

TEST(InvadersGame, EscapeOnTheTitleGivesZeroAndDuringAWaveTwo) {
    l3run::Options o;
    o.script = "@300 key escape\n";
    l3run::RunPuzzleExpecting(9, o, 0);
    o.script = "@100 key space\n@400 key escape\n";
    l3run::RunPuzzleExpecting(9, o, 2);
}

// Steers the cannon under the lowest bullet until a wave is lost on its last life and the
// title is back; then the script goes on.
vl::media::ScriptVerbResult SeekBullets(const std::string& verb, const std::vector<std::string>&,
                                        vl::media::ScriptContext& ctx) {
    if (verb != "seek-bullets") return vl::media::ScriptVerbResult::Unknown;
    static bool lost = false;
    const InvadersScreen screen = InvadersShowing();
    if (screen == InvadersScreen::kWaveLost) lost = true;
    const InvadersWave* w = InvadersCurrentWave();
    int32_t move = 0;
    if (screen == InvadersScreen::kWave && w != nullptr) {
        float lowest = -1, x = w->CannonX();
        for (int32_t i = 0; i < kInvaderBullets; ++i) {
            if (w->Bullet(i).active && w->Bullet(i).y > lowest) {
                lowest = w->Bullet(i).y;
                x = w->Bullet(i).x;
            }
        }
        move = x < w->CannonX() - 2 ? -1 : x > w->CannonX() + 2 ? 1 : 0;
    }
    if (move < 0)
        ctx.KeyDown(SCAN_LEFT);
    else
        ctx.KeyUp(SCAN_LEFT);
    if (move > 0)
        ctx.KeyDown(SCAN_RIGHT);
    else
        ctx.KeyUp(SCAN_RIGHT);
    return lost && screen == InvadersScreen::kTitle ? vl::media::ScriptVerbResult::Done
                                                    : vl::media::ScriptVerbResult::Wait;
}

TEST(InvadersGame, AWaveLostOnTheLastLifeGoesBackToTheTitle) {
    l3run::Options o;
    o.extension = SeekBullets;
    o.script = "@100 key space\n@105 seek-bullets\n+30 key escape\n";
    l3run::Run run = l3run::RunPuzzle(9, o);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const size_t first = run.Where("invaders: title screen");
    const size_t lost = run.Where("invaders: wave lost, score 0, lives 0", first);
    const size_t again = run.Where("invaders: title screen", lost);
    EXPECT_NE(first, std::string::npos) << run.log;
    EXPECT_NE(lost, std::string::npos) << run.log;
    EXPECT_NE(again, std::string::npos) << run.log;
    EXPECT_TRUE(run.Logged("puzzle 9 result 0")) << run.log;  // left at the title
}

TEST(InvadersGame, MissingFilesLeaveTheScreenAndSoundsEmptyWithoutARecord) {
    namespace fs = std::filesystem;
    const std::string world = l3run::WorldCopy("nofile");
    fs::remove(l3run::PuzzleFile(world, "invaders", "invaders.spr"));
    fs::remove(l3run::PuzzleFile(world, "invaders", "jingle.wav"));
    vl::media::Paths().MapDrive('d', world + "/drives/d");
    DiscSetLetter(1, 'd');
    ErrorReset();
    PuzzleContext ctx{};
    EXPECT_EQ(InvadersInit(&ctx), 0);
    EXPECT_EQ(ErrorGet().diagnose, nullptr);
    EXPECT_EQ(InvadersClose(&ctx), 0);
    vl::media::Paths().UnmapAll();
    l3run::Options o;
    o.world = world;
    o.autoplay = true;
    l3run::RunPuzzleExpecting(9, o, 1);
}

TEST(InvadersGame, FramesMissingFromTheSpriteAreNotDrawn) {
    const std::string world = l3run::WorldCopy("short");
    // Invaders, bullets, cannon and shot only: no shields, digits, frame or pictures.
    std::vector<RgbaImage> frames;
    std::vector<SprFrameInfo> infos;
    ASSERT_TRUE(SprDecode(demo::DemoArtInvaders("invaders.spr"), 565, frames, &infos));
    frames.resize(kInvFrameShield);
    std::vector<std::pair<int, int>> hot;
    for (int i = 0; i < kInvFrameShield; ++i) hot.push_back({infos[i].hotX, infos[i].hotY});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SprEncodeWithHotSpots(frames, false, hot, bytes));
    const std::string spr = l3run::PuzzleFile(world, "invaders", "invaders.spr");
    l3run::ReplaceWorldFile(spr, bytes);

    l3run::Options o;
    o.world = world;
    o.script = "@100 key space\n@200 key escape\n";
    o.frames = world + "/frames";
    RgbaImage shot;
    ASSERT_TRUE(l3run::RunToLastFrame(9, o, 2, &shot));
    auto black = [&](int x, int y) {
        const uint8_t* p = shot.At(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    EXPECT_TRUE(black(250 - 20, 340 - 10));  // a shield's place
    EXPECT_TRUE(black(20, 240));             // the frame around the play area
    EXPECT_TRUE(black(300, 34));             // the score
    EXPECT_FALSE(black(328, 404));           // the cannon is drawn
}

}  // namespace
