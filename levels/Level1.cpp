// Level 1: its still-picture scenes, its panoramas and its two start procedures, in the order
// they are written. The catalogue chain runs through them backwards (LevelGetScript).
#include <iterator>

#include "base/GameState.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "levels/Walkthrough.h"
#include "scene/SceneMedia.h"

using namespace levels;

namespace {

// Script flags of level 1.
constexpr int32_t kFlagFromE6 = 0;       // 1e05t02 was entered from c1e6 (else from c1e5)
constexpr int32_t kFlagObject5Seen = 1;  // 1e03t01 has handed object 5 over

// clang-format off
// Every procedure of the level, so that zone tables may name any of them as a target.
#define LEVEL1_PROCS(X)                                                                         \
    X(s1n01t01)                                                                                 \
    X(s1n03t01)                                                                                 \
    X(s1n03t02)                                                                                 \
    X(s1n03t03) X(s1n03t06) X(s1n03t07) X(s1n03t08) X(s1n03t09) X(s1n03t10) X(s1j04t01)         \
        X(s1j04t02) X(s1j02t01) X(s1h02t01) X(s1h02t02) X(s1h02t03) X(s1g02t01) X(s1g02t02)     \
            X(s1g02t03) X(s1g02t04) X(s1g01t01) X(s1g01t02) X(s1e05t02) X(s1e05t03) X(s1e03t01) \
                X(s1b03t01) X(s1b03t02) X(s1a07t03) X(s1a07t02) X(s1a07t03b) X(s1a01t01)        \
                    X(s1a01t02) X(s1a01t03) X(s1a01t04) X(s1a01t05) X(s1a01t06) X(s1a01t02b)    \
                        X(c1e8) X(c1e7) X(c1e6) X(c1e5) X(c1e4) X(c1e3) X(c1e2) X(c1e1) X(c1m2) \
                            X(c1m1) X(c1k2) X(c1k1) X(c1c4) X(c1c3) X(c1c2) X(c1c1) X(c1h4)     \
                                X(c1h3) X(c1h2) X(c1h1) X(c1d2) X(c1d1) X(c1l2) X(c1l1) X(c1j8) \
                                    X(c1j3) X(c1j2) X(c1j1) X(c1n5) X(c1n4) X(c1n3) X(c1n2)     \
                                        X(c1n1) X(c1g3) X(c1g2) X(c1g1) X(c1b3) X(c1b2) X(c1b1) \
                                            X(c1a10) X(c1a9) X(c1a8) X(c1a7) X(c1a6) X(c1a5)    \
                                                X(c1a4) X(c1a3) X(c1a2) X(c1a1)

// clang-format on

#define LEVEL1_DECLARE(name) void* name(int32_t message);
// The specs below name procedures as zone targets long before their definitions, so these
// declarations must come first. They sit in the unnamed namespace, and the definitions must stay
// there too. level1 and Script_Start are not in the list, because they are defined outside that
// namespace. A new scene needs an entry in this list, a spec, a procedure, an entry in
// kLevel1Scenes and a higher count in the assertion after it.
LEVEL1_PROCS(LEVEL1_DECLARE)
#undef LEVEL1_DECLARE

#define SCENE LEVEL_SCENE
#define PLAIN LEVEL_PLAIN

// ------------------------------------------------------------------ still scenes

PLAIN(k1n01t01, "1n01t01", kStill, s1n01t01, Go(S(0), c1n1, kOff), Go(kBack, c1n1))

// The worked close-up: two pots on a shelf.
SCENE(k1n03t01, "1n03t01", kStill, s1n03t01, "g019bis", "", "", "",
      Go(Rect{{405, 5, 475, 635}}, c1n3), Take(Rect{{131, 285, 203, 343}}),
      Take(Rect{{118, 374, 192, 428}}))
SCENE(k1n03t02, "1n03t02", kStill, s1n03t02, "", "", "", "", Take(Rect{{118, 374, 192, 428}}),
      Go(kBack, c1n3))
SCENE(k1n03t03, "1n03t03", kStill, s1n03t03, "", "", "", "", Take(Rect{{131, 285, 203, 343}}),
      Go(kBack, c1n3))
PLAIN(k1n03t06, "1n03t06", kStill, s1n03t06, Go(kBack, c1n3))
SCENE(k1n03t07, "1n03t07", kStill, s1n03t07, "S037b S038", "", "", "", Go(kBack, c1n3), Use(S(1)))
SCENE(k1n03t08, "1n03t08", kStill, s1n03t08, "S038 go020", "", "", "", Use(S(1)), Go(kBack, c1n3))
SCENE(k1n03t09, "1n03t09", kStill, s1n03t09, "S037b go020", "", "", "", Go(kBack, c1n3), Use(S(1)))
PLAIN(k1n03t10, "1n03t10", kStill, s1n03t10, Go(kBack, c1n3))
SCENE(k1j04t01, "1j04t01", kStill, s1j04t01, "s033 jo009", "", "", "", Take(S(1)))
PLAIN(k1j04t02, "1j04t02", kStill, s1j04t02, Go(kBack, c1j8))
PLAIN(k1j02t01, "1j02t01", kStill, s1j02t01, Go(kBack, c1j2))
SCENE(k1h02t01, "1h02t01", kNone, s1h02t01, "go016 go013 so27", "1h02h02", "", "1", Go(kBack, c1h2))
SCENE(k1h02t02, "1h02t02", kStill, s1h02t02, "go014", "", "", "", Take(S(1)), Go(kBack, c1h2))
PLAIN(k1h02t03, "1h02t03", kStill, s1h02t03, Go(kBack, c1h2))
PLAIN(k1g02t01, "1g02t01", kStill, s1g02t01, Take(S(1)), Go(kBack, c1g2))
PLAIN(k1g02t02, "1g02t02", kStill, s1g02t02, Go(kBack, c1g2))
SCENE(k1g02t03, "1g02t03", kStill, s1g02t03, "s020 go009 S021 go010 jo006", "1g02h01", "", "",
      Take(S(2)), Go(kBack, c1g2))
PLAIN(k1g02t04, "1g02t04", kStill, s1g02t04, Go(kBack, c1g2))
SCENE(k1g01t01, "1g01t01", kStill, s1g01t01, "go008", "", "", "", Take(S(1)), Go(kBack, c1e5))
PLAIN(k1g01t02, "1g01t02", kStill, s1g01t02, Go(kBack, c1g1))
// Two ways back, chosen by the panorama the close-up was entered from.
SCENE(k1e05t02, "1e05t02", kStill, s1e05t02, "JO004", "", "", "", Take(S(1)),
      Go(BackHalfRect(0), c1e6), Go(BackHalfRect(1), c1e5))
PLAIN(k1e05t03, "1e05t03", kStill, s1e05t03, Go(BackHalfRect(0), c1e6), Go(BackHalfRect(1), c1e5))
SCENE(k1e03t01, "1e03t01", kStill, s1e03t01, "po001 s009 GO006 JO003", "1e03h01", "", "", Use(S(1)),
      Go(kBack, c1e3))
PLAIN(k1b03t01, "1b03t01", kStill, s1b03t01, Take(S(1), s1b03t02), Go(kBack, c1b3))
PLAIN(k1b03t02, "1b03t02", kStill, s1b03t02, Go(kBack, c1b3))
SCENE(k1a07t03, "1a07t03", kNone, s1a07t03, "", "1a07H01", "", "", Use(S(1)), Go(kBack, c1a7))
PLAIN(k1a07t02, "1a07t02", kStill, s1a07t02, Take(S(1)))
PLAIN(k1a07t03b, "1a07t03", kStill, s1a07t03b, Go(kBack, c1a7))
SCENE(k1a01t01, "1a01t01", kStill, s1a01t01, "jo002 go003", "", "", "", Look(S(1)), Go(kBack, c1a1))
PLAIN(k1a01t02, "1a01t02", kStill, s1a01t02, Take(S(0), s1a01t03), Go(kBack, c1a1))
PLAIN(k1a01t03, "1a01t03", kStill, s1a01t03, Take(S(1), s1a01t04), Go(kBack, c1a1))
PLAIN(k1a01t04, "1a01t04", kStill, s1a01t04, Take(S(2), s1a01t05), Go(kBack, c1a1))
PLAIN(k1a01t05, "1a01t05", kStill, s1a01t05, Take(S(3), s1a01t06), Go(kBack, c1a1))
PLAIN(k1a01t06, "1a01t06", kStill, s1a01t06, Go(kBack, c1a1))
PLAIN(k1a01t02b, "1a01t02", kStill, s1a01t02b, Go(kBack, s1a01t02b))

// ------------------------------------------------------------------ panoramas

PLAIN(kc1e8, "c1e8", kWarp, c1e8, Go(P(0, 3), c1e7), Go(P(1, 3), c1g1), Go(P(2, 3), c1g1))
PLAIN(kc1e7, "c1e7", kWarp, c1e7, Go(P(0, 3), c1e6), Go(P(1, 3), c1e8), Go(P(2, 3), c1e8))
SCENE(kc1e6, "c1e6", kWarp, c1e6, "S018 S019 JO005 GO007", "1E05V01", "", "", Go(P(0, 5), c1e5),
      Go(P(1, 5), c1e2), Go(P(2, 5), c1e1), Go(P(3, 5), c1e7), Look(P(4, 5)))
SCENE(kc1e5, "c1e5", kWarp, c1e5, "S018 S019 JO005 GO007", "1E05V01", "", "", Go(P(0, 5), c1e6),
      Go(P(1, 5), c1e2), Go(P(2, 5), c1e3), Go(P(3, 5), c1e3), Look(P(4, 5)))
PLAIN(kc1e4, "c1e4", kWarp, c1e4, Go(P(0, 1), c1e3))
SCENE(kc1e3, "c1e3", kWarp, c1e3, "", "1e03v01", "", "", Go(P(0, 6), c1e2), Go(P(1, 6), c1e5),
      Go(P(2, 6), c1e4), Look(P(3, 6)), Look(P(4, 6), nullptr, kOff), Look(P(5, 6), nullptr, kOff))
PLAIN(kc1e2, "c1e2", kWarp, c1e2, Go(P(0, 4), c1e1), Go(P(1, 4), c1e6), Go(P(2, 4), c1e3),
      Go(P(3, 4), c1e5))
PLAIN(kc1e1, "c1e1", kWarp, c1e1, Go(P(0, 5), c1c2), Go(P(1, 5), c1e2), Go(P(2, 5), c1e6),
      Go(P(3, 5), c1c2), Go(P(4, 5), c1c2))
// Puzzle gate and gated zone: the way to c1n1 opens once puzzle 12 is solved.
SCENE(kc1m2, "c1m2", kWarp, c1m2, "go002 s030 go024", "1m01h03 1m01h02", "", "12",
      Go(P(0, 3), c1n1, kOff, 2.97f, 0.09f), Go(P(1, 3), c1m1), Take(P(2, 3)))
PLAIN(kc1m1, "c1m1", kWarp, c1m1, Go(P(0, 3), c1l2), Go(P(1, 3), c1m2), Go(P(2, 3), c1m2))
SCENE(kc1k2, "c1k2", kWarp, c1k2, "", "1k01v01", "", "", Go(P(0, 3), c1j3), Go(P(1, 3), c1k1),
      Look(P(2, 3)))
PLAIN(kc1k1, "c1k1", kWarp, c1k1, Go(P(0, 3), c1l1), Go(P(1, 3), c1k2),
      Take(P(2, 3), nullptr, kOff))
PLAIN(kc1c4, "c1c4", kWarp, c1c4, Go(P(0, 2), c1c3), Go(P(1, 2), c1d1))
PLAIN(kc1c3, "c1c3", kWarp, c1c3, Go(P(0, 3), c1c4), Go(P(1, 3), c1c4), Go(P(2, 3), c1c1))
PLAIN(kc1c2, "c1c2", kWarp, c1c2, Go(P(0, 2), c1c1), Go(P(1, 2), c1e1))
SCENE(kc1c1, "c1c1", kWarp, c1c1, "go004", "1c01v01", "", "", Go(P(0, 4), c1c3), Go(P(1, 4), c1b3),
      Go(P(2, 4), c1c2), Take(P(3, 4)))
PLAIN(kc1h4, "c1h4", kWarp, c1h4, Go(P(0, 3), c1h2), Go(P(1, 3), c1h1), Go(P(2, 3), c1h2))
PLAIN(kc1h3, "c1h3", kWarp, c1h3, Go(P(0, 2), c1h2), Go(P(1, 2), c1h4))
SCENE(kc1h2, "c1h2", kWarp, c1h2, "GO015 s022 s023", "1h02h01", "", "", Go(P(0, 4), c1h1),
      Go(P(1, 4), c1h4), Take(P(2, 4)), Take(P(3, 4)))
PLAIN(kc1h1, "c1h1", kWarp, c1h1, Go(P(0, 3), c1d2), Go(P(1, 3), c1h2), Go(P(2, 3), c1h4))
SCENE(kc1d2, "c1d2", kWarp, c1d2, "s008 go005", "1d02v01", "", "", Go(P(0, 4), c1h1),
      Go(P(1, 4), c1h1), Go(P(2, 4), c1d1), Go(P(3, 4), nullptr))
PLAIN(kc1d1, "c1d1", kWarp, c1d1, Go(P(0, 4), c1j1), Go(P(1, 4), c1d2), Go(P(2, 4), c1d2),
      Go(P(3, 4), c1c4))
PLAIN(kc1l2, "c1l2", kWarp, c1l2, Go(P(0, 2), c1m1), Go(P(1, 2), c1l1))
SCENE(kc1l1, "c1l1", kWarp, c1l1, "jo115 go026", "", "", "", Go(P(0, 2), nullptr),
      Go(P(1, 2), c1k1))
SCENE(kc1j8, "c1j8", kWarp, c1j8, "go017 s007 jo008 go018", "", "", "", Go(P(0, 2), c1j1),
      Use(P(1, 2)))
SCENE(kc1j3, "c1j3", kWarp, c1j3, "s030 go017 s031 s028 jo007 GO216", "1j03h01 1j02v01", "", "",
      Go(P(0, 5), c1j2), Go(P(1, 5), c1k2, kOff), Take(P(2, 5)), Look(P(3, 5)), Look(P(4, 5)))
SCENE(kc1j2, "c1j2", kWarp, c1j2, "s029", "", "", "", Go(P(0, 6), c1j3), Go(P(1, 6), c1j1),
      Look(P(2, 6), nullptr, kOff), Look(P(3, 6), nullptr, kOff), Look(P(4, 6)), Go(P(5, 6), c1j8))
PLAIN(kc1j1, "c1j1", kWarp, c1j1, Go(P(0, 4), c1d1), Go(P(1, 4), c1j2), Go(P(2, 4), c1j8),
      Go(P(3, 4), c1j8))
PLAIN(kc1n5, "c1n5", kWarp, c1n5, Go(P(0, 3), c1n4, kOff), Go(P(1, 3), c1n4, kOff),
      Go(P(2, 3), c1n4))
PLAIN(kc1n4, "c1n4", kWarp, c1n4, Go(P(0, 2), c1n5), Go(P(1, 2), c1n3))
// Variant choice: the close-ups of the shelf and of the altar depend on the pots.
PLAIN(kc1n3, "c1n3", kWarp, c1n3, Go(P(0, 4), c1n4), Go(P(1, 4), c1n2, 0, 6.22f, 0.06f),
      Look(P(2, 4)), Look(P(3, 4)))
SCENE(kc1n2, "c1n2", kWarp, c1n2, "", "1n02v01 1n02v02", "", "", Go(P(0, 5), c1n1),
      Go(P(1, 5), c1n1), Go(P(2, 5), c1n3), Look(P(3, 5)), Look(P(4, 5)))
SCENE(kc1n1, "c1n1", kWarp, c1n1, "jo017 go033", "", "", "", Go(P(0, 4), c1n2), Go(P(1, 4), c1m2),
      Go(P(2, 4), c1m2), Look(P(3, 4)))
PLAIN(kc1g3, "c1g3", kWarp, c1g3, Go(P(0, 2), c1g1), Go(P(1, 2), c1g2))
SCENE(kc1g2, "c1g2", kWarp, c1g2, "s020", "", "", "", Go(P(0, 5), c1g1), Go(P(1, 5), c1g3),
      Look(P(2, 5), s1g02t01), Look(P(3, 5), s1g02t01), Look(P(4, 5)))
PLAIN(kc1g1, "c1g1", kWarp, c1g1, Go(P(0, 4), c1g3), Go(P(1, 4), c1g2), Go(P(2, 4), c1e8),
      Look(P(3, 4), s1g01t01))
SCENE(kc1b3, "c1b3", kWarp, c1b3, "", "1b03v01", "", "", Go(P(0, 4), c1b2), Go(P(1, 4), c1c1),
      Look(P(2, 4), s1b03t01), Look(P(3, 4)))
SCENE(kc1b2, "c1b2", kWarp, c1b2, "", "1b02v01", "", "", Go(P(0, 3), c1a10), Go(P(1, 3), c1b3),
      Look(P(2, 3)))
SCENE(kc1b1, "c1b1", kWarp, c1b1, "", "1b02v01", "", "", Go(P(0, 4), c1a10), Go(P(1, 4), c1b2),
      Go(P(2, 4), c1b3), Look(P(3, 4)))
PLAIN(kc1a10, "c1a10", kWarp, c1a10, Go(P(0, 5), c1a2), Go(P(1, 5), c1a1), Go(P(2, 5), c1a6),
      Go(P(3, 5), c1a7), Go(P(4, 5), c1b2))
PLAIN(kc1a9, "c1a9", kWarp, c1a9, Go(P(0, 2), c1a8), Go(P(1, 2), c1a7))
SCENE(kc1a8, "c1a8", kWarp, c1a8, "s007 Jo002", "", "", "", Go(P(0, 3), c1a9), Go(P(1, 3), c1a7),
      Go(P(2, 3), nullptr))
PLAIN(kc1a7, "c1a7", kWarp, c1a7, Go(P(0, 6), c1a10), Go(P(1, 6), c1a8), Go(P(2, 6), c1a6),
      Use(P(3, 6), kOff), Use(P(4, 6), kOff), Go(P(5, 6), c1a9))
SCENE(kc1a6, "c1a6", kWarp, c1a6, "", "1a06v01", "", "", Go(P(0, 4), c1a7), Go(P(1, 4), c1a10),
      Go(P(2, 4), c1a5), Look(P(3, 4)))
SCENE(kc1a5, "c1a5", kWarp, c1a5, "s002 jo001", "", "", "", Go(P(0, 3), c1a6), Go(P(1, 3), c1a4),
      Go(P(2, 3), nullptr))
PLAIN(kc1a4, "c1a4", kWarp, c1a4, Go(P(0, 3), c1a2), Go(P(1, 3), c1a3), Go(P(2, 3), c1a5))
PLAIN(kc1a3, "c1a3", kWarp, c1a3, Go(P(0, 3), c1a2), Go(P(1, 3), c1a4), Go(P(2, 3), c1a1))
// Picture variant: the tickets lie in c1a2b until they are taken.
SCENE(kc1a2, "c1a2", kWarp, c1a2, "", "1A02V01", "c1a2b", "", Go(P(0, 5), c1a10), Go(P(1, 5), c1a3),
      Go(P(2, 5), c1a4), Go(P(3, 5), c1a1), Take(P(4, 5)))
SCENE(kc1a1, "c1a1", kWarp, c1a1, "s001 go001", "", "", "", Go(P(0, 8), c1a10), Go(P(1, 8), c1a2),
      Go(P(2, 8), c1a2), Go(P(3, 8), c1a3), Look(P(4, 8), nullptr, kOff), Look(P(5, 8)),
      Look(P(6, 8), s1a01t02), Look(P(7, 8), s1a01t01))

// ------------------------------------------------------------------ start procedures

constexpr SceneSpec kLevel1{"level1", kNone, nullptr, 0, level1, "", "", "", ""};
// The start procedure shows no picture and owns no zones, hence the null pointer and the 0. The
// three clip names repeat the Video calls in Script_Start and have to be changed together with
// them.
constexpr SceneSpec kScriptStart{"Script_Start",        kNone, nullptr, 0, Script_Start, "",
                                 "debut intro1 intro2", "",    ""};

// The order is that of the specs above: close-ups, then panoramas, then the two start procedures.
// Keep it when adding a scene, since the catalogue chain follows this order.
constexpr const SceneSpec* kLevel1Scenes[] = {
    &k1n01t01, &k1n03t01, &k1n03t02, &k1n03t03,  &k1n03t06,  &k1n03t07, &k1n03t08,     &k1n03t09,
    &k1n03t10, &k1j04t01, &k1j04t02, &k1j02t01,  &k1h02t01,  &k1h02t02, &k1h02t03,     &k1g02t01,
    &k1g02t02, &k1g02t03, &k1g02t04, &k1g01t01,  &k1g01t02,  &k1e05t02, &k1e05t03,     &k1e03t01,
    &k1b03t01, &k1b03t02, &k1a07t03, &k1a07t02,  &k1a07t03b, &k1a01t01, &k1a01t02,     &k1a01t03,
    &k1a01t04, &k1a01t05, &k1a01t06, &k1a01t02b, &kc1e8,     &kc1e7,    &kc1e6,        &kc1e5,
    &kc1e4,    &kc1e3,    &kc1e2,    &kc1e1,     &kc1m2,     &kc1m1,    &kc1k2,        &kc1k1,
    &kc1c4,    &kc1c3,    &kc1c2,    &kc1c1,     &kc1h4,     &kc1h3,    &kc1h2,        &kc1h1,
    &kc1d2,    &kc1d1,    &kc1l2,    &kc1l1,     &kc1j8,     &kc1j3,    &kc1j2,        &kc1j1,
    &kc1n5,    &kc1n4,    &kc1n3,    &kc1n2,     &kc1n1,     &kc1g3,    &kc1g2,        &kc1g1,
    &kc1b3,    &kc1b2,    &kc1b1,    &kc1a10,    &kc1a9,     &kc1a8,    &kc1a7,        &kc1a6,
    &kc1a5,    &kc1a4,    &kc1a3,    &kc1a2,     &kc1a1,     &kLevel1,  &kScriptStart,
};
// Ten rows of eight and a last row of seven make 87. The check catches an entry dropped or added
// by accident, but not one that was listed twice in place of another.
static_assert(std::size(kLevel1Scenes) == 87);

// The moves the logic makes besides the zones' targets, and where the objects are handed over.
constexpr SceneMove kLevel1Moves[] = {
    {Script_Start, level1}, {level1, c1a1},       {s1n03t01, s1n03t02},  {s1n03t01, s1n03t03},
    {s1n03t02, s1n03t06},   {s1n03t03, s1n03t06}, {s1n03t07, s1n03t08},  {s1n03t07, s1n03t09},
    {s1n03t08, s1n03t10},   {s1n03t09, s1n03t10}, {s1j04t01, s1j04t02},  {s1h02t01, c1h2},
    {s1h02t01, s1h02t02},   {s1h02t01, s1h02t03}, {s1h02t02, s1h02t03},  {s1g02t01, s1g02t02},
    {s1g02t03, s1g02t04},   {s1g01t01, s1g01t02}, {s1e05t02, s1e05t03},  {s1e03t01, c1e3},
    {s1b03t01, s1b03t02},   {s1a07t03, s1a07t02}, {s1a07t02, s1a07t03b}, {s1a01t02, s1a01t03},
    {s1a01t02, s1a01t04},   {s1a01t02, s1a01t05}, {s1a01t02, s1a01t06},  {c1e6, s1e05t02},
    {c1e6, s1e05t03},       {c1e5, s1e05t02},     {c1e5, s1e05t03},      {c1e3, s1e03t01},
    {c1h2, s1h02t01},       {c1l1, c1l2},         {c1j8, s1j04t01},      {c1j3, c1k2},
    {c1j2, s1j02t01},       {c1n3, s1n03t01},     {c1n3, s1n03t02},      {c1n3, s1n03t03},
    {c1n3, s1n03t06},       {c1n3, s1n03t07},     {c1n3, s1n03t08},      {c1n3, s1n03t09},
    {c1n3, s1n03t10},       {c1n1, s1n01t01},     {c1g2, s1g02t03},      {c1a7, s1a07t03},
    {c1a2, c1a2},
};
// Pairs of a procedure and the number of the object it hands over. Sixteen pairs cover fourteen
// objects, because 12 and 13 each appear twice: whichever pot is taken first comes from s1n03t01,
// and the other from s1n03t02 or s1n03t03. A Give or TakeObject moved to another procedure has to
// be moved here as well.
constexpr SceneGift kLevel1Gifts[] = {
    {s1a01t06, 1},  {c1a2, 2},      {s1b03t02, 3},  {s1a07t02, 4},  {s1e03t01, 5},  {s1e05t02, 6},
    {s1g01t01, 7},  {s1g02t01, 8},  {s1g02t03, 9},  {c1j3, 10},     {s1j04t01, 11}, {s1n03t01, 12},
    {s1n03t03, 12}, {s1n03t01, 13}, {s1n03t02, 13}, {s1h02t02, 14},
};
// Two goals, because the second pot is poured in s1n03t08 or in s1n03t09, depending on which pot
// went first. Both procedures finish through PotionReady.
constexpr SceneProc kLevel1Goal[] = {s1n03t08, s1n03t09};

// The level is entered at level1, not at Script_Start, which plays the opening clips and then
// moves there. The counts come from the arrays, so a longer table needs no edit here.
constexpr LevelScript kLevel1Script{1,
                                    1,
                                    kLevel1Scenes,
                                    int32_t(std::size(kLevel1Scenes)),
                                    level1,
                                    kLevel1Moves,
                                    int32_t(std::size(kLevel1Moves)),
                                    kLevel1Gifts,
                                    int32_t(std::size(kLevel1Gifts)),
                                    kLevel1Goal,
                                    int32_t(std::size(kLevel1Goal))};

// ------------------------------------------------------------------ procedures

// Close-up on the shelf: both pots.
void* s1n03t01(int32_t m) {
    // The paths written out below return null, so a different answer can only come from this
    // macro. It therefore stands ahead of the scene's own handling.
    LEVEL_SCENE_ANSWER(m, k1n03t01);
    if (Entering(m)) {
        EnterScene(k1n03t01);
        Voice("g019bis");
    }
    if (EngineHandled()) return nullptr;
    // Clicked takes the zone's index in the spec, counted from 0. Zone 1 is the rectangle 131,
    // 285, 203, 343 and holds object 12; zone 2 holds object 13. The follow-up scenes repeat the
    // rectangle of the pot that is left, so a changed rectangle must be changed in two specs.
    if (Clicked(1)) TakeObject(12, s1n03t02);
    if (Clicked(2)) TakeObject(13, s1n03t03);
    return nullptr;
}

// The shelf once 12 is gone. The remaining pot is zone 0 here, not zone 2 as in s1n03t01, because
// this spec lists the way back last. Taking 13 leads to s1n03t06, where neither pot is left.
void* s1n03t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1n03t02);
    if (Entering(m)) EnterScene(k1n03t02);
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) TakeObject(13, s1n03t06);
    return nullptr;
}

