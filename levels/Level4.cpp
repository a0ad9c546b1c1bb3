// Level 4: its still-picture scenes, its panoramas and its start procedure, in the order they
// are written. The catalogue chain runs through them backwards (LevelGetScript).
//
// The level's design: a spa town in the hills. A bowling green by the gatehouse, the lodge
// where the guard keeps the road, the spa's galleries with their armoury, a bandstand and a
// theatre, the baths, the hospice with its reliquary, the kitchens, the chapel of the spring,
// the cloister, the ramparts and, past the ferryman, the old quay.
//
// clang-format off
// | Area | Panoramas           | Place        | What lies there                                 |
// |------|---------------------|--------------|-------------------------------------------------|
// | v    | c4v1 c4v2 c4v3      | bowling green| start c4v1; puzzle 15 in c4v2 and 4v02t01 gives |
// |      |                     |              | 55 (27); 54 in 4v02t02; 56 in 4v03to1;          |
// |      |                     |              | 4V02V01 4V02V02 4V03V01                         |
// | j    | c4j1 c4j2 c4j3 c4j8 | lodge        | the guard of c4j2 opens the road to c4e1 (29);  |
// |      |                     |              | 58 in 4j03t01; 57 in 4j03t03, then the back     |
// |      |                     |              | room 4z03t03; 59 in 4j04t01 (from c4j8);        |
// |      |                     |              | 4J03V02 4j03v01 4J04V01                         |
// | e    | c4e1 .. c4e8        | galleries    | puzzle 14 in c4e3 and 4e03t01 opens the armour  |
// |      |                     |              | (26): 60 in 4e03t02; 61 in c4e4 (c4e4b while it |
// |      |                     |              | stands there); 4E03V01 4E03V02 4E04V01 4E04V02  |
// |      |                     |              | 4E05V01 4E05V02                                 |
// | d    | c4d1 c4d2           | terrace      |                                                 |
// | l    | c4l1 c4l2 c4l3      | theatre      | 62 in 4l01t01; 63 in 4l02t01; 64 in 4l02t03;    |
// |      |                     |              | the singer of c4l3 takes 60; 4L01V01 4L02V01    |
// |      |                     |              | 4L02V03 4l02v02                                 |
// | h    | c4h1 .. c4h4        | baths        | the sponge (68) clears the mirror of 4h02t03    |
// |      |                     |              | (30): 66 in 4h02t01; 65 in 4h02t02 beside it    |
// | i    | c4i1 .. c4i6        | hospice      | 54 in 4i02t01; the spoon (67) opens the         |
// |      |                     |              | reliquary of 4i02t03 (14): 70 (the relic) in    |
// |      |                     |              | 4i02t02; 4I02V01 4i02h01                        |
// | w    | c4w1 c4w2           | river gate   | the cap (59) pays the ferryman of c4w2 (32)     |
// | c    | c4c1 c4c2           | old quay     |                                                 |
// | g    | c4g1 .. c4g7        | kitchens     | 67 in 4g01t02 (by 4g01t01); 68 in 4g01t04; the  |
// |      |                     |              | plunger (58) clears the sink of 4g01t06 (28):   |
// |      |                     |              | 69 in 4g01t08, or in the pantry 4g02t01;        |
// |      |                     |              | 4G01V01 4G01V02 4G02V01 4g05v01                 |
// | p    | c4p1 c4p2 c4p3      | chapel       | the vesprine (69) poured into the font of       |
// |      |                     |              | 4p01t01 (35); the end in 4p01t02                |
// | u    | c4u1 c4u2           | cloister     |                                                 |
// | r    | c4r1 c4r2 c4r3 c4r8 | ramparts'    | 4b03t02, the well seen from c4r3; 4R01V01       |
// |      |                     | walk         | 4R01V02 4R01V03                                 |
// clang-format on
// (Numbers in brackets are the game variables set there.)
//
// The end: 4p01t02 sets variable 19 once the relic (70) and at least 13 anachronistic objects
// of the level are taken; until then it says what is missing. Every object that unlocks
// something (the plunger, the spoon, the sponge, the cap, the vesprine) lies where no lock of its
// own bars the way, and both puzzles can be tried again, so no order leaves the player stuck.
// The videos named after places ("4E05V01") play in the place their name gives.
#include <iterator>

#include "base/GameState.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneMedia.h"

using namespace levels;

