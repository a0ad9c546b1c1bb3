// The invaders game (puzzle 9): fifty-five invaders march sideways and step down at the edges,
// firing at random; the cannon below shoots up from behind three shields. The wave's rules are
// apart from the loop: a frame takes the keys and gives the picture to draw as a list.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kInvaderCount = 55;
constexpr int32_t kInvaderColumns = 11;
constexpr int32_t kInvaderShields = 3;
constexpr int32_t kInvaderBullets = 10;
constexpr int32_t kInvaderLives = 3;

// Frames of invaders.spr.
enum InvadersFrame : int32_t {
    kInvFrameKind0 = 0,   // and 1
    kInvFrameKind2 = 2,   // and 3
    kInvFrameBullet = 4,  // and 5
    kInvFrameCannon = 6,
    kInvFrameShot = 8,
    kInvFrameShield = 9,  // intact, to 14 nearly destroyed
    kInvFrameDigit = 15,  // 0 to 9
    kInvFrameDecorTop = 25,
    kInvFrameExploding = 26,
    kInvFrameCannonHit = 27,
    kInvFrameLost = 28,
    kInvFrameGetReady = 29,
    kInvFrameDecorBottom = 30,
    kInvFrameWon = 31,
    kInvFrameTitle = 32,  // to 36
};

struct Invader {
    float x = 0, y = 0;
    int32_t kind = 0;  // 0 or 2; kInvFrameExploding while exploding
    int32_t phase = 0;
    int32_t timer = 0;
    int32_t alive = 0;  // 0 dead, 1 alive, 7 down to 1 while exploding
};
struct InvaderShield {
    float x = 0, y = 0;  // its bottom-right corner: it covers x - 40 < X < x, y - 20 < Y < y
    int32_t damage = 0;  // 0 to 5
    int32_t hits = 0;
    bool active = false;
};
struct InvaderBullet {
    float x = 0, y = 0;
    int32_t phase = 0;
    bool active = false;
};

// The keys the wave looks at in a frame.
struct InvadersKeys {
    bool left = false, right = false, fire = false;
};

// A picture as a list: rectangles cleared to black and frames of invaders.spr, back to front.
struct InvadersPaint {
    int32_t frame;  // -1: clear the rectangle left..right x top..bottom (bounds included)
    int32_t x, y;
    int32_t right, bottom;
};
struct InvadersPicture {
    static constexpr int32_t kMax = 160;
    InvadersPaint op[kMax];
    int32_t count = 0;
    void Sprite(int32_t frame, float x, float y);
    void Clear(int32_t left, int32_t top, int32_t right, int32_t bottom);
};

enum class WaveEnd { kRunning, kLost, kWon };

// One wave, from the get-ready pause to its end. The random numbers come from std::rand.
class InvadersWave {
  public:
    void Start();
    // One frame: the play area, invaders, shields, cannon, shot, score, then (after the
    // get-ready pause) bullets, march and keys.
    void Frame(const InvadersKeys& keys, InvadersPicture* picture, SoundList* sounds);
    // The board as it stands, without anything moving (the end-of-wave frames).
    void DrawBoard(InvadersPicture* picture) const;

    WaveEnd End() const { return end_; }
    const Invader& InvaderAt(int32_t i) const { return invaders_[i]; }
    const InvaderShield& Shield(int32_t i) const { return shields_[i]; }
    const InvaderBullet& Bullet(int32_t i) const { return bullets_[i]; }
    float CannonX() const { return cannonX_; }
    float CannonY() const { return cannonY_; }
    int32_t CannonFrame() const { return cannonFrame_; }
    bool ShotActive() const { return shotActive_; }
    float ShotX() const { return shotX_; }
    float ShotY() const { return shotY_; }
    bool GetReady() const { return getReady_; }
    int32_t Score() const { return score_; }
    int32_t Lives() const { return lives_; }
    int32_t Destroyed() const { return destroyed_; }
    float Speed() const { return speed_; }

    // For the tests: a wave with its pieces where they want them.
    Invader& InvaderForTest(int32_t i) { return invaders_[i]; }
    InvaderBullet& BulletForTest(int32_t i) { return bullets_[i]; }
    InvaderShield& ShieldForTest(int32_t i) { return shields_[i]; }
    void SetCannonXForTest(float x) { cannonX_ = x; }
    void EndGetReadyForTest() { getReady_ = false; }

  private:
    void Shot(SoundList* sounds);
    void DrawScore(InvadersPicture* picture) const;
    void Bullets(InvadersPicture* picture, SoundList* sounds);
    void March(SoundList* sounds);
    void DamageShield(InvaderShield& shield);

    Invader invaders_[kInvaderCount];
    InvaderShield shields_[kInvaderShields];
    InvaderBullet bullets_[kInvaderBullets];
    float cannonX_ = 328, cannonY_ = 400;
    int32_t cannonFrame_ = kInvFrameCannon;
    float cannonSpeed_ = 3;
    bool shotActive_ = false;
    float shotX_ = 0, shotY_ = 0;
    float speed_ = 1.0f;
    int32_t score_ = 0;
    int32_t lives_ = kInvaderLives;
    int32_t destroyed_ = 0;
    int32_t direction_ = 1;  // +1 right, -1 left
    bool descending_ = false;
    int32_t descent_ = 0;
    bool getReady_ = true;
    int32_t getReadyCount_ = 80;
    int32_t bulletTimer_ = 0;
    int32_t secondNumber_ = 0;
    WaveEnd end_ = WaveEnd::kRunning;
};

// What the screen shows while the game runs.
enum class InvadersScreen { kNone, kTitle, kWave, kWaveLost, kWaveWon };
InvadersScreen InvadersShowing();
// The wave on screen (null outside a wave and its end).
const InvadersWave* InvadersCurrentWave();

}  // namespace puzzles
