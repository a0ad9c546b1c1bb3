// The arcade game's rules on the real module and the demo pictures: hits and lives, jumps at a
// wall, bales, straw, the beams and the fall, the bonus items, ladders and the developer keys.
#include <gtest/gtest.h>

#include "arcade/Kong.h"
#include "base/MyError.h"
#include "puzzles/Puzzles.h"
#include "tests/arcade/ArcadeTestSupport.h"

namespace {

using namespace kong;

class Rules : public arcadetest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        WriteDemoArt();
        PuzzleContext ctx{};
        ASSERT_EQ(KongInit(&ctx), 0);
        ASSERT_TRUE(Boxes().empty()) << Boxes().front();
    }
    void TearDown() override {
        PuzzleContext ctx{};
        KongClose(&ctx);
        Env::TearDown();
    }
    // One pass of the run after its drawing: the countdown of the drawing, then the step.
    void Run(int steps, const StepKeys& keys = {}) {
        for (int i = 0; i < steps; ++i) {
            AfterDraw();
            Step(keys);
        }
    }
    KongObject& Hero() { return Obj(State().hero); }
    int32_t Count(int32_t type) {
        int32_t n = 0;
        for (int32_t i = 0; i < kObjCount; ++i) n += Obj(i).slot == kObjUsed && Obj(i).type == type;
        return n;
    }
    int32_t CountSprite(int32_t sprite) {
        int32_t n = 0;
        for (int32_t i = 0; i < kObjCount; ++i) {
            n += Obj(i).slot == kObjUsed && Obj(i).sprite == sprite;
        }
        return n;
    }
    int32_t Pic(Picture p) { return State().picture[p]; }
    // Puts the hero on a floor at x, facing 1 (left) or 2 (right).
    void PlaceHero(int32_t floor, int32_t x, int32_t facing) {
        const int32_t h = SpzGet(Hero().sprite)->height;
        Hero().x = x;
        Hero().y = kFloorRow[floor] - h;
        Hero().facing = facing;
        Hero().state = kHeroOnFloor;
    }
    // A thrown straw laid on the hero.
    void StrawOnHero() {
        const int32_t s = ObjCreateAbs(Pic(kPaille2), Hero().x + 4, Hero().y + 4);
        Obj(s).type = kTypeStraw;
    }
    static StepKeys Keys(bool StepKeys::*key) {
        StepKeys k;
        k.*key = true;
        return k;
    }
};

TEST_F(Rules, FourHitsAreNeededToLose) {
    for (int hit = 1; hit <= 4; ++hit) {
        StrawOnHero();
        const int32_t mort = State().played[2];
        Run(1);
        ASSERT_EQ(Hero().state, kHeroHit) << hit;
        if (hit < 4) {
            EXPECT_EQ(State().played[2], mort + 1);
            EXPECT_EQ(State().gameOverCountdown, 0);
            Run(80);
            EXPECT_EQ(State().lives, 3 - hit);
            EXPECT_EQ(Hero().state, kHeroOnFloor);
            EXPECT_EQ(Hero().x, kHeroStartX);
            EXPECT_EQ(FeetRow(State().hero), kFloorRow[1]);
            // Every straw has gone; only a new throw from the knight's hand may be there.
            for (int32_t i = 0; i < kObjCount; ++i) {
                if (Obj(i).slot == kObjUsed && Obj(i).type == kTypeStraw) {
                    EXPECT_EQ(Obj(i).y, SpzGet(Pic(kPaille2))->defaultY + kOriginY);
                }
            }
            // The icons go from the last: vie3, then vie2, then vie1.
            for (int v = 0; v < 3; ++v) {
                EXPECT_EQ(CountSprite(Pic(kVie1) + v), v < 3 - hit ? 1 : 0) << hit;
            }
        } else {
            EXPECT_EQ(State().played[5], 1);
            EXPECT_EQ(State().gameOverCountdown, 80);
            Run(79);
            EXPECT_EQ(State().result, 0);
            Run(1);
            EXPECT_EQ(State().result, 2);
        }
    }
}

TEST_F(Rules, AJumpAgainstTheLeftWallOfTheTopFloorGoesStraightUp) {
    PlaceHero(4, WalkLimitLeft(4), 1);
    Run(1, Keys(&StepKeys::space));
    EXPECT_EQ(Hero().state, kHeroJumpLeft);
    EXPECT_EQ(State().played[4], 1);
    int32_t lowest = FeetRow(State().hero);
    for (int i = 0; i < 20 && Hero().state != kHeroOnFloor; ++i) {
        Run(1);
        EXPECT_EQ(Hero().x, WalkLimitLeft(4));
        lowest = std::min(lowest, FeetRow(State().hero));
    }
    EXPECT_EQ(Hero().state, kHeroOnFloor);
    EXPECT_EQ(FeetRow(State().hero), kFloorRow[4]);
    EXPECT_EQ(lowest, kFloorRow[4] - 21);
}