namespace {

// The level's goal (the end-of-level test of the panel checks the same).
constexpr int32_t kRelic = 70;
constexpr int32_t kObjectsNeeded = 13;

// clang-format off
#define LEVEL4_PROCS(X)                                                                          \
    X(s4b03t02) X(s4e03t01) X(s4e03t02) X(s4e03t03) X(s4g01t01) X(s4g01t02) X(s4g01t03) X(s4g01t04) \
    X(s4g01t05) X(s4g01t06) X(s4g01t07) X(s4g01t08) X(s4g02t01) X(s4g02t02) X(s4g02t04) X(s4h02t01) \
    X(s4h02t02) X(s4h02t03) X(s4i02t01) X(s4i02t04) X(s4i02t03) X(s4i02t02) X(s4j03t01) X(s4j03t02) \
    X(s4j03t03) X(s4z03t03) X(s4j04t01) X(s4j04t02) X(s4l01t01) X(s4l01t02) X(s4l02t01) X(s4l02t03) \
    X(s4l02t04) X(s4p01t01) X(s4p01t02) X(s4v02t01) X(s4v02t02) X(s4v03to1) X(s4v03t02) X(c4r8) \
    X(c4r3) X(c4r2) X(c4r1) X(c4g7) X(c4g6) X(c4g5) X(c4g4) X(c4g3) X(c4g2) X(c4g1) X(c4u2) X(c4u1) \
    X(c4p3) X(c4p2) X(c4p1) X(c4c2) X(c4c1) X(c4w2) X(c4w1) X(c4i3) X(c4i4) X(c4i5) X(c4i6) X(c4i2) \
    X(c4i1) X(c4h4) X(c4h3) X(c4h2) X(c4h1) X(c4l3) X(c4l2) X(c4l1) X(c4e8) X(c4e7) X(c4e6) X(c4e5) \
    X(c4e4) X(c4e3) X(c4e2) X(c4e1) X(c4d2) X(c4d1) X(c4j8) X(c4j3) X(c4j2) X(c4j1) X(c4v3) X(c4v2) \
    X(c4v1)
// clang-format on

#define LEVEL4_DECLARE(name) void* name(int32_t message);
LEVEL4_PROCS(LEVEL4_DECLARE)
#undef LEVEL4_DECLARE

#define SCENE LEVEL_SCENE
#define PLAIN LEVEL_PLAIN

// ------------------------------------------------------------------ still scenes

SCENE(k4b03t02, "4b03t02", kStill, s4b03t02, "s101", "", "", "", Go(kBack, c4r3))
SCENE(k4e03t01, "4e03t01", kStill, s4e03t01, "gd040 jco041", "4E03V02", "", "14", Take(S(1)),
      Go(kBack, c4e3))
SCENE(k4e03t02, "4e03t02", kStill, s4e03t02, "jco042", "", "", "", Take(S(1)), Go(kBack, c4e3))
PLAIN(k4e03t03, "4e03t03", kStill, s4e03t03, Go(kBack, c4e3))
SCENE(k4g01t01, "4g01t01", kStill, s4g01t01, "po040", "", "", "", Look(S(0), s4g01t02),
      Look(S(2), s4g01t06), Go(kBack, c4g1))
SCENE(k4g01t02, "4g01t02", kStill, s4g01t02, "jcd040", "", "", "", Take(S(1)), Go(kBack, c4g1))
PLAIN(k4g01t03, "4g01t03", kStill, s4g01t03, Go(kBack, c4g1))
SCENE(k4g01t04, "4g01t04", kStill, s4g01t04, "jcd041", "", "", "", Take(S(2)), Go(kBack, c4g1))
PLAIN(k4g01t05, "4g01t05", kStill, s4g01t05, Go(kBack, c4g1))
SCENE(k4g01t06, "4g01t06", kStill, s4g01t06, "s102", "", "", "", Go(kBack, c4g1), Use(S(1)))
PLAIN(k4g01t07, "4g01t07", kStill, s4g01t07, Go(kBack, c4g1))
SCENE(k4g01t08, "4g01t08", kStill, s4g01t08, "s103", "", "", "", Take(S(1)), Go(kBack, c4g1))
SCENE(k4g02t01, "4g02t01", kStill, s4g02t01, "jco044", "", "", "", Take(S(3)), Go(kBack, c4g2))
PLAIN(k4g02t02, "4g02t02", kStill, s4g02t02, Go(kBack, c4g2))
SCENE(k4g02t04, "4g02t04", kStill, s4g02t04, "so040", "", "", "", Go(kBack, c4g2))
SCENE(k4h02t01, "4h02t01", kStill, s4h02t01, "go040", "", "", "", Take(S(2)), Go(kBack, c4h2))
SCENE(k4h02t02, "4h02t02", kStill, s4h02t02, "jo040", "", "", "", Take(S(1)), Go(kBack, c4h2))
SCENE(k4h02t03, "4h02t03", kStill, s4h02t03, "s104", "", "", "", Go(kBack, c4h2),
      Look(S(0), s4h02t02), Use(S(1)))
SCENE(k4i02t01, "4i02t01", kStill, s4i02t01, "jco045", "", "", "", Take(S(0)), Go(kBack, c4i2))
PLAIN(k4i02t04, "4i02t04", kStill, s4i02t04, Go(kBack, c4i2))
SCENE(k4i02t03, "4i02t03", kStill, s4i02t03, "s105 jcd042", "4i02h01", "", "", Use(S(1)),
      Go(kBack, c4i2))
SCENE(k4i02t02, "4i02t02", kStill, s4i02t02, "c040", "", "", "", Take(S(1)), Go(kBack, c4i2))
SCENE(k4j03t01, "4j03t01", kStill, s4j03t01, "jco046", "", "", "", Take(S(1)), Go(kBack, c4j3))
PLAIN(k4j03t02, "4j03t02", kStill, s4j03t02, Go(kBack, c4j3))
SCENE(k4j03t03, "4j03t03", kStill, s4j03t03, "jcd043", "", "", "", Take(S(2)), Go(kBack, c4j3))
SCENE(k4z03t03, "4z03t03", kStill, s4z03t03, "so041", "", "", "", Go(kBack, c4j3))
SCENE(k4j04t01, "4j04t01", kStill, s4j04t01, "jo041", "4J04V01", "", "", Take(S(1)),
      Go(kBack, c4j8))
PLAIN(k4j04t02, "4j04t02", kStill, s4j04t02, Go(kBack, c4j8))
SCENE(k4l01t01, "4l01t01", kStill, s4l01t01, "g040", "", "", "", Take(S(1)), Go(kBack, c4l1))
PLAIN(k4l01t02, "4l01t02", kStill, s4l01t02, Go(kBack, c4l1))
SCENE(k4l02t01, "4l02t01", kStill, s4l02t01, "jc040", "", "", "", Take(S(0)), Go(kBack, c4l2))
SCENE(k4l02t03, "4l02t03", kStill, s4l02t03, "jc041", "", "", "", Take(S(2)), Go(kBack, c4l2))
PLAIN(k4l02t04, "4l02t04", kStill, s4l02t04, Go(kBack, c4l2))
SCENE(k4p01t01, "4p01t01", kStill, s4p01t01, "s106", "", "", "", Use(S(1)), Go(kBack, c4p1))
SCENE(k4p01t02, "4p01t02", kStill, s4p01t02, "c042 jco047 jcd044", "", "", "", Go(kBack, c4p1))
SCENE(k4v02t01, "4v02t01", kStill, s4v02t01, "gd041 jco048", "4V02V02", "", "15", Take(S(1)),
      Go(kBack, c4v2))
SCENE(k4v02t02, "4v02t02", kStill, s4v02t02, "po041", "", "", "", Take(S(2)), Go(kBack, c4v2))
SCENE(k4v03to1, "4v03to1", kStill, s4v03to1, "go042", "", "", "", Take(S(1)), Go(kBack, c4v3))
PLAIN(k4v03t02, "4v03t02", kStill, s4v03t02, Go(kBack, c4v3))

// ------------------------------------------------------------------ panoramas

PLAIN(kc4r8, "c4r8", kWarp, c4r8, Go(P(0, 3), c4r3), Go(P(1, 3), c4r1), Go(P(2, 3), c4r2))
PLAIN(kc4r3, "c4r3", kWarp, c4r3, Go(P(0, 3), c4r2), Go(P(1, 3), c4r8), Look(P(2, 3), s4b03t02))
PLAIN(kc4r2, "c4r2", kWarp, c4r2, Go(P(0, 3), c4r1), Go(P(1, 3), c4r3), Go(P(2, 3), c4r8))
SCENE(kc4r1, "c4r1", kWarp, c4r1, "po042", "4R01V01 4R01V02 4R01V03", "", "", Go(P(0, 6), c4u2),
      Go(P(1, 6), c4r2), Go(P(2, 6), c4r3), Go(P(3, 6), c4r8), Go(P(4, 6), nullptr), Take(P(5, 6)))
PLAIN(kc4g7, "c4g7", kWarp, c4g7, Go(P(0, 3), c4g6), Go(P(1, 3), c4u1), Go(P(2, 3), c4g5))
PLAIN(kc4g6, "c4g6", kWarp, c4g6, Go(P(0, 3), c4g5), Go(P(1, 3), c4g7), Go(P(2, 3), c4g4))
SCENE(kc4g5, "c4g5", kWarp, c4g5, "", "4g05v01", "", "", Go(P(0, 5), c4g4), Go(P(1, 5), c4g6),
      Go(P(2, 5), c4h1), Go(P(3, 5), c4g7), Go(P(4, 5), nullptr))
PLAIN(kc4g4, "c4g4", kWarp, c4g4, Go(P(0, 4), c4g3), Go(P(1, 4), c4g5), Go(P(2, 4), c4i4),
      Go(P(3, 4), c4g6))
PLAIN(kc4g3, "c4g3", kWarp, c4g3, Go(P(0, 3), c4g2), Go(P(1, 3), c4g4), Go(P(2, 3), c4g1))
SCENE(kc4g2, "c4g2", kWarp, c4g2, "", "4G02V01", "", "", Go(P(0, 5), c4g1), Go(P(1, 5), c4g3),
      Look(P(2, 5), s4g02t01), Look(P(3, 5), s4g02t04), Go(P(4, 5), nullptr))
SCENE(kc4g1, "c4g1", kWarp, c4g1, "", "4G01V01 4G01V02", "", "", Go(P(0, 6), c4g2),
      Go(P(1, 6), c4g3), Go(P(2, 6), c4e8), Look(P(3, 6), s4g01t01), Look(P(4, 6), s4g01t04),
      Look(P(5, 6)))
PLAIN(kc4u2, "c4u2", kWarp, c4u2, Go(P(0, 2), c4u1), Go(P(1, 2), c4r1))
PLAIN(kc4u1, "c4u1", kWarp, c4u1, Go(P(0, 2), c4g7), Go(P(1, 2), c4u2))
SCENE(kc4p3, "c4p3", kWarp, c4p3, "so042", "", "", "", Go(P(0, 3), c4p2), Go(P(1, 3), c4p1),
      Go(P(2, 3), nullptr))
PLAIN(kc4p2, "c4p2", kWarp, c4p2, Go(P(0, 2), c4p1), Go(P(1, 2), c4p3))
PLAIN(kc4p1, "c4p1", kWarp, c4p1, Go(P(0, 4), c4i4), Go(P(1, 4), c4p2), Go(P(2, 4), c4p3),
      Look(P(3, 4), s4p01t01))
SCENE(kc4c2, "c4c2", kWarp, c4c2, "so043", "", "", "", Go(P(0, 2), c4c1), Go(P(1, 2), nullptr))
PLAIN(kc4c1, "c4c1", kWarp, c4c1, Go(P(0, 2), c4w2), Go(P(1, 2), c4c2))
SCENE(kc4w2, "c4w2", kWarp, c4w2, "po043", "", "", "", Go(P(0, 3), c4w1), Go(P(1, 3), c4c1, kOff),
      Use(P(2, 3)))
PLAIN(kc4w1, "c4w1", kWarp, c4w1, Go(P(0, 2), c4i6), Go(P(1, 2), c4w2))
PLAIN(kc4i3, "c4i3", kWarp, c4i3, Go(P(0, 3), c4i2), Go(P(1, 3), c4i4), Go(P(2, 3), c4i1))
PLAIN(kc4i4, "c4i4", kWarp, c4i4, Go(P(0, 4), c4i3), Go(P(1, 4), c4i5), Go(P(2, 4), c4g4),
      Go(P(3, 4), c4p1))
PLAIN(kc4i5, "c4i5", kWarp, c4i5, Go(P(0, 3), c4i4), Go(P(1, 3), c4i6), Go(P(2, 3), c4i3))
PLAIN(kc4i6, "c4i6", kWarp, c4i6, Go(P(0, 4), c4i5), Go(P(1, 4), c4w1), Go(P(2, 4), c4i1),
      Go(P(3, 4), c4i4))
SCENE(kc4i2, "c4i2", kWarp, c4i2, "", "4I02V01", "", "", Go(P(0, 6), c4i1), Go(P(1, 6), c4i3),
      Go(P(2, 6), c4i4), Look(P(3, 6), s4i02t01), Look(P(4, 6), s4i02t03), Go(P(5, 6), nullptr))
PLAIN(kc4i1, "c4i1", kWarp, c4i1, Go(P(0, 4), c4h3), Go(P(1, 4), c4i2), Go(P(2, 4), c4i6),
      Go(P(3, 4), c4i3))
PLAIN(kc4h4, "c4h4", kWarp, c4h4, Go(P(0, 3), c4h3), Go(P(1, 3), c4h1), Go(P(2, 3), c4h2))
PLAIN(kc4h3, "c4h3", kWarp, c4h3, Go(P(0, 4), c4h2), Go(P(1, 4), c4h4), Go(P(2, 4), c4i1),
      Go(P(3, 4), c4h1))
PLAIN(kc4h2, "c4h2", kWarp, c4h2, Go(P(0, 4), c4h1), Go(P(1, 4), c4h3), Go(P(2, 4), c4h4),
      Look(P(3, 4), s4h02t03))
PLAIN(kc4h1, "c4h1", kWarp, c4h1, Go(P(0, 4), c4g5), Go(P(1, 4), c4h2), Go(P(2, 4), c4h4),
      Go(P(3, 4), c4h3))
SCENE(kc4l3, "c4l3", kWarp, c4l3, "so044 jc042", "", "", "", Go(P(0, 3), c4l2), Go(P(1, 3), c4l1),
      Use(P(2, 3)))
SCENE(kc4l2, "c4l2", kWarp, c4l2, "", "4L02V01 4L02V03 4l02v02", "", "", Go(P(0, 5), c4l1),
      Go(P(1, 5), c4l3), Look(P(2, 5), s4l02t01), Look(P(3, 5), s4l02t03), Look(P(4, 5)))
SCENE(kc4l1, "c4l1", kWarp, c4l1, "", "4L01V01", "", "", Go(P(0, 5), c4e5), Go(P(1, 5), c4l2),
      Go(P(2, 5), c4l3), Look(P(3, 5), s4l01t01), Go(P(4, 5), nullptr))
PLAIN(kc4e8, "c4e8", kWarp, c4e8, Go(P(0, 4), c4e7), Go(P(1, 4), c4g1), Go(P(2, 4), c4e1),
      Go(P(3, 4), c4e7))
PLAIN(kc4e7, "c4e7", kWarp, c4e7, Go(P(0, 3), c4e6), Go(P(1, 3), c4e8), Go(P(2, 3), c4e8))
PLAIN(kc4e6, "c4e6", kWarp, c4e6, Go(P(0, 4), c4e5), Go(P(1, 4), c4e7), Go(P(2, 4), c4d1),
      Go(P(3, 4), c4e7))
SCENE(kc4e5, "c4e5", kWarp, c4e5, "", "4E05V01 4E05V02", "", "", Go(P(0, 5), c4e4),
      Go(P(1, 5), c4e6), Go(P(2, 5), c4l1), Go(P(3, 5), c4e6), Go(P(4, 5), nullptr))
SCENE(kc4e4, "c4e4", kWarp, c4e4, "gd042", "4E04V01 4E04V02", "c4e4b", "", Go(P(0, 5), c4e3),
      Go(P(1, 5), c4e5), Go(P(2, 5), c4e5), Go(P(3, 5), nullptr), Take(P(4, 5)))
SCENE(kc4e3, "c4e3", kWarp, c4e3, "gd040 jco041", "4E03V01 4E03V02", "", "14", Go(P(0, 5), c4e2),
      Go(P(1, 5), c4e4), Go(P(2, 5), c4e4), Look(P(3, 5)), Take(P(4, 5)))
PLAIN(kc4e2, "c4e2", kWarp, c4e2, Go(P(0, 3), c4e1), Go(P(1, 3), c4e3), Go(P(2, 3), c4e3))
PLAIN(kc4e1, "c4e1", kWarp, c4e1, Go(P(0, 4), c4j2), Go(P(1, 4), c4e2), Go(P(2, 4), c4e8),
      Go(P(3, 4), c4e2))
PLAIN(kc4d2, "c4d2", kWarp, c4d2, Go(P(0, 2), c4d1), Go(P(1, 2), c4d1))
PLAIN(kc4d1, "c4d1", kWarp, c4d1, Go(P(0, 3), c4e6), Go(P(1, 3), c4d2), Go(P(2, 3), c4d2))
PLAIN(kc4j8, "c4j8", kWarp, c4j8, Go(P(0, 3), c4j1), Go(P(1, 3), c4j1), Look(P(2, 3), s4j04t01))
SCENE(kc4j3, "c4j3", kWarp, c4j3, "", "4J03V02 4j03v01", "", "", Go(P(0, 5), c4j2),
      Go(P(1, 5), c4j1), Look(P(2, 5), s4j03t01), Look(P(3, 5), s4j03t03), Go(P(4, 5), nullptr))
SCENE(kc4j2, "c4j2", kWarp, c4j2, "gd043", "", "", "", Go(P(0, 4), c4j1), Go(P(1, 4), c4j3),
      Look(P(2, 4)), Go(P(3, 4), c4e1, kOff))
PLAIN(kc4j1, "c4j1", kWarp, c4j1, Go(P(0, 4), c4v1), Go(P(1, 4), c4j2), Go(P(2, 4), c4j3),
      Go(P(3, 4), c4j8))
SCENE(kc4v3, "c4v3", kWarp, c4v3, "", "4V03V01", "", "", Go(P(0, 4), c4v1), Go(P(1, 4), c4v2),
      Look(P(2, 4), s4v03to1), Go(P(3, 4), nullptr))
SCENE(kc4v2, "c4v2", kWarp, c4v2, "gd041 jco048", "4V02V01 4V02V02", "", "15", Go(P(0, 6), c4v1),
      Go(P(1, 6), c4v3), Look(P(2, 6), s4v02t01), Look(P(3, 6), s4v02t02), Look(P(4, 6)),
      Take(P(5, 6)))
SCENE(kc4v1, "c4v1", kWarp, c4v1, "jco049", "", "", "", Go(P(0, 4), c4j1), Go(P(1, 4), c4v2),
      Go(P(2, 4), c4v3), Go(P(3, 4), nullptr))

// ------------------------------------------------------------------ start procedure

constexpr SceneSpec kLevel4{"level4", kNone, nullptr, 0, level4, "", "", "", ""};

constexpr const SceneSpec* kLevel4Scenes[] = {
    &k4b03t02, &k4e03t01, &k4e03t02, &k4e03t03, &k4g01t01, &k4g01t02, &k4g01t03, &k4g01t04,
    &k4g01t05, &k4g01t06, &k4g01t07, &k4g01t08, &k4g02t01, &k4g02t02, &k4g02t04, &k4h02t01,
    &k4h02t02, &k4h02t03, &k4i02t01, &k4i02t04, &k4i02t03, &k4i02t02, &k4j03t01, &k4j03t02,
    &k4j03t03, &k4z03t03, &k4j04t01, &k4j04t02, &k4l01t01, &k4l01t02, &k4l02t01, &k4l02t03,
    &k4l02t04, &k4p01t01, &k4p01t02, &k4v02t01, &k4v02t02, &k4v03to1, &k4v03t02, &kc4r8,
    &kc4r3,    &kc4r2,    &kc4r1,    &kc4g7,    &kc4g6,    &kc4g5,    &kc4g4,    &kc4g3,
    &kc4g2,    &kc4g1,    &kc4u2,    &kc4u1,    &kc4p3,    &kc4p2,    &kc4p1,    &kc4c2,
    &kc4c1,    &kc4w2,    &kc4w1,    &kc4i3,    &kc4i4,    &kc4i5,    &kc4i6,    &kc4i2,
    &kc4i1,    &kc4h4,    &kc4h3,    &kc4h2,    &kc4h1,    &kc4l3,    &kc4l2,    &kc4l1,
    &kc4e8,    &kc4e7,    &kc4e6,    &kc4e5,    &kc4e4,    &kc4e3,    &kc4e2,    &kc4e1,
    &kc4d2,    &kc4d1,    &kc4j8,    &kc4j3,    &kc4j2,    &kc4j1,    &kc4v3,    &kc4v2,
    &kc4v1,    &kLevel4,
};
static_assert(std::size(kLevel4Scenes) == 90);

constexpr SceneMove kLevel4Moves[] = {
    {level4, c4v1},       {s4e03t01, s4e03t02}, {s4e03t01, s4e03t03}, {s4e03t02, s4e03t03},
    {c4e3, s4e03t01},     {c4e3, s4e03t02},     {c4e3, s4e03t03},     {c4e4, c4e4},
    {s4g01t02, s4g01t03}, {s4g01t04, s4g01t05}, {s4g01t06, s4g01t07}, {s4g01t06, s4g01t08},
    {s4g01t08, s4g01t07}, {s4g02t01, s4g02t02}, {s4h02t01, s4h02t03}, {s4h02t02, s4h02t03},
    {s4h02t03, s4h02t01}, {s4i02t01, s4i02t04}, {s4i02t03, s4i02t02}, {s4i02t03, s4i02t04},
    {s4i02t02, s4i02t04}, {s4j03t01, s4j03t02}, {s4j03t03, s4z03t03}, {s4j04t01, s4j04t02},
    {s4l01t01, s4l01t02}, {s4l02t01, s4l02t04}, {s4l02t03, s4l02t04}, {s4p01t01, s4p01t02},
    {s4v02t01, c4v2},     {s4v02t02, c4v2},     {s4v03to1, s4v03t02},
};
constexpr SceneGift kLevel4Gifts[] = {
    {s4i02t01, 54}, {s4v02t02, 54}, {s4v02t01, 55}, {c4v2, 55},     {s4v03to1, 56},
    {s4j03t03, 57}, {s4j03t01, 58}, {s4j04t01, 59}, {s4e03t02, 60}, {c4e4, 61},
    {s4l01t01, 62}, {s4l02t01, 63}, {s4l02t03, 64}, {s4h02t02, 65}, {s4h02t01, 66},
    {s4g01t02, 67}, {s4g01t04, 68}, {s4g01t08, 69}, {s4g02t01, 69}, {s4i02t02, 70},
};
constexpr SceneProc kLevel4Goal[] = {s4p01t02};

constexpr LevelScript kLevel4Script{4,
                                    2,
                                    kLevel4Scenes,
                                    int32_t(std::size(kLevel4Scenes)),
                                    level4,
                                    kLevel4Moves,
                                    int32_t(std::size(kLevel4Moves)),
                                    kLevel4Gifts,
                                    int32_t(std::size(kLevel4Gifts)),
                                    kLevel4Goal,
                                    int32_t(std::size(kLevel4Goal))};

// ------------------------------------------------------------------ shared pieces

// A plain scene but for one zone that plays up to three clips.
void* ClickVideo(int32_t m, const SceneSpec& scene, int32_t zone, const char* a, const char* b,
                 const char* c = nullptr) {
    LEVEL_SCENE_ANSWER(m, scene);
    if (Entering(m)) EnterScene(scene);
    if (EngineHandled() || !Clicked(zone)) return nullptr;
    Video(a);
    if (b != nullptr) Video(b);
    if (c != nullptr) Video(c);
    return nullptr;
}

// The armour (puzzle 14): on success the microphone is seen in its open case.
bool OpenArmour() {
    if (!PuzzleSolved(14)) {
        Voice("gd040");
        return false;
    }
    Video("4E03V02");
    Voice("jco041");
    SetVar(26, 1);
    return true;
}

// The skittles (puzzle 15): the winner's bowling ball is handed over.
bool WinSkittles() {
    if (!PuzzleSolved(15)) {
        Voice("gd041");
        return false;
    }
    Video("4V02V02");
    Give(55);
    Voice("jco048");
    SetVar(27, 1);
    return true;
}

// The line heard when the held object does nothing here.
void WrongObject() {
    Voice("jcd042");
}

// ------------------------------------------------------------------ still procedures

void* s4b03t02(int32_t m) {
    return SpokenScene(m, k4b03t02, "s101");
}

void* s4e03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4e03t01);
    if (Entering(m)) {
        if (RedirectIf(Var(26) == 1, Taken(60) ? s4e03t03 : s4e03t02)) return nullptr;
        EnterScene(k4e03t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0) && OpenArmour()) Go(s4e03t02);
    return nullptr;
}

