// Level 5: its still-picture scenes, its panoramas and its start procedure, in the order they
// are written. The catalogue chain runs through them backwards (LevelGetScript).
//
// The level's design: an abbey town by the sea, its close and its archery ground, the streets
// of the craftsmen, the farm and its dairy, the beach and its chapel, the cloister where the
// level ends. The abbey close (a) is the hub; every area hangs from it or from a neighbour.
//
// clang-format off
// | Area | Panoramas            | Place            | What lies there                                  |
// |------|----------------------|------------------|--------------------------------------------------|
// | a    | c5a1 .. c5a10        | abbey close      | start c5a1: the arrows (96), the crossbow (97),  |
// |      |                      |                  | the target (puzzle 20, 40); the rope (73) in     |
// |      |                      |                  | 5a03t01; 5A01V01 5A01V02                         |
// | b    | c5b1 c5b2 c5b3       | barn             | the well 5b03t01: the rope goes down (41), the   |
// |      |                      |                  | bowl (74) in 5b03t04; opens the fields; 5B03V01  |
// | f    | c5f1 c5f2 c5f3       | fields           | the arcade game (puzzle 19, 39) in c5f2 opens    |
// |      |                      |                  | the dairy: the kova (90) filled (43), 91 in      |
// |      |                      |                  | 5f02t06; the watering can (93) in 5f03t01        |
// | c    | c5c1 .. c5c4         | craftsmen's row  |                                                  |
// | h    | c5h1 .. c5h4         | barber's house   | puzzle 16 in c5h2 (36) opens the cabinet: the    |
// |      |                      |                  | glasses (75) in 5h02t02; 10 in 5h03t02; the ice  |
// |      |                      |                  | (87) cools the apothecary in 5h03t04 (49)        |
// | e    | c5e1 .. c5e8         | lanes            | the dog of 5e03t01 takes the bone (85) and lets  |
// |      |                      |                  | the player by to the cemetery (42)               |
// | l    | c5l1 c5l2 c5l3       | ramparts         | 5L01V01                                          |
// | u, d | c5u1 c5u2 c5d1 c5d2  | cemetery, docks  |                                                  |
// | g    | c5g1 .. c5g7         | market           | the ice bags (87) in 5g05t01; 5G05V02            |
// | q, y | c5q1 c5q2 c5y1 ..    | road, kennels    | the bone (85) in 5y02t01, the kepi (86) in       |
// |      | c5y3                 |                  | 5y03t01; 5Y01V01 5Y03V01                         |
// | p, v | c5p1 .. c5p3 c5v1    | orchard, vines   | 5P01V01                                          |
// |      | c5v2                 |                  |                                                  |
// | n    | c5n1 .. c5n5         | beach, chapel    | buckets (94, 95) and the cup of sand (83, with   |
// |      |                      |                  | 44 and 45) in 5n02; the white vial (92) in       |
// |      |                      |                  | c5n3; the flower watered (46) gives the spray    |
// |      |                      |                  | (84) in 5n03t06; 5N01V01 5N03V01                 |
// | w    | c5w1 c5w2            | salt marsh       |                                                  |
// | t    | c5t1 .. c5t6         | stables          | the old key (88) in 5t02t01, the broom (89) in   |
// |      |                      |                  | 5t03t01; 5T03V01                                 |
// | s    | c5s1                 | mill             | puzzle 18 (38) opens the way to the passage      |
// | o    | c5o1 .. c5o4         | passage          | the kova (90) in c5o1; the broom sweeps the      |
// |      |                      |                  | cobwebs of 5o02t01 (47); 5O01V01                 |
// | j    | c5j1 c5j2 c5j3 c5j8  | goldsmiths' row  | 88 again in c5j1; puzzle 17 in 5j03t01 (37): the |
// |      |                      |                  | umbrella (79), the helmet (80); the inn seen     |
// |      |                      |                  | from c5j8: the cup (82) in 5j04t01, the handset  |
// |      |                      |                  | (81) in 5j04t03; 5J03V01 .. 5J04V03              |
// | x    | c5x1 .. c5x5         | kitchens         | the key opens the cupboard of 5x03t01 (48): the  |
// |      |                      |                  | lid (78) in 5x03t02; 5X03V01                     |
// | z    | c5z1 c5z2 c5z3 c5z8  | abbey court      |                                                  |
// | k    | c5k1 c5k2            | cloister         | the ring (76) and the end in 5k01t02, the scroll |
// |      |                      |                  | (77) in 5k01t03                                  |
// | m    | c5m1 c5m2            | abbey church     |                                                  |
// clang-format on
// (Numbers in brackets are the game variables set there.)
//
// The end: 5k01t02 sets variable 19 once at least 7 anachronistic objects of the level are
// taken; until then it says that something is missing. The last trial (puzzle 20) then runs
// from the panel's end-of-level test. Every object that unlocks something lies on a way that
// no lock of its own bars, and every puzzle can be tried again, so no order leaves the player
// stuck. The videos named after places ("5J03V01") play in the place their name gives; the
// 5j04 close-ups are the inn across the street, seen from c5j8.
#include <iterator>

#include "base/GameState.h"
#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneMedia.h"

using namespace levels;

