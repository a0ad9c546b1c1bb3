// The invaders game (puzzle 9): a title screen and waves, until a wave is won or the player
// leaves. Its results are its own: 1 won, 2 left during a wave, 0 left at the title; the score
// goes in the context's third word.
#include "puzzles/Invaders.h"

#include <cstdio>
#include <cstdlib>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/Log.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

namespace {

// Sound slots (and the title music's channel).
constexpr int32_t kSoundBoom = 0;
constexpr int32_t kSoundShot = 1;
constexpr int32_t kSoundBigBoom = 2;
constexpr int32_t kSoundWon = 3;
constexpr int32_t kSoundLost = 4;
constexpr int32_t kSoundJingle = 5;

// The play area, bounds included. The score band at rows 30 to 49 lies above it, so DrawScore has
// to clear that band itself.
constexpr int32_t kPlayLeft = 42, kPlayRight = 573, kPlayTop = 54, kPlayBottom = 416;
constexpr int32_t kScoreTop = 30, kScoreBottom = 49;
// Pixels per frame: taken from the shot's row, added to a bullet's.
constexpr float kShotSpeed = 10, kBulletSpeed = 10;
constexpr int32_t kGetReadyFrames = 80;
constexpr int32_t kDescentFrames = 16;

}  // namespace

// The position is cut to whole pixels. When the list is full the paint is dropped without notice;
// a wave's frame stays under 90 entries of the 160.
void InvadersPicture::Sprite(int32_t frame, float x, float y) {
    if (count < kMax) op[count++] = InvadersPaint{frame, int32_t(x), int32_t(y), 0, 0};
}

void InvadersPicture::Clear(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (count < kMax) op[count++] = InvadersPaint{-1, left, top, right, bottom};
}

// Assigning a fresh object resets score, lives, speed and the get-ready pause at once, so a field
// added to the class needs its starting value as a default initializer.
void InvadersWave::Start() {
    *this = InvadersWave{};
    for (int32_t i = 0; i < kInvaderShields; ++i) {
        // x is the right edge: the shields cover columns 210 to 250, 310 to 350 and 410 to 450,
        // over rows 320 to 340.
        shields_[i].x = float(250 + 100 * i);
        shields_[i].y = 340;
        shields_[i].active = true;
    }
    for (int32_t r = 0; r < 5; ++r) {
        for (int32_t c = 0; c < kInvaderColumns; ++c) {
            Invader& v = invaders_[r * kInvaderColumns + c];
            v.x = float(200 + 26 * c);
            v.y = float(70 + 32 * r);
            // Rows 0, 2 and 4 are kind 0, worth 100 points; rows 1 and 3 are kind 2, worth 50. A
            // full wave is 33 * 100 + 22 * 50 = 4400.
            v.kind = r % 2 == 0 ? 0 : 2;
            v.phase = r % 2;
            v.alive = 1;
        }
    }
}

void InvadersWave::DamageShield(InvaderShield& s) {
    // The test reads hits before lowering it. From 0 the second hit does damage, and after the
    // reset to 2 it takes four more each time: damage rises at hits 2, 6, 10, 14, 18 and 22. The
    // sixth rise removes the shield, so damage stays within the six shield frames while it is
    // drawn.
    if (s.hits-- < 0) {
        s.hits = 2;
        if (++s.damage > 5) s.active = false;
    }
}

