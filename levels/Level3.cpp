// Level 3: its still-picture scenes, its panoramas and its start procedure, in the order they
// are written. The catalogue chain runs through them backwards (LevelGetScript).
//
// The level's design: a manor house, its courtyard and bakery, a village street with its well,
// an inn, the graveyard with its fountain and its shrine, the vineyard estate, the ditch and the
// castle beyond, the kennels, the underground passage, the mill and the alchemist's tower.
//
// clang-format off
// | Area | Panoramas           | Place        | What lies there                                 |
// |------|---------------------|--------------|-------------------------------------------------|
// | h    | c3h1 .. c3h4        | manor house  | start c3h1; the axe (20) in 3h03t01; the desk   |
// |      |                     |              | 3h02t01 with the parchment (34) in 3h02t03;     |
// |      |                     |              | puzzle 8 in c3h2 opens the door (12): 3h02t05;  |
// |      |                     |              | the chest 3h03t03 opened by the small key (10)  |
// |      |                     |              | (59), read (60); 3H02V01                        |
// | c    | c3c1 .. c3c4        | courtyard    |                                                 |
// | b    | c3b1 c3b2 c3b3      | bakery       | the bottle and the gourd (41, 42) in c3b1; the  |
// |      |                     |              | flour (43) in c3b3; 3B03V01 3B03V02             |
// | a    | c3a1 .. c3a10       | street       | the well 3a03t01 (the gourd is filled there);   |
// |      |                     |              | the telephone (44) in 3a04t01; 3A03V01 3A06V01  |
// | o    | c3o1 .. c3o4        | inn          | the flour feeds the oven of 3o02t01: 3o02t02;   |
// |      |                     |              | the brush (46) in c3o4; 3o02v01 3O03V01         |
// | g    | c3g1 .. c3g7        | graveyard    | the eye (48) in 3g05t01; the relic (51) in      |
// |      |                     |              | 3g05t02 and c3g5; 3G05V01 3G05V02               |
// | f    | c3f1 c3f2 c3f3      | fountain     | puzzle 13 in c3f3: the purse (45) (34)          |
// | s    | c3s1                | shrine       | puzzle 9 in c3s1: the needle (47) (24)          |
// | e    | c3e1 .. c3e8        | vineyard     | puzzle 10 in c3e1: the carafe (35) (23); the    |
// |      |                     |              | pizza box (36) in 3e03t01; puzzle 11 in 3e04t01 |
// |      |                     |              | the car key (37) (25); 3E01V01 3e01h01 3E03V01  |
// |      |                     |              | 3E03V02 3E04V02 3E04V03                         |
// | d    | c3d1 c3d2           | ditch        | puzzle 2 in c3d2 opens the way to c3z1 (20);    |
// |      |                     |              | 3d02h01                                         |
// | z    | c3z1 c3z2 c3z3 c3z8 | castle       | the notice 3z02t01; the small key (10) in c3z3; |
// |      |                     |              | the great key (39) and the parchment (40) in    |
// |      |                     |              | 3z04t01 .. 3z04t04; the great key opens the     |
// |      |                     |              | guardroom 3z03t01: the slippers (38) in         |
// |      |                     |              | 3z03t02; 3Z03V01 3Z03V02                        |
// | k    | c3k1 c3k2           | kennels      |                                                 |
// | u    | c3u1 c3u2           | passage      |                                                 |
// | m    | c3m1 c3m2           | mill         | puzzle 12 in c3m1 or c3m2 opens the way to      |
// |      |                     |              | c3n1 (33)                                       |
// | n    | c3n1 .. c3n5        | tower        | the eye and the green vial (48, 49) in 3n03t01, |
// |      |                     |              | the blue vial (30) in 3n03t02; the end in       |
// |      |                     |              | 3n03t06; 3N03V01 3N03V02                        |
// | q    | c3q1 c3q2           | orchard      |                                                 |
// | v    | c3v1 c3v2           | hermitage    |                                                 |
// clang-format on
// (Numbers in brackets are the game variables set there.)
//
// The end: 3n03t06 sets variable 19 once the relic (51) and at least 6 anachronistic objects of
// the level are taken; until then it says what is missing. The three procedures of the chest's
// picture 3h03t03 are its three states (locked, opened, read); a save game finds the last. The
// great key lies in the castle before the guardroom it opens, the small key before the chest,
// every puzzle can be tried again, so no order leaves the player stuck. The videos named after
// places ("3E03V01") play in the place their name gives.
#include <iterator>

#include "base/GameState.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneMedia.h"

using namespace levels;