namespace {

// Script flags of level 5 (0 to 4 belong to levels 1 and 2).
constexpr int32_t kFlagAltarHeard = 7;       // 5k01t01 has said its words
constexpr int32_t kFlagApothecaryHeard = 8;  // 5h03t05 has told its story

// The level's goal (the end-of-level test of the panel checks the same).
constexpr int32_t kObjectsNeeded = 7;

// clang-format off
#define LEVEL5_PROCS(X) \
    X(s5a03t01) X(s5a03t02) X(s5b03t01) X(s5b03t02) X(s5b03t03) X(s5b03t04) X(s5b03t05)            \
    X(s5e03t01) X(s5e03t02) X(s5f02t01) X(s5f02t02) X(s5f02t03) X(s5f02t04) X(s5f02t05)            \
    X(s5f02t06) X(s5f03t01) X(s5f03t02) X(s5g05t01) X(s5g05t02) X(s5h02t01) X(s5h02t02)            \
    X(s5h02t03) X(s5h02t04) X(s5h03t02) X(s5h03t03) X(s5h03t04) X(s5h03t05) X(s5j03t01)            \
    X(s5j03t02) X(s5j03t03) X(s5j03t04) X(s5j04t01) X(s5j04t02) X(s5j04t03) X(s5j04t04)            \
    X(s5k01t01) X(s5k01t02) X(s5k01t03) X(s5n02t01) X(s5n02t02) X(s5n02t03) X(s5n02t05)            \
    X(s5n02t06) X(s5n03t01) X(s5n03t02) X(s5n03t03) X(s5n03t04) X(s5n03t05) X(s5n03t06)            \
    X(s5n03t07) X(s5o02t01) X(s5o02t02) X(s5t02t01) X(s5t02t02) X(s5t03t01) X(s5t03t02)            \
    X(s5x03t01) X(s5x03t02) X(s5x03t03) X(s5y02t00) X(s5y02t01) X(s5y02t02) X(s5y03t01)            \
    X(s5y03t02) X(c5m2) X(c5m1) X(c5k2) X(c5k1) X(c5z8) X(c5z3) X(c5z2) X(c5z1) X(c5x5) X(c5x4)    \
    X(c5x3) X(c5x2) X(c5x1) X(c5j8) X(c5j3) X(c5j2) X(c5j1) X(c5d2) X(c5d1) X(c5u2) X(c5u1)        \
    X(c5l3) X(c5l2) X(c5l1) X(c5e8) X(c5e7) X(c5e6) X(c5e5) X(c5e4) X(c5e3) X(c5e2) X(c5e1)        \
    X(c5h4) X(c5h3) X(c5h2) X(c5h1) X(c5c4) X(c5c3) X(c5c2) X(c5c1) X(c5b3) X(c5b2) X(c5b1)        \
    X(c5f3) X(c5f2) X(c5f1) X(c5w2) X(c5w1) X(c5n5) X(c5n4) X(c5n3) X(c5n2) X(c5n1) X(c5y3)        \
    X(c5y2) X(c5y1) X(c5q2) X(c5q1) X(c5g7) X(c5g6) X(c5g5) X(c5g4) X(c5g3) X(c5g2) X(c5g1)        \
    X(c5p3) X(c5p2) X(c5p1) X(c5v2) X(c5v1) X(c5t6) X(c5t5) X(c5t4) X(c5t3) X(c5t2) X(c5t1)        \
    X(c5s1) X(c5o4) X(c5o3) X(c5o2) X(c5o1) X(c5a10) X(c5a9) X(c5a8) X(c5a7) X(c5a6) X(c5a5)       \
    X(c5a4) X(c5a3) X(c5a2) X(c5a1)
// clang-format on

#define LEVEL5_DECLARE(name) void* name(int32_t message);
LEVEL5_PROCS(LEVEL5_DECLARE)
#undef LEVEL5_DECLARE

#define SCENE LEVEL_SCENE
#define PLAIN LEVEL_PLAIN

// ------------------------------------------------------------------ still scenes

// The rope coiled by the sacristy door.
SCENE(k5a03t01, "5a03t01", kStill, s5a03t01, "jo070", "", "", "", Take(S(1)), Go(kBack, c5a3))
SCENE(k5a03t02, "5a03t02", kStill, s5a03t02, "jo060", "", "", "", Go(kBack, c5a3), Take(S(1)))
// The well: the rope (73) is tied to its rim and the way down opens (variable 41).
SCENE(k5b03t01, "5b03t01", kStill, s5b03t01, "s110", "", "", "", Go(kBack, c5b3), Use(S(1)))
PLAIN(k5b03t02, "5b03t02", kStill, s5b03t02, Go(kBack, c5b3), Go(S(1), s5b03t03))
SCENE(k5b03t03, "5b03t03", kStill, s5b03t03, "jo062", "", "", "", Go(kBack, c5b3),
      Go(S(1), s5b03t04), Take(S(2)))
// The bottom of the well: the bowl.
SCENE(k5b03t04, "5b03t04", kStill, s5b03t04, "jo071", "", "", "", Take(S(1)), Go(kBack, c5b3))
SCENE(k5b03t05, "5b03t05", kStill, s5b03t05, "jo062", "", "", "", Go(kBack, c5b3), Take(S(1)))
// The dog of the lane will not let anyone by until it has the bone (85, variable 42).
SCENE(k5e03t01, "5e03t01", kStill, s5e03t01, "s111 so040", "", "", "", Go(kBack, c5e3), Use(S(1)))
SCENE(k5e03t02, "5e03t02", kStill, s5e03t02, "jo064", "", "", "", Go(kBack, c5e3), Take(S(1)))
// The dairy, open once the arcade game is won.
PLAIN(k5f02t01, "5f02t01", kStill, s5f02t01, Go(kBack, c5f2), Go(S(1), s5f02t02),
      Go(S(2), s5f02t03))
PLAIN(k5f02t02, "5f02t02", kStill, s5f02t02, Go(kBack, c5f2))
// The churn: the empty kova (90) is filled (variable 43).
SCENE(k5f02t03, "5f02t03", kStill, s5f02t03, "s112", "", "", "", Go(kBack, c5f2), Use(S(1)))
SCENE(k5f02t04, "5f02t04", kStill, s5f02t04, "jo066", "", "", "", Go(kBack, c5f2), Take(S(1)))
// Pass-through: the churn turns, then the full kova.
SCENE(k5f02t05, "5f02t05", kNone, s5f02t05, "", "5f02h02", "", "", Go(kBack, c5f2))
SCENE(k5f02t06, "5f02t06", kStill, s5f02t06, "jo072", "", "", "", Take(S(1)), Go(kBack, c5f2))
// The garden shed: the watering can.
SCENE(k5f03t01, "5f03t01", kStill, s5f03t01, "jo073", "", "", "", Take(S(1)), Go(kBack, c5f3))
SCENE(k5f03t02, "5f03t02", kStill, s5f03t02, "jo060", "", "", "", Go(kBack, c5f3), Take(S(1)))
// The butcher's cold room: the ice bags.
SCENE(k5g05t01, "5g05t01", kStill, s5g05t01, "jo074", "5G05V02", "", "", Take(S(1)),
      Go(kBack, c5g5))
SCENE(k5g05t02, "5g05t02", kStill, s5g05t02, "jo062", "", "", "", Go(kBack, c5g5), Take(S(1)))
// The barber-surgeon's cabinet, open once its lock (puzzle 16) gives.
PLAIN(k5h02t01, "5h02t01", kStill, s5h02t01, Go(kBack, c5h2), Go(S(1), s5h02t02),
      Go(S(2), s5h02t04))
SCENE(k5h02t02, "5h02t02", kStill, s5h02t02, "jo075", "", "", "", Take(S(1)), Go(kBack, c5h2))
SCENE(k5h02t03, "5h02t03", kStill, s5h02t03, "jo064", "", "", "", Go(kBack, c5h2), Take(S(1)))
SCENE(k5h02t04, "5h02t04", kStill, s5h02t04, "jo066", "", "", "", Go(kBack, c5h2), Take(S(1)))
// The apothecary's shelf.
SCENE(k5h03t02, "5h03t02", kStill, s5h03t02, "jo076", "", "", "", Take(S(1)), Go(kBack, c5h3))
SCENE(k5h03t03, "5h03t03", kStill, s5h03t03, "jo060", "", "", "", Go(kBack, c5h3), Take(S(1)))
// The fevered apothecary: the ice bags (87) cool him and he talks (variable 49).
SCENE(k5h03t04, "5h03t04", kStill, s5h03t04, "s113", "", "", "", Go(kBack, c5h3), Use(S(1)))
// Once per run: the apothecary tells where the relic of the abbey was hidden.
SCENE(k5h03t05, "5h03t05", kStill, s5h03t05, "po060", "", "", "", Go(kBack, c5h3))
// The goldsmith's chest: its lock (puzzle 17, variable 37) opens on the umbrella (zone 1)
// and the helmet (zone 2).
SCENE(k5j03t01, "5j03t01", kStill, s5j03t01, "s114 jo077 go101", "5J03V03", "", "17",
      Go(kBack, c5j3), Take(S(1), nullptr, kOff), Take(S(2), nullptr, kOff), Take(S(3)))
SCENE(k5j03t02, "5j03t02", kStill, s5j03t02, "jo077", "", "", "", Take(S(1)), Go(kBack, c5j3))
SCENE(k5j03t03, "5j03t03", kStill, s5j03t03, "jo077", "", "", "", Take(S(1)), Go(kBack, c5j3))
SCENE(k5j03t04, "5j03t04", kStill, s5j03t04, "jo062", "", "", "", Go(kBack, c5j3), Take(S(1)))
// The inn behind the goldsmith's: the silver cup.
SCENE(k5j04t01, "5j04t01", kStill, s5j04t01, "jo079", "5J04V01", "", "", Take(S(1)),
      Go(kBack, c5j8))
SCENE(k5j04t02, "5j04t02", kStill, s5j04t02, "jo064", "", "", "", Go(kBack, c5j8), Take(S(1)))
SCENE(k5j04t03, "5j04t03", kStill, s5j04t03, "jo080", "5J04V02", "", "", Take(S(1)),
      Go(kBack, c5j8))
SCENE(k5j04t04, "5j04t04", kStill, s5j04t04, "so041", "5J04V03", "", "", Go(kBack, c5j8),
      Take(S(1)))
// The altar of the cloister: the reliquary (zone 1) and the scroll (zone 2).
SCENE(k5k01t01, "5k01t01", kStill, s5k01t01, "c050", "", "", "", Go(kBack, c5k1),
      Go(S(1), s5k01t02), Go(S(2), s5k01t03))
// The reliquary: the level may end once 7 anachronistic objects of the level are
// counted (variable 19); the ring (76) lies in it.
SCENE(k5k01t02, "5k01t02", kStill, s5k01t02, "c051 go102 jcd050 jo081", "", "", "", Go(kBack, c5k1),
      Take(S(1)))
SCENE(k5k01t03, "5k01t03", kStill, s5k01t03, "jo082", "", "", "", Go(kBack, c5k1), Take(S(1)))
// The bucket full of sand.
SCENE(k5n02t01, "5n02t01", kStill, s5n02t01, "jo083", "", "", "", Go(kBack, c5n2), Take(S(1)))
// The dune: the empty bucket (94) is filled (variable 44), the empty cup (82) too (45).
SCENE(k5n02t02, "5n02t02", kStill, s5n02t02, "s115 jo061", "", "", "", Go(kBack, c5n2), Use(S(1)))
SCENE(k5n02t03, "5n02t03", kStill, s5n02t03, "jo066", "", "", "", Go(kBack, c5n2), Take(S(1)))
SCENE(k5n02t05, "5n02t05", kStill, s5n02t05, "jo084", "", "", "", Go(kBack, c5n2), Take(S(1)))
SCENE(k5n02t06, "5n02t06", kStill, s5n02t06, "jo085", "", "", "", Go(kBack, c5n2), Take(S(1)))
// The chapel, altar after altar.
PLAIN(k5n03t01, "5n03t01", kStill, s5n03t01, Go(kBack, c5n3), Go(S(1), s5n03t02))
SCENE(k5n03t02, "5n03t02", kStill, s5n03t02, "jo064", "", "", "", Go(kBack, c5n3),
      Go(S(1), s5n03t03), Take(S(2)))
PLAIN(k5n03t03, "5n03t03", kStill, s5n03t03, Go(kBack, c5n3), Go(S(1), s5n03t04))
SCENE(k5n03t04, "5n03t04", kStill, s5n03t04, "jo066", "", "", "", Go(kBack, c5n3),
      Go(S(1), s5n03t01), Take(S(2)))
// The dry flower bed: watered (93, variable 46), the flower opens on the spray.
SCENE(k5n03t05, "5n03t05", kStill, s5n03t05, "s117 jo061", "5n03h01", "", "", Go(kBack, c5n3),
      Use(S(1)))
SCENE(k5n03t06, "5n03t06", kStill, s5n03t06, "jo086", "", "", "", Take(S(1)), Go(kBack, c5n3))
SCENE(k5n03t07, "5n03t07", kStill, s5n03t07, "jo060", "", "", "", Go(kBack, c5n3), Take(S(1)))
// The cobwebs of the passage: the broom (89) clears them (variable 47).
SCENE(k5o02t01, "5o02t01", kStill, s5o02t01, "s118", "", "", "", Go(kBack, c5o2), Use(S(1)))
SCENE(k5o02t02, "5o02t02", kStill, s5o02t02, "jo062", "", "", "", Go(kBack, c5o2), Take(S(1)))
// The stable: the old key.
SCENE(k5t02t01, "5t02t01", kStill, s5t02t01, "jo087", "", "", "", Take(S(1)), Go(kBack, c5t2))
SCENE(k5t02t02, "5t02t02", kStill, s5t02t02, "jo064", "", "", "", Go(kBack, c5t2), Take(S(1)))
SCENE(k5t03t01, "5t03t01", kStill, s5t03t01, "jo088", "5T03V01", "", "", Take(S(1)),
      Go(kBack, c5t3))
SCENE(k5t03t02, "5t03t02", kStill, s5t03t02, "jo066", "", "", "", Go(kBack, c5t3), Take(S(1)))
// The cupboard of the kitchen: the old key (88) opens it (variable 48).
SCENE(k5x03t01, "5x03t01", kStill, s5x03t01, "s119", "", "", "", Go(kBack, c5x3), Use(S(1)))
SCENE(k5x03t02, "5x03t02", kStill, s5x03t02, "jo089", "", "", "", Take(S(1)), Go(kBack, c5x3))
SCENE(k5x03t03, "5x03t03", kStill, s5x03t03, "jo060", "", "", "", Go(kBack, c5x3), Take(S(1)))
// The kennel from afar, then the bone close by.
PLAIN(k5y02t00, "5y02t00", kStill, s5y02t00, Go(kBack, c5y2), Go(S(1), s5y02t01))
SCENE(k5y02t01, "5y02t01", kStill, s5y02t01, "jo090", "", "", "", Take(S(1)), Go(kBack, c5y2))
SCENE(k5y02t02, "5y02t02", kStill, s5y02t02, "jo062", "", "", "", Go(kBack, c5y2), Take(S(1)))
SCENE(k5y03t01, "5y03t01", kStill, s5y03t01, "jo091", "5Y03V01", "", "", Take(S(1)),
      Go(kBack, c5y3))
SCENE(k5y03t02, "5y03t02", kStill, s5y03t02, "jo064", "", "", "", Go(kBack, c5y3), Take(S(1)))

// ------------------------------------------------------------------ panoramas

SCENE(kc5m2, "c5m2", kWarp, c5m2, "gd052", "", "", "", Go(P(0, 2), c5m1), Look(P(1, 2)))
PLAIN(kc5m1, "c5m1", kWarp, c5m1, Go(P(0, 2), c5m2), Go(P(1, 2), c5k2))
PLAIN(kc5k2, "c5k2", kWarp, c5k2, Go(P(0, 2), c5k1), Go(P(1, 2), c5m1))
// The cloister, with the altar where the level ends.
PLAIN(kc5k1, "c5k1", kWarp, c5k1, Go(P(0, 3), c5k2), Go(P(1, 3), c5z8), Look(P(2, 3), s5k01t01))
PLAIN(kc5z8, "c5z8", kWarp, c5z8, Go(P(0, 3), c5z3), Go(P(1, 3), c5z1), Go(P(2, 3), c5k1))
SCENE(kc5z3, "c5z3", kWarp, c5z3, "gd050", "", "", "", Go(P(0, 3), c5z2), Go(P(1, 3), c5z8),
      Look(P(2, 3)))
PLAIN(kc5z2, "c5z2", kWarp, c5z2, Go(P(0, 2), c5z1), Go(P(1, 2), c5z3))
PLAIN(kc5z1, "c5z1", kWarp, c5z1, Go(P(0, 3), c5z2), Go(P(1, 3), c5z8), Go(P(2, 3), c5x5))
PLAIN(kc5x5, "c5x5", kWarp, c5x5, Go(P(0, 3), c5x4), Go(P(1, 3), c5x1), Go(P(2, 3), c5z1))
PLAIN(kc5x4, "c5x4", kWarp, c5x4, Go(P(0, 2), c5x3), Go(P(1, 2), c5x5))
SCENE(kc5x3, "c5x3", kWarp, c5x3, "", "5X03V01", "", "", Go(P(0, 4), c5x2), Go(P(1, 4), c5x4),
      Look(P(2, 4), s5x03t01), Go(P(3, 4), nullptr))
PLAIN(kc5x2, "c5x2", kWarp, c5x2, Go(P(0, 2), c5x1), Go(P(1, 2), c5x3))
SCENE(kc5x1, "c5x1", kWarp, c5x1, "gd051", "", "", "", Go(P(0, 4), c5x2), Go(P(1, 4), c5x5),
      Go(P(2, 4), c5j8), Look(P(3, 4)))
PLAIN(kc5j8, "c5j8", kWarp, c5j8, Go(P(0, 5), c5j3), Go(P(1, 5), c5j1), Go(P(2, 5), c5x1),
      Look(P(3, 5), s5j04t01), Look(P(4, 5), s5j04t03))
SCENE(kc5j3, "c5j3", kWarp, c5j3, "", "5J03V01 5J03V02", "", "", Go(P(0, 5), c5j2),
      Go(P(1, 5), c5j8), Look(P(2, 5), s5j03t01), Go(P(3, 5), nullptr), Go(P(4, 5), nullptr))
PLAIN(kc5j2, "c5j2", kWarp, c5j2, Go(P(0, 2), c5j1), Go(P(1, 2), c5j3))
// The old key (88) lies here too, when the stable has not given it first.
SCENE(kc5j1, "c5j1", kWarp, c5j1, "jo087", "", "", "", Go(P(0, 4), c5j2), Go(P(1, 4), c5j8),
      Go(P(2, 4), c5a10), Take(P(3, 4)))
SCENE(kc5d2, "c5d2", kWarp, c5d2, "gd052", "", "", "", Go(P(0, 2), c5d1), Look(P(1, 2)))
PLAIN(kc5d1, "c5d1", kWarp, c5d1, Go(P(0, 2), c5d2), Go(P(1, 2), c5u2))
SCENE(kc5u2, "c5u2", kWarp, c5u2, "gd051", "", "", "", Go(P(0, 3), c5u1), Go(P(1, 3), c5d1),
      Look(P(2, 3)))
PLAIN(kc5u1, "c5u1", kWarp, c5u1, Go(P(0, 2), c5u2), Go(P(1, 2), c5e4))
SCENE(kc5l3, "c5l3", kWarp, c5l3, "gd051", "", "", "", Go(P(0, 3), c5l2), Go(P(1, 3), c5l1),
      Look(P(2, 3)))
PLAIN(kc5l2, "c5l2", kWarp, c5l2, Go(P(0, 2), c5l1), Go(P(1, 2), c5l3))
SCENE(kc5l1, "c5l1", kWarp, c5l1, "", "5L01V01", "", "", Go(P(0, 4), c5l2), Go(P(1, 4), c5l3),
      Go(P(2, 4), c5e8), Go(P(3, 4), nullptr))
PLAIN(kc5e8, "c5e8", kWarp, c5e8, Go(P(0, 3), c5e7), Go(P(1, 3), c5e1), Go(P(2, 3), c5l1))
PLAIN(kc5e7, "c5e7", kWarp, c5e7, Go(P(0, 2), c5e6), Go(P(1, 2), c5e8))
SCENE(kc5e6, "c5e6", kWarp, c5e6, "gd053", "", "", "", Go(P(0, 3), c5e5), Go(P(1, 3), c5e7),
      Look(P(2, 3)))
PLAIN(kc5e5, "c5e5", kWarp, c5e5, Go(P(0, 2), c5e4), Go(P(1, 2), c5e6))
// Gated zone: the lane to the cemetery (c5u1), open once the dog has its bone (variable 42).
PLAIN(kc5e4, "c5e4", kWarp, c5e4, Go(P(0, 3), c5e3), Go(P(1, 3), c5e5), Go(P(2, 3), c5u1, kOff))
PLAIN(kc5e3, "c5e3", kWarp, c5e3, Go(P(0, 3), c5e2), Go(P(1, 3), c5e4), Look(P(2, 3), s5e03t01))
PLAIN(kc5e2, "c5e2", kWarp, c5e2, Go(P(0, 2), c5e1), Go(P(1, 2), c5e3))
PLAIN(kc5e1, "c5e1", kWarp, c5e1, Go(P(0, 3), c5e2), Go(P(1, 3), c5e8), Go(P(2, 3), c5a5))
PLAIN(kc5h4, "c5h4", kWarp, c5h4, Go(P(0, 2), c5h3), Go(P(1, 2), c5h1))
PLAIN(kc5h3, "c5h3", kWarp, c5h3, Go(P(0, 4), c5h2), Go(P(1, 4), c5h4), Look(P(2, 4), s5h03t02),
      Look(P(3, 4), s5h03t04))
// Puzzle gate: the lock of the barber-surgeon's cabinet (puzzle 16, variable 36).
SCENE(kc5h2, "c5h2", kWarp, c5h2, "s120 go101", "5h02h01 5H02V01", "", "16", Go(P(0, 4), c5h1),
      Go(P(1, 4), c5h3), Look(P(2, 4), s5h02t01, kOff), Take(P(3, 4)))
PLAIN(kc5h1, "c5h1", kWarp, c5h1, Go(P(0, 3), c5h2), Go(P(1, 3), c5h4), Go(P(2, 3), c5c4))
PLAIN(kc5c4, "c5c4", kWarp, c5c4, Go(P(0, 3), c5c3), Go(P(1, 3), c5c1), Go(P(2, 3), c5h1))
PLAIN(kc5c3, "c5c3", kWarp, c5c3, Go(P(0, 2), c5c2), Go(P(1, 2), c5c4))
SCENE(kc5c2, "c5c2", kWarp, c5c2, "gd051", "", "", "", Go(P(0, 3), c5c1), Go(P(1, 3), c5c3),
      Look(P(2, 3)))
PLAIN(kc5c1, "c5c1", kWarp, c5c1, Go(P(0, 3), c5c2), Go(P(1, 3), c5c4), Go(P(2, 3), c5a4))
// Gated zone: the fields (c5f1) lie past the well, open once the rope is down (variable 41).
SCENE(kc5b3, "c5b3", kWarp, c5b3, "", "5B03V01", "", "", Go(P(0, 5), c5b2), Go(P(1, 5), c5b1),
      Go(P(2, 5), c5f1, kOff), Look(P(3, 5), s5b03t01), Go(P(4, 5), nullptr))
PLAIN(kc5b2, "c5b2", kWarp, c5b2, Go(P(0, 2), c5b1), Go(P(1, 2), c5b3))
SCENE(kc5b1, "c5b1", kWarp, c5b1, "gd050", "", "", "", Go(P(0, 4), c5b2), Go(P(1, 4), c5b3),
      Go(P(2, 4), c5a2), Look(P(3, 4)))
PLAIN(kc5f3, "c5f3", kWarp, c5f3, Go(P(0, 3), c5f2), Go(P(1, 3), c5f1), Look(P(2, 3), s5f03t01))
// Puzzle gate: the arcade game (puzzle 19, variable 39) opens the dairy.
SCENE(kc5f2, "c5f2", kWarp, c5f2, "s122 go101", "5f02h01", "", "19", Go(P(0, 4), c5f1),
      Go(P(1, 4), c5f3), Look(P(2, 4), s5f02t01, kOff), Take(P(3, 4)))
PLAIN(kc5f1, "c5f1", kWarp, c5f1, Go(P(0, 3), c5f2), Go(P(1, 3), c5f3), Go(P(2, 3), c5b3))
SCENE(kc5w2, "c5w2", kWarp, c5w2, "gd053", "", "", "", Go(P(0, 2), c5w1), Look(P(1, 2)))
PLAIN(kc5w1, "c5w1", kWarp, c5w1, Go(P(0, 2), c5w2), Go(P(1, 2), c5n5))
PLAIN(kc5n5, "c5n5", kWarp, c5n5, Go(P(0, 3), c5n4), Go(P(1, 3), c5n1), Go(P(2, 3), c5w1))
PLAIN(kc5n4, "c5n4", kWarp, c5n4, Go(P(0, 2), c5n3), Go(P(1, 2), c5n5))
// The chapel: its altars (zone looks), its flower bed, the white vial (92) on a pew.
SCENE(kc5n3, "c5n3", kWarp, c5n3, "jo096", "5N03V01", "", "", Go(P(0, 6), c5n2), Go(P(1, 6), c5n4),
      Look(P(2, 6), s5n03t01), Look(P(3, 6), s5n03t05), Go(P(4, 6), nullptr), Take(P(5, 6)))
PLAIN(kc5n2, "c5n2", kWarp, c5n2, Go(P(0, 4), c5n1), Go(P(1, 4), c5n3), Look(P(2, 4), s5n02t05),
      Look(P(3, 4), s5n02t02))
SCENE(kc5n1, "c5n1", kWarp, c5n1, "", "5N01V01", "", "", Go(P(0, 4), c5n2), Go(P(1, 4), c5n5),
      Go(P(2, 4), c5a7), Go(P(3, 4), nullptr))
PLAIN(kc5y3, "c5y3", kWarp, c5y3, Go(P(0, 3), c5y2), Go(P(1, 3), c5y1), Look(P(2, 3), s5y03t01))
PLAIN(kc5y2, "c5y2", kWarp, c5y2, Go(P(0, 3), c5y1), Go(P(1, 3), c5y3), Look(P(2, 3), s5y02t00))
SCENE(kc5y1, "c5y1", kWarp, c5y1, "", "5Y01V01", "", "", Go(P(0, 4), c5y2), Go(P(1, 4), c5y3),
      Go(P(2, 4), c5q2), Go(P(3, 4), nullptr))
PLAIN(kc5q2, "c5q2", kWarp, c5q2, Go(P(0, 2), c5q1), Go(P(1, 2), c5y1))
SCENE(kc5q1, "c5q1", kWarp, c5q1, "gd050", "", "", "", Go(P(0, 3), c5q2), Go(P(1, 3), c5g7),
      Look(P(2, 3)))
PLAIN(kc5g7, "c5g7", kWarp, c5g7, Go(P(0, 3), c5g6), Go(P(1, 3), c5g1), Go(P(2, 3), c5q1))
PLAIN(kc5g6, "c5g6", kWarp, c5g6, Go(P(0, 2), c5g5), Go(P(1, 2), c5g7))
PLAIN(kc5g5, "c5g5", kWarp, c5g5, Go(P(0, 3), c5g4), Go(P(1, 3), c5g6), Look(P(2, 3), s5g05t01))
PLAIN(kc5g4, "c5g4", kWarp, c5g4, Go(P(0, 3), c5g3), Go(P(1, 3), c5g5), Go(P(2, 3), c5p1))
PLAIN(kc5g3, "c5g3", kWarp, c5g3, Go(P(0, 2), c5g2), Go(P(1, 2), c5g4))
SCENE(kc5g2, "c5g2", kWarp, c5g2, "gd050", "", "", "", Go(P(0, 3), c5g1), Go(P(1, 3), c5g3),
      Look(P(2, 3)))
PLAIN(kc5g1, "c5g1", kWarp, c5g1, Go(P(0, 3), c5g2), Go(P(1, 3), c5g7), Go(P(2, 3), c5a6))
PLAIN(kc5p3, "c5p3", kWarp, c5p3, Go(P(0, 3), c5p2), Go(P(1, 3), c5p1), Go(P(2, 3), c5v1))
SCENE(kc5p2, "c5p2", kWarp, c5p2, "gd053", "", "", "", Go(P(0, 3), c5p1), Go(P(1, 3), c5p3),
      Look(P(2, 3)))
SCENE(kc5p1, "c5p1", kWarp, c5p1, "", "5P01V01", "", "", Go(P(0, 4), c5p2), Go(P(1, 4), c5p3),
      Go(P(2, 4), c5g4), Go(P(3, 4), nullptr))
SCENE(kc5v2, "c5v2", kWarp, c5v2, "gd052", "", "", "", Go(P(0, 2), c5v1), Look(P(1, 2)))
PLAIN(kc5v1, "c5v1", kWarp, c5v1, Go(P(0, 2), c5v2), Go(P(1, 2), c5p3))
PLAIN(kc5t6, "c5t6", kWarp, c5t6, Go(P(0, 3), c5t5), Go(P(1, 3), c5t1), Go(P(2, 3), c5s1))
SCENE(kc5t5, "c5t5", kWarp, c5t5, "gd052", "", "", "", Go(P(0, 3), c5t4), Go(P(1, 3), c5t6),
      Look(P(2, 3)))
PLAIN(kc5t4, "c5t4", kWarp, c5t4, Go(P(0, 2), c5t3), Go(P(1, 2), c5t5))
PLAIN(kc5t3, "c5t3", kWarp, c5t3, Go(P(0, 3), c5t2), Go(P(1, 3), c5t4), Look(P(2, 3), s5t03t01))
PLAIN(kc5t2, "c5t2", kWarp, c5t2, Go(P(0, 3), c5t1), Go(P(1, 3), c5t3), Look(P(2, 3), s5t02t01))
PLAIN(kc5t1, "c5t1", kWarp, c5t1, Go(P(0, 3), c5t2), Go(P(1, 3), c5t6), Go(P(2, 3), c5a8))
// Puzzle gate: the mill wheel (puzzle 18, variable 38) opens the way through to the passage.
SCENE(kc5s1, "c5s1", kWarp, c5s1, "s121 go101", "5s01h01", "", "18", Go(P(0, 3), c5t6),
      Go(P(1, 3), c5o4, kOff), Take(P(2, 3)))
PLAIN(kc5o4, "c5o4", kWarp, c5o4, Go(P(0, 2), c5o3), Go(P(1, 2), c5o1))
PLAIN(kc5o3, "c5o3", kWarp, c5o3, Go(P(0, 2), c5o2), Go(P(1, 2), c5o4))
// Gated zone: the passage on (c5o3), open once its cobwebs are swept (variable 47).
PLAIN(kc5o2, "c5o2", kWarp, c5o2, Go(P(0, 3), c5o1), Go(P(1, 3), c5o3, kOff),
      Look(P(2, 3), s5o02t01))
SCENE(kc5o1, "c5o1", kWarp, c5o1, "jo095", "5O01V01", "", "", Go(P(0, 5), c5o2), Go(P(1, 5), c5o4),
      Go(P(2, 5), c5a9), Go(P(3, 5), nullptr), Take(P(4, 5)))
SCENE(kc5a10, "c5a10", kWarp, c5a10, "gd053", "", "", "", Go(P(0, 4), c5a9), Go(P(1, 4), c5a1),
      Go(P(2, 4), c5j1), Look(P(3, 4)))
PLAIN(kc5a9, "c5a9", kWarp, c5a9, Go(P(0, 3), c5a8), Go(P(1, 3), c5a10), Go(P(2, 3), c5o1))
PLAIN(kc5a8, "c5a8", kWarp, c5a8, Go(P(0, 3), c5a7), Go(P(1, 3), c5a9), Go(P(2, 3), c5t1))
SCENE(kc5a7, "c5a7", kWarp, c5a7, "gd052", "", "", "", Go(P(0, 4), c5a6), Go(P(1, 4), c5a8),
      Go(P(2, 4), c5n1), Look(P(3, 4)))
PLAIN(kc5a6, "c5a6", kWarp, c5a6, Go(P(0, 3), c5a5), Go(P(1, 3), c5a7), Go(P(2, 3), c5g1))
SCENE(kc5a5, "c5a5", kWarp, c5a5, "gd051", "", "", "", Go(P(0, 4), c5a4), Go(P(1, 4), c5a6),
      Go(P(2, 4), c5e1), Look(P(3, 4)))
PLAIN(kc5a4, "c5a4", kWarp, c5a4, Go(P(0, 3), c5a3), Go(P(1, 3), c5a5), Go(P(2, 3), c5c1))
PLAIN(kc5a3, "c5a3", kWarp, c5a3, Go(P(0, 3), c5a2), Go(P(1, 3), c5a4), Look(P(2, 3), s5a03t01))
SCENE(kc5a2, "c5a2", kWarp, c5a2, "gd050", "", "", "", Go(P(0, 4), c5a1), Go(P(1, 4), c5a3),
      Go(P(2, 4), c5b1), Look(P(3, 4)))
// The abbey close, where the level opens: the butts of the archery ground (the arrows 96 and the
// crossbow 97) and its target, where the last trial (puzzle 20) can be tried beforehand (40).
SCENE(kc5a1, "c5a1", kWarp, c5a1, "jo093 jo093 go103 go101", "5A01V01 5A01V02", "", "20",
      Go(P(0, 7), c5a2), Go(P(1, 7), c5a10), Go(P(2, 7), nullptr), Go(P(3, 7), nullptr),
      Take(P(4, 7)), Take(P(5, 7)), Take(P(6, 7)))

// ------------------------------------------------------------------ start procedure

constexpr SceneSpec kLevel5{"level5", kNone, nullptr, 0, level5, "", "", "", ""};

constexpr const SceneSpec* kLevel5Scenes[] = {
    &k5a03t01, &k5a03t02, &k5b03t01, &k5b03t02, &k5b03t03, &k5b03t04, &k5b03t05, &k5e03t01,
    &k5e03t02, &k5f02t01, &k5f02t02, &k5f02t03, &k5f02t04, &k5f02t05, &k5f02t06, &k5f03t01,
    &k5f03t02, &k5g05t01, &k5g05t02, &k5h02t01, &k5h02t02, &k5h02t03, &k5h02t04, &k5h03t02,
    &k5h03t03, &k5h03t04, &k5h03t05, &k5j03t01, &k5j03t02, &k5j03t03, &k5j03t04, &k5j04t01,
    &k5j04t02, &k5j04t03, &k5j04t04, &k5k01t01, &k5k01t02, &k5k01t03, &k5n02t01, &k5n02t02,
    &k5n02t03, &k5n02t05, &k5n02t06, &k5n03t01, &k5n03t02, &k5n03t03, &k5n03t04, &k5n03t05,
    &k5n03t06, &k5n03t07, &k5o02t01, &k5o02t02, &k5t02t01, &k5t02t02, &k5t03t01, &k5t03t02,
    &k5x03t01, &k5x03t02, &k5x03t03, &k5y02t00, &k5y02t01, &k5y02t02, &k5y03t01, &k5y03t02,
    &kc5m2,    &kc5m1,    &kc5k2,    &kc5k1,    &kc5z8,    &kc5z3,    &kc5z2,    &kc5z1,
    &kc5x5,    &kc5x4,    &kc5x3,    &kc5x2,    &kc5x1,    &kc5j8,    &kc5j3,    &kc5j2,
    &kc5j1,    &kc5d2,    &kc5d1,    &kc5u2,    &kc5u1,    &kc5l3,    &kc5l2,    &kc5l1,
    &kc5e8,    &kc5e7,    &kc5e6,    &kc5e5,    &kc5e4,    &kc5e3,    &kc5e2,    &kc5e1,
    &kc5h4,    &kc5h3,    &kc5h2,    &kc5h1,    &kc5c4,    &kc5c3,    &kc5c2,    &kc5c1,
    &kc5b3,    &kc5b2,    &kc5b1,    &kc5f3,    &kc5f2,    &kc5f1,    &kc5w2,    &kc5w1,
    &kc5n5,    &kc5n4,    &kc5n3,    &kc5n2,    &kc5n1,    &kc5y3,    &kc5y2,    &kc5y1,
    &kc5q2,    &kc5q1,    &kc5g7,    &kc5g6,    &kc5g5,    &kc5g4,    &kc5g3,    &kc5g2,
    &kc5g1,    &kc5p3,    &kc5p2,    &kc5p1,    &kc5v2,    &kc5v1,    &kc5t6,    &kc5t5,
    &kc5t4,    &kc5t3,    &kc5t2,    &kc5t1,    &kc5s1,    &kc5o4,    &kc5o3,    &kc5o2,
    &kc5o1,    &kc5a10,   &kc5a9,    &kc5a8,    &kc5a7,    &kc5a6,    &kc5a5,    &kc5a4,
    &kc5a3,    &kc5a2,    &kc5a1,    &kLevel5,
};
static_assert(std::size(kLevel5Scenes) == 156);

constexpr SceneMove kLevel5Moves[] = {
    {level5, c5a1},       {s5a03t01, s5a03t02}, {s5b03t01, s5b03t02}, {s5b03t04, s5b03t05},
    {s5e03t01, s5e03t02}, {s5f02t03, s5f02t04}, {s5f02t03, s5f02t05}, {s5f02t03, s5f02t06},
    {s5f02t05, s5f02t06}, {s5f02t06, s5f02t04}, {s5f03t01, s5f03t02}, {s5g05t01, s5g05t02},
    {s5h02t02, s5h02t03}, {s5h03t02, s5h03t03}, {s5h03t04, s5h03t05}, {s5j03t01, s5j03t02},
    {s5j03t01, s5j03t03}, {s5j03t01, s5j03t04}, {s5j03t02, s5j03t04}, {s5j03t03, s5j03t04},
    {s5j04t01, s5j04t02}, {s5j04t03, s5j04t04}, {s5n02t01, s5n02t02}, {s5n02t02, s5n02t01},
    {s5n02t02, s5n02t06}, {s5n02t05, s5n02t03}, {s5n02t06, s5n02t02}, {s5n03t05, s5n03t06},
    {s5n03t05, s5n03t07}, {s5n03t06, s5n03t07}, {s5o02t01, s5o02t02}, {s5t02t01, s5t02t02},
    {s5t03t01, s5t03t02}, {s5x03t01, s5x03t02}, {s5x03t01, s5x03t03}, {s5x03t02, s5x03t03},
    {s5y02t00, s5y02t02}, {s5y02t01, s5y02t02}, {s5y03t01, s5y03t02},
};
constexpr SceneGift kLevel5Gifts[] = {
    {s5h03t02, 10}, {s5a03t01, 73}, {s5b03t04, 74}, {s5h02t02, 75}, {s5k01t02, 76}, {s5k01t03, 77},
    {s5x03t02, 78}, {s5j03t01, 79}, {s5j03t02, 79}, {s5j03t01, 80}, {s5j03t03, 80}, {s5j04t03, 81},
    {s5j04t01, 82}, {s5n02t06, 83}, {s5n03t06, 84}, {s5y02t01, 85}, {s5y03t01, 86}, {s5g05t01, 87},
    {s5t02t01, 88}, {c5j1, 88},     {s5t03t01, 89}, {c5o1, 90},     {s5f02t06, 91}, {c5n3, 92},
    {s5f03t01, 93}, {s5n02t05, 94}, {s5n02t01, 95}, {c5a1, 96},     {c5a1, 97},
};
constexpr SceneProc kLevel5Goal[] = {s5k01t02};

constexpr LevelScript kLevel5Script{5,
                                    2,
                                    kLevel5Scenes,
                                    int32_t(std::size(kLevel5Scenes)),
                                    level5,
                                    kLevel5Moves,
                                    int32_t(std::size(kLevel5Moves)),
                                    kLevel5Gifts,
                                    int32_t(std::size(kLevel5Gifts)),
                                    kLevel5Goal,
                                    int32_t(std::size(kLevel5Goal))};

// ------------------------------------------------------------------ shared pieces

// Puzzle gate, with level 5's failure line.
bool PuzzleGate(int32_t puzzle, int32_t zone, int32_t variable) {
    return levels::PuzzleGate(puzzle, zone, variable, "go101");
}

// Use of the held object: `object` changes the view for good (`variable`); anything else is
// refused with the general line.
void UseOrRefuse(int32_t object, int32_t variable, const char* voice, SceneProc changed) {
    if (!UseHeld(object)) {
        Voice("jo061");
        return;
    }
    Voice(voice);
    SetVar(variable, 1);
    Go(changed);
}

// ------------------------------------------------------------------ still procedures

void* s5a03t01(int32_t m) {
    return ObjectCloseUp(m, k5a03t01, 73, s5a03t02, 0, "jo070", nullptr);
}

void* s5a03t02(int32_t m) {
    return VoicesSpot(m, k5a03t02, 1, "jo060", nullptr);
}

void* s5b03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5b03t01);
    if (Entering(m)) {
        if (RedirectIf(Var(41) == 1, s5b03t02)) return nullptr;
        EnterScene(k5b03t01);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    UseOrRefuse(73, 41, "s110", s5b03t02);
    return nullptr;
}