// The shot flies up; it ends above row 75, in the first invader it meets, or in a shield.
void InvadersWave::Shot(SoundList* sounds) {
    shotY_ -= kShotSpeed;
    // From row 390 in steps of 10 the shot is tested down to row 80; at 70 it ends. A new one can
    // be fired only after that or after a hit.
    if (shotY_ < 75) {
        shotActive_ = false;
        return;
    }
    for (Invader& v : invaders_) {
        // An exploding invader is already down: it neither stops the shot nor counts again.
        if (v.alive == 0 || v.kind == kInvFrameExploding) continue;
        // The box is 24 wide and 32 high with its edges excluded. Columns are 26 apart and rows
        // 32, so the boxes of marching invaders do not overlap and the order of the search does
        // not matter.
        if (!(v.x - 12 < shotX_ && shotX_ < v.x + 12 && v.y - 16 < shotY_ && shotY_ < v.y + 16)) {
            continue;
        }
        sounds->Play(kSoundBoom);
        // The points depend on the kind, so they are counted before the kind is overwritten below.
        score_ += v.kind == 2 ? 50 : 100;
        // Frame draws the explosion and lowers this by one each time, so it shows for seven frames
        // and then the invader is dead.
        v.alive = 7;
        v.kind = kInvFrameExploding;
        // The frame drawn is kind + phase; a phase left at 1 would show the cannon-hit picture
        // instead of the explosion.
        v.phase = 0;
        shotActive_ = false;
        // March uses the whole part only: the step stays 1 up to 33 kills (1.99) and becomes 2
        // from the 34th (2.02).
        speed_ += 0.03f;
        ++destroyed_;
        return;
    }
    for (InvaderShield& s : shields_) {
        if (!s.active) continue;
        if (s.x - 40 < shotX_ && shotX_ < s.x && s.y - 20 < shotY_ && shotY_ < s.y) {
            shotActive_ = false;
            DamageShield(s);
            return;
        }
    }
}

void InvadersWave::DrawScore(InvadersPicture* p) const {
    p->Clear(kPlayLeft, kScoreTop, kPlayRight, kScoreBottom);
    // Seven digits each, right to left from the given column.
    const int32_t numbers[2][2] = {{score_, 300}, {secondNumber_, 370}};
    for (const auto& n : numbers) {
        int32_t value = n[0];
        // The lowest digit comes first and each next one goes 8 columns to the left, with leading
        // zeros: 150 puts 0 at column 300, 5 at 292, 1 at 284 and zeros down to 252.
        for (int32_t d = 0; d < 7; ++d) {
            p->Sprite(kInvFrameDigit + value % 10, float(n[1] - 8 * d), float(kScoreTop));
            value /= 10;
        }
    }
}

// One call either fires or moves the bullets, not both. The timer is tested before it is lowered,
// so a value of 3 gives four moving calls and the next shot on the fifth; shots are 5 to 34 calls
// apart.
void InvadersWave::Bullets(InvadersPicture* p, SoundList* sounds) {
    if (bulletTimer_-- < 0) {
        bulletTimer_ = std::rand() % 30 + 3;
        // A random invader still standing fires; none left, none fires.
        bool any = false;
        // Without this check the random search below would never end once all invaders are dead.
        // An exploding invader still counts here and can be picked.
        for (const Invader& v : invaders_) any = any || v.alive != 0;
        if (!any) return;
        int32_t k = std::rand() % kInvaderCount;
        while (invaders_[k].alive == 0) k = std::rand() % kInvaderCount;
        // The first free slot takes the bullet; with all ten in flight the shot is lost, and the
        // timer has been reset all the same.
        for (InvaderBullet& b : bullets_) {
            if (b.active) continue;
            b = InvaderBullet{invaders_[k].x, invaders_[k].y, 0, true};
            break;
        }
        return;
    }
    for (InvaderBullet& b : bullets_) {
        if (!b.active) continue;
        p->Sprite(kInvFrameBullet + b.phase, b.x, b.y);
        b.y += kBulletSpeed;
        b.phase ^= 1;
        // Tested before the cannon, so with the cannon at row 400 a hit needs a bullet row above
        // 392 and at most 400.
        if (b.y > 400) {
            b.active = false;
            continue;
        }
        if (cannonX_ - 8 < b.x && b.x < cannonX_ + 8 && cannonY_ - 8 < b.y && b.y < cannonY_ + 8) {
            // The third hit ends the wave at once, without the pause and the hit picture.
            if (--lives_ == 0) {
                sounds->Play(kSoundLost);
                end_ = WaveEnd::kLost;
                return;
            }
            sounds->Play(kSoundBigBoom);
            cannonFrame_ = kInvFrameCannonHit;
            // Until the pause is over, Frame skips bullets, march and keys, while a shot already
            // fired flies on and explosions continue.
            getReady_ = true;
            getReadyCount_ = kGetReadyFrames;
            // All bullets go, this one included; left active, it could strike the cannon again
            // when the pause ends.
            for (InvaderBullet& other : bullets_) other.active = false;
            return;
        }
        for (InvaderShield& s : shields_) {
            if (!s.active) continue;
            if (s.x - 40 < b.x && b.x < s.x && s.y - 20 < b.y && b.y < s.y) {
                b.active = false;
                DamageShield(s);
                break;
            }
        }
    }
}