// The mirror case: 13 went first, 12 is still there as zone 0, and taking it ends in the same
// s1n03t06.
void* s1n03t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1n03t03);
    if (Entering(m)) EnterScene(k1n03t03);
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) TakeObject(12, s1n03t06);
    return nullptr;
}

// The altar: the blue pot (12) and the yellow pot (13) are poured in either order.
void* s1n03t07(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1n03t07);
    if (Entering(m)) EnterScene(k1n03t07);
    // EngineHandled stands on the left of the || so that it runs for each message that gets this
    // far, whether or not the zone was clicked. Swapping the two tests would keep messages without
    // a click from the engine.
    if (EngineHandled() || !Clicked(1)) return nullptr;
    // One click pours at most one pot. With 13 in hand the first test fails, the second plays
    // "S038" and moves to s1n03t09, which then waits for 12. A click with another object or an
    // empty hand leaves the scene as it is.
    if (UseHeld(12)) {
        Voice("S037b");
        Go(s1n03t08);
    } else if (UseHeld(13)) {
        Voice("S038");
        Go(s1n03t09);
    }
    return nullptr;
}

// Shared ending of s1n03t08 and s1n03t09. Variable 19 is what makes c1n3 open s1n03t10 on later
// visits, so it is set before the move.
void PotionReady() {
    SetVar(3, 1);
    SetVar(19, 1);
    Go(s1n03t10);
}