void* s5b03t02(int32_t m) {
    return PlainScene(m, k5b03t02);
}

void* s5b03t03(int32_t m) {
    return VoicesSpot(m, k5b03t03, 2, "jo062", nullptr);
}

void* s5b03t04(int32_t m) {
    return ObjectCloseUp(m, k5b03t04, 74, s5b03t05, 0, "jo071", nullptr);
}

void* s5b03t05(int32_t m) {
    return VoicesSpot(m, k5b03t05, 1, "jo062", nullptr);
}

void* s5e03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5e03t01);
    if (Entering(m)) {
        if (RedirectIf(Var(42) == 1, s5e03t02)) return nullptr;
        EnterScene(k5e03t01);
        Voice("so040");
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    UseOrRefuse(85, 42, "s111", s5e03t02);
    return nullptr;
}

void* s5e03t02(int32_t m) {
    return VoicesSpot(m, k5e03t02, 1, "jo064", nullptr);
}

void* s5f02t01(int32_t m) {
    return PlainScene(m, k5f02t01);
}

void* s5f02t02(int32_t m) {
    return PlainScene(m, k5f02t02);
}

void* s5f02t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5f02t03);
    if (Entering(m)) {
        if (RedirectIf(Var(43) == 1, Taken(91) ? s5f02t04 : s5f02t06)) return nullptr;
        EnterScene(k5f02t03);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    UseOrRefuse(90, 43, "s112", s5f02t05);
    return nullptr;
}