void InvadersWave::March(SoundList* sounds) {
    // A descent takes 16 calls of one row each. The sideways march, the edge test and the loss
    // test wait until it is finished. Exploding invaders go down with the rest.
    if (descending_) {
        for (Invader& v : invaders_) v.y += 1;
        if (--descent_ <= 0) descending_ = false;
        return;
    }
    bool any = false;
    float minX = 0, maxX = 0, minY = 0;
    for (const Invader& v : invaders_) {
        if (v.alive == 0) continue;
        if (!any || v.x < minX) minX = v.x;
        if (!any || v.x > maxX) maxX = v.x;
        // This is the topmost row that still has an invader, so the two limits below follow the
        // top of the block, not its bottom.
        if (!any || v.y < minY) minY = v.y;
        any = true;
    }
    // Nothing left to march: the wave is being won.
    if (!any) return;
    // With the top row intact it goes from 70 down by 16 at each edge, so this holds after eight
    // descents (198). The bottom row of a full block is then at 326, inside the shields' rows.
    if (minY > 190) {
        for (InvaderShield& s : shields_) s.active = false;
    }
    // With the top row intact this comes after eleven descents: 70 + 11 * 16 = 246.
    if (minY > 240) {
        sounds->Play(kSoundLost);
        end_ = WaveEnd::kLost;
        return;
    }
    // The direction is part of the test because the block is still at the edge after turning;
    // without it the block would turn and descend again instead of marching away.
    if ((direction_ < 0 && minX <= 99) || (direction_ > 0 && maxX >= 601)) {
        direction_ = -direction_;
        descending_ = true;
        descent_ = kDescentFrames;
        return;
    }
    const float step = float(int32_t(speed_) * direction_);
    for (Invader& v : invaders_) {
        if (v.kind != kInvFrameExploding) v.x += step;
    }
}

// Pieces are put in the list before they move, so the picture shows the positions from the start
// of the frame. An invader hit in this call therefore appears exploding from the next one.
void InvadersWave::Frame(const InvadersKeys& keys, InvadersPicture* p, SoundList* sounds) {
    p->Clear(kPlayLeft, kPlayTop, kPlayRight, kPlayBottom);
    for (Invader& v : invaders_) {
        if (v.alive == 0) continue;
        p->Sprite(v.kind + v.phase, v.x, v.y);
        // The timer starts at 0, so the phase flips on the first frame and then every 16 frames:
        // 15 down to 0, and the flip at 0.
        if (v.timer-- < 1 && v.kind != kInvFrameExploding) {
            v.timer = 15;
            v.phase ^= 1;
        }
        if (v.kind == kInvFrameExploding) --v.alive;
    }
    p->Sprite(kInvFrameDecorTop, 250, 20);
    p->Sprite(kInvFrameDecorBottom, 100, 418);
    for (const InvaderShield& s : shields_) {
        if (s.active) p->Sprite(kInvFrameShield + s.damage, s.x, s.y);
    }
    p->Sprite(cannonFrame_, cannonX_, cannonY_);
    if (shotActive_) {
        p->Sprite(kInvFrameShot, shotX_, shotY_);
        Shot(sounds);
    }
    DrawScore(p);
    if (!getReady_) {
        Bullets(p, sounds);
        // Bullets may have just ended the wave. Marching on could play the lost sound twice, and
        // going past the next test could let the win below replace the loss.
        if (end_ == WaveEnd::kRunning) March(sounds);
        if (end_ != WaveEnd::kRunning) return;
        // Steps of 3 from 328 stop at 100 on the left and at 544 on the right (541 still passes
        // the test). With both keys held the two steps cancel out between the limits.
        if (keys.left && cannonX_ > 100) cannonX_ -= cannonSpeed_;
        if (keys.right && cannonX_ < 542) cannonX_ += cannonSpeed_;
        // Only one shot flies at a time; with the key held, the next leaves as soon as the last
        // has ended.
        if (keys.fire && !shotActive_) {
            shotActive_ = true;
            shotX_ = cannonX_;
            shotY_ = 390;
            sounds->Play(kSoundShot);
        }
        // Kills are counted, not dead invaders, so the wave is won in the frame of the last hit,
        // with that explosion still on the board. A last hit during the get-ready pause counts
        // once the pause is over.
        if (destroyed_ >= kInvaderCount) end_ = WaveEnd::kWon;
    } else {
        // Shown on five frames out of ten.
        if ((getReadyCount_ / 5) % 2 == 0) p->Sprite(kInvFrameGetReady, 290, 250);
        // Tested before it is lowered, so a count of 80 makes the pause last 82 frames. The cannon
        // keeps its hit picture until then.
        if (getReadyCount_-- < 0) {
            getReady_ = false;
            cannonFrame_ = kInvFrameCannon;
        }
    }
}