// Pot 12 has been poured and 13 is awaited. The spec lists the altar before the way back, so the
// altar is zone 0 here but zone 1 in s1n03t07 and s1n03t09. Reordering the zones in one of these
// specs means changing the index in its procedure.
void* s1n03t08(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1n03t08);
    if (Entering(m)) EnterScene(k1n03t08);
    if (EngineHandled() || !Clicked(0)) return nullptr;
    if (UseHeld(13)) {
        Voices("S038", "go020");
        PotionReady();
    }
    return nullptr;
}

void* s1n03t09(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1n03t09);
    if (Entering(m)) EnterScene(k1n03t09);
    if (EngineHandled() || !Clicked(1)) return nullptr;
    if (UseHeld(12)) {
        Voices("S037b", "go020");
        PotionReady();
    }
    return nullptr;
}

void* s1n01t01(int32_t m) {
    return PlainScene(m, k1n01t01);
}
void* s1n03t06(int32_t m) {
    return PlainScene(m, k1n03t06);
}
void* s1n03t10(int32_t m) {
    return PlainScene(m, k1n03t10);
}

void* s1j04t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1j04t01);
    if (Entering(m)) {
        // The test comes before EnterScene so that a player who already has object 11 goes
        // straight to the emptied picture. The procedure must return after a redirect; otherwise
        // it would set up this scene on top of the move. The other close-ups with a RedirectIf
        // follow the same order.
        if (RedirectIf(Taken(11), s1j04t02)) return nullptr;
        EnterScene(k1j04t01);
    }
    if (EngineHandled()) return nullptr;
    // The spec has this one zone and no way back. Taking the object is what leads on, to s1j04t02,
    // which has the way back to c1j8.
    if (Clicked(0)) {
        Give(11);
        Voices("s033", "jo009");
        Go(s1j04t02);
    }
    return nullptr;
}

