// Level 2: its still-picture scenes, its panoramas and its start procedure, in the order they
// are written. The catalogue chain runs through them backwards (LevelGetScript).
//
// The level's design: a village, the road out of it, a chapel, a farm with its well and
// vineyard, a market town and the castle beyond its drawbridge.
//
// clang-format off
// | Area | Panoramas           | Place        | What lies there                                 |
// |------|---------------------|--------------|-------------------------------------------------|
// | j    | c2j1 c2j2 c2j3 c2j8 | village      | start c2j1; 19 in 2j03t01; 17 and 18 in 2j03t03 |
// |      |                     |              | and 2j03t04; puzzle 7 in c2j3 opens the road    |
// |      |                     |              | (variable 9); 2J03V01 2J03V02 2J03V04           |
// | k    | c2k1 c2k2           | woodshed     | 20 (the axe) in 2k02t01                         |
// | q    | c2q1 c2q2 c2q3 c2q5 | road         | 2Q02V01 in c2q2                                 |
// | n    | c2n1 .. c2n5        | chapel       | the inscription 2n01t01 (18); puzzle 3 in c2n1  |
// |      |                     |              | opens the door (10); 22 in c2n3; puzzle 4 and   |
// |      |                     |              | 21 in 2n03t01 (14); 30 (the vial) in 2n03t02,   |
// |      |                     |              | poured in 2n03t03 (17); the end in 2n03t06;     |
// |      |                     |              | 2N03V01 2N03V02 2N03V03                         |
// | u    | c2u1 c2u2           | crypt        | the way from the chapel to the docks            |
// | t    | c2t1 .. c2t6        | farm         | 25 in c2t2; 24 (the rake) in 2t03t01; 2T02V01   |
// |      |                     |              | 2T02V02 2T03V01 2T03V02 2T03V03                 |
// | w    | c2w1 c2w2           | well         |                                                 |
// | v    | c2v1 c2v2 c2v3      | vineyard     | the axe cuts the brambles of 2v02t01 (15); 26   |
// |      |                     |              | in 2v02t03; the hut 2v02t05 seen from c2v2 and  |
// |      |                     |              | c2v3; 2V02V01                                   |
// | a    | c2a1 c2a2 c2a3      | abbey        |                                                 |
// | r    | c2r1 .. c2r5 c2r8   | market town  | 23 in 2r03t01; puzzle 6 in c2r5 lowers the      |
// |      | c2r10               |              | drawbridge (12) once the innkeeper has spoken;  |
// |      |                     |              | 2R01V01 2R01V02 2R02V01 .. 2R02V04 2R03V01      |
// |      |                     |              | 2R04V01 2R04V02                                 |
// | i    | c2i1 c2i2           | inn          | the innkeeper (22)                              |
// | d    | c2d1 c2d2           | docks        |                                                 |
// | y    | c2y1 c2y2 c2y3      | garage yard  | the looping beep "s058" in c2y1; 28 in 2y03t01; |
// |      |                     |              | the rake opens the grating of 2y02t03 (16): 27  |
// |      |                     |              | in 2y02t02; 2Y02V02 2Y03V01                     |
// | z    | c2z1 c2z2 c2z3 c2z8 | castle court | the guard of c2z8 opens the keep (28)           |
// | x    | c2x1 .. c2x5        | keep         | 29 in 2x01t01; puzzle 5 and 31 (the relic) in   |
// |      |                     |              | c2x3 (13); 2X01V01 2X02V02 2X05V01 2x03h01      |
// clang-format on
// (Numbers in brackets are the game variables set there.)
//
// The end: 2n03t06 sets variable 19 once the relic (31) and at least 8 anachronistic objects of
// the level are taken; until then it says what is missing. Variable 31 marks the altar's first
// words. Every object that unlocks something (the axe, the rake, the vial) lies where no lock
// of its own bars the way, and every puzzle can be tried again, so no order leaves the player
// stuck. The videos named after places ("2T02V02") play in the place their name gives.
#include <iterator>

#include "base/GameState.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneMedia.h"

using namespace levels;