void* s5f02t04(int32_t m) {
    return VoicesSpot(m, k5f02t04, 1, "jo066", nullptr);
}

void* s5f02t05(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5f02t05);
    if (Entering(m)) DeclareZones(k5f02t05);
    if (EngineHandled()) return nullptr;
    Video("5f02h02");
    Go(s5f02t06);
    return nullptr;
}

void* s5f02t06(int32_t m) {
    return ObjectCloseUp(m, k5f02t06, 91, s5f02t04, 0, "jo072", nullptr);
}

void* s5f03t01(int32_t m) {
    return ObjectCloseUp(m, k5f03t01, 93, s5f03t02, 0, "jo073", nullptr);
}

void* s5f03t02(int32_t m) {
    return VoicesSpot(m, k5f03t02, 1, "jo060", nullptr);
}

void* s5g05t01(int32_t m) {
    return ObjectCloseUp(m, k5g05t01, 87, s5g05t02, 0, "jo074", "5G05V02");
}

void* s5g05t02(int32_t m) {
    return VoicesSpot(m, k5g05t02, 1, "jo062", nullptr);
}

void* s5h02t01(int32_t m) {
    return PlainScene(m, k5h02t01);
}

void* s5h02t02(int32_t m) {
    return ObjectCloseUp(m, k5h02t02, 75, s5h02t03, 0, "jo075", nullptr);
}