// Changes no counter, so repeated calls give the same picture; an explosion stays frozen at its
// frame.
void InvadersWave::DrawBoard(InvadersPicture* p) const {
    p->Clear(kPlayLeft, kPlayTop, kPlayRight, kPlayBottom);
    for (const Invader& v : invaders_) {
        if (v.alive != 0) p->Sprite(v.kind + v.phase, v.x, v.y);
    }
    p->Sprite(kInvFrameDecorTop, 250, 20);
    p->Sprite(kInvFrameDecorBottom, 100, 418);
    for (const InvaderShield& s : shields_) {
        if (s.active) p->Sprite(kInvFrameShield + s.damage, s.x, s.y);
    }
    p->Sprite(cannonFrame_, cannonX_, cannonY_);
    for (const InvaderBullet& b : bullets_) {
        if (b.active) p->Sprite(kInvFrameBullet + b.phase, b.x, b.y);
    }
    DrawScore(p);
}

}  // namespace puzzles

using namespace puzzles;

namespace {

constexpr int32_t kScanSpace = 57;
constexpr int32_t kEndFrames = 150;
constexpr uint32_t kFrameMs = 2;

// Shared by Init, Run, Close and the two queries. resultState outlives a run: at 1 or 2
// InvadersRun skips its loop, so InvadersInit has to come before each new game.
struct InvadersModule {
    int32_t format = kSprFormat565;
    uint8_t* sprite = nullptr;
    int32_t resultState = 0;  // 0 lost, 1 won, 2 quit
    InvadersWave wave;
    InvadersScreen screen = InvadersScreen::kNone;
    uint32_t lastFrame = 0;
};
InvadersModule g_inv;

void ClearRect(uint16_t* surface, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The pitch is in bytes and a pixel takes two.
    const int32_t pitch = g_game.screenPitch / 2;
    // Clamping keeps the writes on the 640 x 480 screen; a rectangle wholly outside ends up with
    // its low bound above its high one and clears nothing.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > 639) right = 639;
    if (bottom > 479) bottom = 479;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) surface[y * pitch + x] = 0;
    }
}

void Paint(uint16_t* surface, const InvadersPicture& picture) {
    for (int32_t i = 0; i < picture.count; ++i) {
        const InvadersPaint& op = picture.op[i];
        if (op.frame < 0) {
            ClearRect(surface, op.x, op.y, op.right, op.bottom);
        } else {
            SprDraw(g_inv.sprite, surface, op.x, op.y, op.frame, g_inv.format);
        }
    }
}