void* s1j04t02(int32_t m) {
    return PlainScene(m, k1j04t02);
}

// Seeing this close-up is what sets variable 7. Until then s1h02t01 answers with "go016" and sends
// the player back to c1h2 without reaching the puzzle.
void* s1j02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1j02t01);
    if (Entering(m)) {
        EnterScene(k1j02t01);
        SetVar(7, 1);
    }
    // The result is ignored because the procedure has no click handling of its own; the call is
    // still needed for the zones declared in the spec.
    EngineHandled();
    return nullptr;
}

// Pass-through: the key grid, once the player knows of it (variable 7).
void* s1h02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1h02t01);
    if (Entering(m)) DeclareZones(k1h02t01);
    if (EngineHandled()) return nullptr;
    // Four outcomes, and each of them leaves the scene. With variable 7 at 0 the player returns to
    // c1h2. With it set but puzzle 1 unsolved, "go013" is heard and the player returns as well.
    // Once it is solved, the way leads to s1h02t03 if object 14 was already taken, and otherwise
    // through the clip to s1h02t02, where 14 can be picked up.
    if (Var(7) == 0) {
        Voice("go016");
        Go(c1h2);
        return nullptr;
    }
    Voice("go013");
    if (!PuzzleSolved(1)) {
        Go(c1h2);
    } else if (Taken(14)) {
        Go(s1h02t03);
    } else {
        Voice("so27");
        Video("1h02h02");
        Go(s1h02t02);
    }
    return nullptr;
}

