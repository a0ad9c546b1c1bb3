/*
 * Runs a ladder-and-platform game on the engine's sprite and object tables. KongInit loads
 * pictures and sounds, lays out the level and composes the background; KongRun then repeats
 * drawing, the game-over countdown, a 16 ms wait and one step until a status or a result ends it;
 * KongClose releases the memory. A step first lets each object's behaviour callback run in slot
 * order and then applies the keys to the hero. Behaviours, keys and drawing share the single state
 * g, where countdowns link the phases: the last beam starts the fall, the fall starts the win.
 */
#include "arcade/Kong.h"

#include <cstdio>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/DisplayDevice.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "puzzles/PuzzleModule.h"
#include "puzzles/Puzzles.h"
#include "sound/MySound.h"
#include "state/Disc.h"

namespace kong {

// The order must match the Picture enum, because KongInit loads by position and the code computes
// neighbours such as kPoutre1 + b or the next walking picture two further on.
const char* const kPictureNames[kPictureCount] = {
    "arcade",    "tobr1",     "tobr2",     "tobr3",     "decor1",    "decor2",    "faux1a",
    "faux1b",    "faux1c",    "faux2a",    "faux2b",    "faux2c",    "faux3a",    "faux3b",
    "faux3c",    "polde1",    "polde1b",   "polde2",    "polde2b",   "polde3",    "polde3b",
    "ouille1",   "ouille1b",  "ouille2",   "ouille2b",  "ouille3",   "ouille3b",  "ouille4",
    "ouille4b",  "paille1",   "paille2",   "paille3",   "poutre1",   "poutre2",   "poutre3",
    "poutre4",   "poutre5",   "poutre6",   "brok1",     "brok2",     "brok3",     "chute1",
    "vie1",      "vie2",      "vie3",      "scorefix",  "chiffre01", "chiffre02", "chiffre03",
    "chiffre04", "chiffre05", "chiffre06", "chiffre07", "chiffre08", "chiffre09", "chiffre10",
};
// The position is the sound slot that Play takes as a plain number: 0 for a bonus, 1 for a throw,
// 4 for a jump. Reordering the names changes which event makes which sound.
const char* const kSoundNames[kSoundCount] = {"faux", "paille",   "mort",  "poutre",
                                              "saut", "gameover", "chute", "gagne"};

namespace {

constexpr const char* kModule = "kong";
// 640 by 480 pixels of two bytes, 614400 bytes in all.
constexpr int32_t kScreenBytes = 640 * 480 * 2;
constexpr uint16_t kDecorKey = 0x5555;

KongState g;
// The composed background (the scenery drawn into the picture) and the picture as loaded.
uint16_t* g_background = nullptr;
// Taken before any scenery is drawn in, so StartFall can wipe the first scenery and draw the
// second on a fresh picture.
uint16_t* g_backgroundCopy = nullptr;

// Turns a picture into its sprite index. SpzLoad uses up an index even when a file fails to load,
// so consecutive pictures keep consecutive indexes.
int32_t Pic(Picture p) {
    return g.picture[p];
}

int32_t SpriteWidth(int32_t sprite) {
    const SpzSprite* s = SpzGet(sprite);
    return s ? s->width : 0;
}
int32_t SpriteHeight(int32_t sprite) {
    const SpzSprite* s = SpzGet(sprite);
    return s ? s->height : 0;
}

// Counts the request in g.played before passing the slot on, so the count rises even for a sound
// that did not load.
void Play(int32_t slot) {
    ++g.played[slot];
    SoundPlay(slot);
}

bool OddFrame() {
    return (g.frame & 1) != 0;
}

// Moves the object vertically until its feet stand on a floor row; x stays. The sprite must
// already be the final one, since its height decides where the feet are.
void SetOntoFloor(int32_t object) {
    KongObject& o = Obj(object);
    const int32_t h = SpriteHeight(o.sprite);
    const int32_t f = o.y + h;
    // Each floor takes the feet from 20 above its row to 19 below: feet at 262 go to 255, feet at
    // 275 to 295. Anything from 315 down lands on 335.
    const int32_t row = f < 235 ? 215 : f < 275 ? 255 : f < 315 ? 295 : 335;
    o.y = row - h;
}

void FreeStraws() {
    for (int32_t i = 0; i < kObjCount; ++i) {
        if (Obj(i).type == kTypeStraw) ObjFree(i);
    }
}

// The decor's transparent colour, in the display's layout like every loaded key.
uint16_t DecorKey() {
    // At 15 bits the lowest green bit is dropped and red and green move down one, as for loaded
    // pixels: 0x5555 becomes 0x2AB5. With the 16-bit key the comparison in SpzBlit would not
    // match.
    if (g_game.pixelBits != 15) return kDecorKey;
    return static_cast<uint16_t>(((kDecorKey & 0xF800) | (kDecorKey & 0x07C0)) >> 1 |
                                 (kDecorKey & 0x1F));
}

// Leaves the engine's target on the background buffer; DrawFrame sets it to the surface again
// before it draws objects.
void DrawScenery(Picture decor) {
    SpzSetTarget(g_background, 1280);
    // Replaces the key read from the picture's file, and must come before the draw that uses it.
    if (SpzSprite* s = SpzGet(Pic(decor))) s->key = DecorKey();
    SpzDraw(Pic(decor), kOriginX, kOriginY);
}

// The schedule's next entry; the index is shared by the knight and the straws.
const Schedule& NextEntry() {
    // After entry 9 the index returns to 0. As straws also take entries when they cross a floor,
    // their number and timing shift the knight's later delays.
    const Schedule& e = kSchedule[g.scheduleIndex];
    g.scheduleIndex = (g.scheduleIndex + 1) % 10;
    return e;
}

// ---- behaviours

void KnightBehaviour(int32_t i);

// Starts the closing scene: bales and hero go, the second scenery appears and the knight is made
// anew with the falling picture. StepBehaviours calls it once the fall countdown runs out, after
// the behaviours have finished their pass.
void StartFall() {
    for (int32_t& bale : g.bales) {
        if (bale >= 0) ObjFree(bale);
        bale = -1;
    }
    if (g_background && g_backgroundCopy) std::memcpy(g_background, g_backgroundCopy, kScreenBytes);
    DrawScenery(kDecor2);
    // Freeing also clears the slot's state, so KnightBehaviour's test for a hit hero does not hold
    // up the fall.
    ObjFree(g.hero);
    // The countdown already loses one in the same StepBehaviours call, which tests it right after
    // the fall.
    g.winCountdown = 100;
    const int32_t oldY = Obj(g.knight).y;
    ObjFree(g.knight);
    // Created at its picture's default place, whose y is noted as the landing row; the old
    // knight's y is then put back so the fall starts from where he stood.
    const int32_t knight = ObjCreate(Pic(kChute1), -1, -1, KnightBehaviour);
    if (knight < 0) return;
    g.knight = knight;
    g.landingRow = Obj(knight).y;
    Obj(knight).y = oldY;
    Obj(knight).state = kKnightFalling;
}

// Moves one straw per step and frees it near the bottom. Floors do not stop it; crossing one may
// just give it a new sideways speed while dy stays as thrown.
void StrawBehaviour(int32_t i) {
    // Straws and knight stand still while the hero's hit timer runs.
    if (Obj(g.hero).state == kHeroHit) return;
    KongObject& s = Obj(i);
    if (s.y >= kStrawFreeRow) {
        ObjFree(i);
        return;
    }
    s.y += s.dy;
    s.x += s.dx;
    ObjSetSprite(i, s.sprite == Pic(kPaille3) ? Pic(kPaille2) : Pic(kPaille3));
    const int32_t feet = s.y + SpriteHeight(s.sprite);
    for (int32_t floor = 1; floor <= 4; ++floor) {
        const int32_t row = kFloorRow[floor];
        // Holds for whole numbers when the feet are exactly one below the row: feet 256 match row
        // 255, feet 255 and 257 do not.
        if (feet - 2 < row && row < feet) s.dx = NextEntry().dx;
    }
    // The sign test keeps a straw that is still beyond the edge from being turned back outwards on
    // the next step.
    if (s.x < kStrawLeftTurn && s.dx < 0) s.dx = -s.dx;
    if (s.x > kStrawRightTurn && s.dx > 0) s.dx = -s.dx;
}

// Alternates between two pictures, each for the delay of one schedule entry, and throws a straw on
// changing from the first to the second. After his state is set to falling he throws no more.
void KnightBehaviour(int32_t i) {
    if (Obj(g.hero).state == kHeroHit) return;
    KongObject& k = Obj(i);
    if (k.state == kKnightFalling) {
        // The fall goes 5 rows a step and the sound plays once, on the step that reaches the
        // landing row. From then on x changes sign on odd frames. Before StartFall sets it, the
        // landing row is 0, so a knight with positive y goes straight to that part.
        if (k.y < g.landingRow) {
            k.y += 5;
            if (k.y >= g.landingRow) Play(7);
        } else if (OddFrame()) {
            k.x = -k.x;
        }
        return;
    }
    if (k.timer > 0) {
        --k.timer;
        return;
    }
    const Schedule& e = NextEntry();
    // Both halves of the cycle use an entry. In a new game entry 0 gives the first straw dx 0 and
    // dy 1, then 18 steps of waiting; the next turn takes entry 1 just for its delay of 14.
    k.timer = e.delay;
    if (k.sprite == Pic(kBrok1)) {
        ObjSetSprite(i, Pic(kBrok2));
        // With -1, -1 the straw starts at its picture's default place plus the origin. When the
        // object table is full no straw appears, but the cycle goes on.
        const int32_t straw = ObjCreate(Pic(kPaille2), -1, -1, StrawBehaviour);
        if (straw >= 0) {
            Obj(straw).type = kTypeStraw;
            Obj(straw).dx = e.dx;
            Obj(straw).dy = e.dy;
        }
        Play(1);
    } else {
        ObjSetSprite(i, Pic(kBrok1));
    }
}

// Idle until HeroCollisions marks the item as vanishing, then walks through the three pictures of
// its chain and frees the object.
void BonusBehaviour(int32_t i) {
    KongObject& b = Obj(i);
    if (b.state != kBonusVanishing) return;
    --b.timer;
    if (b.timer >= 1) return;
    // Two steps per picture: the timer goes 2, 1, 0 and the change comes at 0. The hero sets it to
    // 0 on contact, so the first change comes at the item's next turn.
    b.timer = 2;
    const int32_t chains[3] = {Pic(kFaux1a), Pic(kFaux2a), Pic(kFaux3a)};
    for (int32_t first : chains) {
        if (b.sprite == first || b.sprite == first + 1) {
            // Each picture of the chain has its own default place, so the position is taken anew
            // instead of being kept.
            ObjSetSpriteAtDefault(i, b.sprite + 1);
            return;
        }
        if (b.sprite == first + 2) {
            ObjFree(i);
            return;
        }
    }
}

// Counts down the pause after a hit, then takes a life and puts the hero back at the start. With
// no life left, lives becomes -1 and he stays in the hit state with timer 0, which the first test
// then leaves alone.
void HeroHitTimer(int32_t i) {
    KongObject& h = Obj(i);
    if (h.timer == 0) return;
    // The changing sign of x also makes "GAME OVER" blink, since DrawFrame shows it while x is
    // above 0.
    if (OddFrame()) h.x = -h.x;
    if (--h.timer != 0) return;
    --g.lives;
    if (g.lives < 0) return;
    const int32_t icon = g.lives;  // vie3 at 2 lives, vie2 at 1, vie1 at 0
    if (icon >= 0 && icon < 3 && g.icons[icon] >= 0) {
        ObjFree(g.icons[icon]);
        g.icons[icon] = -1;
    }
    // Set directly, without ObjSetSprite's position correction, because the position is
    // overwritten next. It must precede SetOntoFloor, which needs this sprite's height.
    h.sprite = Pic(kOuille1);
    ObjSetPos(i, kHeroStartX, kHeroStartY);
    SetOntoFloor(i);
    h.state = kHeroOnFloor;
    h.facing = 2;
    // Clears the way, so that no straw from before the hit can strike him at the start.
    FreeStraws();
}

// Carries out one of the six remaining jump moves on each odd frame. Jump has already made move 0;
// when the counter reaches 7 the hero is set on the nearest floor row band and can walk again.
void HeroJumpStep(int32_t i) {
    KongObject& h = Obj(i);
    if (!OddFrame()) return;
    ++h.counter;
    if (h.counter > 6) {
        h.state = kHeroOnFloor;
        SetOntoFloor(i);
        return;
    }
    // Indexed by the counter, which is 1 to 6 here.
    static const Picture kLeft[7] = {kPolde1b, kPolde1b, kPolde2b, kPolde2b,
                                     kPolde3b, kPolde3b, kOuille1b};
    static const Picture kRight[7] = {kPolde1, kPolde1, kPolde2, kPolde2,
                                      kPolde3, kPolde3, kOuille1};
    const bool left = h.state == kHeroJumpLeft;
    int32_t dx = left ? -6 : 6;
    // Against the take-off floor's wall the jump goes straight up.
    if (left && h.x <= WalkLimitLeft(g.takeOffFloor)) dx = 0;
    if (!left && h.x >= WalkLimitRight(g.takeOffFloor)) dx = 0;
    // The seven moves of kJumpDy add up to 0 (-21 up, +21 down), so an unhindered jump returns to
    // its take-off row, 36 columns further on.
    const int32_t dy = kJumpDy[h.counter];
    ObjSetSprite(i, Pic(left ? kLeft[h.counter] : kRight[h.counter]));
    ObjMove(i, dx, dy);
    // A bale cancels the move but not the count: the jump still lasts as long, its heights no
    // longer add up to 0, and SetOntoFloor settles the rest on landing.
    if (ObjCollide(i, kTypeBale) != 0) ObjMove(i, -dx, -dy);
}

// Tests bonus items, straws and beams in turn. ObjCollide answers 0 for no contact, which works
// because slot 0 holds the score panel, an object of type 0.
void HeroCollisions(int32_t i) {
    KongObject& h = Obj(i);
    const int32_t bonus = ObjCollide(i, kTypeBonus);
    // Touching an item that is already vanishing gives nothing, so each item pays its 100 points
    // once.
    if (bonus != 0 && Obj(bonus).state != kBonusVanishing) {
        Obj(bonus).state = kBonusVanishing;
        Obj(bonus).timer = 0;
        Obj(bonus).reload = 2;
        g.bonus += 100;
        Play(0);
    }
    if (ObjCollide(i, kTypeStraw) != 0) {
        h.state = kHeroHit;
        h.timer = 80;
        // Lives are taken later, in HeroHitTimer; 0 here means the last one is in play, and the
        // game-over countdown starts instead of a return to the start.
        if (g.lives == 0) {
            g.gameOverCountdown = 80;
            Play(5);
        } else {
            Play(2);
        }
    }
    const int32_t beam = ObjCollide(i, kTypeBeam);
    // A beam whose top is level with the feet is one he stands on and does not count; he has to
    // meet it at another height.
    if (beam != 0 && Obj(beam).y != FeetRow(i)) {
        g.score += 1500;
        // The negative y takes the beam out of reach of further contacts without freeing its
        // object.
        Obj(beam).y = -Obj(beam).y;
        --g.beamsLeft;
        Play(3);
        if (g.beamsLeft == 0) {
            Play(6);
            g.score += g.bonus;
            // The countdown loses one in this same step, so StartFall runs at the end of the next.
            // A value above 0 also makes StepInput ignore the movement keys.
            g.fallCountdown = 2;
            Obj(g.knight).state = kKnightFalling;
            FreeStraws();
        }
    }
}

void HeroBehaviour(int32_t i) {
    KongObject& h = Obj(i);
    if (h.state == kHeroHit) {
        HeroHitTimer(i);
        return;
    }
    if (h.state == kHeroJumpLeft || h.state == kHeroJumpRight) {
        HeroJumpStep(i);
        // The jump states exclude the floor state, so this holds just on the landing frame;
        // contacts are tested again from the next step.
        if (h.state == kHeroOnFloor && h.counter > 6) return;  // landed: nothing more this frame
    }
    HeroCollisions(i);
}

// ---- the keys

void Walk(int32_t direction) {  // 1 left, 2 right
    const int32_t i = g.hero;
    KongObject& h = Obj(i);
    if (h.state != kHeroOnFloor) return;
    const bool left = direction == 1;
    // The first press in a new direction turns the hero without moving him. After a climb facing
    // is 0, so either key turns him first.
    if (h.facing != direction) {
        ObjSetSprite(i, Pic(left ? kOuille1b : kOuille1));
        h.facing = direction;
        return;
    }
    const int32_t first = Pic(left ? kOuille1b : kOuille1);
    int32_t next = h.sprite;
    for (int32_t f = 0; f < 4; ++f) {
        // Left and right pictures alternate in the load order, hence steps of 2. The fourth
        // picture, first + 6, leads back to first, and a sprite outside the cycle stays as it is.
        if (h.sprite == first + 2 * f) next = first + 2 * ((f + 1) % 4);
    }
    ObjSetSprite(i, next);
    // One full walking cycle costs 5 points while the score is above 5, even if a wall or bale
    // then refuses the move.
    if (next == first && g.score > 5) g.score -= 5;
    const int32_t floor = FloorOf(FeetRow(i));
    if (left ? h.x <= WalkLimitLeft(floor) : h.x >= WalkLimitRight(floor)) return;
    const int32_t feet = FeetRow(i);
    const int32_t ahead = left ? h.x - 3 : h.x + SpriteWidth(h.sprite) + 3;
    for (int32_t b = 0; b < kObjCount; ++b) {
        const KongObject& bale = Obj(b);
        if (bale.slot != kObjUsed || bale.sprite != Pic(kPaille1)) continue;
        const int32_t baleFeet = FeetRow(b);
        // A bale blocks when its bottom is about level with the feet (bale feet at 255 stop feet
        // from 253 to 256) and the point 3 columns ahead of the hero lies inside it.
        if (baleFeet - 3 < feet && feet < baleFeet + 2 && bale.x < ahead &&
            ahead < bale.x + SpriteWidth(bale.sprite)) {
            return;
        }
    }
    ObjMove(i, left ? -5 : 5, 0);
}

// Starts a climb at a ladder mark (up: its top is 35 rows above the feet; down: just below
// them) or goes on with one.
void Climb(bool up) {
    const int32_t i = g.hero;
    KongObject& h = Obj(i);
    const int32_t step = up ? -5 : 5;
    if (h.state == kHeroOnFloor) {
        if (FloorOf(FeetRow(i)) == 0) return;
        const int32_t feet = FeetRow(i);
        const int32_t centre = h.x + SpriteWidth(h.sprite) / 2;
        for (int32_t m = 0; m < kObjCount; ++m) {
            const KongObject& mark = Obj(m);
            if (mark.slot != kObjUsed || mark.sprite != g.mark) continue;
            // A mark at y 302 serves both ends of its ladder: going up from row 335, 300 is within
            // 4 of 302; going down from row 295, 302 is less than 10 below the feet.
            const bool row = up ? (mark.y - 4 < feet - 35 && feet - 35 < mark.y + 4)
                                : (feet < mark.y && mark.y < feet + 10);
            // The hero's centre must fall in a narrow strip: for a mark at x 242, from 243 to 249.
            if (!row || !(mark.x < centre && centre < mark.x + 8)) continue;
            h.state = kHeroClimbing;
            ObjSetSprite(i, Pic(kTobr2));
            h.counter = 0;
            ObjMove(i, 0, step);
            return;
        }
        return;
    }
    if (h.state != kHeroClimbing) return;
    // The counter runs 0, 1, 2: two steps show kTobr3, the third kTobr2.
    const int32_t old = h.counter++;
    if (old == 2) {
        ObjSetSprite(i, Pic(kTobr2));
        h.counter = 0;
    } else {
        ObjSetSprite(i, Pic(kTobr3));
    }
    ObjMove(i, 0, step);
    // The climb ends when the feet meet a floor row exactly. Floors are 40 rows apart and steps
    // are 5, so 8 steps lead from one to the next; another step size must divide 40 too.
    if (FloorOf(FeetRow(i)) != 0) {
        h.state = kHeroOnFloor;
        h.facing = 0;
        ObjSetSprite(i, Pic(kTobr1));
    }
}

// Starts a jump to the side he faces, to the right when facing is 0 after a climb, and makes its
// first move at once.
void Jump() {
    const int32_t i = g.hero;
    KongObject& h = Obj(i);
    if (h.state != kHeroOnFloor) return;
    Play(4);
    if (h.facing == 1) {
        ObjSetSprite(i, Pic(kPolde1b));
        h.state = kHeroJumpLeft;
    } else {
        ObjSetSprite(i, Pic(kPolde1));
        h.state = kHeroJumpRight;
    }
    // Read before the move below, because FloorOf knows exact rows and would answer 0 for feet
    // already 10 higher.
    g.takeOffFloor = FloorOf(FeetRow(i));
    h.counter = 0;
    ObjMove(i, 0, kJumpDy[0]);
}

void DrawNumber(int32_t value, int32_t x, int32_t y) {
    char text[16];
    std::snprintf(text, sizeof text, "%05d", value);
    for (int32_t k = 0; text[k] != 0; ++k) {
        // A minus sign draws nothing but still takes its 7 columns. The character 0 selects
        // kChiffre01 and 9 selects kChiffre10.
        if (text[k] < '0' || text[k] > '9') continue;
        SpzDraw(Pic(kChiffre01) + (text[k] - '0'), x + 7 * k, y);
    }
}

// Fills the object table. Slots are handed out from 0 upwards, so the order here is also the
// drawing order, back to front, and the order in which behaviours run.
void BuildLevel() {
    ObjResetAll();
    ObjSetOrigin(kOriginX, kOriginY);
    // Must stay the first object: ObjCollide cannot report a contact with slot 0, so that slot has
    // to hold something nobody collides with.
    ObjCreate(Pic(kScorefix), -1, -1, nullptr);
    for (int32_t b = 0; b < 6; ++b) {
        const int32_t beam = ObjCreate(Pic(kPoutre1) + b, -1, -1, nullptr);
        if (beam >= 0) Obj(beam).type = kTypeBeam;
    }
    for (int32_t b = 0; b < 7; ++b) {
        g.bales[b] = ObjCreateAt(Pic(kPaille1), kBales[b][0], kBales[b][1]);
        if (g.bales[b] >= 0) Obj(g.bales[b]).type = kTypeBale;
    }
    for (int32_t v = 0; v < 3; ++v) g.icons[v] = ObjCreate(Pic(kVie1) + v, -1, -1, nullptr);
    for (Picture f : {kFaux1a, kFaux2a, kFaux3a}) {
        const int32_t item = ObjCreate(Pic(f), -1, -1, BonusBehaviour);
        if (item >= 0) Obj(item).type = kTypeBonus;
    }
    for (const auto& m : kLadderMarks) ObjCreateAbs(g.mark, m[0], m[1]);
    g.hero = ObjCreate(Pic(kOuille1), kHeroStartX, kHeroStartY, HeroBehaviour);
    if (g.hero >= 0) {
        SetOntoFloor(g.hero);
        Obj(g.hero).state = kHeroOnFloor;
        Obj(g.hero).facing = 2;
    }
    g.knight = ObjCreate(Pic(kBrok1), -1, -1, KnightBehaviour);
    g.lives = 3;
}

}  // namespace

int32_t FloorOf(int32_t feetRow) {
    for (int32_t f = 1; f <= 4; ++f) {
        if (kFloorRow[f] == feetRow) return f;
    }
    return 0;
}

int32_t WalkLimitLeft(int32_t floor) {
    return floor == 4 ? 262 : floor == 3 ? 218 : 216;
}

int32_t WalkLimitRight(int32_t floor) {
    return floor == 4 ? 356 : floor == 3 ? 398 : 407;
}

const KongState& State() {
    return g;
}

int32_t FeetRow(int32_t object) {
    const KongObject& o = Obj(object);
    return o.y + SpriteHeight(o.sprite);
}

// The frame number rises after the behaviours, so in one step they and the keys see opposite
// parity: in the first step behaviours see frame 0, the walking keys frame 1.
void StepBehaviours() {
    ObjRunAll();
    ++g.frame;
    if (g.fallCountdown > 0 && --g.fallCountdown == 0) StartFall();
    if (g.winCountdown > 0 && --g.winCountdown == 0) g.result = 1;
}

StepOutcome Step(const StepKeys& keys) {
    StepBehaviours();
    return StepInput(keys);
}

StepOutcome StepInput(const StepKeys& keys) {
    StepOutcome out;
    if (g.fallCountdown == 0 && g.winCountdown == 0) {
        // Walking and climbing act on every second step, while a jump can start on any.
        if (OddFrame()) {
            if (keys.right) Walk(2);
            if (keys.left) Walk(1);
            if (keys.up) Climb(true);
            if (keys.down) Climb(false);
        }
        if (keys.space) Jump();
    }
    // Giving up uses the same hit state and 80-frame countdown as losing the last life; a
    // countdown already running is not restarted.
    if (keys.escape && g.gameOverCountdown == 0) {
        Obj(g.hero).state = kHeroHit;
        Obj(g.hero).timer = 80;
        g.gameOverCountdown = 80;
        Play(5);
        FreeStraws();
    }
    if (keys.plus) {
        // The shown sprite stays put when its neighbour has no pixels, so it does not pass over
        // gaps in the table.
        if (SpzIsValid(g.devSprite + 1)) ++g.devSprite;
        out.waitScan = SCAN_KP_PLUS;
    } else if (keys.minus) {
        if (SpzIsValid(g.devSprite - 1)) --g.devSprite;
        out.waitScan = SCAN_KP_MINUS;
    } else if (keys.star) {
        g.devView = !g.devView;
        out.waitScan = SCAN_KP_MULTIPLY;
    }
    if (keys.f12) g.result = 1;
    if (keys.f2) {
        ErrorReport(0, "Memory Failure.", "version 1.01", kModule, __LINE__);
        out.status = 3;
    }
    return out;
}

void DrawFrame(uint16_t* surface, int32_t pitchBytes) {
    if (g_background) Screen_CopyIn(g_background, surface, 480, 1280);
    // The target is set for each frame, since the surface is handed in anew and DrawScenery may
    // have left it elsewhere.
    SpzSetTarget(surface, pitchBytes);
    ObjDrawAll();
    DrawNumber(g.score, 196, 116);
    DrawNumber(g.score, 404, 116);
    DrawNumber(g.bonus, 398, 143);
    if (g.gameOverCountdown > 0 && Obj(g.hero).x > 0) {
        // ArcadeText takes y before x, the reverse of SpzDraw.
        ArcadeText(surface, 267, 281, "GAME OVER");
    }
    if (g.devView) {
        SpzDraw(g.devSprite, g_game.pointerX, g_game.pointerY);
        char line[96];
        std::snprintf(line, sizeof line, "HERO: X=%d Y=%d ", Obj(g.hero).x, Obj(g.hero).y);
        ArcadeText(surface, 0, 0, line);
        std::snprintf(line, sizeof line, "IDS=%d X=%d Y=%d ", g.devSprite, g_game.pointerX,
                      g_game.pointerY);
        ArcadeText(surface, 16, 0, line);
    }
}

// Counts frames shown, not steps: it goes on while a held developer key stops the game.
void AfterDraw() {
    if (g.gameOverCountdown > 0 && --g.gameOverCountdown == 0) g.result = 2;
}

}  // namespace kong