// Waits until `ms` have passed since the last frame, serving the window meanwhile.
void PaceFrame(uint32_t ms) {
    while (static_cast<uint32_t>(TimerGetTime() - g_inv.lastFrame) < ms) WindPumpMessages();
    // Taken after the wait, so a late frame is not made up for by shorter ones. The unsigned
    // difference above stays right when the clock wraps around.
    g_inv.lastFrame = TimerGetTime();
}

// One whole frame: lock, paint, release, flip. 0 or the screen's status.
int32_t Show(const InvadersPicture& picture) {
    return DrawFrame([&](uint16_t* surface) { Paint(surface, picture); });
}

// Frames alternate between two pages, and later frames repaint only part of the screen. What lies
// outside that part must therefore be on both pages. The black rectangle takes one entry, so
// `over` may hold at most kMax - 1.
int32_t ClearBothPages(const InvadersPicture& over) {
    for (int32_t page = 0; page < 2; ++page) {
        InvadersPicture p;
        p.Clear(0, 0, 639, 479);
        for (int32_t i = 0; i < over.count; ++i) p.op[p.count++] = over.op[i];
        const int32_t status = Show(p);
        if (status != 0) return status;
    }
    return 0;
}

// The title screen until Space (0, *left = false) or Escape (*left = true).
int32_t Title(bool* left) {
    g_inv.screen = InvadersScreen::kTitle;
    VL_LOG_INFO("invaders: title screen");
    *left = false;
    InvadersPicture first;
    first.Sprite(kInvFrameTitle + 1, 140, 370);
    first.Sprite(kInvFrameTitle, 90, 70);
    int32_t status = ClearBothPages(first);
    if (status != 0) return status;
    g_inv.lastFrame = TimerGetTime();
    PaceFrame(kFrameMs);
    SoundPlaySlot(kSoundJingle, 0);
    int32_t x35 = -40, x36 = -40, frames = 0;
    bool blinkOn = true;
    for (;;) {
        WindPumpMessages();
        if (KeybIsDown(kScanSpace) != 0) break;
        if (KeybIsDown(SCAN_ESCAPE) != 0) {
            // Init sets the jingle to loop, so it has to be stopped on both of the player's ways
            // out, here and after Space.
            SoundStop(0);
            *left = true;
            return 0;
        }
        InvadersPicture p;
        p.Clear(0, 150, 599, 349);
        p.Sprite(kInvFrameTitle + 2, 90, 170);
        p.Sprite(kInvFrameTitle + 3, float(x35), 150);
        // The first picture slides from -40 by 4 and rests at 552 after 148 frames; only then does
        // the second appear, sliding by 5 from -40 to 540.
        if (x35 <= 549) {
            x35 += 4;
        } else {
            p.Sprite(kInvFrameTitle + 4, float(x36), 220);
            if (x36 <= 539) x36 += 5;
        }
        if (++frames % 7 == 0) blinkOn = !blinkOn;
        if (blinkOn) p.Sprite(kInvFrameTitle + 1, 140, 370);
        status = Show(p);
        if (status != 0) return status;
        PaceFrame(kFrameMs);
    }
    SoundStop(0);
    // The wave clears only its play area and the score band; title remains around them would
    // otherwise stay on screen.
    return ClearBothPages(InvadersPicture{});
}