namespace {

// Script flags of level 2 (0 and 1 belong to level 1).
constexpr int32_t kFlagHutFromV3 = 2;    // 2v02t05 was entered from c2v3 (else from c2v2)
constexpr int32_t kFlagBeepStopped = 3;  // c2y1's looping beep was left behind
constexpr int32_t kFlagPressHeard = 4;   // 2v03t02 has told its story

// The level's goal (the end-of-level test of the panel checks the same).
constexpr int32_t kRelic = 31;
constexpr int32_t kObjectsNeeded = 8;

// clang-format off
#define LEVEL2_PROCS(X)                                                                          \
    X(s2j03t01) X(s2j03t02) X(s2j03t03) X(s2j03t04) X(s2k02t01) X(s2k02t02) X(s2n01t01)          \
    X(s2n01t02) X(s2n03t01) X(s2n03t02) X(s2n03t03) X(s2n03t06) X(s2n03t04) X(s2r02t01)          \
    X(s2r02t02) X(s2r03t01) X(s2r03t02) X(s2t03t01) X(s2t03t02) X(s2v02t01) X(s2v03t02)          \
    X(s2v02t03) X(s2v02t04) X(s2v02t05) X(s2y03t01) X(s2y03t04) X(s2y02t02) X(s2y02t03)          \
    X(s2x01t01) X(s2x01t02)                                                                      \
    X(c2u2) X(c2u1) X(c2z8) X(c2z3) X(c2z2) X(c2z1) X(c2x5) X(c2x4) X(c2x3) X(c2x2) X(c2x1)      \
    X(c2y3) X(c2y2) X(c2y1) X(c2d2) X(c2d1) X(c2w2) X(c2w1) X(c2a3) X(c2a2) X(c2a1) X(c2i2)      \
    X(c2i1) X(c2v3) X(c2v2) X(c2v1) X(c2t6) X(c2t5) X(c2t4) X(c2t3) X(c2t2) X(c2t1) X(c2r8)      \
    X(c2r3) X(c2r10) X(c2r5) X(c2r2) X(c2r4) X(c2r1) X(c2n5) X(c2n4) X(c2n3) X(c2n2) X(c2n1)     \
    X(c2q5) X(c2q3) X(c2q2) X(c2q1) X(c2k2) X(c2k1) X(c2j8) X(c2j3) X(c2j2) X(c2j1)
// clang-format on

#define LEVEL2_DECLARE(name) void* name(int32_t message);
LEVEL2_PROCS(LEVEL2_DECLARE)
#undef LEVEL2_DECLARE

#define SCENE LEVEL_SCENE
#define PLAIN LEVEL_PLAIN

// ------------------------------------------------------------------ still scenes

// The shop: the lighter on the counter, the guide with the CD in its sleeve on the shelf.
SCENE(k2j03t01, "2j03t01", kStill, s2j03t01, "jco004 po010", "2J03V01", "", "", Take(S(1)),
      Go(kBack, c2j3))
PLAIN(k2j03t02, "2j03t02", kStill, s2j03t02, Go(kBack, c2j3))
SCENE(k2j03t03, "2j03t03", kStill, s2j03t03, "", "", "", "", Go(kBack, c2j3), Take(S(1)),
      Take(S(2)))
SCENE(k2j03t04, "2j03t04", kStill, s2j03t04, "s041", "", "", "", Take(S(2)), Go(kBack, c2j3))
SCENE(k2k02t01, "2k02t01", kStill, s2k02t01, "jco006", "", "", "", Take(S(1)), Go(kBack, c2k2))
PLAIN(k2k02t02, "2k02t02", kStill, s2k02t02, Go(kBack, c2k2))
// The chapel door: its inscription, then the door open.
SCENE(k2n01t01, "2n01t01", kStill, s2n01t01, "c002", "", "", "", Go(kBack, c2n1))
PLAIN(k2n01t02, "2n01t02", kStill, s2n01t02, Go(S(1), c2n2), Go(kBack, c2n1))
SCENE(k2n03t01, "2n03t01", kStill, s2n03t01, "jcd005 gd003", "2N03V03", "", "4", Take(S(1)),
      Go(kBack, c2n3))
PLAIN(k2n03t02, "2n03t02", kStill, s2n03t02, Take(S(2)), Go(kBack, c2n3))
SCENE(k2n03t03, "2n03t03", kStill, s2n03t03, "c004 s045 jcd006", "2N03V02", "", "", Use(S(2)),
      Go(kBack, c2n3))
SCENE(k2n03t06, "2n03t06", kStill, s2n03t06, "c005 jco010 jcd007", "", "", "", Go(kBack, c2n3))
PLAIN(k2n03t04, "2n03t04", kStill, s2n03t04, Go(kBack, c2n3))
// The market stall: two go zones without target show the stallholders.
SCENE(k2r02t01, "2r02t01", kStill, s2r02t01, "so003", "2R02V01 2R02V02", "", "", Go(kBack, c2r2),
      Go(S(1), nullptr), Go(S(2), nullptr))
// Pass-through: the market's two scenes, then back.
SCENE(k2r02t02, "2r02t02", kNone, s2r02t02, "", "2R02V03 2R02V04", "", "", Go(kBack, c2r2))
SCENE(k2r03t01, "2r03t01", kStill, s2r03t01, "jco014", "", "", "", Take(S(1)), Go(kBack, c2r3))
PLAIN(k2r03t02, "2r03t02", kStill, s2r03t02, Go(kBack, c2r3))
SCENE(k2t03t01, "2t03t01", kStill, s2t03t01, "jco011", "", "", "", Take(S(2)), Go(kBack, c2t3))
PLAIN(k2t03t02, "2t03t02", kStill, s2t03t02, Go(kBack, c2t3))
SCENE(k2v02t01, "2v02t01", kStill, s2v02t01, "s046 jco012", "", "", "", Use(S(1)), Go(kBack, c2v2))
SCENE(k2v03t02, "2v03t02", kStill, s2v03t02, "c006", "", "", "", Go(kBack, c2v3))
SCENE(k2v02t03, "2v02t03", kStill, s2v02t03, "gd011", "", "", "", Take(S(1)), Go(kBack, c2v2))
PLAIN(k2v02t04, "2v02t04", kStill, s2v02t04, Go(kBack, c2v2))
// Two ways back, chosen by the panorama the hut was seen from.
SCENE(k2v02t05, "2v02t05", kStill, s2v02t05, "po011", "", "", "", Go(BackHalfRect(0), c2v2),
      Go(BackHalfRect(1), c2v3))
SCENE(k2y03t01, "2y03t01", kStill, s2y03t01, "gd016", "", "", "", Take(S(1)), Go(kBack, c2y3))
PLAIN(k2y03t04, "2y03t04", kStill, s2y03t04, Go(kBack, c2y3))
SCENE(k2y02t02, "2y02t02", kStill, s2y02t02, "jco017", "", "", "", Take(S(2)), Go(kBack, c2y2))
// The drain grating: its use zone is declared only while the grating is shut.
SCENE(k2y02t03, "2y02t03", kStill, s2y02t03, "s048 jcd011", "", "", "", Go(kBack, c2y2), Use(S(2)))
SCENE(k2x01t01, "2x01t01", kStill, s2x01t01, "jco018", "", "", "", Take(S(1)), Go(kBack, c2x1))
PLAIN(k2x01t02, "2x01t02", kStill, s2x01t02, Go(kBack, c2x1))

// ------------------------------------------------------------------ panoramas

PLAIN(kc2u2, "c2u2", kWarp, c2u2, Go(P(0, 2), c2u1), Go(P(1, 2), c2d2, 0, 3.14f, 0.05f))
PLAIN(kc2u1, "c2u1", kWarp, c2u1, Go(P(0, 2), c2n5, 0, 0.40f, 0.02f), Go(P(1, 2), c2u2))
SCENE(kc2z8, "c2z8", kWarp, c2z8, "so006", "", "", "", Go(P(0, 2), c2z2), Look(P(1, 2)))
// Gated zone: the keep's door opens once the guard of c2z8 has spoken (variable 28).
PLAIN(kc2z3, "c2z3", kWarp, c2z3, Go(P(0, 3), c2z1), Go(P(1, 3), c2z2),
      Go(P(2, 3), c2x1, kOff, 1.57f, 0.02f))
PLAIN(kc2z2, "c2z2", kWarp, c2z2, Go(P(0, 3), c2z1), Go(P(1, 3), c2z3), Go(P(2, 3), c2z8))
PLAIN(kc2z1, "c2z1", kWarp, c2z1, Go(P(0, 3), c2r5), Go(P(1, 3), c2z2), Go(P(2, 3), c2z3))
SCENE(kc2x5, "c2x5", kWarp, c2x5, "so007", "2X05V01", "", "", Go(P(0, 2), c2x4), Take(P(1, 2)))
PLAIN(kc2x4, "c2x4", kWarp, c2x4, Go(P(0, 3), c2x2), Go(P(1, 3), c2x3), Go(P(2, 3), c2x5))
// Puzzle gate: the relic's case (puzzle 5).
SCENE(kc2x3, "c2x3", kWarp, c2x3, "jco019 gd003", "2x03h01", "", "5", Go(P(0, 3), c2x2),
      Go(P(1, 3), c2x4), Take(P(2, 3)))
SCENE(kc2x2, "c2x2", kWarp, c2x2, "", "2X02V02", "", "", Go(P(0, 4), c2x1), Go(P(1, 4), c2x3),
      Go(P(2, 4), c2x4), Look(P(3, 4)))
SCENE(kc2x1, "c2x1", kWarp, c2x1, "", "2X01V01", "", "", Go(P(0, 3), c2z3), Go(P(1, 3), c2x2),
      Look(P(2, 3)))
SCENE(kc2y3, "c2y3", kWarp, c2y3, "", "2Y03V01", "", "", Go(P(0, 3), c2y1), Go(P(1, 3), c2y2),
      Look(P(2, 3)))
SCENE(kc2y2, "c2y2", kWarp, c2y2, "", "2Y02V02", "", "", Go(P(0, 4), c2y1), Go(P(1, 4), c2y3),
      Look(P(2, 4)), Go(P(3, 4), nullptr))
// Looping voice: the garage box beeps until it is taken or the player has gone towards it.
SCENE(kc2y1, "c2y1", kWarp, c2y1, "s058 jco005", "", "", "", Go(P(0, 3), c2r10), Go(P(1, 3), c2y2),
      Go(P(2, 3), nullptr))
PLAIN(kc2d2, "c2d2", kWarp, c2d2, Go(P(0, 2), c2d1), Go(P(1, 2), c2u2))
PLAIN(kc2d1, "c2d1", kWarp, c2d1, Go(P(0, 2), c2r8), Go(P(1, 2), c2d2))
SCENE(kc2w2, "c2w2", kWarp, c2w2, "so002", "", "", "", Go(P(0, 3), c2w1), Go(P(1, 3), c2w1),
      Look(P(2, 3)))
PLAIN(kc2w1, "c2w1", kWarp, c2w1, Go(P(0, 3), c2t6), Go(P(1, 3), c2w2), Go(P(2, 3), c2v1))
PLAIN(kc2a3, "c2a3", kWarp, c2a3, Go(P(0, 2), c2a1), Go(P(1, 2), c2a2))
SCENE(kc2a2, "c2a2", kWarp, c2a2, "so005", "", "", "", Go(P(0, 3), c2a1), Go(P(1, 3), c2a3),
      Look(P(2, 3)))
PLAIN(kc2a1, "c2a1", kWarp, c2a1, Go(P(0, 3), c2q5), Go(P(1, 3), c2a2), Go(P(2, 3), c2a3))
SCENE(kc2i2, "c2i2", kWarp, c2i2, "po015", "", "", "", Go(P(0, 2), c2i1), Look(P(1, 2)))
SCENE(kc2i1, "c2i1", kWarp, c2i1, "po014", "", "", "", Go(P(0, 3), c2r4), Go(P(1, 3), c2i2),
      Look(P(2, 3)))
// Came-from flag: the hut 2v02t05 is seen from c2v3 (zone 3) and from c2v2 (zone 3).
PLAIN(kc2v3, "c2v3", kWarp, c2v3, Go(P(0, 4), c2v1), Go(P(1, 4), c2v2), Look(P(2, 4), s2v03t02),
      Look(P(3, 4)))
SCENE(kc2v2, "c2v2", kWarp, c2v2, "", "2V02V01", "", "", Go(P(0, 4), c2v1), Go(P(1, 4), c2v3),
      Look(P(2, 4)), Look(P(3, 4)))
PLAIN(kc2v1, "c2v1", kWarp, c2v1, Go(P(0, 3), c2w1), Go(P(1, 3), c2v2), Go(P(2, 3), c2v3))
PLAIN(kc2t6, "c2t6", kWarp, c2t6, Go(P(0, 3), c2t4), Go(P(1, 3), c2t5),
      Go(P(2, 3), c2w1, 0, 4.71f, 0.02f))
PLAIN(kc2t5, "c2t5", kWarp, c2t5, Go(P(0, 3), c2t3), Go(P(1, 3), c2t4), Go(P(2, 3), c2t6))
PLAIN(kc2t4, "c2t4", kWarp, c2t4, Go(P(0, 3), c2t1), Go(P(1, 3), c2t5), Go(P(2, 3), c2t6))
SCENE(kc2t3, "c2t3", kWarp, c2t3, "", "2T03V01 2T03V02 2T03V03", "", "", Go(P(0, 4), c2t2),
      Go(P(1, 4), c2t5), Look(P(2, 4)), Look(P(3, 4)))
// The golf club lies in the meadow (the take zone, declared while it is there).
SCENE(kc2t2, "c2t2", kWarp, c2t2, "gd009", "2T02V01 2T02V02", "", "", Go(P(0, 4), c2t1),
      Go(P(1, 4), c2t3), Look(P(2, 4)), Take(P(3, 4)))
PLAIN(kc2t1, "c2t1", kWarp, c2t1, Go(P(0, 3), c2q3), Go(P(1, 3), c2t2), Go(P(2, 3), c2t4))
PLAIN(kc2r8, "c2r8", kWarp, c2r8, Go(P(0, 3), c2r5), Go(P(1, 3), c2r10), Go(P(2, 3), c2d1))
SCENE(kc2r3, "c2r3", kWarp, c2r3, "po013", "2R03V01", "", "", Go(P(0, 3), c2r2), Go(P(1, 3), c2r4),
      Look(P(2, 3)))
PLAIN(kc2r10, "c2r10", kWarp, c2r10, Go(P(0, 3), c2r2), Go(P(1, 3), c2r8), Go(P(2, 3), c2y1))
// Puzzle gate and gated zone: the winch of the drawbridge (puzzle 6) opens the way to c2z1.
SCENE(kc2r5, "c2r5", kWarp, c2r5, "gd013 s047 gd003", "", "", "6", Go(P(0, 4), c2r4),
      Go(P(1, 4), c2r8), Go(P(2, 4), c2z1, kOff, 0.02f, 0.02f), Take(P(3, 4)))
PLAIN(kc2r2, "c2r2", kWarp, c2r2, Go(P(0, 5), c2r1), Go(P(1, 5), c2r3), Go(P(2, 5), c2r10),
      Look(P(3, 5), s2r02t01), Look(P(4, 5), s2r02t02))
SCENE(kc2r4, "c2r4", kWarp, c2r4, "", "2R04V01 2R04V02", "", "", Go(P(0, 5), c2r1),
      Go(P(1, 5), c2r3), Go(P(2, 5), c2r5), Go(P(3, 5), c2i1), Go(P(4, 5), nullptr))
SCENE(kc2r1, "c2r1", kWarp, c2r1, "po012", "2R01V01 2R01V02", "", "", Go(P(0, 5), c2q5),
      Go(P(1, 5), c2r2), Go(P(2, 5), c2r4), Go(P(3, 5), nullptr), Take(P(4, 5)))
PLAIN(kc2n5, "c2n5", kWarp, c2n5, Go(P(0, 3), c2n4), Go(P(1, 3), c2n3),
      Go(P(2, 3), c2u1, 0, 3.14f, 0.10f))
PLAIN(kc2n4, "c2n4", kWarp, c2n4, Go(P(0, 3), c2n3), Go(P(1, 3), c2n2), Go(P(2, 3), c2n5))
// Variant choice (the chest, the altar) and picture variant: c2n3b while the dragonal is there.
SCENE(kc2n3, "c2n3", kWarp, c2n3, "jco008", "2N03V01", "c2n3b", "", Go(P(0, 6), c2n2),
      Go(P(1, 6), c2n4), Go(P(2, 6), c2n5), Look(P(3, 6), s2n03t01), Look(P(4, 6)), Take(P(5, 6)))
PLAIN(kc2n2, "c2n2", kWarp, c2n2, Go(P(0, 3), c2n1), Go(P(1, 3), c2n3), Go(P(2, 3), c2n4))
// Puzzle gate and gated zone: the door's lock (puzzle 3), once its inscription is read.
SCENE(kc2n1, "c2n1", kWarp, c2n1, "jcd004 s043 gd003", "", "", "3", Go(P(0, 4), c2q2),
      Go(P(1, 4), c2n2, kOff), Look(P(2, 4)), Take(P(3, 4)))
PLAIN(kc2q5, "c2q5", kWarp, c2q5, Go(P(0, 3), c2q3), Go(P(1, 3), c2r1, 0, 1.20f, 0.02f),
      Go(P(2, 3), c2a1))
PLAIN(kc2q3, "c2q3", kWarp, c2q3, Go(P(0, 4), c2q1), Go(P(1, 4), c2q2), Go(P(2, 4), c2q5),
      Go(P(3, 4), c2t1))
SCENE(kc2q2, "c2q2", kWarp, c2q2, "gd004", "2Q02V01", "", "", Go(P(0, 4), c2q1), Go(P(1, 4), c2q3),
      Go(P(2, 4), c2n1), Take(P(3, 4)))
PLAIN(kc2q1, "c2q1", kWarp, c2q1, Go(P(0, 3), c2j2, 0, 1.66f, 0.02f), Go(P(1, 3), c2q2),
      Go(P(2, 3), c2q3))
PLAIN(kc2k2, "c2k2", kWarp, c2k2, Go(P(0, 3), c2k1), Go(P(1, 3), c2j8), Look(P(2, 3)))
PLAIN(kc2k1, "c2k1", kWarp, c2k1, Go(P(0, 3), c2j1), Go(P(1, 3), c2k2), Go(P(2, 3), c2k2))
SCENE(kc2j8, "c2j8", kWarp, c2j8, "jcd001", "", "", "", Go(P(0, 3), c2j1), Go(P(1, 3), c2k2),
      Look(P(2, 3)))
// Puzzle gate: the shop's strongbox (puzzle 7) opens the road (variable 9).
SCENE(kc2j3, "c2j3", kWarp, c2j3, "jco003 gd003", "2J03V04 2J03V02", "", "7", Go(P(0, 5), c2j1),
      Go(P(1, 5), c2j2), Look(P(2, 5)), Look(P(3, 5), s2j03t01), Take(P(4, 5)))
// Gated zone: the road (c2q1) opens with variable 9.
PLAIN(kc2j2, "c2j2", kWarp, c2j2, Go(P(0, 3), c2j1), Go(P(1, 3), c2j3),
      Go(P(2, 3), c2q1, kOff, 4.71f, 0.02f))
SCENE(kc2j1, "c2j1", kWarp, c2j1, "jco001", "", "", "", Go(P(0, 5), c2j2), Go(P(1, 5), c2j8),
      Go(P(2, 5), c2j3), Go(P(3, 5), c2k1), Look(P(4, 5)))

// ------------------------------------------------------------------ start procedure

constexpr SceneSpec kLevel2{"level2", kNone, nullptr, 0, level2, "", "", "", ""};

constexpr const SceneSpec* kLevel2Scenes[] = {
    &k2j03t01, &k2j03t02, &k2j03t03, &k2j03t04, &k2k02t01, &k2k02t02, &k2n01t01, &k2n01t02,
    &k2n03t01, &k2n03t02, &k2n03t03, &k2n03t06, &k2n03t04, &k2r02t01, &k2r02t02, &k2r03t01,
    &k2r03t02, &k2t03t01, &k2t03t02, &k2v02t01, &k2v03t02, &k2v02t03, &k2v02t04, &k2v02t05,
    &k2y03t01, &k2y03t04, &k2y02t02, &k2y02t03, &k2x01t01, &k2x01t02, &kc2u2,    &kc2u1,
    &kc2z8,    &kc2z3,    &kc2z2,    &kc2z1,    &kc2x5,    &kc2x4,    &kc2x3,    &kc2x2,
    &kc2x1,    &kc2y3,    &kc2y2,    &kc2y1,    &kc2d2,    &kc2d1,    &kc2w2,    &kc2w1,
    &kc2a3,    &kc2a2,    &kc2a1,    &kc2i2,    &kc2i1,    &kc2v3,    &kc2v2,    &kc2v1,
    &kc2t6,    &kc2t5,    &kc2t4,    &kc2t3,    &kc2t2,    &kc2t1,    &kc2r8,    &kc2r3,
    &kc2r10,   &kc2r5,    &kc2r2,    &kc2r4,    &kc2r1,    &kc2n5,    &kc2n4,    &kc2n3,
    &kc2n2,    &kc2n1,    &kc2q5,    &kc2q3,    &kc2q2,    &kc2q1,    &kc2k2,    &kc2k1,
    &kc2j8,    &kc2j3,    &kc2j2,    &kc2j1,    &kLevel2,
};
static_assert(std::size(kLevel2Scenes) == 85);

constexpr SceneMove kLevel2Moves[] = {
    {level2, c2j1},       {s2j03t01, c2j3},     {s2j03t03, s2j03t02}, {s2j03t03, s2j03t04},
    {s2j03t04, s2j03t02}, {s2k02t01, s2k02t02}, {s2n03t01, s2n03t04}, {s2n03t02, s2n03t03},
    {s2n03t03, s2n03t06}, {s2r02t02, c2r2},     {s2r03t01, s2r03t02}, {s2t03t01, s2t03t02},
    {s2v02t01, s2v02t03}, {s2v02t01, s2v02t04}, {s2v02t03, s2v02t04}, {s2y03t01, s2y03t04},
    {s2y02t02, s2y02t03}, {s2y02t03, s2y02t02}, {s2x01t01, s2x01t02}, {c2x1, s2x01t01},
    {c2x1, s2x01t02},     {c2y3, s2y03t01},     {c2y3, s2y03t04},     {c2y2, s2y02t02},
    {c2y2, s2y02t03},     {c2y1, c2y3},         {c2v3, s2v02t05},     {c2v2, s2v02t01},
    {c2v2, s2v02t03},     {c2v2, s2v02t04},     {c2v2, s2v02t05},     {c2t3, s2t03t01},
    {c2t3, s2t03t02},     {c2t2, c2t2},         {c2r3, s2r03t01},     {c2r3, s2r03t02},
    {c2n3, c2n3},         {c2n3, s2n03t02},     {c2n3, s2n03t03},     {c2n3, s2n03t06},
    {c2n1, s2n01t01},     {c2n1, s2n01t02},     {c2k2, s2k02t01},     {c2k2, s2k02t02},
    {c2j3, s2j03t02},     {c2j3, s2j03t03},     {c2j3, s2j03t04},
};
constexpr SceneGift kLevel2Gifts[] = {
    {s2j03t03, 17}, {s2j03t03, 18}, {s2j03t04, 18}, {s2j03t01, 19}, {s2k02t01, 20}, {s2n03t01, 21},
    {c2n3, 22},     {s2r03t01, 23}, {s2t03t01, 24}, {c2t2, 25},     {s2v02t03, 26}, {s2y02t02, 27},
    {s2y03t01, 28}, {s2x01t01, 29}, {s2n03t02, 30}, {c2x3, 31},
};
constexpr SceneProc kLevel2Goal[] = {s2n03t06};

constexpr LevelScript kLevel2Script{2,
                                    1,
                                    kLevel2Scenes,
                                    int32_t(std::size(kLevel2Scenes)),
                                    level2,
                                    kLevel2Moves,
                                    int32_t(std::size(kLevel2Moves)),
                                    kLevel2Gifts,
                                    int32_t(std::size(kLevel2Gifts)),
                                    kLevel2Goal,
                                    int32_t(std::size(kLevel2Goal))};

// ------------------------------------------------------------------ shared pieces

// Puzzle gate, with level 2's failure line.
bool PuzzleGate(int32_t puzzle, int32_t zone, int32_t variable) {
    return levels::PuzzleGate(puzzle, zone, variable, "gd003");
}

// Came-from flag: of the hut's two ways back only the one towards where the player came from.
void EnterHut(const SceneSpec& scene) {
    EnterScene(scene);
    ZoneDisable(ScriptFlag(kFlagHutFromV3) != 0 ? 0 : 1);
}

void LookAtHut(int32_t fromV3) {
    ScriptFlag(kFlagHutFromV3) = fromV3;
    Go(s2v02t05);
}

// ------------------------------------------------------------------ still procedures

void* s2j03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2j03t01);
    if (Entering(m)) {
        if (Taken(19)) {
            Voice("po010");
            Go(c2j3);
            return nullptr;
        }
        Video("2J03V01");
        EnterScene(k2j03t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) {
        Give(19);
        Voice("jco004");
        Go(c2j3);
    }
    return nullptr;
}