using namespace kong;

namespace {

StepKeys ReadKeys() {
    StepKeys k;
    k.right = KeybIsDown(SCAN_RIGHT) != 0;
    k.left = KeybIsDown(SCAN_LEFT) != 0;
    k.up = KeybIsDown(SCAN_UP) != 0;
    k.down = KeybIsDown(SCAN_DOWN) != 0;
    k.space = KeybIsDown(SCAN_SPACE) != 0;
    k.escape = KeybIsDown(SCAN_ESCAPE) != 0;
    k.plus = KeybIsDown(SCAN_KP_PLUS) != 0;
    k.minus = KeybIsDown(SCAN_KP_MINUS) != 0;
    k.star = KeybIsDown(SCAN_KP_MULTIPLY) != 0;
    k.f12 = KeybIsDown(SCAN_F12) != 0;
    k.f2 = KeybIsDown(SCAN_F2) != 0;
    return k;
}

}  // namespace

int32_t KongInit(PuzzleContext*) {
    // Score and bonus run on from one game to the next.
    const int32_t score = g.score, bonus = g.bonus;
    // Also clears the sprite indexes and object slots of the previous game, which are filled in
    // again below.
    g = KongState{};
    g.score = score;
    g.bonus = bonus;
    // Forgets the previous table without freeing its pixels, so KongClose must have run before a
    // second start.
    SpzReset();
    char folder[256];
    std::snprintf(folder, sizeof folder, "%s\\kong\\", PuzzlesRoot());
    SpzSetFolder(folder);
    for (int32_t p = 0; p < kPictureCount; ++p) {
        char name[64];
        std::snprintf(name, sizeof name, "%s.TGA", kPictureNames[p]);
        SpzLoad(name, &g.picture[p]);
    }
    // The background as loaded, kept whole; a smaller picture leaves the rest black.
    g_background = static_cast<uint16_t*>(MemAlloc(kScreenBytes));
    g_backgroundCopy = static_cast<uint16_t*>(MemAlloc(kScreenBytes));
    if (const SpzSprite* bg = SpzGet(Pic(kArcade)); bg && bg->pixels && g_background) {
        const int32_t w = bg->width < 640 ? bg->width : 640;
        const int32_t h = bg->height < 480 ? bg->height : 480;
        for (int32_t row = 0; row < h; ++row) {
            // Copied row by row because the source rows are as wide as the picture, while the
            // buffer's are 640 pixels.
            std::memcpy(g_background + row * 640, bg->pixels + static_cast<size_t>(row) * bg->width,
                        static_cast<size_t>(w) * 2);
        }
    }
    if (g_background && g_backgroundCopy) std::memcpy(g_backgroundCopy, g_background, kScreenBytes);
    SpzSprite mark;
    mark.kind = 2;
    mark.width = kMarkWidth;
    mark.height = kMarkHeight;
    // The mark has a size but no pixels, so it is an ordinary object that draws nothing. It must
    // exist before BuildLevel, which also needs the pictures' default places.
    g.mark = SpzAddRecord(mark);
    BuildLevel();
    DrawScenery(kDecor1);
    char path[300];
    for (int32_t s = 0; s < kSoundCount; ++s) {
        std::snprintf(path, sizeof path, "%s%s.wav", folder, kSoundNames[s]);
        SoundLoad(s, path);  // a missing sound stays silent
    }
    return 0;
}