// One wave and its end frames; the result state after it.
int32_t Wave(int32_t* resultState) {
    // The wave lives in the module's state rather than on the stack, so InvadersCurrentWave can
    // hand it out while it runs.
    InvadersWave& wave = g_inv.wave;
    wave.Start();
    g_inv.screen = InvadersScreen::kWave;
    while (wave.End() == WaveEnd::kRunning) {
        WindPumpMessages();
        InvadersKeys keys;
        keys.left = KeybIsDown(SCAN_LEFT) != 0;
        keys.right = KeybIsDown(SCAN_RIGHT) != 0;
        keys.fire = KeybIsDown(kScanSpace) != 0;
        InvadersPicture p;
        SoundList sounds;
        wave.Frame(keys, &p, &sounds);
        PlaySounds(sounds);
        const int32_t status = Show(p);
        if (status != 0) return status;
        PaceFrame(kFrameMs);
        // Read after the frame is shown and before the loop looks at the wave's end, so Escape in
        // the very frame that wins or loses still counts as leaving, and the end frames are
        // skipped.
        if (KeybIsDown(SCAN_ESCAPE) != 0) {
            *resultState = 2;
            return 0;
        }
    }
    const bool won = wave.End() == WaveEnd::kWon;
    VL_LOG_INFO("invaders: wave %s, score %d, lives %d", won ? "won" : "lost", wave.Score(),
                wave.Lives());
    g_inv.screen = won ? InvadersScreen::kWaveWon : InvadersScreen::kWaveLost;
    for (int32_t f = 1; f <= kEndFrames; ++f) {
        WindPumpMessages();
        // A lost wave queued its sound when it ended; the won sound is played here, once.
        if (won && f == 51) SoundPlay(kSoundWon);
        InvadersPicture p;
        wave.DrawBoard(&p);
        p.Sprite(won ? kInvFrameWon : kInvFrameLost, 260, 250);
        const int32_t status = Show(p);
        if (status != 0) return status;
        PaceFrame(kFrameMs);
    }
    *resultState = won ? 1 : 0;
    return 0;
}

}  // namespace

namespace puzzles {
InvadersScreen InvadersShowing() {
    return g_inv.screen;
}
// The pointer is to the same object for each wave: its contents start afresh with the next wave,
// so it should be asked for again rather than kept.
const InvadersWave* InvadersCurrentWave() {
    return g_inv.screen == InvadersScreen::kWave || g_inv.screen == InvadersScreen::kWaveLost ||
                   g_inv.screen == InvadersScreen::kWaveWon
               ? &g_inv.wave
               : nullptr;
}
}  // namespace puzzles

int32_t InvadersInit(PuzzleContext*) {
    g_inv.format = g_game.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    char path[256];
    // Nothing is reported: a missing file leaves the screen or a sound empty.
    std::snprintf(path, sizeof path, "%s//invaders//invaders.spr", PuzzlesRoot());
    g_inv.sprite = LoadSprFile(path, g_inv.format, nullptr);
    // The order must match the kSound constants, since the index is the slot the file is loaded
    // into.
    const char* const sounds[] = {"boom", "tir", "bigboom", "gagne", "perdu", "jingle"};
    for (int32_t slot = 0; slot < 6; ++slot) {
        std::snprintf(path, sizeof path, "%s//invaders//%s.wav", PuzzlesRoot(), sounds[slot]);
        SoundLoad(slot, path);
    }
    SoundSetLoop(kSoundJingle, 1);
    g_inv.resultState = 0;
    return 0;
}

// Title and wave alternate: a lost wave leaves resultState at 0 and returns to the title. A failed
// status ends the loop with the context unchanged. Leaving at the title writes no score, even
// after lost waves.
int32_t InvadersRun(PuzzleContext* ctx) {
    SetRunningPuzzle(9);
    int32_t status = 0;
    while (g_inv.resultState != 1 && g_inv.resultState != 2) {
        bool left = false;
        status = Title(&left);
        if (status != 0) break;
        if (left) {
            ctx->done = 2;
            ctx->result = 0;
            break;
        }
        status = Wave(&g_inv.resultState);
        if (status != 0) break;
        if (g_inv.resultState == 1 || g_inv.resultState == 2) {
            ctx->done = 2;
            ctx->result = g_inv.resultState;
            ctx->words[0] = g_inv.wave.Score();
        }
    }
    // Each way out of the loop comes through here, so neither the screen nor the running puzzle's
    // number outlives the run.
    g_inv.screen = InvadersScreen::kNone;
    SetRunningPuzzle(0);
    return status;
}

int32_t InvadersClose(PuzzleContext*) {
    if (g_inv.sprite != nullptr) MemFree(g_inv.sprite);
    // Cleared so that a second close does not free the block again.
    g_inv.sprite = nullptr;
    for (int32_t slot = 0; slot < 6; ++slot) SoundFreeSlot(slot);
    g_inv.screen = InvadersScreen::kNone;
    return 0;
}