void* s4e03t02(int32_t m) {
    return ObjectCloseUp(m, k4e03t02, 60, s4e03t03, 0, "jco042");
}

void* s4e03t03(int32_t m) {
    return PlainScene(m, k4e03t03);
}

void* s4g01t01(int32_t m) {
    return SpokenScene(m, k4g01t01, "po040");
}

void* s4g01t02(int32_t m) {
    return ObjectCloseUp(m, k4g01t02, 67, s4g01t03, 0, "jcd040");
}

void* s4g01t03(int32_t m) {
    return PlainScene(m, k4g01t03);
}

void* s4g01t04(int32_t m) {
    return ObjectCloseUp(m, k4g01t04, 68, s4g01t05, 0, "jcd041");
}

void* s4g01t05(int32_t m) {
    return PlainScene(m, k4g01t05);
}

// The blocked sink: the plunger (58) clears it and the vesprine's flask comes up.
void* s4g01t06(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4g01t06);
    if (Entering(m)) {
        if (RedirectIf(Var(28) == 1, Taken(69) ? s4g01t07 : s4g01t08)) return nullptr;
        EnterScene(k4g01t06);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    if (UseHeld(58)) {
        Voice("s102");
        SetVar(28, 1);
        Go(s4g01t08);
    } else {
        WrongObject();
    }
    return nullptr;
}

