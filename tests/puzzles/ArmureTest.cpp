// The armour on the real module: its player wins, the drop distance, picking by visible
// pixels, pieces kept from one start to the next, and its bad files.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Armure.h"
#include "puzzles/PuzzleModule.h"
#include "puzzles/Puzzles.h"
#include "scene/PuzzleDispatch.h"
#include "sound/MySound.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/Level4PuzzleEnv.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;
using vl::media::ScriptContext;

namespace {

class Armour : public l4test::Level4PuzzleEnv {
  protected:
    void SetUp() override {
        Level4PuzzleEnv::SetUp();
        ArmureForget();
    }
    void TearDown() override {
        ArmureForget();
        Level4PuzzleEnv::TearDown();
    }
};

// Quick clicks, one a step: each step names its point once the module is loaded, then the
// hand it should leave (checked after the click) ; Escape once all are done.
struct Click {
    std::function<std::pair<int32_t, int32_t>()> at;
    int32_t heldAfter;
};

class Clicks {
  public:
    explicit Clicks(std::vector<Click> clicks) : clicks_(std::move(clicks)) {}
    void operator()(ScriptContext& ctx) {
        if (!started_) {
            ctx.KeyUp(SCAN_ESCAPE);  // still down from the run before
            started_ = true;
        }
        if (ctx.Frame() < waitUntil_) return;
        if (pending_) {
            pending_ = false;
            held_.push_back(ArmureHeld());
            ++next_;
        }
        if (next_ >= clicks_.size()) {
            ctx.KeyDown(SCAN_ESCAPE);
            return;
        }
        if (!point_) point_ = clicks_[next_].at();
        if (!levels::PlayerPointerTo(ctx, point_->first, point_->second)) return;
        ctx.Press(0);
        ctx.Release(0);
        point_.reset();
        pending_ = true;
        waitUntil_ = ctx.Frame() + 2;
    }
    void Check() const {
        ASSERT_EQ(held_.size(), clicks_.size());
        for (size_t i = 0; i < clicks_.size(); ++i) {
            EXPECT_EQ(held_[i], clicks_[i].heldAfter) << "click " << i;
        }
    }

  private:
    std::vector<Click> clicks_;
    std::vector<int32_t> held_;
    std::optional<std::pair<int32_t, int32_t>> point_;
    size_t next_ = 0;
    bool pending_ = false;
    bool started_ = false;
    uint64_t waitUntil_ = 0;
};

// A point where the piece shows in the tray.
std::pair<int32_t, int32_t> TrayPoint(int32_t piece) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_TRUE(ArmureTrayFrame(piece, &left, &top, &right, &bottom));
    return {(left + right) / 2, (std::max(top, kArmureTrayTop) + std::min(bottom, 464)) / 2};
}

Click Take(int32_t piece) {
    return {[piece] { return TrayPoint(piece); }, piece};
}
Click DropAt(int32_t piece, int32_t dx, int32_t dy) {
    return {[=] {
                return std::make_pair(kArmurePlaces[piece].targetX + dx,
                                      kArmurePlaces[piece].targetY + dy);
            },
            -1};
}

std::shared_ptr<levels::PuzzlePlayer> Player() {
    return levels::MakePuzzlePlayer(14);
}

}  // namespace

TEST_F(Armour, ThePlayerPlacesEveryPieceAndANewStartFindsThemInPlace) {
    WriteDemoFolder("armure");
    auto player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Run(14, [player](ScriptContext& ctx) { player->Frame(ctx); }), 1);
    EXPECT_TRUE(ArmureAllPlaced());
    EXPECT_EQ(RunningPuzzle(), 0);
    // The pieces belong to the program: the next start is solved at its first picture.
    EXPECT_EQ(Run(14, [](ScriptContext&) {}), 1);
}

TEST_F(Armour, APieceStaysWithinNineteenPixelsOfItsPlaceAndOtherwiseGoesBack) {
    WriteDemoFolder("armure");
    Clicks clicks({
        {[] { return std::make_pair(300, 399); }, -1},  // above the tray: nothing taken
        Take(0),
        DropAt(0, 20, 0),  // 20: back to the tray
        Take(1),
        DropAt(1, 12, 16),  // 20 again, on a slant
        Take(2),
        DropAt(2, 19, 0),  // 19: in place
        Take(3),
        DropAt(3, -11, -16),  // 19.4, cut to 19
        Take(4),
        DropAt(4, 0, -19),  //
        Take(5),
        DropAt(5, 300, 200),  // far away
    });
    EXPECT_EQ(Run(14, std::ref(clicks)), 0);
    clicks.Check();
    const int32_t expected[6] = {kPieceInTray,  kPieceInTray,  kPieceInPlace,
                                 kPieceInPlace, kPieceInPlace, kPieceInTray};
    for (int32_t piece = 0; piece < 6; ++piece) {
        EXPECT_EQ(ArmureState(piece), expected[piece]) << "piece " << piece;
    }
    EXPECT_TRUE(ArmureDropsInPlace(7, kArmurePlaces[7].targetX - 19, kArmurePlaces[7].targetY));
    EXPECT_FALSE(ArmureDropsInPlace(7, kArmurePlaces[7].targetX, kArmurePlaces[7].targetY + 20));
}