namespace {

// The level's goal (the end-of-level test of the panel checks the same).
constexpr int32_t kRelic = 51;
constexpr int32_t kObjectsNeeded = 6;

// clang-format off
#define LEVEL3_PROCS(X)                                                                          \
    X(s3a04t01) X(s3h02t01) X(s3h02t02) X(s3h02t03) X(s3h02t04) X(s3h02t05) X(s3h03t01)          \
    X(s3h03t02) X(s3h03t03a) X(s3h03t03b) X(s3h03t03) X(s3e03t01) X(s3e03t02) X(s3e04t01)        \
    X(s3e04t02) X(s3z03t01) X(s3z03t02) X(s3z03t03) X(s3z04t01) X(s3z04t02) X(s3z04t03)          \
    X(s3z04t04) X(s3z02t01) X(s3n03t01) X(s3n03t02) X(s3n03t03) X(s3n03t06) X(s3a03t01)          \
    X(s3o02t01) X(s3o02t02) X(s3g05t01) X(s3g05t02)                                              \
    X(c3v2) X(c3v1) X(c3q2) X(c3q1) X(c3n5) X(c3n4) X(c3n3) X(c3n2) X(c3n1) X(c3m2) X(c3m1)      \
    X(c3u2) X(c3u1) X(c3k2) X(c3k1) X(c3z8) X(c3z3) X(c3z2) X(c3z1) X(c3d2) X(c3d1) X(c3e8)      \
    X(c3e7) X(c3e6) X(c3e5) X(c3e4) X(c3e3) X(c3e2) X(c3e1) X(c3g7) X(c3g6) X(c3g5) X(c3g4)      \
    X(c3g3) X(c3g2) X(c3g1) X(c3f3) X(c3f2) X(c3f1) X(c3s1) X(c3o4) X(c3o3) X(c3o2) X(c3o1)      \
    X(c3a10) X(c3a9) X(c3a8) X(c3a7) X(c3a6) X(c3a5) X(c3a4) X(c3a3) X(c3a2) X(c3a1) X(c3b3)     \
    X(c3b2) X(c3b1) X(c3c4) X(c3c3) X(c3c2) X(c3c1) X(c3h4) X(c3h3) X(c3h2) X(c3h1)
// clang-format on

#define LEVEL3_DECLARE(name) void* name(int32_t message);
LEVEL3_PROCS(LEVEL3_DECLARE)
#undef LEVEL3_DECLARE

#define SCENE LEVEL_SCENE
#define PLAIN LEVEL_PLAIN

// ------------------------------------------------------------------ still scenes

// The street's shop window: the telephone on the sill.
SCENE(k3a04t01, "3a04t01", kStill, s3a04t01, "jco031", "", "", "", Go(kBack, c3a4), Take(S(1)))
// The study: the desk, its drawer and the portrait above it.
PLAIN(k3h02t01, "3h02t01", kStill, s3h02t01, Look(S(1), s3h02t03), Look(S(2), s3h02t02),
      Go(kBack, c3h2))
SCENE(k3h02t02, "3h02t02", kStill, s3h02t02, "c010", "", "", "", Go(kBack, c3h2))
SCENE(k3h02t03, "3h02t03", kStill, s3h02t03, "jco032", "", "", "", Take(S(2)), Go(kBack, c3h2))
PLAIN(k3h02t04, "3h02t04", kStill, s3h02t04, Go(kBack, c3h2))
// The study's door, open once its lock (puzzle 8) has given way.
SCENE(k3h02t05, "3h02t05", kStill, s3h02t05, "s060", "3H02V01", "", "", Go(S(1), c3c1),
      Go(kBack, c3h2))
SCENE(k3h03t01, "3h03t01", kStill, s3h03t01, "jco033", "", "", "", Take(S(1)), Go(kBack, c3h3))
PLAIN(k3h03t02, "3h03t02", kStill, s3h03t02, Go(kBack, c3h3))
// The chest: locked, opened by the small key, and read.
SCENE(k3h03t03a, "3h03t03", kStill, s3h03t03a, "s061 jcd020", "", "", "", Use(S(1)),
      Go(kBack, c3h3))
SCENE(k3h03t03b, "3h03t03", kStill, s3h03t03b, "c011", "", "", "", Go(kBack, c3h3))
PLAIN(k3h03t03, "3h03t03", kStill, s3h03t03, Go(kBack, c3h3))
SCENE(k3e03t01, "3e03t01", kStill, s3e03t01, "jco034", "", "", "", Take(S(2)), Go(kBack, c3e3))
PLAIN(k3e03t02, "3e03t02", kStill, s3e03t02, Go(kBack, c3e3))
// The press-house strongbox: puzzle 11 keeps the car key.
SCENE(k3e04t01, "3e04t01", kStill, s3e04t01, "jco035 gd020", "", "", "11", Use(S(1)),
      Go(kBack, c3e4))
PLAIN(k3e04t02, "3e04t02", kStill, s3e04t02, Go(kBack, c3e4))
// The guardroom's door: the great key (39) opens it.
SCENE(k3z03t01, "3z03t01", kStill, s3z03t01, "s062 jcd021", "3Z03V02", "", "", Use(S(1)),
      Go(kBack, c3z3))
SCENE(k3z03t02, "3z03t02", kStill, s3z03t02, "jco036", "", "", "", Take(S(1)), Go(kBack, c3z3))
PLAIN(k3z03t03, "3z03t03", kStill, s3z03t03, Go(kBack, c3z3))
// The armoury rack, seen from c3z3: the great key (zone 0) and the parchment (zone 1).
SCENE(k3z04t01, "3z04t01", kStill, s3z04t01, "jco037", "", "", "", Take(S(1)), Take(S(2)),
      Go(kBack, c3z3))
SCENE(k3z04t02, "3z04t02", kStill, s3z04t02, "", "", "", "", Take(S(1)), Go(kBack, c3z3))
SCENE(k3z04t03, "3z04t03", kStill, s3z04t03, "jco037", "", "", "", Take(S(2)), Go(kBack, c3z3))
PLAIN(k3z04t04, "3z04t04", kStill, s3z04t04, Go(kBack, c3z3))
SCENE(k3z02t01, "3z02t01", kStill, s3z02t01, "c012", "", "", "", Go(kBack, c3z2))
// The alchemist's shelf: the eye (zone 0, while it is there) and the green vial (zone 1).
SCENE(k3n03t01, "3n03t01", kStill, s3n03t01, "jco039", "", "", "", Take(S(1)), Take(S(2)),
      Go(kBack, c3n3))
SCENE(k3n03t02, "3n03t02", kStill, s3n03t02, "jco039", "", "", "", Take(S(3)), Go(kBack, c3n3))
PLAIN(k3n03t03, "3n03t03", kStill, s3n03t03, Go(kBack, c3n3))
// The athanor: the end of the level.
SCENE(k3n03t06, "3n03t06", kStill, s3n03t06, "c013 jco041 jcd022 s063", "", "", "", Use(S(1)),
      Go(kBack, c3n3))
// The well: the gourd is filled there.
SCENE(k3a03t01, "3a03t01", kStill, s3a03t01, "s064 jcd023", "3A03V01", "", "", Use(S(2)),
      Go(kBack, c3a3))
// The inn's oven: the flour (43) makes the innkeeper's bread.
SCENE(k3o02t01, "3o02t01", kStill, s3o02t01, "s065 po020 jcd023", "3o02v01", "", "", Use(S(1)),
      Go(kBack, c3o2))
PLAIN(k3o02t02, "3o02t02", kStill, s3o02t02, Go(kBack, c3o2))
SCENE(k3g05t01, "3g05t01", kStill, s3g05t01, "jco042", "", "", "", Take(S(1)), Go(kBack, c3g5))
// The shrine's niche: the relic, while it lies there.
SCENE(k3g05t02, "3g05t02", kStill, s3g05t02, "jco043", "3G05V02", "", "", Go(kBack, c3g5),
      Take(S(2)))

// ------------------------------------------------------------------ panoramas

PLAIN(kc3v2, "c3v2", kWarp, c3v2, Go(P(0, 3), c3v1), Go(P(1, 3), c3v1), Look(P(2, 3)))
SCENE(kc3v1, "c3v1", kWarp, c3v1, "so020", "", "", "", Go(P(0, 3), c3q2), Go(P(1, 3), c3v2),
      Look(P(2, 3)))
PLAIN(kc3q2, "c3q2", kWarp, c3q2, Go(P(0, 2), c3q1), Go(P(1, 2), c3v1, 0, 3.14f, 0.02f))
PLAIN(kc3q1, "c3q1", kWarp, c3q1, Go(P(0, 2), c3n4), Go(P(1, 2), c3q2))
PLAIN(kc3n5, "c3n5", kWarp, c3n5, Go(P(0, 2), c3n4), Go(P(1, 2), c3n1))
PLAIN(kc3n4, "c3n4", kWarp, c3n4, Go(P(0, 4), c3n3), Go(P(1, 4), c3n5), Go(P(2, 4), c3q1),
      Go(P(3, 4), c3n2))
// Variant choice: the shelf by what is left on it (zone 3), the athanor (zone 4).
SCENE(kc3n3, "c3n3", kWarp, c3n3, "", "3N03V01 3N03V02", "", "", Go(P(0, 5), c3n2),
      Go(P(1, 5), c3n4), Go(P(2, 5), c3n2), Look(P(3, 5)), Look(P(4, 5)))
PLAIN(kc3n2, "c3n2", kWarp, c3n2, Go(P(0, 3), c3n1), Go(P(1, 3), c3n3), Go(P(2, 3), c3n4))
SCENE(kc3n1, "c3n1", kWarp, c3n1, "so021", "", "", "", Go(P(0, 4), c3m2), Go(P(1, 4), c3n2),
      Go(P(2, 4), c3n5), Look(P(3, 4)))
// Puzzle gate and gated zone: the mill's gears (puzzle 12) open the way to the tower.
SCENE(kc3m2, "c3m2", kWarp, c3m2, "gd021 s066 gd022", "", "", "12", Go(P(0, 4), c3m1),
      Go(P(1, 4), c3n1, kOff, 1.57f, 0.02f), Go(P(2, 4), c3m1), Use(P(3, 4)))
SCENE(kc3m1, "c3m1", kWarp, c3m1, "gd021 s066 gd022", "", "", "12", Go(P(0, 4), c3u2),
      Go(P(1, 4), c3m2), Go(P(2, 4), c3m2), Use(P(3, 4)))
PLAIN(kc3u2, "c3u2", kWarp, c3u2, Go(P(0, 2), c3u1), Go(P(1, 2), c3m1, 0, 0.40f, 0.02f))
PLAIN(kc3u1, "c3u1", kWarp, c3u1, Go(P(0, 2), c3k2), Go(P(1, 2), c3u2))
SCENE(kc3k2, "c3k2", kWarp, c3k2, "so021", "", "", "", Go(P(0, 4), c3k1), Go(P(1, 4), c3u1),
      Go(P(2, 4), c3k1), Look(P(3, 4)))
PLAIN(kc3k1, "c3k1", kWarp, c3k1, Go(P(0, 2), c3z8), Go(P(1, 2), c3k2))
SCENE(kc3z8, "c3z8", kWarp, c3z8, "so023", "", "", "", Go(P(0, 4), c3z2), Go(P(1, 4), c3k1),
      Go(P(2, 4), c3z2), Look(P(3, 4)))
// The castle court: the guardroom (zone 3), the armoury (zone 4) and the small key (zone 5,
// declared while it lies there).
SCENE(kc3z3, "c3z3", kWarp, c3z3, "jco044", "3Z03V01", "", "", Go(P(0, 6), c3z1), Go(P(1, 6), c3z2),
      Go(P(2, 6), c3z1), Look(P(3, 6)), Look(P(4, 6)), Take(P(5, 6)))
PLAIN(kc3z2, "c3z2", kWarp, c3z2, Go(P(0, 4), c3z1), Go(P(1, 4), c3z3), Go(P(2, 4), c3z8),
      Look(P(3, 4), s3z02t01))
PLAIN(kc3z1, "c3z1", kWarp, c3z1, Go(P(0, 3), c3d2, 0, 3.14f, 0.02f), Go(P(1, 3), c3z2),
      Go(P(2, 3), c3z3))
// Puzzle gate and gated zone: the ditch's maze (puzzle 2) leads to the castle.
SCENE(kc3d2, "c3d2", kWarp, c3d2, "gd023 s067 gd022", "3d02h01", "", "2", Go(P(0, 4), c3d1),
      Go(P(1, 4), c3z1, kOff, 0.02f, 0.02f), Go(P(2, 4), c3d1), Use(P(3, 4)))
PLAIN(kc3d1, "c3d1", kWarp, c3d1, Go(P(0, 2), c3e6), Go(P(1, 2), c3d2))
PLAIN(kc3e8, "c3e8", kWarp, c3e8, Go(P(0, 2), c3e7), Go(P(1, 2), c3e6))
SCENE(kc3e7, "c3e7", kWarp, c3e7, "po020", "", "", "", Go(P(0, 4), c3e6), Go(P(1, 4), c3e8),
      Go(P(2, 4), c3e8), Look(P(3, 4)))
PLAIN(kc3e6, "c3e6", kWarp, c3e6, Go(P(0, 4), c3e5), Go(P(1, 4), c3e7), Go(P(2, 4), c3d1),
      Go(P(3, 4), c3e8))
PLAIN(kc3e5, "c3e5", kWarp, c3e5, Go(P(0, 3), c3e4), Go(P(1, 3), c3e2), Go(P(2, 3), c3e6))
// The press house: the strongbox (zone 3) and the old press (zone 4).
SCENE(kc3e4, "c3e4", kWarp, c3e4, "", "3E04V02 3E04V03", "", "", Go(P(0, 5), c3e3),
      Go(P(1, 5), c3e5), Go(P(2, 5), c3e3), Look(P(3, 5)), Look(P(4, 5)))
// The vintner's table (zone 3) and the grape pickers (zone 4).
SCENE(kc3e3, "c3e3", kWarp, c3e3, "", "3E03V01 3E03V02", "", "", Go(P(0, 5), c3e2),
      Go(P(1, 5), c3e4), Go(P(2, 5), c3e2), Look(P(3, 5)), Look(P(4, 5)))
PLAIN(kc3e2, "c3e2", kWarp, c3e2, Go(P(0, 3), c3e1), Go(P(1, 3), c3e3), Go(P(2, 3), c3e5))
// Puzzle gate: the cellar's tasting (puzzle 10) wins the carafe.
SCENE(kc3e1, "c3e1", kWarp, c3e1, "jco045 gd024 gd022", "3E01V01 3e01h01", "", "10",
      Go(P(0, 5), c3a7, 0, 1.20f, 0.02f), Go(P(1, 5), c3e2), Go(P(2, 5), c3e2), Look(P(3, 5)),
      Use(P(4, 5)))
PLAIN(kc3g7, "c3g7", kWarp, c3g7, Go(P(0, 2), c3g6), Go(P(1, 2), c3g5))
SCENE(kc3g6, "c3g6", kWarp, c3g6, "c014", "", "", "", Go(P(0, 4), c3g4), Go(P(1, 4), c3g7),
      Go(P(2, 4), c3g5), Look(P(3, 4)))
// The shrine: the niche (zone 3, the close-up by the eye's state) and the relic (zone 4,
// declared while it lies there).
SCENE(kc3g5, "c3g5", kWarp, c3g5, "jco043", "3G05V01 3G05V02", "", "", Go(P(0, 5), c3g4),
      Go(P(1, 5), c3g7), Go(P(2, 5), c3g6), Look(P(3, 5)), Take(P(4, 5)))
PLAIN(kc3g4, "c3g4", kWarp, c3g4, Go(P(0, 4), c3g2), Go(P(1, 4), c3g5), Go(P(2, 4), c3g6),
      Go(P(3, 4), c3g3))
PLAIN(kc3g3, "c3g3", kWarp, c3g3, Go(P(0, 4), c3g2), Go(P(1, 4), c3g1), Go(P(2, 4), c3f1),
      Go(P(3, 4), c3g4))
SCENE(kc3g2, "c3g2", kWarp, c3g2, "so023", "", "", "", Go(P(0, 4), c3g1), Go(P(1, 4), c3g3),
      Go(P(2, 4), c3g4), Look(P(3, 4)))
PLAIN(kc3g1, "c3g1", kWarp, c3g1, Go(P(0, 3), c3o4), Go(P(1, 3), c3g2), Go(P(2, 3), c3g3))
// Puzzle gate: the fountain's coins (puzzle 13) give the purse.
SCENE(kc3f3, "c3f3", kWarp, c3f3, "jco046 gd022", "", "", "13", Go(P(0, 4), c3f1),
      Go(P(1, 4), c3f2), Go(P(2, 4), c3f1), Use(P(3, 4)))
PLAIN(kc3f2, "c3f2", kWarp, c3f2, Go(P(0, 3), c3f1), Go(P(1, 3), c3f3), Go(P(2, 3), c3s1))
PLAIN(kc3f1, "c3f1", kWarp, c3f1, Go(P(0, 3), c3g3), Go(P(1, 3), c3f2), Go(P(2, 3), c3f3))
// Puzzle gate: the shrine's game (puzzle 9) gives the needle.
SCENE(kc3s1, "c3s1", kWarp, c3s1, "jco047 gd022 po022", "", "", "9", Go(P(0, 4), c3f2),
      Go(P(1, 4), c3f2), Use(P(2, 4)), Look(P(3, 4)))
// The inn's privy: the brush (zone 3, declared while it is there).
SCENE(kc3o4, "c3o4", kWarp, c3o4, "jco048", "", "", "", Go(P(0, 4), c3o3), Go(P(1, 4), c3g1),
      Go(P(2, 4), c3o3), Take(P(3, 4)))
SCENE(kc3o3, "c3o3", kWarp, c3o3, "", "3O03V01", "", "", Go(P(0, 4), c3o2), Go(P(1, 4), c3o4),
      Go(P(2, 4), c3o1), Look(P(3, 4)))
SCENE(kc3o2, "c3o2", kWarp, c3o2, "po023", "", "", "", Go(P(0, 5), c3o1), Go(P(1, 5), c3o3),
      Go(P(2, 5), c3o1), Look(P(3, 5)), Look(P(4, 5)))
PLAIN(kc3o1, "c3o1", kWarp, c3o1, Go(P(0, 3), c3a5, 0, 4.71f, 0.02f), Go(P(1, 3), c3o2),
      Go(P(2, 3), c3o3))
PLAIN(kc3a10, "c3a10", kWarp, c3a10, Go(P(0, 4), c3a9), Go(P(1, 4), c3a1), Go(P(2, 4), c3a2),
      Go(P(3, 4), c3a8))
SCENE(kc3a9, "c3a9", kWarp, c3a9, "so025", "", "", "", Go(P(0, 4), c3a8), Go(P(1, 4), c3a10),
      Go(P(2, 4), c3a8), Look(P(3, 4)))
PLAIN(kc3a8, "c3a8", kWarp, c3a8, Go(P(0, 3), c3a7), Go(P(1, 3), c3a9), Go(P(2, 3), c3a10))
PLAIN(kc3a7, "c3a7", kWarp, c3a7, Go(P(0, 3), c3a6), Go(P(1, 3), c3a8), Go(P(2, 3), c3e1))
SCENE(kc3a6, "c3a6", kWarp, c3a6, "", "3A06V01", "", "", Go(P(0, 4), c3a5), Go(P(1, 4), c3a7),
      Go(P(2, 4), c3a5), Look(P(3, 4)))
PLAIN(kc3a5, "c3a5", kWarp, c3a5, Go(P(0, 3), c3a4), Go(P(1, 3), c3a6), Go(P(2, 3), c3o1))
PLAIN(kc3a4, "c3a4", kWarp, c3a4, Go(P(0, 3), c3a3), Go(P(1, 3), c3a5), Look(P(2, 3), s3a04t01))
PLAIN(kc3a3, "c3a3", kWarp, c3a3, Go(P(0, 3), c3a2), Go(P(1, 3), c3a4), Look(P(2, 3), s3a03t01))
PLAIN(kc3a2, "c3a2", kWarp, c3a2, Go(P(0, 3), c3a1), Go(P(1, 3), c3a3), Go(P(2, 3), c3a10))
SCENE(kc3a1, "c3a1", kWarp, c3a1, "jco049", "", "", "", Go(P(0, 5), c3c4, 0, 3.14f, 0.02f),
      Go(P(1, 5), c3a2), Go(P(2, 5), c3a10), Go(P(3, 5), c3a2), Look(P(4, 5)))
// The bakery's counter: the flour (zone 3, while it is there) and the baker's story.
SCENE(kc3b3, "c3b3", kWarp, c3b3, "so025", "3B03V01 3B03V02", "", "", Go(P(0, 5), c3b2),
      Go(P(1, 5), c3b1), Look(P(2, 5)), Look(P(3, 5)), Go(P(4, 5), c3b2))
SCENE(kc3b2, "c3b2", kWarp, c3b2, "so027", "", "", "", Go(P(0, 4), c3b1), Go(P(1, 4), c3b3),
      Go(P(2, 4), c3b1), Look(P(3, 4)))
// The bottle and the gourd on the bench (zone 3, declared while they are there).
SCENE(kc3b1, "c3b1", kWarp, c3b1, "jco050", "", "", "", Go(P(0, 4), c3c2), Go(P(1, 4), c3b2),
      Go(P(2, 4), c3b3), Take(P(3, 4)))
PLAIN(kc3c4, "c3c4", kWarp, c3c4, Go(P(0, 3), c3c2), Go(P(1, 3), c3c3), Go(P(2, 3), c3a1))
SCENE(kc3c3, "c3c3", kWarp, c3c3, "so027", "", "", "", Go(P(0, 4), c3c1), Go(P(1, 4), c3c4),
      Go(P(2, 4), c3c1), Look(P(3, 4)))
PLAIN(kc3c2, "c3c2", kWarp, c3c2, Go(P(0, 3), c3c1), Go(P(1, 3), c3c4), Go(P(2, 3), c3b1))
PLAIN(kc3c1, "c3c1", kWarp, c3c1, Go(P(0, 3), c3h2, 0, 3.14f, 0.02f), Go(P(1, 3), c3c2),
      Go(P(2, 3), c3c3))
PLAIN(kc3h4, "c3h4", kWarp, c3h4, Go(P(0, 3), c3h1), Go(P(1, 3), c3h3), Go(P(2, 3), c3h2))
// The gallery: the axe on its rack (zone 2), the chest by its state (zone 3).
PLAIN(kc3h3, "c3h3", kWarp, c3h3, Go(P(0, 4), c3h1), Go(P(1, 4), c3h4), Look(P(2, 4)),
      Look(P(3, 4)))
// Puzzle gate and gated zone: the study's lock (puzzle 8) opens the way to the courtyard.
SCENE(kc3h2, "c3h2", kWarp, c3h2, "gd021 gd022", "", "", "8", Go(P(0, 5), c3h1), Go(P(1, 5), c3h4),
      Go(P(2, 5), c3c1, kOff, 0.02f, 0.02f), Look(P(3, 5), s3h02t01), Use(P(4, 5)))
SCENE(kc3h1, "c3h1", kWarp, c3h1, "jco030", "", "", "", Go(P(0, 4), c3h2), Go(P(1, 4), c3h3),
      Go(P(2, 4), c3h4), Look(P(3, 4)))

// ------------------------------------------------------------------ start procedure

constexpr SceneSpec kLevel3{"level3", kNone, nullptr, 0, level3, "", "", "", ""};

constexpr const SceneSpec* kLevel3Scenes[] = {
    &k3a04t01,  &k3h02t01,  &k3h02t02, &k3h02t03, &k3h02t04, &k3h02t05, &k3h03t01, &k3h03t02,
    &k3h03t03a, &k3h03t03b, &k3h03t03, &k3e03t01, &k3e03t02, &k3e04t01, &k3e04t02, &k3z03t01,
    &k3z03t02,  &k3z03t03,  &k3z04t01, &k3z04t02, &k3z04t03, &k3z04t04, &k3z02t01, &k3n03t01,
    &k3n03t02,  &k3n03t03,  &k3n03t06, &k3a03t01, &k3o02t01, &k3o02t02, &k3g05t01, &k3g05t02,
    &kc3v2,     &kc3v1,     &kc3q2,    &kc3q1,    &kc3n5,    &kc3n4,    &kc3n3,    &kc3n2,
    &kc3n1,     &kc3m2,     &kc3m1,    &kc3u2,    &kc3u1,    &kc3k2,    &kc3k1,    &kc3z8,
    &kc3z3,     &kc3z2,     &kc3z1,    &kc3d2,    &kc3d1,    &kc3e8,    &kc3e7,    &kc3e6,
    &kc3e5,     &kc3e4,     &kc3e3,    &kc3e2,    &kc3e1,    &kc3g7,    &kc3g6,    &kc3g5,
    &kc3g4,     &kc3g3,     &kc3g2,    &kc3g1,    &kc3f3,    &kc3f2,    &kc3f1,    &kc3s1,
    &kc3o4,     &kc3o3,     &kc3o2,    &kc3o1,    &kc3a10,   &kc3a9,    &kc3a8,    &kc3a7,
    &kc3a6,     &kc3a5,     &kc3a4,    &kc3a3,    &kc3a2,    &kc3a1,    &kc3b3,    &kc3b2,
    &kc3b1,     &kc3c4,     &kc3c3,    &kc3c2,    &kc3c1,    &kc3h4,    &kc3h3,    &kc3h2,
    &kc3h1,     &kLevel3,
};
static_assert(std::size(kLevel3Scenes) == 98);

constexpr SceneMove kLevel3Moves[] = {
    {level3, c3h1},         {s3a04t01, s3a04t01}, {s3h02t03, s3h02t04}, {s3h03t01, s3h03t02},
    {s3h03t03a, s3h03t03b}, {s3e03t01, s3e03t02}, {s3e04t01, s3e04t02}, {s3z03t01, s3z03t02},
    {s3z03t02, s3z03t03},   {s3z04t01, s3z04t02}, {s3z04t01, s3z04t03}, {s3z04t02, s3z04t04},
    {s3z04t03, s3z04t04},   {s3n03t01, s3n03t01}, {s3n03t01, s3n03t02}, {s3n03t02, s3n03t03},
    {s3o02t01, s3o02t02},   {s3g05t01, s3g05t02}, {s3g05t02, c3g5},     {c3n3, s3n03t01},
    {c3n3, s3n03t02},       {c3n3, s3n03t03},     {c3n3, s3n03t06},     {c3z3, c3z3},
    {c3z3, s3z03t01},       {c3z3, s3z03t02},     {c3z3, s3z03t03},     {c3z3, s3z04t01},
    {c3z3, s3z04t02},       {c3z3, s3z04t03},     {c3z3, s3z04t04},     {c3e4, s3e04t01},
    {c3e4, s3e04t02},       {c3e3, s3e03t01},     {c3e3, s3e03t02},     {c3g5, c3g5},
    {c3g5, s3g05t01},       {c3g5, s3g05t02},     {c3o4, c3o4},         {c3o2, s3o02t01},
    {c3o2, s3o02t02},       {c3b3, c3b3},         {c3b1, c3b1},         {c3h3, s3h03t03a},
    {c3h3, s3h03t03b},      {c3h3, s3h03t03},     {c3h3, s3h03t01},     {c3h3, s3h03t02},
    {c3h2, s3h02t05},
};
constexpr SceneGift kLevel3Gifts[] = {
    {c3z3, 10},     {s3h03t01, 20}, {s3n03t02, 30}, {s3h02t03, 34}, {c3e1, 35},     {s3e03t01, 36},
    {s3e04t01, 37}, {s3z03t02, 38}, {s3z04t01, 39}, {s3z04t02, 39}, {s3z04t01, 40}, {s3z04t03, 40},
    {c3b1, 41},     {c3b1, 42},     {c3b3, 43},     {s3a04t01, 44}, {c3f3, 45},     {c3o4, 46},
    {c3s1, 47},     {s3g05t01, 48}, {s3n03t01, 48}, {s3n03t01, 49}, {s3g05t02, 51}, {c3g5, 51},
};
constexpr SceneProc kLevel3Goal[] = {s3n03t06};

constexpr LevelScript kLevel3Script{3,
                                    2,
                                    kLevel3Scenes,
                                    int32_t(std::size(kLevel3Scenes)),
                                    level3,
                                    kLevel3Moves,
                                    int32_t(std::size(kLevel3Moves)),
                                    kLevel3Gifts,
                                    int32_t(std::size(kLevel3Gifts)),
                                    kLevel3Goal,
                                    int32_t(std::size(kLevel3Goal))};

// ------------------------------------------------------------------ shared pieces

// Puzzle gate, with level 3's failure line.
bool PuzzleGate(int32_t puzzle, int32_t zone, int32_t variable) {
    return levels::PuzzleGate(puzzle, zone, variable, "gd022");
}

// A scene whose last zone (an object lying in view) is declared only while the object is there.
void EnterWhileThere(int32_t message, const SceneSpec& scene, bool there) {
    if (Entering(message)) EnterScene(scene, there ? -1 : scene.zoneCount - 1);
}

// Use of the held object in a still: `object` held does the change, anything else the refusal.
bool UsedHere(int32_t m, const SceneSpec& scene, int32_t zone, int32_t object,
              const char* refusal) {
    if (EngineHandled() || !Clicked(zone)) return false;
    (void)m;
    (void)scene;
    if (UseHeld(object)) return true;
    Voice(refusal);
    return false;
}

// The chest's close-up by its state.
SceneProc ChestView() {
    if (Var(59) == 0) return s3h03t03a;
    return Var(60) == 0 ? s3h03t03b : s3h03t03;
}

// The shelf's close-up by what is left on it.
SceneProc ShelfView() {
    if (!Taken(48) || !Taken(49)) return s3n03t01;
    return Taken(30) ? s3n03t03 : s3n03t02;
}

// ------------------------------------------------------------------ still procedures

void* s3a04t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3a04t01);
    EnterWhileThere(m, k3a04t01, !Taken(44));
    if (EngineHandled()) return nullptr;
    if (Clicked(1) && !Taken(44)) {
        Give(44);
        Voice("jco031");
        Go(s3a04t01);
    }
    return nullptr;
}