void* s4g01t07(int32_t m) {
    return PlainScene(m, k4g01t07);
}

void* s4g01t08(int32_t m) {
    return ObjectCloseUp(m, k4g01t08, 69, s4g01t07, 0, "s103");
}

void* s4g02t01(int32_t m) {
    return ObjectCloseUp(m, k4g02t01, 69, s4g02t02, 0, "jco044");
}

void* s4g02t02(int32_t m) {
    return PlainScene(m, k4g02t02);
}

void* s4g02t04(int32_t m) {
    return SpokenScene(m, k4g02t04, "so040");
}

void* s4h02t01(int32_t m) {
    return ObjectCloseUp(m, k4h02t01, 66, s4h02t03, 0, "go040");
}

void* s4h02t02(int32_t m) {
    return ObjectCloseUp(m, k4h02t02, 65, s4h02t03, 0, "jo040");
}

// The steamed mirror, the traffic cone beside it (zone 1): the sponge (68) wipes the mirror and
// shows the sombrero behind; its use zone is declared only while the mirror is steamed.
void* s4h02t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4h02t03);
    if (Entering(m)) {
        if (RedirectIf(Var(30) == 1 && !Taken(66), s4h02t01)) return nullptr;
        EnterScene(k4h02t03, Var(30) == 0 ? 3 : 2);
    }
    if (EngineHandled() || !Clicked(2)) return nullptr;
    if (UseHeld(68)) {
        Voice("s104");
        SetVar(30, 1);
        Go(s4h02t01);
    } else {
        WrongObject();
    }
    return nullptr;
}

