// The labyrinth: its rules, shade table and lit view, the loading of its files (and what it
// refuses), the module run headless with its player, without input and on bad files, and the
// toolkit's laby commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ByteIo.h"
#include "base/GameState.h"
#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "puzzles/Laby.h"
#include "scene/PuzzleDispatch.h"
#include "state/Disc.h"
#include "tools/Commands.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/FileBytes.h"
#include "tools/HnsPlay.h"
#include "tools/LabyFiles.h"
#include "tools/PngIo.h"

using namespace puzzles;
namespace fs = std::filesystem;

namespace {

// ---- rules on a mask of free ground with what each test puts in it

std::vector<uint8_t> OpenMask() {
    // Zero is free ground, so a test adds only the walls and torches it is about.
    return std::vector<uint8_t>(kLabyMapBytes, 0);
}
// Sets the mask under the figure's square at position (x, y), offset by (dx, dy) pixels.
void Mark(std::vector<uint8_t>& mask, int32_t x, int32_t y, uint8_t value, int32_t dx = 0,
          int32_t dy = 0) {
    // The position is the figure's own, and kLabyBodyDx and kLabyBodyDy lead from it to the corner
    // of the square that the rules scan. A dx of -4 therefore marks ground that only a step to the
    // left reaches. Both sums must lie within the map.
    mask[size_t(y + kLabyBodyDy + dy) * kLabyMapWidth + size_t(x + kLabyBodyDx + dx)] = value;
}

// keys is the mask handed to LabyMove. dx and dy are the expected shift from the start, and flags
// is the expected direction mask, which differs from keys when opposed keys are held.
struct MoveCase {
    const char* name;
    int32_t keys;
    int32_t dx, dy, flags;
};

TEST(LabyRules, KeysMoveFourPixelsAndOpposedKeysFavourLeftAndUp) {
    // Left hides Right and Up hides Down, in the flags as well as in the movement: with all four
    // keys (15) the result is -4, -4 and only the Left and Up bits.
    const MoveCase cases[] = {
        {"left", kLabyLeft, -4, 0, kLabyLeft},
        {"right", kLabyRight, 4, 0, kLabyRight},
        {"up", kLabyUp, 0, -4, kLabyUp},
        {"down", kLabyDown, 0, 4, kLabyDown},
        {"left and up", kLabyLeft | kLabyUp, -4, -4, kLabyLeft | kLabyUp},
        {"left and right", kLabyLeft | kLabyRight, -4, 0, kLabyLeft},
        {"up and down", kLabyUp | kLabyDown, 0, -4, kLabyUp},
        {"all four", 15, -4, -4, kLabyLeft | kLabyUp},
        {"none", 0, 0, 0, 0},
    };
    const std::vector<uint8_t> mask = OpenMask();
    for (const MoveCase& c : cases) {
        // A new state stands at kLabyStartX, kLabyStartY, so the shifts of the cases don't add up.
        LabyState s;
        SoundList sounds;
        LabyMove(mask.data(), s, c.keys, &sounds);
        EXPECT_EQ(s.x, kLabyStartX + c.dx) << c.name;
        EXPECT_EQ(s.y, kLabyStartY + c.dy) << c.name;
        EXPECT_EQ(s.flags, c.flags) << c.name;
        EXPECT_EQ(sounds.count, 0) << c.name;
    }
}

TEST(LabyRules, WallsBlockEachWayApartAndTheEdgesStopTheKeys) {
    std::vector<uint8_t> mask = OpenMask();
    // A wall just left of the figure's square: Left is blocked, Up still moves.
    Mark(mask, kLabyStartX, kLabyStartY, kLabyWall, -1, 10);
    // The marked wall is one pixel outside the square, so it lies within the four columns that a
    // step to the left would enter but not in the way of the step up.
    LabyState s;
    SoundList sounds;
    LabyMove(mask.data(), s, kLabyLeft | kLabyUp, &sounds);
    EXPECT_EQ(s.x, kLabyStartX);
    EXPECT_EQ(s.y, kLabyStartY - 4);
    EXPECT_EQ(s.flags, kLabyLeft | kLabyUp);  // the keys count even when blocked
    // At x = 0 Left is not taken, so Right is looked at; at the bottom Down is not taken.
    const std::vector<uint8_t> open = OpenMask();
    // An edge differs from a wall: a key that the edge stops leaves no flag, while a key that a
    // wall blocks does. With Left refused at x = 0, Right gets its turn and moves the figure to 4.
    LabyState edge;
    edge.x = 0;
    edge.y = 972;
    LabyMove(open.data(), edge, kLabyLeft | kLabyRight | kLabyDown, &sounds);
    EXPECT_EQ(edge.x, 4);
    EXPECT_EQ(edge.y, 972);
    EXPECT_EQ(edge.flags, kLabyRight);
    // At the right edge the only key held is refused, which leaves the flags at 0 as if no key
    // were down.
    edge.x = kLabyMaxX;
    LabyMove(open.data(), edge, kLabyRight, &sounds);
    EXPECT_EQ(edge.x, kLabyMaxX);
    EXPECT_EQ(edge.flags, 0);
}

TEST(LabyRules, ATorchPlaceRelightsAndSoundsOnlyBelowFullLight) {
    std::vector<uint8_t> mask = OpenMask();
    Mark(mask, kLabyStartX, kLabyStartY, kLabyTorch, -4, 20);  // in the square one step left
    Mark(mask, kLabyStartX, kLabyStartY, kLabyTorch, -3, 21);  // two in one scan: one sound
    // Level 4 is full light. There the torch still resets the timer but makes no sound; from 2 and
    // 0 the level jumps straight to 4 with one sound.
    for (int32_t level : {4, 2, 0}) {
        LabyState s;
        s.level = level;
        // The timer starts away from its full value, so the reset shows even when the level has no
        // room to rise.
        s.timer = 17;
        SoundList sounds;
        LabyMove(mask.data(), s, kLabyLeft, &sounds);
        EXPECT_EQ(s.level, 4);
        EXPECT_EQ(s.timer, kLabyLightTimer);
        // This must be an ASSERT: slot[0] is read below only when the count is known.
        ASSERT_EQ(sounds.count, level == 4 ? 0 : 1) << level;
        if (sounds.count == 1) {
            // Slot 2 is the torch; slots 0 and 1 are the two footsteps.
            EXPECT_EQ(sounds.slot[0], 2);
        }
    }
    // A torch place scanned before a wall lights the torch though the step is blocked; one after
    // the wall is never reached.
    std::vector<uint8_t> walled = OpenMask();
    // The torch is in row 0 of the scanned column and the wall in row 1, which makes the scan
    // order, top to bottom, visible in the result.
    Mark(walled, kLabyStartX, kLabyStartY, kLabyTorch, -4, 0);
    Mark(walled, kLabyStartX, kLabyStartY, kLabyWall, -4, 1);
    LabyState s;
    s.level = 1;
    SoundList sounds;
    LabyMove(walled.data(), s, kLabyLeft, &sounds);
    EXPECT_EQ(s.x, kLabyStartX);
    EXPECT_EQ(s.level, 4);
    std::vector<uint8_t> after = OpenMask();
    Mark(after, kLabyStartX, kLabyStartY, kLabyWall, -4, 0);
    Mark(after, kLabyStartX, kLabyStartY, kLabyTorch, -4, 1);
    // The blocked step left the figure at the start, so the same state serves again once its level
    // is lowered.
    s.level = 1;
    LabyMove(after.data(), s, kLabyLeft, &sounds);
    EXPECT_EQ(s.level, 1);
}

// The eight directions share 24 frames without gaps: four for each straight direction and two for
// each diagonal, from 0 to 23.
TEST(LabyRules, FramesFollowTheFlagsAndFootstepsTheWalkCount) {
    struct FrameCase {
        int32_t flags;
        int32_t first, count;
    } cases[] = {{kLabyLeft, 0, 4},   {kLabyLeft | kLabyUp, 4, 2},
                 {kLabyUp, 6, 4},     {kLabyRight | kLabyUp, 10, 2},
                 {kLabyRight, 12, 4}, {kLabyRight | kLabyDown, 16, 2},
                 {kLabyDown, 18, 4},  {kLabyLeft | kLabyDown, 22, 2}};
    for (const FrameCase& c : cases) {
        LabyState s;
        s.flags = c.flags;
        std::vector<int32_t> steps;  // footstep slots
        // Seven frames make one walk step, so 56 frames give eight steps, enough to go twice
        // through a cycle of four.
        for (int32_t f = 0; f < 7 * 8; ++f) {
            SoundList sounds;
            const int32_t frame = LabyFigureStep(s, &sounds);
            // The walk count is read after the call because the returned frame already uses the
            // new count. With Left and Up held and a count of 3 the frame is 4 + 3 % 2 = 5.
            EXPECT_EQ(frame, c.first + s.walk % c.count);
            for (int32_t i = 0; i < sounds.count; ++i) steps.push_back(sounds.slot[i]);
        }
        // A walk step every seven frames, the feet in turn: slot 0 on odd counts, 1 on even.
        EXPECT_EQ(s.walk, 8);
        ASSERT_EQ(steps.size(), 8u);
        // steps[i] belongs to walk count i + 1, so the even indices are the odd counts.
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], i % 2 == 0 ? 0 : 1);
    }
    // Standing still: the last frame again and no footsteps, however long.
    LabyState s;
    s.flags = kLabyLeft | kLabyUp;
    SoundList sounds;
    // One call with a direction held gives the state a frame to keep; the calls after it, with no
    // flags, must return that same frame.
    const int32_t last = LabyFigureStep(s, &sounds);
    s.flags = 0;
    for (int32_t f = 0; f < 50; ++f) EXPECT_EQ(LabyFigureStep(s, &sounds), last);
    // The list is shared by the 51 calls, so a single footstep in any of them would show here.
    EXPECT_EQ(sounds.count, 0);
}