void* s3h02t01(int32_t m) {
    return PlainScene(m, k3h02t01);
}

void* s3h02t02(int32_t m) {
    return SpokenScene(m, k3h02t02, "c010");
}

void* s3h02t03(int32_t m) {
    return ObjectCloseUp(m, k3h02t03, 34, s3h02t04, 0, "jco032");
}

void* s3h02t04(int32_t m) {
    return PlainScene(m, k3h02t04);
}

// The door gives way: the study opens on the courtyard.
void* s3h02t05(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3h02t05);
    if (Entering(m)) {
        Video("3H02V01");
        EnterScene(k3h02t05);
        Voice("s060");
    }
    EngineHandled();
    return nullptr;
}

void* s3h03t01(int32_t m) {
    return ObjectCloseUp(m, k3h03t01, 20, s3h03t02, 0, "jco033");
}

void* s3h03t02(int32_t m) {
    return PlainScene(m, k3h03t02);
}

// The chest, locked: the small key (10) opens it (variable 59).
void* s3h03t03a(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3h03t03a);
    if (Entering(m)) {
        if (RedirectIf(Var(59) != 0, ChestView())) return nullptr;
        EnterScene(k3h03t03a);
    }
    if (UsedHere(m, k3h03t03a, 0, 10, "jcd020")) {
        Voice("s061");
        SetVar(59, 1);
        Go(s3h03t03b);
    }
    return nullptr;
}