void* s2j03t02(int32_t m) {
    return PlainScene(m, k2j03t02);
}

// The guide alone (zone 1), or the CD in its sleeve with the guide (zone 2).
void* s2j03t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2j03t03);
    if (Entering(m)) {
        if (RedirectIf(Taken(17) && Taken(18), s2j03t02)) return nullptr;
        if (RedirectIf(Taken(17), s2j03t04)) return nullptr;
        EnterScene(k2j03t03);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) TakeObject(17, s2j03t04);
    if (Clicked(2)) {
        Give(18);
        TakeObject(17, s2j03t02);
    }
    return nullptr;
}

void* s2j03t04(int32_t m) {
    return ObjectCloseUp(m, k2j03t04, 18, s2j03t02, 0, "s041");
}

void* s2k02t01(int32_t m) {
    return ObjectCloseUp(m, k2k02t01, 20, s2k02t02, 0, "jco006");
}

void* s2k02t02(int32_t m) {
    return PlainScene(m, k2k02t02);
}

// Reading the inscription tells how the lock works (variable 18).
void* s2n01t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2n01t01);
    if (Entering(m)) {
        EnterScene(k2n01t01);
        SetVar(18, 1);
        Voice("c002");
    }
    EngineHandled();
    return nullptr;
}

void* s2n01t02(int32_t m) {
    return PlainScene(m, k2n01t02);
}