void* s1h02t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1h02t02);
    if (Entering(m)) {
        if (RedirectIf(Taken(14), s1h02t03)) return nullptr;
        EnterScene(k1h02t02);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) {
        Give(14);
        Voice("go014");
        Go(s1h02t03);
    }
    return nullptr;
}

void* s1h02t03(int32_t m) {
    return PlainScene(m, k1h02t03);
}

// Zones 2 and 3 of c1g2 both lead here whether or not object 8 is still in place. The redirect
// sorts that out, so the panorama needs no test of its own.
void* s1g02t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1g02t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(8), s1g02t02)) return nullptr;
        EnterScene(k1g02t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) TakeObject(8, s1g02t02);
    return nullptr;
}

void* s1g02t02(int32_t m) {
    return PlainScene(m, k1g02t02);
}

// The watch is behind bars: only the mail glove (8) reaches it.
void* s1g02t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1g02t03);
    if (Entering(m)) {
        if (RedirectIf(Taken(9), s1g02t04)) return nullptr;
        EnterScene(k1g02t03);
    }
    if (EngineHandled() || !Clicked(0)) return nullptr;
    // The object must be in the hand; having it in the inventory is not enough. With it, 8 is used
    // up and 9 handed over, and the redirect above leads to s1g02t04 from then on. Without it the
    // clip and voices play and there is no move, so the player can pick up object 8 and try again.
    if (Held(8)) {
        Voice("s020");
        Destroy(8);
        Give(9);
        Voice("go009");
        Go(s1g02t04);
    } else {
        Voice("S021");
        Video("1g02h01");
        Voices("go010", "jo006");
    }
    return nullptr;
}