// The chest, open: its letter is read once (variable 60).
void* s3h03t03b(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3h03t03b);
    if (Entering(m)) {
        EnterScene(k3h03t03b);
        Voice("c011");
        SetVar(60, 1);
    }
    EngineHandled();
    return nullptr;
}

void* s3h03t03(int32_t m) {
    return PlainScene(m, k3h03t03);
}

void* s3e03t01(int32_t m) {
    return ObjectCloseUp(m, k3e03t01, 36, s3e03t02, 0, "jco034");
}

void* s3e03t02(int32_t m) {
    return PlainScene(m, k3e03t02);
}

// The strongbox (puzzle 11) keeps the car key (variable 25).
void* s3e04t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3e04t01);
    if (Entering(m)) {
        if (RedirectIf(Var(25) == 1, s3e04t02)) return nullptr;
        EnterScene(k3e04t01);
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (PuzzleSolved(11)) {
        Give(37);
        Voice("jco035");
        SetVar(25, 1);
        Go(s3e04t02);
    } else {
        Voice("gd020");
    }
    return nullptr;
}

void* s3e04t02(int32_t m) {
    return PlainScene(m, k3e04t02);
}

// The guardroom's door: the great key (39) opens it for good.
void* s3z03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3z03t01);
    if (Entering(m)) {
        if (RedirectIf(Destroyed(39), Taken(38) ? s3z03t03 : s3z03t02)) return nullptr;
        EnterScene(k3z03t01);
    }
    if (UsedHere(m, k3z03t01, 0, 39, "jcd021")) {
        Video("3Z03V02");
        Voice("s062");
        Go(s3z03t02);
    }
    return nullptr;
}