// The chest (puzzle 4) holds the postman's bag.
void* s2n03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2n03t01);
    if (Entering(m)) {
        if (RedirectIf(Var(14) == 1, s2n03t04)) return nullptr;
        EnterScene(k2n03t01);
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (PuzzleSolved(4)) {
        Video("2N03V03");
        Give(21);
        Voice("jcd005");
        SetVar(14, 1);
        Go(s2n03t04);
    } else {
        Voice("gd003");
    }
    return nullptr;
}

void* s2n03t02(int32_t m) {
    return ObjectCloseUp(m, k2n03t02, 30, s2n03t03, 0, nullptr);
}

// The altar's basin: the blue vial (30) is poured into it.
void* s2n03t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2n03t03);
    if (Entering(m)) {
        if (RedirectIf(Var(17) == 1, s2n03t06)) return nullptr;
        EnterScene(k2n03t03);
        if (Var(31) == 0) {
            Voice("c004");
            SetVar(31, 1);
        }
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (UseHeld(30)) {
        Video("2N03V02");
        Voice("s045");
        SetVar(17, 1);
        Go(s2n03t06);
    } else {
        Voice("jcd006");
    }
    return nullptr;
}

// The potion: the level may end once the relic and enough objects are there (variable 19).
void* s2n03t06(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2n03t06);
    if (Entering(m)) {
        EnterScene(k2n03t06);
        if (Var(19) == 0 && LevelGoalMet(kRelic, 2, kObjectsNeeded)) {
            Voices("c005", "jco010");
            SetVar(19, 1);
        } else if (Var(19) == 0) {
            Voice("jcd007");
        }
    }
    EngineHandled();
    return nullptr;
}