void* s1g02t04(int32_t m) {
    return PlainScene(m, k1g02t04);
}

void* s1g01t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1g01t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(7), s1g01t02)) return nullptr;
        EnterScene(k1g01t01);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) {
        Give(7);
        Voice("go008");
        Go(s1g01t02);
    }
    return nullptr;
}

void* s1g01t02(int32_t m) {
    return PlainScene(m, k1g01t02);
}

// Came-from flag: of the two ways back only the one towards the panorama the player came
// from is active.
void EnterBothWaysBack(const SceneSpec& scene, int32_t firstGoZone) {
    EnterScene(scene);
    bool fromE6 = ScriptFlag(kFlagFromE6) != 0;
    // Runs after EnterScene, which sets up the zones it switches. It relies on the spec listing
    // the way to c1e6 directly before the way to c1e5. In k1e05t02 these are zones 1 and 2, so
    // firstGoZone is 1: coming from c1e6 disables zone 2, coming from c1e5 disables zone 1. In
    // k1e05t03 they are zones 0 and 1.
    ZoneDisable(fromE6 ? firstGoZone + 1 : firstGoZone);
}

void* s1e05t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1e05t02);
    if (Entering(m)) {
        // The came-from flag is not touched by the redirect, so s1e05t03 still picks the right way
        // back.
        if (RedirectIf(Taken(6), s1e05t03)) return nullptr;
        EnterBothWaysBack(k1e05t02, 1);
        Voice("JO004");
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) TakeObject(6, s1e05t03);
    return nullptr;
}

void* s1e05t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1e05t03);
    if (Entering(m)) EnterBothWaysBack(k1e05t03, 0);
    EngineHandled();
    return nullptr;
}

void* s1e03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1e03t01);
    if (Entering(m)) {
        // A repeat visit is turned away before the sound, the clip and the picture, and returns at
        // once so that the gift below is not reached.
        if (Taken(5)) {
            Voice("po001");
            Go(c1e3);
            return nullptr;
        }
        Voice("s009");
        Video("1e03h01");
        EnterScene(k1e03t01);
    }
    if (EngineHandled()) return nullptr;
    // The gift does not wait for a click: it comes with the first message the engine has not
    // handled. The flag stops it from being repeated by the messages that follow while the scene
    // stays open.
    if (OncePerRun(kFlagObject5Seen)) {
        Voices("GO006", "JO003");
        Give(5);
    }
    return nullptr;
}

// There is no click test because the Take zone in the spec names s1b03t02 as its target. The
// object itself is handed over there, on entry.
void* s1b03t01(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1b03t01);
    if (Entering(m)) {
        if (RedirectIf(Taken(3), s1b03t02)) return nullptr;
        EnterScene(k1b03t01);
    }
    EngineHandled();
    return nullptr;
}

void* s1b03t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1b03t02);
    if (Entering(m)) {
        EnterScene(k1b03t02);
        // The scene is entered both by taking the object and by the redirect from s1b03t01. In the
        // second case object 3 was handed over earlier, and the test prevents a second gift.
        if (!Taken(3)) Give(3);
    }
    EngineHandled();
    return nullptr;
}

// Pass-through: the bucket lowered into the well.
void* s1a07t03(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1a07t03);
    if (Entering(m)) DeclareZones(k1a07t03);
    if (EngineHandled()) return nullptr;
    Video("1a07H01");
    Go(s1a07t02);
    return nullptr;
}

void* s1a07t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1a07t02);
    if (Entering(m)) {
        EnterScene(k1a07t02);
        // The bucket is spent as soon as this picture opens, so the Held(3) test in c1a7 fails
        // from now on. That leaves no dead end, because the spec offers a single zone, and taking
        // object 4 through it is the way on.
        Destroy(3);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(0)) TakeObject(4, s1a07t03b);
    return nullptr;
}

void* s1a07t03b(int32_t m) {
    return PlainScene(m, k1a07t03b);
}

void* s1a01t01(int32_t m) {
    return VoicesSpot(m, k1a01t01, 0, "jo002", "go003");
}

// The drawer of lottery tickets: variable 2 remembers how far the player has emptied it.
void* s1a01t02(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1a01t02);
    if (Entering(m)) {
        SceneProc further[] = {s1a01t03, s1a01t04, s1a01t05, s1a01t06};
        int32_t stage = Var(2);
        // Stage 3 selects index 0, s1a01t03, and stage 6 selects index 3, s1a01t06. The mask keeps
        // the index inside the array when it is worked out for other stages too: stage 0 gives -3
        // & 3 = 1, a valid entry that is not used because the condition is false.
        if (RedirectIf(stage >= 3 && stage <= 6, further[(stage - 3) & 3])) return nullptr;
        SetVar(2, 2);
        EnterScene(k1a01t02);
    }
    EngineHandled();
    return nullptr;
}

// Common body of the middle drawer scenes. The stage is stored on entry, so s1a01t02 can bring a
// returning player back to the same picture. The step to the next stage is the target of the Take
// zone in the spec, which is why no click is tested here.
void* DrawerStage(int32_t m, const SceneSpec& scene, int32_t stage) {
    LEVEL_SCENE_ANSWER(m, scene);
    if (Entering(m)) {
        SetVar(2, stage);
        EnterScene(scene);
    }
    EngineHandled();
    return nullptr;
}

void* s1a01t03(int32_t m) {
    return DrawerStage(m, k1a01t03, 3);
}
void* s1a01t04(int32_t m) {
    return DrawerStage(m, k1a01t04, 4);
}
void* s1a01t05(int32_t m) {
    return DrawerStage(m, k1a01t05, 5);
}

void* s1a01t06(int32_t m) {
    LEVEL_SCENE_ANSWER(m, k1a01t06);
    if (Entering(m)) {
        // Must read variable 2 before the next line overwrites it. Arriving from s1a01t05 it is 5,
        // so object 1 is given and 6 stored. A later visit is redirected here by s1a01t02 with the
        // variable at 6, and nothing is given again.
        if (Var(2) != 6) Give(1);
        SetVar(2, 6);
        EnterScene(k1a01t06);
    }
    EngineHandled();
    return nullptr;
}

void* s1a01t02b(int32_t m) {
    return PlainScene(m, k1a01t02b);
}

// ------------------------------------------------------------------ panorama procedures

void* c1e8(int32_t m) {
    return PlainScene(m, kc1e8);
}
void* c1e7(int32_t m) {
    return PlainScene(m, kc1e7);
}