void* s3z03t02(int32_t m) {
    return ObjectCloseUp(m, k3z03t02, 38, s3z03t03, 0, "jco036");
}

void* s3z03t03(int32_t m) {
    return PlainScene(m, k3z03t03);
}

// The rack: the great key alone (zone 0) or the parchment (zone 1); the view without it.
void* s3z04t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3z04t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(39) && Taken(40), s3z04t04)) return nullptr;
        if (RedirectIf(Taken(39), s3z04t03)) return nullptr;
        if (RedirectIf(Taken(40), s3z04t02)) return nullptr;
        EnterScene(k3z04t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) {
        Voice("jco037");
        TakeObject(39, s3z04t03);
    }
    if (Clicked(1)) TakeObject(40, s3z04t02);
    return nullptr;
}

void* s3z04t02(int32_t m) {
    return ObjectCloseUp(m, k3z04t02, 39, s3z04t04, 0, "jco037");
}

void* s3z04t03(int32_t m) {
    return ObjectCloseUp(m, k3z04t03, 40, s3z04t04, 0, "jco037");
}

void* s3z04t04(int32_t m) {
    return PlainScene(m, k3z04t04);
}

void* s3z02t01(int32_t m) {
    return SpokenScene(m, k3z02t01, "c012");
}

// The shelf: the eye (zone 0, unless it came from the shrine) and the green vial (zone 1).
void* s3n03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3n03t01);
    if (Entering(m)) {
        if (RedirectIf(ShelfView() != s3n03t01, ShelfView())) return nullptr;
        EnterScene(k3n03t01);
        if (Taken(48)) ZoneDisable(0);
        if (Taken(49)) ZoneDisable(1);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) TakeObject(48, ShelfView());
    if (Clicked(1)) {
        Voice("jco039");
        TakeObject(49, ShelfView());
    }
    return nullptr;
}