void* s2n03t04(int32_t m) {
    return PlainScene(m, k2n03t04);
}

void* s2r02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2r02t01);
    if (Entering(m)) EnterScene(k2r02t01);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Video("2R02V01");
        Voice("so003");
    }
    if (Clicked(2)) Video("2R02V02");
    return nullptr;
}

// Pass-through: no picture, the market's two scenes and back to c2r2.
void* s2r02t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2r02t02);
    if (Entering(m)) DeclareZones(k2r02t02);
    if (EngineHandled()) return nullptr;
    Video("2R02V03");
    Video("2R02V04");
    Go(c2r2);
    return nullptr;
}

void* s2r03t01(int32_t m) {
    return ObjectCloseUp(m, k2r03t01, 23, s2r03t02, 0, "jco014");
}

void* s2r03t02(int32_t m) {
    return PlainScene(m, k2r03t02);
}

void* s2t03t01(int32_t m) {
    return ObjectCloseUp(m, k2t03t01, 24, s2t03t02, 0, "jco011");
}

void* s2t03t02(int32_t m) {
    return PlainScene(m, k2t03t02);
}

// The brambles: only the axe (20) cuts through.
void* s2v02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2v02t01);
    if (Entering(m)) {
        if (RedirectIf(Var(15) == 1, Taken(26) ? s2v02t04 : s2v02t03)) return nullptr;
        EnterScene(k2v02t01);
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (UseHeld(20)) {
        Voice("s046");
        SetVar(15, 1);
        Go(s2v02t03);
    } else {
        Voice("jco012");
    }
    return nullptr;
}