void* s5h02t03(int32_t m) {
    return VoicesSpot(m, k5h02t03, 1, "jo064", nullptr);
}

void* s5h02t04(int32_t m) {
    return VoicesSpot(m, k5h02t04, 1, "jo066", nullptr);
}

void* s5h03t02(int32_t m) {
    return ObjectCloseUp(m, k5h03t02, 10, s5h03t03, 0, "jo076", nullptr);
}

void* s5h03t03(int32_t m) {
    return VoicesSpot(m, k5h03t03, 1, "jo060", nullptr);
}

void* s5h03t04(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5h03t04);
    if (Entering(m)) {
        if (RedirectIf(Var(49) == 1, s5h03t05)) return nullptr;
        EnterScene(k5h03t04);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    UseOrRefuse(87, 49, "s113", s5h03t05);
    return nullptr;
}

void* s5h03t05(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5h03t05);
    if (Entering(m)) {
        EnterScene(k5h03t05);
        if (OncePerRun(kFlagApothecaryHeard)) Voice("po060");
    }
    EngineHandled();
    return nullptr;
}

void* s5j03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5j03t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(79) && Taken(80), s5j03t04)) return nullptr;
        if (RedirectIf(Taken(79), s5j03t03)) return nullptr;
        if (RedirectIf(Taken(80), s5j03t02)) return nullptr;
        EnterScene(k5j03t01, Var(37) != 0 ? 3 : 4);
    }
    if (Var(37) != 0) {
        ZoneEnable(1);
        ZoneEnable(2);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) TakeObject(79, s5j03t03);
    if (Clicked(2)) TakeObject(80, s5j03t02);
    if (!Clicked(3)) return nullptr;
    if (PuzzleSolved(17)) {
        Video("5J03V03");
        Voice("s114");
        SetVar(37, 1);
        ZoneDisable(3);
        ZoneEnable(1);
        ZoneEnable(2);
    } else {
        Voice("go101");
    }
    return nullptr;
}