TEST(LabyRules, EachLightLevelLasts252FramesThenDarkness) {
    LabyState s;
    int32_t frames = 0;
    std::map<int32_t, int32_t> framesAt;
    while (true) {
        // The level is counted before the step changes it, so the frame on which LabyLightStep
        // reports darkness belongs to level 0 and is part of the 1260.
        ++framesAt[s.level];
        ++frames;
        if (!LabyLightStep(s)) break;
        // Ends the loop with a failure if the light never goes out.
        ASSERT_LT(frames, 5000);
    }
    EXPECT_EQ(frames, 5 * 252);
    for (int32_t level = 0; level <= 4; ++level) EXPECT_EQ(framesAt[level], 252) << level;
}

// The cases pin the limits as inclusive: x from 848 to 896 and y from 29 to 83. The x values 844
// and 900 are one four-pixel step outside.
TEST(LabyRules, TheExitIsAStripNearTheTop) {
    const struct {
        int32_t x, y;
        bool exit;
    } cases[] = {{848, 29, true},
                 {896, 83, true},
                 {844, 50, false},
                 {900, 50, false},
                 {848, 28, false},
                 {848, 84, false},
                 {kLabyStartX, kLabyStartY, false}};
    for (const auto& c : cases) EXPECT_EQ(LabyAtExit(c.x, c.y), c.exit) << c.x << "," << c.y;
}