// Once per run: the old press tells its story.
void* s2v03t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2v03t02);
    if (Entering(m)) {
        EnterScene(k2v03t02);
        if (OncePerRun(kFlagPressHeard)) Voice("c006");
    }
    EngineHandled();
    return nullptr;
}

void* s2v02t03(int32_t m) {
    return ObjectCloseUp(m, k2v02t03, 26, s2v02t04, 0, "gd011");
}

void* s2v02t04(int32_t m) {
    return PlainScene(m, k2v02t04);
}

void* s2v02t05(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2v02t05);
    if (Entering(m)) {
        EnterHut(k2v02t05);
        Voice("po011");
    }
    EngineHandled();
    return nullptr;
}

// The garage box: taking it silences its beep.
void* s2y03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2y03t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(28), s2y03t04)) return nullptr;
        EnterScene(k2y03t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) {
        StopLoopingVoice();
        Give(28);
        Voice("gd016");
        Go(s2y03t04);
    }
    return nullptr;
}

void* s2y03t04(int32_t m) {
    return PlainScene(m, k2y03t04);
}

void* s2y02t02(int32_t m) {
    return ObjectCloseUp(m, k2y02t02, 27, s2y02t03, 0, "jco017");
}

// The drain grating: the rake (24) lifts it and brings the syringe up.
void* s2y02t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k2y02t03);
    if (Entering(m)) {
        if (RedirectIf(Var(16) == 1 && !Taken(27), s2y02t02)) return nullptr;
        EnterScene(k2y02t03, Var(16) == 0 ? 2 : 1);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    if (UseHeld(24)) {
        Voice("s048");
        SetVar(16, 1);
        Go(s2y02t02);
    } else {
        Voice("jcd011");
    }
    return nullptr;
}