void* s3n03t02(int32_t m) {
    return ObjectCloseUp(m, k3n03t02, 30, s3n03t03, 0, "jco039");
}

void* s3n03t03(int32_t m) {
    return PlainScene(m, k3n03t03);
}

// The athanor: the level may end once the relic and enough objects are there (variable 19);
// the green vial poured into it is only heard.
void* s3n03t06(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3n03t06);
    if (Entering(m)) {
        EnterScene(k3n03t06);
        if (Var(19) == 0 && LevelGoalMet(kRelic, 3, kObjectsNeeded)) {
            Voices("c013", "jco041");
            SetVar(19, 1);
        } else if (Var(19) == 0) {
            Voice("jcd022");
        }
    }
    if (UsedHere(m, k3n03t06, 0, 49, "jcd022")) Voice("s063");
    return nullptr;
}

// The well: the gourd (42) is filled and given back.
void* s3a03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3a03t01);
    if (Entering(m)) EnterScene(k3a03t01);
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (Held(42)) {
        Video("3A03V01");
        Voice("s064");
    } else {
        Voice("jcd023");
    }
    return nullptr;
}

// The oven: the flour (43) makes the bread.
void* s3o02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3o02t01);
    if (Entering(m)) {
        if (RedirectIf(Destroyed(43), s3o02t02)) return nullptr;
        EnterScene(k3o02t01);
    }
    if (UsedHere(m, k3o02t01, 0, 43, "jcd023")) {
        Video("3o02v01");
        Voices("s065", "po020");
        Go(s3o02t02);
    }
    return nullptr;
}