void* s4i02t01(int32_t m) {
    return ObjectCloseUp(m, k4i02t01, 54, s4i02t04, 0, "jco045");
}

void* s4i02t04(int32_t m) {
    return PlainScene(m, k4i02t04);
}

// The reliquary: the teaspoon (67) prises its lid open.
void* s4i02t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4i02t03);
    if (Entering(m)) {
        if (RedirectIf(Var(14) == 1, Taken(70) ? s4i02t04 : s4i02t02)) return nullptr;
        EnterScene(k4i02t03);
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (UseHeld(67)) {
        Video("4i02h01");
        Voice("s105");
        SetVar(14, 1);
        Go(s4i02t02);
    } else {
        WrongObject();
    }
    return nullptr;
}

void* s4i02t02(int32_t m) {
    return ObjectCloseUp(m, k4i02t02, 70, s4i02t04, 0, "c040");
}

void* s4j03t01(int32_t m) {
    return ObjectCloseUp(m, k4j03t01, 58, s4j03t02, 0, "jco046");
}

void* s4j03t02(int32_t m) {
    return PlainScene(m, k4j03t02);
}

void* s4j03t03(int32_t m) {
    return ObjectCloseUp(m, k4j03t03, 57, s4z03t03, 0, "jcd043");
}

void* s4z03t03(int32_t m) {
    return SpokenScene(m, k4z03t03, "so041");
}