void* s5j03t02(int32_t m) {
    return ObjectCloseUp(m, k5j03t02, 79, s5j03t04, 0, "jo077", nullptr);
}

void* s5j03t03(int32_t m) {
    return ObjectCloseUp(m, k5j03t03, 80, s5j03t04, 0, "jo077", nullptr);
}

void* s5j03t04(int32_t m) {
    return VoicesSpot(m, k5j03t04, 1, "jo062", nullptr);
}

void* s5j04t01(int32_t m) {
    return ObjectCloseUp(m, k5j04t01, 82, s5j04t02, 0, "jo079", "5J04V01");
}

void* s5j04t02(int32_t m) {
    return VoicesSpot(m, k5j04t02, 1, "jo064", nullptr);
}

void* s5j04t03(int32_t m) {
    return ObjectCloseUp(m, k5j04t03, 81, s5j04t04, 0, "jo080", "5J04V02");
}

void* s5j04t04(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5j04t04);
    if (Entering(m)) EnterScene(k5j04t04);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Video("5J04V03");
        Voice("so041");
    }
    return nullptr;
}

void* s5k01t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5k01t01);
    if (Entering(m)) {
        EnterScene(k5k01t01);
        if (OncePerRun(kFlagAltarHeard)) Voice("c050");
    }
    EngineHandled();
    return nullptr;
}