TEST(LabyShades, BothLayoutsFollowTheirFormulas) {
    uint8_t palette[768] = {};
    const uint8_t colours[4][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {10, 200, 90}};
    // Only the first four colours are set and the others stay black. The shade of colour c at
    // brightness j is at c * 256 + j.
    std::memcpy(palette, colours, sizeof colours);
    std::vector<uint16_t> t565(kLabyShadeEntries), t555(kLabyShadeEntries);
    LabyBuildShades(t565.data(), palette, 16);
    LabyBuildShades(t555.data(), palette, 15);
    EXPECT_EQ(t565[255], 0xFFFF);
    EXPECT_EQ(t555[255], 0x7FFF);
    EXPECT_EQ(t565[0], 0);
    EXPECT_EQ(t565[256 + 128], 0x7800);  // red at half: (255 x 128) and 0xF800
    // 255 x 128 is 32640, and shifted right by 11 that is 15, placed in the red bits of the 15-bit
    // layout.
    EXPECT_EQ(t555[256 + 128], 15 << 10);
    // Green has six bits in the 16-bit layout and five in the other, so full green is 63 in one
    // and 31 in the other.
    EXPECT_EQ(t565[512 + 255], 63 << 5);
    EXPECT_EQ(t555[512 + 255], 31 << 5);
    // For j = 200 the products are 2000, 40000 and 18000. In the 16-bit layout red falls below
    // 2048 and vanishes, green gives 39 and blue 8, so the entry is 39 * 32 + 8 = 1256.
    for (uint32_t j : {1u, 77u, 200u}) {
        const uint32_t r = 10, g = 200, b = 90;
        EXPECT_EQ(t565[3 * 256 + j], ((b * j) >> 11) | (((g * j) >> 10) << 5) | ((r * j) & 0xF800));
        EXPECT_EQ(t555[3 * 256 + j],
                  ((b * j) >> 11) | (((g * j) >> 11) << 5) | (((r * j) >> 11) << 10));
    }
}

// Each axis is limited by itself, x to 0..1279 and y to 0..969; the pair 1279, 969 must pass
// unchanged and 1280, 970 must come back to it.
TEST(LabyView, WindowOriginIsLimitedToThePicture) {
    const struct {
        int32_t x, y, ox, oy;
    } cases[] = {{612, 944, 612, 944},    {1279, 969, 1279, 969}, {1280, 970, 1279, 969},
                 {1400, 2000, 1279, 969}, {-8, -4, 0, 0},         {0, 0, 0, 0}};
    for (const auto& c : cases) {
        // Starting from -1 shows that both outputs are written even when the answer is 0.
        int32_t ox = -1, oy = -1;
        LabyViewOrigin(c.x, c.y, &ox, &oy);
        EXPECT_EQ(ox, c.ox) << c.x;
        EXPECT_EQ(oy, c.oy) << c.y;
    }
}