// The coat rack: the groom hangs his cap there as the player comes in.
void* s4j04t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4j04t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(59), s4j04t02)) return nullptr;
        Video("4J04V01");
        EnterScene(k4j04t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) {
        Give(59);
        Voice("jo041");
        Go(s4j04t02);
    }
    return nullptr;
}

void* s4j04t02(int32_t m) {
    return PlainScene(m, k4j04t02);
}

void* s4l01t01(int32_t m) {
    return ObjectCloseUp(m, k4l01t01, 62, s4l01t02, 0, "g040");
}

void* s4l01t02(int32_t m) {
    return PlainScene(m, k4l01t02);
}

void* s4l02t01(int32_t m) {
    return ObjectCloseUp(m, k4l02t01, 63, s4l02t04, 0, "jc040");
}

void* s4l02t03(int32_t m) {
    return ObjectCloseUp(m, k4l02t03, 64, s4l02t04, 0, "jc041");
}

void* s4l02t04(int32_t m) {
    return PlainScene(m, k4l02t04);
}

// The font: the vesprine (69) poured into it makes the potion.
void* s4p01t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4p01t01);
    if (Entering(m)) {
        if (RedirectIf(Var(35) == 1, s4p01t02)) return nullptr;
        EnterScene(k4p01t01);
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (UseHeld(69)) {
        Voice("s106");
        SetVar(35, 1);
        Go(s4p01t02);
    } else {
        WrongObject();
    }
    return nullptr;
}