TEST_F(Rules, AJumpCarriesOverABale) {
    // The left bale of floor 3: columns 240 to 252, nothing above it.
    PlaceHero(3, 226, 2);
    Run(2, Keys(&StepKeys::space));
    for (int i = 0; i < 20 && Hero().state != kHeroOnFloor; ++i) Run(1);
    EXPECT_EQ(Hero().x, 226 + 36);
    EXPECT_EQ(FeetRow(State().hero), kFloorRow[3]);
    // Under a bale of the floor above, the head meets it and the jump barely moves.
    PlaceHero(1, 280, 2);
    Run(2, Keys(&StepKeys::space));
    for (int i = 0; i < 20 && Hero().state != kHeroOnFloor; ++i) Run(1);
    EXPECT_EQ(Hero().x, 286);
    EXPECT_EQ(FeetRow(State().hero), kFloorRow[1]);
}

TEST_F(Rules, WalkingIntoABaleStopsTheHeroButItsStepsStillCost) {
    // Some score to lose: a beam knocked out.
    const int32_t score0 = State().score;
    for (int32_t i = 0; i < kObjCount; ++i) {
        if (Obj(i).type != kTypeBeam) continue;
        Obj(i).x = Hero().x + 4;
        Obj(i).y = Hero().y + 2;
        break;
    }
    Run(1);
    ASSERT_EQ(State().score, score0 + 1500);
    PlaceHero(1, 285, 2);  // 3 pixels ahead lies inside the bale
    Hero().sprite = Pic(kOuille1);
    const int32_t score = State().score;
    Run(16, Keys(&StepKeys::right));  // eight walking steps
    EXPECT_EQ(Hero().x, 285);
    EXPECT_EQ(Hero().sprite, Pic(kOuille1));
    EXPECT_EQ(State().score, score - 10);
    // Turning round only turns.
    Run(2, Keys(&StepKeys::left));
    EXPECT_EQ(Hero().sprite, Pic(kOuille1b));
    EXPECT_EQ(Hero().facing, 1);
    EXPECT_EQ(Hero().x, 285);
    Run(2, Keys(&StepKeys::left));
    EXPECT_EQ(Hero().x, 280);
}

TEST_F(Rules, StrawVanishesLowAndTurnsAtTheWalls) {
    Run(1);  // the knight's first throw
    ASSERT_EQ(Count(kTypeStraw), 1);
    EXPECT_EQ(State().played[1], 1);
    int32_t straw = -1;
    for (int32_t i = 0; i < kObjCount; ++i) {
        if (Obj(i).slot == kObjUsed && Obj(i).type == kTypeStraw) straw = i;
    }
    Obj(straw).x = 230;
    Obj(straw).y = 200;
    Obj(straw).dx = -2;
    Obj(straw).dy = 1;
    Run(1);
    EXPECT_EQ(Obj(straw).x, 228);
    EXPECT_EQ(Obj(straw).dx, 2);
    Obj(straw).x = 390;
    Run(1);
    EXPECT_EQ(Obj(straw).dx, -2);
    Obj(straw).y = kStrawFreeRow - 1;
    Run(1);
    EXPECT_EQ(Obj(straw).slot, kObjUsed);
    Run(1);
    EXPECT_EQ(Obj(straw).slot, kObjFree);
}