// Picture index = (x + y) mod 256; light entry of level L = 2 x ((column + L) mod 256), with one
// odd entry that reads the pixel's byte pair across two levels.
struct TestData {
    std::vector<uint8_t> picture, mask, light;
    // Its pointers lead into the three vectors above, which own the memory. A copy of this struct
    // would still point into the first one, and the data must not go to LabyFreeData.
    LabyData data;
    TestData() : picture(kLabyMapBytes), mask(kLabyMapBytes), light(kLabyLightBytes) {
        for (int32_t y = 0; y < kLabyMapHeight; ++y) {
            for (int32_t x = 0; x < kLabyMapWidth; ++x) {
                picture[size_t(y) * kLabyMapWidth + size_t(x)] = uint8_t(x + y);
            }
        }
        // The light maps lie one after the other, each holding one 32-bit entry per window pixel,
        // row by row. The index therefore splits into a level and, within it, a column.
        for (int32_t i = 0; i < kLabyLightLevels * kLabyLightMapEntries; ++i) {
            const int32_t level = i / kLabyLightMapEntries, column = i % kLabyViewWidth;
            // An entry is a byte offset into the 256 two-byte shades of a colour, hence the factor
            // 2; brightness 3 is stored as 6.
            byte_io::Wr32(&light[4 * size_t(i)], uint32_t(2 * ((column + level) % 256)));
        }
        byte_io::Wr32(&light[4 * size_t(kLabyLightMapEntries + 5)], 7);  // level 1, row 0, col 5
        for (int32_t i = 0; i < 768; ++i) data.palette[i] = uint8_t(i * 7);
        data.picture = picture.data();
        data.mask = mask.data();
        data.light = light.data();
    }
};

TEST(LabyView, EveryPixelIsTheShadeOfItsColourAtItsEntry) {
    TestData t;
    std::vector<uint16_t> shades(kLabyShadeEntries);
    LabyBuildShades(shades.data(), t.data.palette, 16);
    // Rows are 300 pixels apart though the window is 250 wide, so mixing up pitch and width would
    // shift the picture, and the 0xABCD filling shows any write past the window.
    const int32_t pitch = 300;
    std::vector<uint16_t> out(size_t(pitch) * 250, 0xABCD);
    // The x of 1300 is beyond the limit, so the window starts at 1279; y stays 100. That is why
    // 1279 appears in the expected colours.
    LabyDrawView(t.data, shades.data(), 1300, 100, 1, out.data(), pitch);
    for (int32_t row = 0; row < kLabyViewHeight; row += 7) {
        for (int32_t column = 0; column < kLabyViewWidth; column += 3) {
            if (row == 0 && column == 5) continue;
            // At row 0, column 0 the sum is 1379, which wraps to colour 99; level 1 gives
            // brightness 1 there, so the pixel must be shade 99 * 256 + 1.
            const uint8_t colour = uint8_t(1279 + column + 100 + row);
            EXPECT_EQ(out[size_t(row) * pitch + size_t(column)],
                      shades[size_t(colour) * 256 + size_t((column + 1) % 256)]);
        }
        EXPECT_EQ(out[size_t(row) * pitch + 250], 0xABCD);  // nothing beyond the window
    }
    // Entry 7 is the byte offset 7: the high byte of level 3 and the low byte of level 4.
    const uint8_t colour = uint8_t(1279 + 5 + 100);
    // Here the colour is 1384 mod 256 = 104. Shade 3 fills bytes 6 and 7 of the row and shade 4
    // bytes 8 and 9, so a two-byte read at 7 takes one byte of each.
    const uint16_t a = shades[size_t(colour) * 256 + 3], b = shades[size_t(colour) * 256 + 4];
    EXPECT_EQ(out[5], uint16_t((a >> 8) | (b << 8)));
    // No level, no view.
    std::vector<uint16_t> none(size_t(pitch) * 250, 0xABCD);
    // Levels run from 0 to 4. The values just outside on either side must leave the target
    // untouched, not read beyond the light maps.
    LabyDrawView(t.data, shades.data(), 0, 0, -1, none.data(), pitch);
    LabyDrawView(t.data, shades.data(), 0, 0, 5, none.data(), pitch);
    EXPECT_EQ(none[0], 0xABCD);
}

// ---- files on disk and the module

std::vector<uint8_t> DemoFile(const std::string& name) {
    // Each demo file is built once per process and handed out as a copy, so a test can shorten or
    // alter its bytes without changing what later tests get.
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, demo::DemoArtLaby(name)).first;
    return it->second;
}