// The potion: the level may end once the relic and enough objects are there (variable 19).
void* s4p01t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4p01t02);
    if (Entering(m)) {
        EnterScene(k4p01t02);
        if (Var(19) == 0 && LevelGoalMet(kRelic, 4, kObjectsNeeded)) {
            Voices("c042", "jco047");
            SetVar(19, 1);
        } else if (Var(19) == 0) {
            Voice("jcd044");
        }
    }
    EngineHandled();
    return nullptr;
}

// The skittle alley seen close: the same game as from c4v2.
void* s4v02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k4v02t01);
    if (Entering(m)) {
        if (RedirectIf(Var(27) == 1, c4v2)) return nullptr;
        EnterScene(k4v02t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0) && WinSkittles()) Go(c4v2);
    return nullptr;
}

void* s4v02t02(int32_t m) {
    return ObjectCloseUp(m, k4v02t02, 54, c4v2, 0, "po041");
}

void* s4v03to1(int32_t m) {
    return ObjectCloseUp(m, k4v03to1, 56, s4v03t02, 0, "go042");
}

void* s4v03t02(int32_t m) {
    return PlainScene(m, k4v03t02);
}

// ------------------------------------------------------------------ panorama procedures

void* c4r8(int32_t m) {
    return PlainScene(m, kc4r8);
}
void* c4r3(int32_t m) {
    return PlainScene(m, kc4r3);
}
void* c4r2(int32_t m) {
    return PlainScene(m, kc4r2);
}
void* c4g7(int32_t m) {
    return PlainScene(m, kc4g7);
}
void* c4g6(int32_t m) {
    return PlainScene(m, kc4g6);
}
void* c4g4(int32_t m) {
    return PlainScene(m, kc4g4);
}
void* c4g3(int32_t m) {
    return PlainScene(m, kc4g3);
}
void* c4u2(int32_t m) {
    return PlainScene(m, kc4u2);
}
void* c4u1(int32_t m) {
    return PlainScene(m, kc4u1);
}
void* c4p2(int32_t m) {
    return PlainScene(m, kc4p2);
}
void* c4p1(int32_t m) {
    return PlainScene(m, kc4p1);
}
void* c4c1(int32_t m) {
    return PlainScene(m, kc4c1);
}
void* c4w1(int32_t m) {
    return PlainScene(m, kc4w1);
}
void* c4i3(int32_t m) {
    return PlainScene(m, kc4i3);
}
void* c4i4(int32_t m) {
    return PlainScene(m, kc4i4);
}
void* c4i5(int32_t m) {
    return PlainScene(m, kc4i5);
}
void* c4i6(int32_t m) {
    return PlainScene(m, kc4i6);
}
void* c4i1(int32_t m) {
    return PlainScene(m, kc4i1);
}
void* c4h4(int32_t m) {
    return PlainScene(m, kc4h4);
}
void* c4h3(int32_t m) {
    return PlainScene(m, kc4h3);
}
void* c4h2(int32_t m) {
    return PlainScene(m, kc4h2);
}
void* c4h1(int32_t m) {
    return PlainScene(m, kc4h1);
}
void* c4e8(int32_t m) {
    return PlainScene(m, kc4e8);
}
void* c4e7(int32_t m) {
    return PlainScene(m, kc4e7);
}
void* c4e6(int32_t m) {
    return PlainScene(m, kc4e6);
}
void* c4e2(int32_t m) {
    return PlainScene(m, kc4e2);
}
void* c4e1(int32_t m) {
    return PlainScene(m, kc4e1);
}
void* c4d2(int32_t m) {
    return PlainScene(m, kc4d2);
}
void* c4d1(int32_t m) {
    return PlainScene(m, kc4d1);
}
void* c4j8(int32_t m) {
    return PlainScene(m, kc4j8);
}
void* c4j1(int32_t m) {
    return PlainScene(m, kc4j1);
}