// The poster close-up, entered from c1e6 or c1e5.
void LookAtPoster(int32_t fromE6) {
    // Stored before either move, because s1e05t02 and s1e05t03 both read the flag on entry to
    // choose the way back.
    ScriptFlag(kFlagFromE6) = fromE6;
    // Once object 6 has been taken, a short version with one sound leads to the picture without
    // it; the clip and the longer voices belong to the visits before that.
    if (Taken(6)) {
        Voice("S018");
        Go(s1e05t03);
        return;
    }
    Voice("S019");
    Video("1E05V01");
    Voices("S018", "JO005", "GO007");
    Go(s1e05t02);
}

void* c1e6(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1e6);
    if (Entering(m)) EnterScene(kc1e6);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) LookAtPoster(1);
    return nullptr;
}

void* c1e5(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1e5);
    if (Entering(m)) EnterScene(kc1e5);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) LookAtPoster(0);
    return nullptr;
}

void* c1e4(int32_t m) {
    return PlainScene(m, kc1e4);
}

void* c1e3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1e3);
    if (Entering(m)) {
        EnterScene(kc1e3);
        // The spec declares zones 4 and 5 switched off, so they have to be enabled after
        // EnterScene on each entry. Both lead to s1e03t01, while zone 3 just plays its clip.
        ZoneEnable(4);
        ZoneEnable(5);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("1e03v01");
    if (Clicked(4) || Clicked(5)) Go(s1e03t01);
    return nullptr;
}

void* c1e2(int32_t m) {
    return PlainScene(m, kc1e2);
}
void* c1e1(int32_t m) {
    return PlainScene(m, kc1e1);
}

void* c1m2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1m2);
    // The second argument is the number of zones taken from the front of the spec. While variable
    // 21 is 0 all three are set up; afterwards it is two, which leaves out the last one, the
    // gate's Take zone.
    if (Entering(m)) EnterScene(kc1m2, Var(21) == 0 ? 3 : 2);
    // Stands outside the entry branch on purpose: when the puzzle is solved during this visit, the
    // next message already switches on the way to c1n1, without the scene being entered again.
    if (Var(21) == 1) ZoneEnable(0);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        Voice("go002");
        if (PuzzleSolved(12)) {
            Voice("s030");
            Video("1m01h03");
            Voice("go024");
            SetVar(21, 1);
            // The smaller zone count takes effect at the next entry, so for the rest of this visit
            // the gate's zone is switched off by hand.
            ZoneDisable(2);
        } else {
            Video("1m01h02");
        }
    }
    return nullptr;
}

void* c1m1(int32_t m) {
    return PlainScene(m, kc1m1);
}

// The number passed to ClipSpot is the index of the Look zone in the spec. A zone inserted before
// it shifts the index, and the call has to follow.
void* c1k2(int32_t m) {
    return ClipSpot(m, kc1k2, 2, "1k01v01");
}

void* c1k1(int32_t m) {
    return PlainScene(m, kc1k1);
}
void* c1c4(int32_t m) {
    return PlainScene(m, kc1c4);
}
void* c1c3(int32_t m) {
    return PlainScene(m, kc1c3);
}
void* c1c2(int32_t m) {
    return PlainScene(m, kc1c2);
}

void* c1c1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1c1);
    if (Entering(m)) EnterScene(kc1c1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Video("1c01v01");
        Voice("go004");
    }
    return nullptr;
}

void* c1h4(int32_t m) {
    return PlainScene(m, kc1h4);
}
void* c1h3(int32_t m) {
    return PlainScene(m, kc1h3);
}

// The two halves of the grid's riddle; once both are heard the grid opens.
void* c1h2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1h2);
    if (Entering(m)) EnterScene(kc1h2);
    if (EngineHandled() || !(Clicked(2) || Clicked(3))) return nullptr;
    // Once object 14 has been taken there is nothing left to open, and neither half of the riddle
    // is played again.
    if (Taken(14)) {
        Voice("GO015");
        return nullptr;
    }
    // Each zone has its own variable: zone 2 sets 5, zone 3 sets 4. The voices play the first time
    // a zone is clicked, when its variable is still 0.
    int32_t var = Clicked(2) ? 5 : 4;
    if (Var(var) == 0) {
        Voices("s022", "s023");
        SetVar(var, 1);
    }
    // Tested after the variable is set, so the click that completes the pair opens the grid at
    // once. If zone 2 comes first, 5 is 1 and 4 still 0, and nothing more happens; zone 3 then
    // sets 4 and both tests pass. As long as object 14 is not taken, further clicks lead to
    // s1h02t01 again, so a player sent back from there can retry.
    if (Var(4) != 0 && Var(5) != 0) {
        Video("1h02h01");
        Go(s1h02t01);
    }
    return nullptr;
}

void* c1h1(int32_t m) {
    return PlainScene(m, kc1h1);
}

void* c1d2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1d2);
    if (Entering(m)) EnterScene(kc1d2);
    if (EngineHandled()) return nullptr;
    // The spec gives this Go zone a null target, so it names no scene to move to. The click plays
    // its sounds and clip here, and the player stays in the panorama.
    if (Clicked(3)) {
        Voice("s008");
        Video("1d02v01");
        Voice("go005");
    }
    return nullptr;
}

void* c1d1(int32_t m) {
    return PlainScene(m, kc1d1);
}
void* c1l2(int32_t m) {
    return PlainScene(m, kc1l2);
}

void* c1l1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1l1);
    if (Entering(m)) EnterScene(kc1l1);
    if (EngineHandled()) return nullptr;
    // The zone's target in the spec is null, and the move is made here so that the voices come
    // before it. As the spec does not show the move, kLevel1Moves lists it.
    if (Clicked(0)) {
        Voices("jo115", "go026");
        Go(c1l2);
    }
    return nullptr;
}

// The chest: the small old key (10) opens it.
void* c1j8(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1j8);
    if (Entering(m)) EnterScene(kc1j8);
    if (EngineHandled() || !Clicked(1)) return nullptr;
    // Three answers: with key 10 in hand the chest opens; if the key was not yet taken, "go017"
    // plays; if it was taken but is not in hand, the three other voices play. The hand has to be
    // tested first, because a held key also counts as taken.
    if (UseHeld(10)) {
        Go(s1j04t01);
    } else if (!Taken(10)) {
        Voice("go017");
    } else {
        Voices("s007", "jo008", "go018");
    }
    return nullptr;
}