// Gives each test its own folder of good demo files, mapped as drive d, and a headless backend. A
// test changes files or loads a script first and then calls PuzzleDispatch(2), which returns only
// when the labyrinth has ended.
class LabyModule : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, and the counter does so
        // for the tests within one process.
        root_ = fs::temp_directory_path() /
                ("vorlanque-laby-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
        folder_ = root_ / "d" / "vorlanque" / "Puzzles" / "laby";
        fs::create_directories(folder_);
        fs::create_directories(root_ / "install");
        for (const char* name : {"laby.spr", "pas_d.wav", "pas_g.wav", "torche.wav", "lab.pal",
                                 "lab.msk", "laby.lum"}) {
            Write(name, DemoFile(name));
        }
        vl::media::HeadlessBackend::Options options;
        options.virtualClock = true;
        options.exitOnScriptError = false;
        backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
        // The backend is registered as a plain pointer while backend_ keeps the ownership, so
        // TearDown has to unregister it before the fixture is destroyed.
        vl::media::SetCurrentBackend(backend_.get());
        vl::media::Paths().UnmapAll();
        vl::media::Paths().MapDrive('d', (root_ / "d").string());
        vl::media::Paths().SetInstallFolder((root_ / "install").string());
        // Started only once the backend and the paths are in place. If it fails, the test body is
        // skipped but TearDown still runs.
        ASSERT_EQ(HnsModulesStart(), 0);
        DiscReset();
        // Disc 1 must have the letter that was mapped above, as the puzzle's files lie under that
        // drive.
        DiscSetLetter(1, 'd');
        ErrorFreeze(false);
        ErrorReset();
    }
    void TearDown() override {
        // The modules stop while their backend is still registered, and the folder goes last, when
        // nothing maps to it any more.
        HnsModulesStop();
        // The extension may hold a player from Autoplay, which must not reach into the next test.
        vl::media::SetScriptExtension(nullptr);
        ErrorFreeze(false);
        vl::media::SetCurrentBackend(nullptr);
        vl::media::Paths().UnmapAll();
        fs::remove_all(root_);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
        // goes on.
        ASSERT_TRUE(WriteFileBytes((folder_ / name).string(), bytes));
    }
    void Script(const std::string& text) {
        std::string error;
        // The late Escape bounds a run that would not end by itself; it lies far behind the 1260
        // frames that the light lasts. The line break in front of it lets callers pass text
        // without one at the end.
        ASSERT_TRUE(backend_->LoadScriptText(text + "\n+6000 key escape\n", error)) << error;
    }
    uint64_t Frames() const { return backend_->FrameCount(); }
    // The labyrinth's own player, fresh, on every frame of the run.
    void Autoplay() {
        // Shared ownership lets the lambda be copied while its copies drive one and the same
        // player with one memory of the way.
        auto player = std::shared_ptr<levels::PuzzlePlayer>(levels::MakePuzzlePlayer(2));
        vl::media::SetScriptExtension([player](const std::string&, const std::vector<std::string>&,
                                               vl::media::ScriptContext& ctx) {
            // 2 is the number under which the labyrinth is dispatched. Until it runs the player is
            // left alone, and the Wait below brings the verb back on the next frame.
            if (RunningPuzzle() == 2) player->Frame(ctx);
            return vl::media::ScriptVerbResult::Wait;
        });
        // The extension doesn't look at the verb's name, so it answers to this one; it has to be
        // set before the script that uses it is run.
        Script("autoplay");
    }

    fs::path root_, folder_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    static inline int count_ = 0;
};

TEST_F(LabyModule, ThePlayerFindsTheWayOutThroughTheTorches) {
    Autoplay();
    // The dispatch returns 1 for a solved puzzle and 0 for any other end.
    EXPECT_EQ(PuzzleDispatch(2), 1);
    // More frames than one torch's light lasts: the torches on the way were needed.
    EXPECT_GT(Frames(), uint64_t(5 * 252));
    EXPECT_EQ(LabyRunningState(), nullptr);
    EXPECT_EQ(RunningPuzzle(), 0);
}

TEST_F(LabyModule, WithoutInputTheLightGoesOutAfterFiveStagesAndTheScreenIsBlack) {
    Script("");
    // Frames are counted from here because the backend's counter isn't tied to the start of the
    // puzzle.
    const uint64_t start = Frames();
    EXPECT_EQ(PuzzleDispatch(2), 0);
    EXPECT_EQ(Frames() - start, uint64_t(5 * 252));
    const std::vector<uint16_t>& last = backend_->LastFrame();
    // Without this check an empty frame would count no lit pixels and pass as black.
    ASSERT_FALSE(last.empty());
    size_t lit = 0;
    for (uint16_t p : last) lit += p != 0;
    EXPECT_EQ(lit, 0u);
}

TEST_F(LabyModule, EscapeEndsItUnsolvedAtOnce) {
    Script("@3 key-down escape");
    EXPECT_EQ(PuzzleDispatch(2), 0);
    EXPECT_LT(Frames(), 10u);
}