void* s2x01t01(int32_t m) {
    return ObjectCloseUp(m, k2x01t01, 29, s2x01t02, 0, "jco018");
}

void* s2x01t02(int32_t m) {
    return PlainScene(m, k2x01t02);
}

// ------------------------------------------------------------------ panorama procedures

void* c2u2(int32_t m) {
    return PlainScene(m, kc2u2);
}
void* c2u1(int32_t m) {
    return PlainScene(m, kc2u1);
}

// The guard lets the player into the keep once he has been spoken to (variable 28).
void* c2z8(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2z8);
    if (Entering(m)) EnterScene(kc2z8);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Voice("so006");
        SetVar(28, 1);
    }
    return nullptr;
}

void* c2z3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2z3);
    EnterGated(m, kc2z3, 2, 28, false);
    EngineHandled();
    return nullptr;
}

void* c2z2(int32_t m) {
    return PlainScene(m, kc2z2);
}
void* c2z1(int32_t m) {
    return PlainScene(m, kc2z1);
}

void* c2x5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2x5);
    if (Entering(m)) EnterScene(kc2x5);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Video("2X05V01");
        Voice("so007");
    }
    return nullptr;
}

void* c2x4(int32_t m) {
    return PlainScene(m, kc2x4);
}

// The relic's case (puzzle 5): the relic (31) is handed over when it opens.
void* c2x3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2x3);
    EnterGated(m, kc2x3, -1, 13, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(2) && PuzzleGate(5, 2, 13)) {
        Video("2x03h01");
        Give(31);
        Voice("jco019");
    }
    return nullptr;
}

void* c2x2(int32_t m) {
    return ClipSpot(m, kc2x2, 3, "2X02V02");
}

void* c2x1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2x1);
    if (Entering(m)) EnterScene(kc2x1);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        if (!Taken(29)) Video("2X01V01");
        Go(Taken(29) ? s2x01t02 : s2x01t01);
    }
    return nullptr;
}

void* c2y3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2y3);
    if (Entering(m)) EnterScene(kc2y3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        if (!Taken(28)) Video("2Y03V01");
        Go(Taken(28) ? s2y03t04 : s2y03t01);
    }
    return nullptr;
}

void* c2y2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2y2);
    if (Entering(m)) EnterScene(kc2y2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Go(Var(16) == 1 && !Taken(27) ? s2y02t02 : s2y02t03);
    if (Clicked(3)) Video("2Y02V02");
    return nullptr;
}

void* c2y1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2y1);
    if (Entering(m)) {
        EnterScene(kc2y1);
        if (!Taken(28) && ScriptFlag(kFlagBeepStopped) == 0) LoopingVoice("s058");
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        ScriptFlag(kFlagBeepStopped) = 1;
        StopLoopingVoice();
        Voice("jco005");
        Go(c2y3);
    }
    return nullptr;
}

void* c2d2(int32_t m) {
    return PlainScene(m, kc2d2);
}
void* c2d1(int32_t m) {
    return PlainScene(m, kc2d1);
}

void* c2w2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2w2);
    if (Entering(m)) EnterScene(kc2w2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("so002");
    return nullptr;
}

void* c2w1(int32_t m) {
    return PlainScene(m, kc2w1);
}
void* c2a3(int32_t m) {
    return PlainScene(m, kc2a3);
}

void* c2a2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2a2);
    if (Entering(m)) EnterScene(kc2a2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("so005");
    return nullptr;
}

void* c2a1(int32_t m) {
    return PlainScene(m, kc2a1);
}

// The innkeeper tells of the drawbridge's winch (variable 22).
void* c2i2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2i2);
    if (Entering(m)) EnterScene(kc2i2);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Voice("po015");
        SetVar(22, 1);
    }
    return nullptr;
}

void* c2i1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2i1);
    if (Entering(m)) EnterScene(kc2i1);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("po014");
    return nullptr;
}

void* c2v3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2v3);
    if (Entering(m)) EnterScene(kc2v3);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) LookAtHut(1);
    return nullptr;
}

// The brambles: uncut, cut with the magazine behind them, or cleared.
void* c2v2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2v2);
    if (Entering(m)) EnterScene(kc2v2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        if (Var(15) == 0) {
            Video("2V02V01");
            Go(s2v02t01);
        } else {
            Go(Taken(26) ? s2v02t04 : s2v02t03);
        }
    }
    if (Clicked(3)) LookAtHut(0);
    return nullptr;
}