int32_t KongRun(PuzzleContext* ctx) {
    puzzles::SetRunningPuzzle(19);
    // The game's speed is its step, one a frame every 16 ms: the port's frame pacing may not
    // hold the frames back below that while it runs.
    const int pacing = vl::media::GetFramePacing();
    // Raises just a limit between 1 and 59; 0 or less is left alone. The earlier value is restored
    // after the loop.
    if (pacing > 0 && pacing < 60) vl::media::SetFramePacing(60);
    uint32_t last = TimerGetTime();
    int32_t waitScan = 0;
    int32_t status = 0;
    while (status == 0) {
        WindPumpMessages();
        uint16_t* surface = nullptr;
        status = Screen_GetBackSurface(&surface);
        if (status != 0) break;
        if (surface == nullptr) {
            Screen_ReleaseBackSurface();
            ErrorReport(0, "", "version 1.01", "kong", __LINE__);
            ErrorShowFatal();
            status = 3;
            break;
        }
        DrawFrame(surface, g_game.screenPitch);
        AfterDraw();
        status = Screen_ReleaseBackSurface();
        if (status == 0) status = Screen_Flip();
        if (status != 0) break;
        // A developer key holds the game until it is let go; the frames go on being shown.
        if (waitScan != 0) {
            // Skips the wait and the step but not the drawing, so window messages are still
            // handled.
            if (KeybIsDown(waitScan) != 0) continue;
            waitScan = 0;
        }
        // The unsigned difference stays right when the timer wraps: from 0xFFFFFFF8 to 8 gives 16.
        while (static_cast<uint32_t>(TimerGetTime() - last) < 16) {
            vl::media::CurrentBackend().SleepMicroseconds(1000);
        }
        // Taken from the clock, not advanced by 16, so a slow frame is not made up for by several
        // quick steps.
        last = TimerGetTime();
        StepBehaviours();
        MouseRefresh();
        const StepOutcome out = StepInput(ReadKeys());
        waitScan = out.waitScan;
        status = out.status;
        if (status != 0 || g.result != 0) break;
    }
    // A loss and an ending through a status both report 0.
    ctx->result = g.result == 1 ? 1 : 0;
    vl::media::SetFramePacing(pacing);
    puzzles::SetRunningPuzzle(0);
    return status;
}

// Leaves g as it is, because the next KongInit reads the score and bonus from it. The buffers are
// set to null so that later drawing code skips them.
int32_t KongClose(PuzzleContext*) {
    SoundFreeAll();
    MemFree(g_background);
    MemFree(g_backgroundCopy);
    g_background = g_backgroundCopy = nullptr;
    SpzFreeAll();
    return 0;
}