TEST_F(LabyModule, TheViewShowsTheFigureInTheLitCircle) {
    // The frame at the start: the window holds the lit view with the figure over it.
    Script("@2 key-down escape");
    PuzzleDispatch(2);
    const std::vector<uint16_t>& frame = backend_->LastFrame();
    // The indices below rely on rows of 640 pixels, so a frame of another size must stop the test
    // here.
    ASSERT_EQ(frame.size(), 640u * 480u);
    LabyData data;
    // The loader is given bare names, which are found once the install folder is the puzzle's own.
    vl::media::Paths().SetInstallFolder(folder_.string());
    ASSERT_EQ(LabyLoadData(data, "lab.pal", "lab.msk", "laby.lum"), LabyLoad::Ok);
    std::vector<uint16_t> shades(kLabyShadeEntries), view(kLabyLightMapEntries);
    LabyBuildShades(shades.data(), data.palette, 16);
    // Rebuilds the view that the module should have shown: start position, full light, and rows
    // packed without a gap, so the pitch is the window's width.
    LabyDrawView(data, shades.data(), kLabyStartX, kLabyStartY, 4, view.data(), kLabyViewWidth);
    LabyFreeData(data);
    size_t same = 0, differ = 0;
    for (int32_t row = 0; row < kLabyViewHeight; ++row) {
        for (int32_t column = 0; column < kLabyViewWidth; ++column) {
            // The figure is a square of 37 pixels, at columns 123 to 159 and rows 100 to 136 of
            // the window.
            const bool figure = column >= 123 && column < 160 && row >= 100 && row < 137;
            // The window's corner is at 195, 120 on the screen.
            const bool equal = frame[size_t(120 + row) * 640 + size_t(195 + column)] ==
                               view[size_t(row) * kLabyViewWidth + size_t(column)];
            if (!figure) {
                EXPECT_TRUE(equal) << column << "," << row;
            } else {
                (equal ? same : differ)++;
            }
        }
    }
    // Not all 1369 pixels of the square need to differ, since the view may show through or have
    // the same colour in places.
    EXPECT_GT(differ, 200u);  // the figure is drawn over its square
    // 141, 118 is the middle of the figure's square: 123 + 18 and 100 + 18.
    EXPECT_NE(frame[size_t(120 + 118) * 640 + 195 + 141], 0);  // lit at its centre
    EXPECT_EQ(frame[size_t(120 + 2) * 640 + 195 + 2], 0);      // dark in the corner
}

TEST_F(LabyModule, MissingOrRefusedFilesEndTheStartWithoutARecord) {
    // spoil runs after the good files have been written back, so each case has exactly one thing
    // wrong.
    struct BadCase {
        const char* name;
        std::function<void()> spoil;
    };
    std::vector<uint8_t> shortPal = DemoFile("lab.pal");
    shortPal.pop_back();
    std::vector<uint8_t> shortMsk(kLabyMapOffset + 10, 0);
    std::vector<uint8_t> shortLum(kLabyLumFileSize - 4, 0);
    std::vector<uint8_t> badLum = DemoFile("laby.lum");
    // 510 is the offset of a colour's last shade, so 511 is the first value out of range. It sits
    // in the middle of the file, where checking only the ends would not find it.
    byte_io::Wr32(&badLum[4 * 1234], 511);
    std::vector<uint8_t> negativeLum = DemoFile("laby.lum");
    // The very last entry, which reads as -1 when taken as signed: it covers the lower limit and
    // the end of the check.
    byte_io::Wr32(&negativeLum[kLabyLumFileSize - 4], 0xFFFFFFFFu);
    const BadCase cases[] = {
        {"no sprite", [&] { fs::remove(folder_ / "laby.spr"); }},
        {"no mask", [&] { fs::remove(folder_ / "lab.msk"); }},
        {"short picture", [&] { Write("lab.pal", shortPal); }},
        {"short mask", [&] { Write("lab.msk", shortMsk); }},
        {"short light", [&] { Write("laby.lum", shortLum); }},
        {"entry 511", [&] { Write("laby.lum", badLum); }},
        {"negative entry", [&] { Write("laby.lum", negativeLum); }},
    };
    for (const BadCase& c : cases) {
        // The sounds aren't written again because no case touches them.
        for (const char* name : {"laby.spr", "lab.pal", "lab.msk", "laby.lum"}) {
            Write(name, DemoFile(name));
        }
        c.spoil();
        ErrorFreeze(false);
        ErrorReset();
        const uint64_t start = Frames();
        // Taken before the dispatch, so that whatever a partly finished start has loaded must be
        // released again by its end.
        const int32_t used = MemGetUsed();
        EXPECT_EQ(PuzzleDispatch(2), 0) << c.name;
        EXPECT_EQ(Frames(), start) << c.name;  // no frame drawn
        EXPECT_EQ(ErrorGet().diagnose, nullptr) << c.name;
        EXPECT_EQ(MemGetUsed(), used) << c.name;  // close freed what was loaded
    }
}