void* c2v1(int32_t m) {
    return PlainScene(m, kc2v1);
}
void* c2t6(int32_t m) {
    return PlainScene(m, kc2t6);
}
void* c2t5(int32_t m) {
    return PlainScene(m, kc2t5);
}
void* c2t4(int32_t m) {
    return PlainScene(m, kc2t4);
}

void* c2t3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2t3);
    if (Entering(m)) EnterScene(kc2t3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        if (!Taken(24)) Video("2T03V01");
        Go(Taken(24) ? s2t03t02 : s2t03t01);
    }
    if (Clicked(3)) {
        Video("2T03V02");
        Video("2T03V03");
    }
    return nullptr;
}

void* c2t2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2t2);
    if (Entering(m)) EnterScene(kc2t2, Taken(25) ? 3 : 4);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Video("2T02V02");
    if (Clicked(3)) {
        Video("2T02V01");
        Give(25);
        Voice("gd009");
        Go(c2t2);
    }
    return nullptr;
}

void* c2t1(int32_t m) {
    return PlainScene(m, kc2t1);
}
void* c2r8(int32_t m) {
    return PlainScene(m, kc2r8);
}

void* c2r3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2r3);
    if (Entering(m)) EnterScene(kc2r3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        if (!Taken(23)) {
            Video("2R03V01");
            Voice("po013");
        }
        Go(Taken(23) ? s2r03t02 : s2r03t01);
    }
    return nullptr;
}

void* c2r10(int32_t m) {
    return PlainScene(m, kc2r10);
}

// The drawbridge's winch: the guard lets the player try it once the innkeeper has spoken.
void* c2r5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2r5);
    EnterGated(m, kc2r5, 2, 12, true);
    if (EngineHandled() || !Clicked(3)) return nullptr;
    if (Var(22) == 0) {
        Voice("gd013");
    } else if (PuzzleGate(6, 3, 12)) {
        Voice("s047");
    }
    return nullptr;
}

void* c2r2(int32_t m) {
    return PlainScene(m, kc2r2);
}

void* c2r4(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2r4);
    if (Entering(m)) EnterScene(kc2r4);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) {
        Video("2R04V01");
        Video("2R04V02");
    }
    return nullptr;
}

// The town gate: the herald's news (zone 3) and his proclamation (zone 4).
void* c2r1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2r1);
    if (Entering(m)) EnterScene(kc2r1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("2R01V02");
    if (Clicked(4)) {
        Video("2R01V01");
        Voice("po012");
    }
    return nullptr;
}

void* c2n5(int32_t m) {
    return PlainScene(m, kc2n5);
}
void* c2n4(int32_t m) {
    return PlainScene(m, kc2n4);
}

// The chest (zone 3 leads to it), the altar (zone 4: the close-up by the vial's state) and the
// dragonal on the pew (zone 5, with the picture c2n3b while it lies there).
void* c2n3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2n3);
    if (Entering(m)) {
        if (Taken(22)) {
            EnterScene(kc2n3, 5);
        } else {
            EnterScene(kc2n3, 6, "c2n3b");
        }
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) {
        Go(!Taken(30) ? s2n03t02 : Var(17) == 0 ? s2n03t03 : s2n03t06);
    }
    if (Clicked(5)) {
        Video("2N03V01");
        Give(22);
        Voice("jco008");
        Go(c2n3);
    }
    return nullptr;
}

void* c2n2(int32_t m) {
    return PlainScene(m, kc2n2);
}

// The chapel door: the inscription (zone 2) tells how its lock (puzzle 3, zone 3) works.
void* c2n1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2n1);
    EnterGated(m, kc2n1, 1, 10, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Go(Var(10) == 0 ? s2n01t01 : s2n01t02);
    if (!Clicked(3)) return nullptr;
    if (Var(18) == 0) {
        Voice("jcd004");
    } else if (PuzzleGate(3, 3, 10)) {
        Voice("s043");
    }
    return nullptr;
}

void* c2q5(int32_t m) {
    return PlainScene(m, kc2q5);
}
void* c2q3(int32_t m) {
    return PlainScene(m, kc2q3);
}

void* c2q2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2q2);
    if (Entering(m)) EnterScene(kc2q2);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Video("2Q02V01");
        Voice("gd004");
    }
    return nullptr;
}

void* c2q1(int32_t m) {
    return PlainScene(m, kc2q1);
}

void* c2k2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2k2);
    if (Entering(m)) EnterScene(kc2k2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Go(Taken(20) ? s2k02t02 : s2k02t01);
    return nullptr;
}

void* c2k1(int32_t m) {
    return PlainScene(m, kc2k1);
}

void* c2j8(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2j8);
    if (Entering(m)) EnterScene(kc2j8);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("jcd001");
    return nullptr;
}

// The shop: the shelf by what is left on it (zone 2), the counter (zone 3) and the strongbox
// (puzzle 7, zone 4), whose opening shows the way out of the village.
void* c2j3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2j3);
    EnterGated(m, kc2j3, -1, 9, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        Go(!Taken(17) ? s2j03t03 : !Taken(18) ? s2j03t04 : s2j03t02);
    }
    if (!Clicked(4)) return nullptr;
    if (PuzzleGate(7, 4, 9)) {
        Video("2J03V04");
        Voice("jco003");
    } else {
        Video("2J03V02");
    }
    return nullptr;
}

void* c2j2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2j2);
    EnterGated(m, kc2j2, 2, 9, false);
    EngineHandled();
    return nullptr;
}

void* c2j1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc2j1);
    if (Entering(m)) EnterScene(kc2j1);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) Voice("jco001");
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ start procedure

void* level2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kLevel2);
    if (Entering(m)) {
        ZoneClear();
        LevelStart(1, 2, 4.84f, 0.02f, c2j1);
    }
    return nullptr;
}

namespace levels {

const LevelScript* Level2Script() {
    return &kLevel2Script;
}

}  // namespace levels