TEST_F(Armour, EscapeLeavesUnsolvedAndKeepsThePlacedPiecesForTheNextStart) {
    WriteDemoFolder("armure");
    Clicks first({Take(16), DropAt(16, 0, 0)});
    EXPECT_EQ(Run(14, std::ref(first)), 0);
    first.Check();
    EXPECT_EQ(PuzzleGetContext()->done, 0);  // cleared by the dispatcher after close
    Clicks second({Take(0), DropAt(0, 1, 1)});
    EXPECT_EQ(Run(14, std::ref(second)), 0);
    EXPECT_EQ(ArmureState(16), kPieceInPlace);
    EXPECT_EQ(ArmureState(0), kPieceInPlace);
    EXPECT_FALSE(ArmureAllPlaced());
}

TEST_F(Armour, APieceIsPickedByItsVisiblePixelsInTableOrder) {
    // Squares of 30 x 30 from their tray spots: piece 3 at (120, 405) has a transparent top
    // right corner and black pixels at its bottom left; piece 8 at (125, 400) lies over it.
    std::vector<RgbaImage> frames(35, demo::MakeImage(30, 30, demo::Colour{200, 200, 200}));
    frames[0] = demo::MakeImage(640, 480, demo::Colour{40, 40, 40});
    frames[1] = demo::MakeImage(4, 4, demo::kWhite);
    frames[5] = demo::MakeImage(30, 30, demo::Colour{250, 60, 60});
    auto set = [&](int left, int top, int right, int bottom, demo::Colour c) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                uint8_t* p = frames[5].At(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
    };
    set(20, 0, 29, 9, demo::kClear);
    set(0, 25, 4, 29, demo::kBlack);
    frames[10] = demo::MakeImage(30, 30, demo::Colour{60, 60, 250});
    std::vector<uint8_t> spr;
    ASSERT_TRUE(SprEncodeWithHotSpots(frames, false, {}, spr));
    WriteDemoFolder("armure", "armure.spr");
    testfiles::WriteFile(Folder("armure") + "/armure.spr", spr);

    auto at = [](int32_t x, int32_t y) { return [=] { return std::make_pair(x, y); }; };
    Clicks clicks({
        {at(145, 410), 8},  // piece 3 is clear there: the next in table order that shows
        {at(300, 300), -1},
        {at(130, 420), 3},  // both show: piece 3 comes first though piece 8 is drawn over it
        {at(300, 300), -1},
        {at(122, 432), -1},  // piece 3's black pixels count as none
    });
    EXPECT_EQ(Run(14, std::ref(clicks)), 0);
    clicks.Check();
}

TEST_F(Armour, AMissingFileFailsTheStartWithTheModulesName) {
    for (const char* missing : {"armure.spr", "s087c.wav"}) {
        ASSERT_TRUE(SoundAvailable());  // the headless audio output: a missing sound fails
        std::filesystem::remove_all(Folder("armure"));
        WriteDemoFolder("armure", missing);
        ErrorFreeze(false);
        ErrorReset();
        SCOPED_TRACE(missing);
        puzzletest::ExpectInitRecordsFileOpenFailure(ArmureInit, ArmureClose, "Armure");
        // Through the dispatcher: not solved, the game goes on.
        ErrorReset();
        EXPECT_EQ(PuzzleDispatch(14), 0);
        EXPECT_STREQ(ErrorGet().file, "Armure");
    }
}

TEST_F(Armour, ASpriteWithoutThePiecesFramesDrawsAndTakesNoPiece) {
    const demo::Colour grey{40, 40, 40};
    std::vector<uint8_t> spr;
    ASSERT_TRUE(SprEncodeWithHotSpots(
        {demo::MakeImage(640, 480, grey), demo::MakeImage(4, 4, demo::kWhite)}, false, {}, spr));
    WriteDemoFolder("armure", "armure.spr");
    testfiles::WriteFile(Folder("armure") + "/armure.spr", spr);
    auto at = [](int32_t x, int32_t y) { return [=] { return std::make_pair(x, y); }; };
    Clicks clicks({{at(50, 420), -1}, {at(380, 420), -1}});
    EXPECT_EQ(Run(14, std::ref(clicks)), 0);
    clicks.Check();
    const uint16_t grey565 = static_cast<uint16_t>((40 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3));
    for (auto [x, y] : {std::pair{50, 420}, {130, 410}, {600, 430}, {300, 100}}) {
        EXPECT_EQ(Pixel(x, y), grey565) << x << "," << y;
    }
}