void* s3o02t02(int32_t m) {
    return PlainScene(m, k3o02t02);
}

void* s3g05t01(int32_t m) {
    return ObjectCloseUp(m, k3g05t01, 48, s3g05t02, 0, "jco042");
}

// The niche: the relic while it lies there, then back to the shrine.
void* s3g05t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k3g05t02);
    EnterWhileThere(m, k3g05t02, !Taken(kRelic));
    if (EngineHandled()) return nullptr;
    if (Clicked(1) && !Taken(kRelic)) {
        Video("3G05V02");
        Give(51);
        Voice("jco043");
        Go(c3g5);
    }
    return nullptr;
}

// ------------------------------------------------------------------ panorama procedures

#define LEVEL3_PLAIN_PROC(proc, spec) \
    void* proc(int32_t m) {           \
        return PlainScene(m, spec);   \
    }
#define LEVEL3_VOICE_PROC(proc, spec, zone, voice)        \
    void* proc(int32_t m) {                               \
        return VoicesSpot(m, spec, zone, voice, nullptr); \
    }

LEVEL3_VOICE_PROC(c3v2, kc3v2, 2, "so020")
LEVEL3_VOICE_PROC(c3v1, kc3v1, 2, "so020")
LEVEL3_PLAIN_PROC(c3q2, kc3q2)
LEVEL3_PLAIN_PROC(c3q1, kc3q1)
LEVEL3_PLAIN_PROC(c3n5, kc3n5)
LEVEL3_PLAIN_PROC(c3n4, kc3n4)

// The shelf (zone 3) by what is left on it; the athanor (zone 4).
void* c3n3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3n3);
    if (Entering(m)) EnterScene(kc3n3);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        if (!Taken(49)) Video("3N03V01");
        Go(ShelfView());
    }
    if (Clicked(4)) {
        if (Var(19) == 0) Video("3N03V02");
        Go(s3n03t06);
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3n2, kc3n2)
LEVEL3_VOICE_PROC(c3n1, kc3n1, 3, "so021")

// The mill's gears (puzzle 12), tried from either side; solved, the tower's way opens (33).
void* MillGears() {
    if (EngineHandled() || !Clicked(3)) return nullptr;
    Voice("gd021");
    if (PuzzleGate(12, 3, 33)) Voice("s066");
    return nullptr;
}

void* c3m2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3m2);
    EnterGated(m, kc3m2, 1, 33, true);
    return MillGears();
}
void* c3m1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3m1);
    EnterGated(m, kc3m1, -1, 33, true);
    return MillGears();
}

LEVEL3_PLAIN_PROC(c3u2, kc3u2)
LEVEL3_PLAIN_PROC(c3u1, kc3u1)
LEVEL3_VOICE_PROC(c3k2, kc3k2, 3, "so021")
LEVEL3_PLAIN_PROC(c3k1, kc3k1)
LEVEL3_VOICE_PROC(c3z8, kc3z8, 3, "so023")

// The guardroom (zone 3) and the rack (zone 4) by their states; the small key (zone 5).
void* c3z3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3z3);
    EnterWhileThere(m, kc3z3, !Taken(10));
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Go(!Destroyed(39) ? s3z03t01 : Taken(38) ? s3z03t03 : s3z03t02);
    }
    if (Clicked(4)) {
        Go(Taken(39) && Taken(40) ? s3z04t04
           : Taken(39)            ? s3z04t03
           : Taken(40)            ? s3z04t02
                                  : s3z04t01);
    }
    if (Clicked(5)) {
        Video("3Z03V01");
        Give(10);
        Voice("jco044");
        Go(c3z3);
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3z2, kc3z2)
LEVEL3_PLAIN_PROC(c3z1, kc3z1)

// The ditch's maze (puzzle 2) opens the way to the castle (variable 20).
void* c3d2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3d2);
    EnterGated(m, kc3d2, 1, 20, true);
    if (EngineHandled() || !Clicked(3)) return nullptr;
    Voice("gd023");
    if (PuzzleGate(2, 3, 20)) {
        Video("3d02h01");
        Voice("s067");
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3d1, kc3d1)
LEVEL3_PLAIN_PROC(c3e8, kc3e8)
LEVEL3_VOICE_PROC(c3e7, kc3e7, 3, "po020")
LEVEL3_PLAIN_PROC(c3e6, kc3e6)
LEVEL3_PLAIN_PROC(c3e5, kc3e5)