void* s5k01t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5k01t02);
    if (Entering(m)) {
        EnterScene(k5k01t02);
        if (Taken(76)) ZoneDisable(1);
        if (Var(19) == 0 && ObjectCountAnachronistic(5) >= kObjectsNeeded) {
            Voices("c051", "go102");
            SetVar(19, 1);
        } else if (Var(19) == 0) {
            Voice("jcd050");
        }
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Give(76);
        Voice("jo081");
        ZoneDisable(1);
    }
    return nullptr;
}

void* s5k01t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5k01t03);
    if (Entering(m)) {
        EnterScene(k5k01t03);
        if (Taken(77)) ZoneDisable(1);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) {
        Give(77);
        Voice("jo082");
        ZoneDisable(1);
    }
    return nullptr;
}

void* s5n02t01(int32_t m) {
    return ObjectCloseUp(m, k5n02t01, 95, s5n02t02, 1, "jo083", nullptr);
}

void* s5n02t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5n02t02);
    if (Entering(m)) EnterScene(k5n02t02);
    if (EngineHandled() || !Clicked(1)) return nullptr;
    if (UseHeld(94)) {
        Voice("s115");
        SetVar(44, 1);
        Go(s5n02t01);
    } else if (UseHeld(82)) {
        Voice("s115");
        SetVar(45, 1);
        Go(s5n02t06);
    } else {
        Voice("jo061");
    }
    return nullptr;
}

void* s5n02t03(int32_t m) {
    return VoicesSpot(m, k5n02t03, 1, "jo066", nullptr);
}

void* s5n02t05(int32_t m) {
    return ObjectCloseUp(m, k5n02t05, 94, s5n02t03, 1, "jo084", nullptr);
}

void* s5n02t06(int32_t m) {
    return ObjectCloseUp(m, k5n02t06, 83, s5n02t02, 1, "jo085", nullptr);
}

void* s5n03t01(int32_t m) {
    return PlainScene(m, k5n03t01);
}

void* s5n03t02(int32_t m) {
    return VoicesSpot(m, k5n03t02, 2, "jo064", nullptr);
}

void* s5n03t03(int32_t m) {
    return PlainScene(m, k5n03t03);
}

void* s5n03t04(int32_t m) {
    return VoicesSpot(m, k5n03t04, 2, "jo066", nullptr);
}

void* s5n03t05(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5n03t05);
    if (Entering(m)) {
        if (RedirectIf(Var(46) == 1, Taken(84) ? s5n03t07 : s5n03t06)) return nullptr;
        EnterScene(k5n03t05);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    if (UseHeld(93)) {
        Video("5n03h01");
        Voice("s117");
        SetVar(46, 1);
        Go(s5n03t06);
    } else {
        Voice("jo061");
    }
    return nullptr;
}

void* s5n03t06(int32_t m) {
    return ObjectCloseUp(m, k5n03t06, 84, s5n03t07, 0, "jo086", nullptr);
}

void* s5n03t07(int32_t m) {
    return VoicesSpot(m, k5n03t07, 1, "jo060", nullptr);
}

void* s5o02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5o02t01);
    if (Entering(m)) {
        if (RedirectIf(Var(47) == 1, s5o02t02)) return nullptr;
        EnterScene(k5o02t01);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    UseOrRefuse(89, 47, "s118", s5o02t02);
    return nullptr;
}

void* s5o02t02(int32_t m) {
    return VoicesSpot(m, k5o02t02, 1, "jo062", nullptr);
}

void* s5t02t01(int32_t m) {
    return ObjectCloseUp(m, k5t02t01, 88, s5t02t02, 0, "jo087", nullptr);
}

void* s5t02t02(int32_t m) {
    return VoicesSpot(m, k5t02t02, 1, "jo064", nullptr);
}

void* s5t03t01(int32_t m) {
    return ObjectCloseUp(m, k5t03t01, 89, s5t03t02, 0, "jo088", "5T03V01");
}

void* s5t03t02(int32_t m) {
    return VoicesSpot(m, k5t03t02, 1, "jo066", nullptr);
}

void* s5x03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5x03t01);
    if (Entering(m)) {
        if (RedirectIf(Var(48) == 1, Taken(78) ? s5x03t03 : s5x03t02)) return nullptr;
        EnterScene(k5x03t01);
    }
    if (EngineHandled() || !Clicked(1)) return nullptr;
    UseOrRefuse(88, 48, "s119", s5x03t02);
    return nullptr;
}

void* s5x03t02(int32_t m) {
    return ObjectCloseUp(m, k5x03t02, 78, s5x03t03, 0, "jo089", nullptr);
}

void* s5x03t03(int32_t m) {
    return VoicesSpot(m, k5x03t03, 1, "jo060", nullptr);
}

void* s5y02t00(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k5y02t00);
    if (Entering(m)) {
        if (RedirectIf(Taken(85), s5y02t02)) return nullptr;
        EnterScene(k5y02t00);
    }
    EngineHandled();
    return nullptr;
}

void* s5y02t01(int32_t m) {
    return ObjectCloseUp(m, k5y02t01, 85, s5y02t02, 0, "jo090", nullptr);
}

void* s5y02t02(int32_t m) {
    return VoicesSpot(m, k5y02t02, 1, "jo062", nullptr);
}

void* s5y03t01(int32_t m) {
    return ObjectCloseUp(m, k5y03t01, 86, s5y03t02, 0, "jo091", "5Y03V01");
}

void* s5y03t02(int32_t m) {
    return VoicesSpot(m, k5y03t02, 1, "jo064", nullptr);
}

// ------------------------------------------------------------------ panorama procedures

void* c5m2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5m2);
    if (Entering(m)) EnterScene(kc5m2);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) Voice("gd052");
    return nullptr;
}

void* c5m1(int32_t m) {
    return PlainScene(m, kc5m1);
}

void* c5k2(int32_t m) {
    return PlainScene(m, kc5k2);
}

void* c5k1(int32_t m) {
    return PlainScene(m, kc5k1);
}

void* c5z8(int32_t m) {
    return PlainScene(m, kc5z8);
}

void* c5z3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5z3);
    if (Entering(m)) EnterScene(kc5z3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd050");
    return nullptr;
}

void* c5z2(int32_t m) {
    return PlainScene(m, kc5z2);
}

void* c5z1(int32_t m) {
    return PlainScene(m, kc5z1);
}

void* c5x5(int32_t m) {
    return PlainScene(m, kc5x5);
}

void* c5x4(int32_t m) {
    return PlainScene(m, kc5x4);
}

void* c5x3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5x3);
    if (Entering(m)) EnterScene(kc5x3);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5X03V01");
    return nullptr;
}

void* c5x2(int32_t m) {
    return PlainScene(m, kc5x2);
}

void* c5x1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5x1);
    if (Entering(m)) EnterScene(kc5x1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("gd051");
    return nullptr;
}

void* c5j8(int32_t m) {
    return PlainScene(m, kc5j8);
}

void* c5j3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5j3);
    if (Entering(m)) EnterScene(kc5j3);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5J03V01");
    if (Clicked(4)) Video("5J03V02");
    return nullptr;
}

void* c5j2(int32_t m) {
    return PlainScene(m, kc5j2);
}

void* c5j1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5j1);
    if (Entering(m)) {
        EnterScene(kc5j1);
        if (Taken(88)) ZoneDisable(3);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Give(88);
        Voice("jo087");
        ZoneDisable(3);
    }
    return nullptr;
}

void* c5d2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5d2);
    if (Entering(m)) EnterScene(kc5d2);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) Voice("gd052");
    return nullptr;
}

void* c5d1(int32_t m) {
    return PlainScene(m, kc5d1);
}

void* c5u2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5u2);
    if (Entering(m)) EnterScene(kc5u2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd051");
    return nullptr;
}