void* c4r1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4r1);
    if (Entering(m)) EnterScene(kc4r1);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) Video("4R01V01");
    if (Clicked(5)) {
        Video("4R01V02");
        Video("4R01V03");
        Voice("po042");
    }
    return nullptr;
}

void* c4g5(int32_t m) {
    return ClickVideo(m, kc4g5, 4, "4g05v01", nullptr);
}
void* c4g2(int32_t m) {
    return ClickVideo(m, kc4g2, 4, "4G02V01", nullptr);
}
void* c4g1(int32_t m) {
    return ClickVideo(m, kc4g1, 5, "4G01V01", "4G01V02");
}
void* c4p3(int32_t m) {
    return VoicesSpot(m, kc4p3, 2, "so042", nullptr);
}
void* c4c2(int32_t m) {
    return VoicesSpot(m, kc4c2, 1, "so043", nullptr);
}

// The ferryman takes the cap (59) for his fare and opens the way to the quay.
void* c4w2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4w2);
    EnterGated(m, kc4w2, 1, 32, true);
    if (EngineHandled() || !Clicked(2)) return nullptr;
    if (UseHeld(59)) {
        Voice("po043");
        SetVar(32, 1);
        ZoneDisable(2);
        ZoneEnable(1);
    } else {
        WrongObject();
    }
    return nullptr;
}

void* c4i2(int32_t m) {
    return ClickVideo(m, kc4i2, 5, "4I02V01", nullptr);
}

// The singer on the bandstand sings into the microphone (60); the use zone while she has none.
void* c4l3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4l3);
    if (Entering(m)) EnterScene(kc4l3, Destroyed(60) ? 2 : 3);
    if (EngineHandled() || !Clicked(2)) return nullptr;
    if (UseHeld(60)) {
        Voices("so044", "jc042");
        ZoneDisable(2);
    } else {
        WrongObject();
    }
    return nullptr;
}

void* c4l2(int32_t m) {
    return ClickVideo(m, kc4l2, 4, "4L02V01", "4L02V03", "4l02v02");
}
void* c4l1(int32_t m) {
    return ClickVideo(m, kc4l1, 4, "4L01V01", nullptr);
}
void* c4e5(int32_t m) {
    return ClickVideo(m, kc4e5, 4, "4E05V01", "4E05V02");
}

// The bottle of mineral water on the fountain's rim (the picture c4e4b while it stands there).
void* c4e4(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4e4);
    if (Entering(m)) {
        if (Taken(61)) {
            EnterScene(kc4e4, 4);
        } else {
            EnterScene(kc4e4, 5, "c4e4b");
        }
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Video("4E04V01");
        Video("4E04V02");
    }
    if (Clicked(4)) {
        Give(61);
        Voice("gd042");
        Go(c4e4);
    }
    return nullptr;
}

// The armour: the close-up by its state (zone 3), the puzzle (zone 4, while it is shut).
void* c4e3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4e3);
    EnterGated(m, kc4e3, -1, 26, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Go(Var(26) == 0 ? s4e03t01 : !Taken(60) ? s4e03t02 : s4e03t03);
    if (!Clicked(4)) return nullptr;
    if (OpenArmour()) {
        ZoneDisable(4);
        Go(s4e03t02);
    } else {
        Video("4E03V01");
    }
    return nullptr;
}

void* c4j3(int32_t m) {
    return ClickVideo(m, kc4j3, 4, "4J03V02", "4j03v01");
}

// Gated zone: the guard lets the player through to the galleries once spoken to (variable 29).
void* c4j2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4j2);
    EnterGated(m, kc4j2, 3, 29, false);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        Voice("gd043");
        SetVar(29, 1);
        ZoneEnable(3);
    }
    return nullptr;
}

void* c4v3(int32_t m) {
    return ClickVideo(m, kc4v3, 3, "4V03V01", nullptr);
}

// The skittle alley (puzzle 15, zone 5 while the ball is not won) and its players (zone 4).
void* c4v2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc4v2);
    EnterGated(m, kc4v2, -1, 27, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) Video("4V02V01");
    if (Clicked(5) && WinSkittles()) ZoneDisable(5);
    return nullptr;
}

void* c4v1(int32_t m) {
    return VoicesSpot(m, kc4v1, 3, "jco049", nullptr);
}

}  // namespace

// ------------------------------------------------------------------ start procedure

void* level4(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kLevel4);
    if (Entering(m)) {
        ZoneClear();
        LevelStart(2, 4, 0.90f, 0.02f, c4v1);
    }
    return nullptr;
}

namespace levels {

const LevelScript* Level4Script() {
    return &kLevel4Script;
}

}  // namespace levels