TEST_F(Rules, TheSixthBeamMakesTheKnightFallAndWins) {
    std::vector<int32_t> beams;
    for (int32_t i = 0; i < kObjCount; ++i) {
        if (Obj(i).type == kTypeBeam) beams.push_back(i);
    }
    ASSERT_EQ(beams.size(), 6u);
    // A beam whose top lies on the hero's feet row is not hit.
    Obj(beams[0]).x = Hero().x + 4;
    Obj(beams[0]).y = FeetRow(State().hero);
    Run(1);
    EXPECT_EQ(State().beamsLeft, 6);
    // A bonus item first, for the bonus.
    for (int32_t i = 0; i < kObjCount; ++i) {
        if (Obj(i).type == kTypeBonus && Obj(i).sprite == Pic(kFaux1a)) {
            Obj(i).x = Hero().x + 3;
            Obj(i).y = Hero().y + 10;
        }
    }
    const int32_t bonus = State().bonus;
    Run(1);
    EXPECT_EQ(State().bonus, bonus + 100);
    Run(3);
    EXPECT_EQ(State().bonus, bonus + 100) << "counted once while it vanishes";
    EXPECT_EQ(CountSprite(Pic(kFaux1c)), 1);
    Run(2);
    EXPECT_EQ(CountSprite(Pic(kFaux1c)), 0);

    const int32_t score = State().score;
    for (size_t b = 0; b < beams.size(); ++b) {
        Obj(beams[b]).x = Hero().x + 4;
        Obj(beams[b]).y = Hero().y + 2;
        Run(1);
        EXPECT_EQ(State().beamsLeft, 5 - static_cast<int32_t>(b));
        EXPECT_LT(Obj(beams[b]).y, 0);
    }
    EXPECT_EQ(State().score, score + 6 * 1500 + State().bonus);
    EXPECT_EQ(State().played[3], 6);
    EXPECT_EQ(State().played[6], 1);
    EXPECT_EQ(Count(kTypeStraw), 0);
    EXPECT_EQ(Obj(State().knight).state, kKnightFalling);
    const int32_t knightY = Obj(State().knight).y;
    Run(1);  // the fall countdown started in the step of the beam
    EXPECT_EQ(CountSprite(Pic(kPaille1)), 0);
    EXPECT_EQ(Hero().slot, kObjFree);
    const KongObject& knight = Obj(State().knight);
    EXPECT_EQ(knight.sprite, Pic(kChute1));
    EXPECT_EQ(knight.state, kKnightFalling);
    EXPECT_EQ(knight.y, knightY);
    EXPECT_EQ(State().landingRow, SpzGet(Pic(kChute1))->defaultY + kOriginY);
    // The win countdown starts with the fall and runs in the same step.
    Run(98);
    EXPECT_EQ(State().played[7], 1) << "the knight has landed";
    EXPECT_GE(Obj(State().knight).y, State().landingRow);
    EXPECT_EQ(State().result, 0);
    Run(1);
    EXPECT_EQ(State().result, 1);
}

TEST_F(Rules, LaddersAreClimbedFromTheirMarksOnly) {
    PlaceHero(1, 230, 2);  // centre 238: beside the ladder at 242
    Run(20, Keys(&StepKeys::up));
    EXPECT_EQ(Hero().state, kHeroOnFloor);
    EXPECT_EQ(FeetRow(State().hero), kFloorRow[1]);
    PlaceHero(1, 236, 2);
    Run(1, Keys(&StepKeys::up));
    Run(1, Keys(&StepKeys::up));
    EXPECT_EQ(Hero().state, kHeroClimbing);
    for (int i = 0; i < 30 && Hero().state == kHeroClimbing; ++i) Run(1, Keys(&StepKeys::up));
    EXPECT_EQ(Hero().state, kHeroOnFloor);
    EXPECT_EQ(FeetRow(State().hero), kFloorRow[2]);
    EXPECT_EQ(Hero().sprite, Pic(kTobr1));
    EXPECT_EQ(Hero().facing, 0);
    // And down again by the same ladder.
    for (int i = 0; i < 30; ++i) Run(1, Keys(&StepKeys::down));
    EXPECT_EQ(FeetRow(State().hero), kFloorRow[1]);
}

TEST_F(Rules, EscapeLosesAfterEightyFramesAndF12WinsAtOnce) {
    Run(1, Keys(&StepKeys::escape));
    EXPECT_EQ(Hero().state, kHeroHit);
    EXPECT_EQ(State().played[5], 1);
    Run(79, Keys(&StepKeys::escape));  // held: the countdown runs once
    EXPECT_EQ(State().played[5], 1);
    EXPECT_EQ(State().result, 0);
    Run(1);
    EXPECT_EQ(State().result, 2);

    PuzzleContext ctx{};
    KongClose(&ctx);
    ASSERT_EQ(KongInit(&ctx), 0);
    Run(1, Keys(&StepKeys::f12));
    EXPECT_EQ(State().result, 1);
}

TEST_F(Rules, DeveloperKeys) {
    const StepOutcome plus = Step(Keys(&StepKeys::plus));
    EXPECT_EQ(plus.waitScan, 0x4E);
    EXPECT_EQ(State().devSprite, 6);
    EXPECT_EQ(Step(Keys(&StepKeys::star)).waitScan, 0x37);
    EXPECT_EQ(State().devView, 1);
    ErrorReset();
    EXPECT_EQ(Step(Keys(&StepKeys::f2)).status, 3);
    EXPECT_STREQ(ErrorGet().diagnose, "Memory Failure.");
    EXPECT_STREQ(ErrorGet().file, "kong");
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