void* c5u1(int32_t m) {
    return PlainScene(m, kc5u1);
}

void* c5l3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5l3);
    if (Entering(m)) EnterScene(kc5l3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd051");
    return nullptr;
}

void* c5l2(int32_t m) {
    return PlainScene(m, kc5l2);
}

void* c5l1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5l1);
    if (Entering(m)) EnterScene(kc5l1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5L01V01");
    return nullptr;
}

void* c5e8(int32_t m) {
    return PlainScene(m, kc5e8);
}

void* c5e7(int32_t m) {
    return PlainScene(m, kc5e7);
}

void* c5e6(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5e6);
    if (Entering(m)) EnterScene(kc5e6);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd053");
    return nullptr;
}

void* c5e5(int32_t m) {
    return PlainScene(m, kc5e5);
}

void* c5e4(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5e4);
    EnterGated(m, kc5e4, 2, 42, false);
    EngineHandled();
    return nullptr;
}

void* c5e3(int32_t m) {
    return PlainScene(m, kc5e3);
}

void* c5e2(int32_t m) {
    return PlainScene(m, kc5e2);
}

void* c5e1(int32_t m) {
    return PlainScene(m, kc5e1);
}

void* c5h4(int32_t m) {
    return PlainScene(m, kc5h4);
}

void* c5h3(int32_t m) {
    return PlainScene(m, kc5h3);
}

void* c5h2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5h2);
    EnterGated(m, kc5h2, 2, 36, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        if (PuzzleGate(16, 3, 36)) {
            Video("5h02h01");
            Voice("s120");
        } else {
            Video("5H02V01");
        }
    }
    return nullptr;
}

void* c5h1(int32_t m) {
    return PlainScene(m, kc5h1);
}

void* c5c4(int32_t m) {
    return PlainScene(m, kc5c4);
}

void* c5c3(int32_t m) {
    return PlainScene(m, kc5c3);
}

void* c5c2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5c2);
    if (Entering(m)) EnterScene(kc5c2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd051");
    return nullptr;
}

void* c5c1(int32_t m) {
    return PlainScene(m, kc5c1);
}

void* c5b3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5b3);
    EnterGated(m, kc5b3, 2, 41, false);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) Video("5B03V01");
    return nullptr;
}

void* c5b2(int32_t m) {
    return PlainScene(m, kc5b2);
}

void* c5b1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5b1);
    if (Entering(m)) EnterScene(kc5b1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("gd050");
    return nullptr;
}

void* c5f3(int32_t m) {
    return PlainScene(m, kc5f3);
}

void* c5f2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5f2);
    EnterGated(m, kc5f2, 2, 39, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        if (PuzzleGate(19, 3, 39)) {
            Video("5f02h01");
            Voice("s122");
        }
    }
    return nullptr;
}

void* c5f1(int32_t m) {
    return PlainScene(m, kc5f1);
}

void* c5w2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5w2);
    if (Entering(m)) EnterScene(kc5w2);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) Voice("gd053");
    return nullptr;
}

void* c5w1(int32_t m) {
    return PlainScene(m, kc5w1);
}

void* c5n5(int32_t m) {
    return PlainScene(m, kc5n5);
}

void* c5n4(int32_t m) {
    return PlainScene(m, kc5n4);
}

void* c5n3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5n3);
    if (Entering(m)) {
        EnterScene(kc5n3);
        if (Taken(92)) ZoneDisable(5);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) Video("5N03V01");
    if (Clicked(5)) {
        Give(92);
        Voice("jo096");
        ZoneDisable(5);
    }
    return nullptr;
}

void* c5n2(int32_t m) {
    return PlainScene(m, kc5n2);
}

void* c5n1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5n1);
    if (Entering(m)) EnterScene(kc5n1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5N01V01");
    return nullptr;
}

void* c5y3(int32_t m) {
    return PlainScene(m, kc5y3);
}

void* c5y2(int32_t m) {
    return PlainScene(m, kc5y2);
}

void* c5y1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5y1);
    if (Entering(m)) EnterScene(kc5y1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5Y01V01");
    return nullptr;
}

void* c5q2(int32_t m) {
    return PlainScene(m, kc5q2);
}

void* c5q1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5q1);
    if (Entering(m)) EnterScene(kc5q1);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd050");
    return nullptr;
}

void* c5g7(int32_t m) {
    return PlainScene(m, kc5g7);
}

void* c5g6(int32_t m) {
    return PlainScene(m, kc5g6);
}

void* c5g5(int32_t m) {
    return PlainScene(m, kc5g5);
}

void* c5g4(int32_t m) {
    return PlainScene(m, kc5g4);
}

void* c5g3(int32_t m) {
    return PlainScene(m, kc5g3);
}

void* c5g2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5g2);
    if (Entering(m)) EnterScene(kc5g2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd050");
    return nullptr;
}

void* c5g1(int32_t m) {
    return PlainScene(m, kc5g1);
}

void* c5p3(int32_t m) {
    return PlainScene(m, kc5p3);
}

void* c5p2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5p2);
    if (Entering(m)) EnterScene(kc5p2);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd053");
    return nullptr;
}

void* c5p1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5p1);
    if (Entering(m)) EnterScene(kc5p1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5P01V01");
    return nullptr;
}

void* c5v2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5v2);
    if (Entering(m)) EnterScene(kc5v2);
    if (EngineHandled()) return nullptr;
    if (Clicked(1)) Voice("gd052");
    return nullptr;
}

void* c5v1(int32_t m) {
    return PlainScene(m, kc5v1);
}

void* c5t6(int32_t m) {
    return PlainScene(m, kc5t6);
}

void* c5t5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5t5);
    if (Entering(m)) EnterScene(kc5t5);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Voice("gd052");
    return nullptr;
}

void* c5t4(int32_t m) {
    return PlainScene(m, kc5t4);
}

void* c5t3(int32_t m) {
    return PlainScene(m, kc5t3);
}

void* c5t2(int32_t m) {
    return PlainScene(m, kc5t2);
}

void* c5t1(int32_t m) {
    return PlainScene(m, kc5t1);
}

void* c5s1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5s1);
    EnterGated(m, kc5s1, 1, 38, true);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        if (PuzzleGate(18, 2, 38)) {
            Video("5s01h01");
            Voice("s121");
        }
    }
    return nullptr;
}

void* c5o4(int32_t m) {
    return PlainScene(m, kc5o4);
}

void* c5o3(int32_t m) {
    return PlainScene(m, kc5o3);
}

void* c5o2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5o2);
    EnterGated(m, kc5o2, 1, 47, false);
    EngineHandled();
    return nullptr;
}

void* c5o1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5o1);
    if (Entering(m)) {
        EnterScene(kc5o1);
        if (Taken(90)) ZoneDisable(4);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("5O01V01");
    if (Clicked(4)) {
        Give(90);
        Voice("jo095");
        ZoneDisable(4);
    }
    return nullptr;
}

void* c5a10(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5a10);
    if (Entering(m)) EnterScene(kc5a10);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("gd053");
    return nullptr;
}

void* c5a9(int32_t m) {
    return PlainScene(m, kc5a9);
}

void* c5a8(int32_t m) {
    return PlainScene(m, kc5a8);
}

void* c5a7(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5a7);
    if (Entering(m)) EnterScene(kc5a7);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("gd052");
    return nullptr;
}

void* c5a6(int32_t m) {
    return PlainScene(m, kc5a6);
}

void* c5a5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5a5);
    if (Entering(m)) EnterScene(kc5a5);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("gd051");
    return nullptr;
}

void* c5a4(int32_t m) {
    return PlainScene(m, kc5a4);
}

void* c5a3(int32_t m) {
    return PlainScene(m, kc5a3);
}

void* c5a2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5a2);
    if (Entering(m)) EnterScene(kc5a2);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Voice("gd050");
    return nullptr;
}

void* c5a1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc5a1);
    if (Entering(m)) {
        EnterScene(kc5a1);
        if (Taken(96)) ZoneDisable(4);
        if (Taken(97)) ZoneDisable(5);
        if (Var(40) != 0) ZoneDisable(6);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) Video("5A01V01");
    if (Clicked(3)) Video("5A01V02");
    if (Clicked(4)) {
        Give(96);
        Voice("jo093");
        ZoneDisable(4);
    }
    if (Clicked(5)) {
        Give(97);
        Voice("jo093");
        ZoneDisable(5);
    }
    if (Clicked(6) && PuzzleGate(20, 6, 40)) Voice("go103");
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ start procedure

void* level5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kLevel5);
    if (Entering(m)) {
        ZoneClear();
        LevelStart(2, 5, 1.88f, 0.02f, c5a1);
    }
    return nullptr;
}

namespace levels {

const LevelScript* Level5Script() {
    return &kLevel5Script;
}

}  // namespace levels