void* c1j3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1j3);
    if (Entering(m)) EnterScene(kc1j3);
    if (EngineHandled()) return nullptr;
    if (Clicked(2)) {
        Voice("s030");
        Video("1j03h01");
        Voices("go017", "s031");
        // A Go zone can carry its own view angles, as the one from c1m2 to c1n1 does. This move is
        // made by hand, so the angles are set separately, before the Go to c1k2.
        SetViewAngles(1.6f, 0.03f);
        Go(c1k2);
    }
    // The Taken test keeps the key from being handed out twice; after the first time a click on
    // this zone does nothing.
    if (Clicked(3) && !Taken(10)) {
        Give(10);
        Voice("s028");
    }
    if (Clicked(4)) {
        Video("1j02v01");
        Voices("jo007", "GO216");
    }
    return nullptr;
}

void* c1j2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1j2);
    if (Entering(m)) EnterScene(kc1j2);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) {
        Voice("s029");
        Go(s1j02t01);
    }
    return nullptr;
}

void* c1j1(int32_t m) {
    return PlainScene(m, kc1j1);
}
void* c1n5(int32_t m) {
    return PlainScene(m, kc1n5);
}
void* c1n4(int32_t m) {
    return PlainScene(m, kc1n4);
}

void* c1n3(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1n3);
    if (Entering(m)) EnterScene(kc1n3);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        bool blue = Taken(12), yellow = Taken(13);
        // The shelf picture follows the pots taken: none gives s1n03t01, just 12 gives s1n03t02,
        // just 13 gives s1n03t03, both give s1n03t06. The last test can look at blue alone because
        // the cases without yellow are settled by then.
        Go(!blue && !yellow ? s1n03t01 : blue && !yellow ? s1n03t02 : !blue ? s1n03t03 : s1n03t06);
    }
    if (Clicked(2)) {
        // The finished potion must be tested first. Tested later, a destroyed pot 12 would lead to
        // s1n03t08, which waits for pot 13 although that one has been poured as well. Before the
        // finish, the pot already destroyed tells which half-done picture to show.
        Go(Var(19) == 1    ? s1n03t10
           : Destroyed(12) ? s1n03t08
           : Destroyed(13) ? s1n03t09
                           : s1n03t07);
    }
    return nullptr;
}

void* c1n2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1n2);
    if (Entering(m)) EnterScene(kc1n2);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) Video("1n02v01");
    if (Clicked(4)) Video("1n02v02");
    return nullptr;
}

void* c1n1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1n1);
    if (Entering(m)) EnterScene(kc1n1);
    if (EngineHandled()) return nullptr;
    if (Clicked(3)) {
        Voices("jo017", "go033");
        Go(s1n01t01);
    }
    return nullptr;
}

void* c1g3(int32_t m) {
    return PlainScene(m, kc1g3);
}

void* c1g2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1g2);
    if (Entering(m)) EnterScene(kc1g2);
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) {
        // This is variable 8, unrelated to object 8. The first click sets it and plays "s020";
        // from the second click on the close-up opens.
        if (Var(8) == 1) {
            Go(s1g02t03);
        } else {
            SetVar(8, 1);
            Voice("s020");
        }
    }
    return nullptr;
}

void* c1g1(int32_t m) {
    return PlainScene(m, kc1g1);
}

void* c1b3(int32_t m) {
    return ClipSpot(m, kc1b3, 3, "1b03v01");
}

void* c1b2(int32_t m) {
    return ClipSpot(m, kc1b2, 2, "1b02v01");
}

// Plays the same clip as c1b2, but the Look zone is number 3 here and number 2 there, since this
// spec lists one more way out.
void* c1b1(int32_t m) {
    return ClipSpot(m, kc1b1, 3, "1b02v01");
}

void* c1a10(int32_t m) {
    return PlainScene(m, kc1a10);
}
void* c1a9(int32_t m) {
    return PlainScene(m, kc1a9);
}

void* c1a8(int32_t m) {
    return VoicesSpot(m, kc1a8, 2, "s007", "Jo002");
}

// The well: the bucket (3) is lowered while the crocodile (4) is still down there.
void* c1a7(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1a7);
    if (Entering(m)) EnterScene(kc1a7);
    // Zones 3 and 4 are switched off in the spec and enabled while object 4 has not been taken.
    // After it has been, an entry leaves them off and the well no longer reacts.
    if (!Taken(4)) {
        ZoneEnable(3);
        ZoneEnable(4);
    }
    if (EngineHandled()) return nullptr;
    // Both zones lead to the same scene, and object 3 has to be in the hand; with something else
    // or nothing held, the click has no effect.
    if ((Clicked(3) || Clicked(4)) && Held(3)) Go(s1a07t03);
    return nullptr;
}

void* c1a6(int32_t m) {
    return ClipSpot(m, kc1a6, 3, "1a06v01");
}

void* c1a5(int32_t m) {
    return VoicesSpot(m, kc1a5, 2, "s002", "jo001");
}

void* c1a4(int32_t m) {
    return PlainScene(m, kc1a4);
}
void* c1a3(int32_t m) {
    return PlainScene(m, kc1a3);
}

void* c1a2(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kc1a2);
    if (Entering(m)) {
        // The picture and the number of zones change together. With object 2 taken, the default
        // picture is shown with the first four zones, all of them ways out. Before that, picture
        // "c1a2b" is shown with the fifth zone, the one that hands the object over.
        if (Taken(2)) {
            EnterScene(kc1a2, 4);
        } else {
            EnterScene(kc1a2, 5, "c1a2b");
        }
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(4)) {
        Video("1A02V01");
        Give(2);
        // The scene moves to itself so that its entry branch runs again: Taken(2) now holds, and
        // the picture and zones are replaced by those without the object. kLevel1Moves lists this
        // move as well.
        Go(c1a2);
    }
    return nullptr;
}

// VoicesSpot serves zone 5 alone. Zones 6 and 7 have their close-ups as targets in the spec.
void* c1a1(int32_t m) {
    return VoicesSpot(m, kc1a1, 5, "s001", "go001");
}

}  // namespace

// ------------------------------------------------------------------ start procedures

void* level1(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kLevel1);
    if (Entering(m)) {
        ZoneClear();
        LevelStart(1, 1, 1.66f, 0.02f, c1a1);
    }
    return nullptr;
}

// Plays the three opening clips in sequence and then moves to level1, so the level's own start can
// also be used without them. The zones are cleared first, since this scene has none of its own.
void* Script_Start(int32_t m) {
    LEVEL_SCENE_ANSWER(m, kScriptStart);
    if (Entering(m)) {
        ZoneClear();
        Video("debut");
        Video("intro1");
        Video("intro2");
        Go(level1);
    }
    return nullptr;
}

// The script verbs are registered before the platform loads an input script (the level code
// is always linked, as the scene engine starts at Script_Start).
[[maybe_unused]] const bool g_walkthroughVerbs = (levels::RegisterWalkthroughVerbs(), true);

namespace levels {

// The script is a constant with static storage, so the pointer stays valid for the whole run and
// the caller has nothing to free.
const LevelScript* Level1Script() {
    return &kLevel1Script;
}

}  // namespace levels