void* c3e4(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3e4);
    if (Entering(m)) EnterScene(kc3e4);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        if (Var(25) == 0) Video("3E04V02");
        Go(Var(25) == 0 ? s3e04t01 : s3e04t02);
    }
    if (Clicked(4)) Video("3E04V03");
    return nullptr;
}

void* c3e3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3e3);
    if (Entering(m)) EnterScene(kc3e3);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        if (!Taken(36)) Video("3E03V01");
        Go(Taken(36) ? s3e03t02 : s3e03t01);
    }
    if (Clicked(4)) Video("3E03V02");
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3e2, kc3e2)

// The cellar's tasting (puzzle 10) wins the carafe (variable 23).
void* c3e1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3e1);
    EnterGated(m, kc3e1, -1, 23, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("3E01V01");
    if (Clicked(4) && PuzzleGate(10, 4, 23)) {
        Video("3e01h01");
        Give(35);
        Voices("jco045", "gd024");
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3g7, kc3g7)
LEVEL3_VOICE_PROC(c3g6, kc3g6, 3, "c014")

// The niche (zone 3) by the eye's state; the relic (zone 4) while it lies there.
void* c3g5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3g5);
    EnterWhileThere(m, kc3g5, !Taken(kRelic));
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        if (!Taken(48)) Video("3G05V01");
        Go(Taken(48) ? s3g05t02 : s3g05t01);
    }
    if (Clicked(4)) {
        Video("3G05V02");
        Give(51);
        Voice("jco043");
        Go(c3g5);
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3g4, kc3g4)
LEVEL3_PLAIN_PROC(c3g3, kc3g3)
LEVEL3_VOICE_PROC(c3g2, kc3g2, 3, "so023")
LEVEL3_PLAIN_PROC(c3g1, kc3g1)

// The fountain's coins (puzzle 13) give the purse (variable 34).
void* c3f3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3f3);
    EnterGated(m, kc3f3, -1, 34, true);
    if (EngineHandled() || !Clicked(3)) return nullptr;
    if (PuzzleGate(13, 3, 34)) {
        Give(45);
        Voice("jco046");
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3f2, kc3f2)
LEVEL3_PLAIN_PROC(c3f1, kc3f1)

// The shrine's game (puzzle 9) gives the needle (variable 24); the hermit talks (zone 3).
void* c3s1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3s1);
    if (Entering(m)) EnterScene(kc3s1);
    if (Var(24) != 0) ZoneDisable(2);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("po022");
    if (Clicked(2) && PuzzleGate(9, 2, 24)) {
        Give(47);
        Voice("jco047");
    }
    return nullptr;
}

void* c3o4(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3o4);
    EnterWhileThere(m, kc3o4, !Taken(46));
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Give(46);
        Voice("jco048");
        Go(c3o4);
    }
    return nullptr;
}

void* c3o3(int32_t m) {
    return ClipSpot(m, kc3o3, 3, "3O03V01");
}

// The oven (zone 3) by the flour's state; the innkeeper (zone 4).
void* c3o2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3o2);
    if (Entering(m)) EnterScene(kc3o2);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Go(Destroyed(43) ? s3o02t02 : s3o02t01);
    if (Clicked(4)) Voice("po023");
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3o1, kc3o1)
LEVEL3_PLAIN_PROC(c3a10, kc3a10)
LEVEL3_VOICE_PROC(c3a9, kc3a9, 3, "so025")
LEVEL3_PLAIN_PROC(c3a8, kc3a8)
LEVEL3_PLAIN_PROC(c3a7, kc3a7)

void* c3a6(int32_t m) {
    return ClipSpot(m, kc3a6, 3, "3A06V01");
}

LEVEL3_PLAIN_PROC(c3a5, kc3a5)
LEVEL3_PLAIN_PROC(c3a4, kc3a4)
LEVEL3_PLAIN_PROC(c3a3, kc3a3)
LEVEL3_PLAIN_PROC(c3a2, kc3a2)
LEVEL3_VOICE_PROC(c3a1, kc3a1, 4, "jco049")

// The flour (zone 3) while it is there; the baker's story (zone 2).
void* c3b3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3b3);
    if (Entering(m)) {
        EnterScene(kc3b3);
        if (Taken(43)) ZoneDisable(3);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        Video("3B03V01");
        Video("3B03V02");
    }
    if (Clicked(3)) {
        Give(43);
        Voice("so025");
        Go(c3b3);
    }
    return nullptr;
}

LEVEL3_VOICE_PROC(c3b2, kc3b2, 3, "so027")

// The bottle and the gourd, taken together from the bench.
void* c3b1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3b1);
    EnterWhileThere(m, kc3b1, !Taken(41));
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Give(42);
        Give(41);
        Voice("jco050");
        Go(c3b1);
    }
    return nullptr;
}

LEVEL3_PLAIN_PROC(c3c4, kc3c4)
LEVEL3_VOICE_PROC(c3c3, kc3c3, 3, "so027")
LEVEL3_PLAIN_PROC(c3c2, kc3c2)
LEVEL3_PLAIN_PROC(c3c1, kc3c1)

LEVEL3_PLAIN_PROC(c3h4, kc3h4)

void* c3h3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3h3);
    if (Entering(m)) EnterScene(kc3h3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Go(Taken(20) ? s3h03t02 : s3h03t01);
    if (Clicked(3)) Go(ChestView());
    return nullptr;
}

// The study's lock (puzzle 8) opens the door to the courtyard (variable 12).
void* c3h2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc3h2);
    EnterGated(m, kc3h2, 2, 12, true);
    if (EngineHandled() || !Clicked(4)) return nullptr;
    Voice("gd021");
    if (PuzzleGate(8, 4, 12)) Go(s3h02t05);
    return nullptr;
}

LEVEL3_VOICE_PROC(c3h1, kc3h1, 3, "jco030")

#undef LEVEL3_PLAIN_PROC
#undef LEVEL3_VOICE_PROC

}  // namespace

// ------------------------------------------------------------------ start procedure

void* level3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kLevel3);
    if (Entering(m)) {
        ZoneClear();
        LevelStart(2, 3, 1.66f, 0.02f, c3h1);
    }
    return nullptr;
}

namespace levels {

const LevelScript* Level3Script() {
    return &kLevel3Script;
}

}  // namespace levels