TEST_F(LabyModule, TheLoaderNamesTheFileAndWhy) {
    std::vector<uint8_t> badLum = DemoFile("laby.lum");
    byte_io::Wr32(&badLum[0], 600);
    // The light file and the mask are both bad at first. The loader must report the mask, which
    // comes earlier in its order: 0 picture, 1 mask, 2 light.
    Write("laby.lum", badLum);
    Write("lab.msk", std::vector<uint8_t>(kLabyMskFileSize - 1, 0));
    vl::media::Paths().SetInstallFolder(folder_.string());
    const int32_t used = MemGetUsed();
    LabyData data;
    int32_t failed = -1;
    EXPECT_EQ(LabyLoadData(data, "lab.pal", "lab.msk", "laby.lum", &failed), LabyLoad::Short);
    EXPECT_EQ(failed, 1);
    Write("lab.msk", DemoFile("lab.msk"));
    // With the mask repaired the light file's entry of 600 comes to the fore. The capital letters
    // also show that names are found whatever their case.
    EXPECT_EQ(LabyLoadData(data, "lab.pal", "LAB.MSK", "laby.lum", &failed), LabyLoad::LightRange);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(LabyLoadData(data, "lab.pal", "lab.msk", "none.lum", &failed), LabyLoad::CannotOpen);
    // Three failed loads went into the same data; after this single release the memory count must
    // be back where it began.
    LabyFreeData(data);
    EXPECT_EQ(MemGetUsed(), used);
}

TEST_F(LabyModule, AMaskWithoutAnExitPlaysOnUntilDark) {
    // Walls everywhere but a corridor from the start to the left: the player finds no way out.
    std::vector<uint8_t> mask(kLabyMapBytes, kLabyWall);
    // The corridor is 40 rows high from the top of the figure's square and reaches from column 300
    // to 40 columns past the square's left side, so the figure can walk but meets neither torch
    // nor exit.
    for (int32_t y = kLabyStartY + kLabyBodyDy; y < kLabyStartY + kLabyBodyDy + 40; ++y) {
        for (int32_t x = 300; x < kLabyStartX + kLabyBodyDx + 40; ++x) {
            mask[size_t(y) * kLabyMapWidth + size_t(x)] = 0;
        }
    }
    Write("lab.msk", labyfiles::MaskFile(mask.data()));
    Autoplay();
    const uint64_t start = Frames();
    EXPECT_EQ(PuzzleDispatch(2), 0);
    // The same 1260 frames as without input: walking about doesn't change how long the light
    // lasts.
    EXPECT_EQ(Frames() - start, uint64_t(5 * 252));
}

TEST_F(LabyModule, ASpriteWithFewerFramesDrawsNothingForTheMissingOnes) {
    // One frame only: walking right asks for frames 12 to 15.
    std::vector<uint8_t> sprite = demo::Spr({demo::MakeImage(37, 37, demo::kWhite)}, 2, 0);
    Write("laby.spr", sprite);
    Script("@1 key-down right\n@12 key-down escape");
    EXPECT_EQ(PuzzleDispatch(2), 0);
    const std::vector<uint16_t>& frame = backend_->LastFrame();
    size_t white = 0;
    // The figure's square on the screen: row 120 + 100 and column 195 + 123, 37 pixels each way.
    for (int32_t row = 220; row < 257; ++row) {
        for (int32_t column = 318; column < 355; ++column)
            white += frame[size_t(row) * 640 + size_t(column)] == 0xFFFF;
    }
    EXPECT_EQ(white, 0u);
}

// ---- the toolkit

TEST_F(LabyModule, ToolsShowTheFilesAndMakeThemBack) {
    const std::string dir = folder_.string(), out = (root_ / "out").string();
    fs::create_directories(out);
    // Each file goes to a PNG and back into a second folder, which then has all that the view
    // command needs.
    ASSERT_EQ(ToolLaby({"decode", dir + "/lab.pal", out + "/pal.png"}), 0);
    ASSERT_EQ(ToolLaby({"decode", dir + "/lab.msk", out + "/msk.png"}), 0);
    ASSERT_EQ(ToolLaby({"decode", dir + "/laby.lum", out + "/lum.png"}), 0);
    ASSERT_EQ(ToolLaby({"encode", "picture", out + "/pal.png", out + "/lab.pal"}), 0);
    ASSERT_EQ(ToolLaby({"encode", "mask", out + "/msk.png", out + "/lab.msk"}), 0);
    ASSERT_EQ(ToolLaby({"encode", "light", out + "/lum.png", out + "/laby.lum"}), 0);
    std::vector<uint8_t> a, b;
    // The mask and the light maps come back byte for byte; the picture colour for colour.
    ASSERT_TRUE(ReadFileBytes(out + "/lab.msk", a));
    // Only the map behind the header is compared. The demo copy is a temporary, but it lives until
    // the whole expression has been evaluated.
    EXPECT_TRUE(std::equal(a.begin() + kLabyMapOffset, a.end(),
                           DemoFile("lab.msk").begin() + kLabyMapOffset));
    ASSERT_TRUE(ReadFileBytes(out + "/laby.lum", a));
    EXPECT_EQ(a, DemoFile("laby.lum"));
    // The rebuilt picture may number its colours differently, so it is decoded again and compared
    // as pixels, not as bytes.
    ASSERT_EQ(ToolLaby({"decode", out + "/lab.pal", out + "/again.png"}), 0);
    RgbaImage first, again;
    ASSERT_TRUE(PngRead(out + "/pal.png", first));
    ASSERT_TRUE(PngRead(out + "/again.png", again));
    EXPECT_EQ(first.pixels, again.pixels);

    // The view: the rebuilt folder gives the same window as the original, in both layouts.
    for (const char* bits : {"16", "15"}) {
        ASSERT_EQ(ToolLaby({"view", dir, "--pos", "612,944", "--level", "3", "--bits", bits,
                            out + "/v1.raw"}),
                  0);
        ASSERT_EQ(ToolLaby({"view", out, "--pos", "612,944", "--level", "3", "--bits", bits,
                            out + "/v2.raw"}),
                  0);
        ASSERT_TRUE(ReadFileBytes(out + "/v1.raw", a));
        ASSERT_TRUE(ReadFileBytes(out + "/v2.raw", b));
        EXPECT_EQ(a.size(), size_t(250 * 240 * 2));
        EXPECT_EQ(a, b);
    }
    // The window's centre: the picture's colour under the figure at full brightness (entry 510).
    ASSERT_EQ(ToolLaby({"view", dir, "--pos", "612,944", "--level", "4", out + "/v.raw"}), 0);
    ASSERT_TRUE(ReadFileBytes(out + "/v.raw", a));
    const std::vector<uint8_t> pal = DemoFile("lab.pal");
    // The pixel is at the window's position plus 141, 118, the centre of the figure. The palette
    // starts at byte 32 of the file, with three bytes for each colour.
    const uint8_t index = pal[kLabyMapOffset + size_t(944 + 118) * kLabyMapWidth + 612 + 141];
    const uint32_t r = pal[32 + 3 * index], g = pal[33 + 3 * index], bl = pal[34 + 3 * index];
    // The brightest entry, 510, is a byte offset; halved, it is brightness 255.
    const uint32_t j = 255;
    const uint16_t expect =
        uint16_t(((bl * j) >> 11) | (((g * j) >> 10) << 5) | ((r * j) & 0xF800));
    // Two bytes per pixel and 250 pixels per row put the centre at byte 2 * 29641 = 59282. No
    // --bits was given, so this also fixes the 16-bit layout as the default.
    EXPECT_EQ(byte_io::Rd16(&a[2 * (118 * 250 + 141)]), expect);
    ASSERT_EQ(ToolLaby({"view", dir, "--pos", "612,944", "--level", "0", out + "/v.png"}), 0);
    RgbaImage png;
    ASSERT_TRUE(PngRead(out + "/v.png", png));
    EXPECT_EQ(png.width, 250);
    EXPECT_EQ(png.height, 240);

    // A picture of more than 256 colours gets a palette of 256 close to them.
    RgbaImage many;
    many.width = kLabyMapWidth;
    many.height = kLabyMapHeight;
    many.pixels.resize(size_t(kLabyMapBytes) * 4);
    for (int32_t y = 0; y < many.height; ++y) {
        for (int32_t x = 0; x < many.width; ++x) {
            uint8_t* p = many.At(x, y);
            // Red and green each take 64 values in blocks of eight pixels and blue takes eight
            // along the diagonals, which gives far more than 256 colours.
            p[0] = uint8_t(x / 8 % 64 * 4), p[1] = uint8_t(y / 8 % 64 * 4);
            p[2] = uint8_t((x + y) / 16 % 8 * 32), p[3] = 255;
        }
    }
    ASSERT_TRUE(PngWrite(out + "/many.png", many));
    ASSERT_EQ(ToolLaby({"encode", "picture", out + "/many.png", out + "/many.pal"}), 0);
    ASSERT_EQ(ToolLaby({"decode", out + "/many.pal", out + "/many-back.png"}), 0);
    ASSERT_TRUE(PngRead(out + "/many-back.png", again));
    double error = 0;
    for (size_t i = 0; i < many.pixels.size(); ++i) {
        // The mean is taken over all four bytes of each pixel, alpha included; the limit of 12 is
        // in steps of 0 to 255.
        error += std::abs(int(many.pixels[i]) - int(again.pixels[i]));
    }
    EXPECT_LT(error / double(many.pixels.size()), 12.0);

    // Files the loader refuses, and bad usage.
    Write("laby.lum", std::vector<uint8_t>(100, 0));
    // Status 1 means that a file was refused, here a light file of only 100 bytes; status 2,
    // below, means bad arguments, such as level 5.
    EXPECT_EQ(ToolLaby({"view", dir, "--pos", "0,0", "--level", "0", out + "/x.png"}), 1);
    EXPECT_EQ(ToolLaby({"decode", dir + "/laby.lum", out + "/x.png"}), 1);
    EXPECT_EQ(ToolLaby({"view", dir, "--pos", "0,0", "--level", "5", out + "/x.png"}), 2);
    EXPECT_EQ(ToolLaby({"encode", "picture", out + "/lum.png", out + "/x.pal"}), 1);  // size
}

}  // namespace
