// Panorama overlays: drawing with save spans, restoring, loading a scene's files, animation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Backend.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "panorama/Overlay.h"
#include "platform/MyFile.h"
#include "platform/MyTimer.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/sprites/SpriteTestUtil.h"
#include "tools/SpriteEncoder.h"

using namespace sprtest;

namespace {

// A frame: 16 reserved bytes, type, run offset, palette, runs.
std::vector<uint8_t> Frame(uint32_t type, const std::vector<uint16_t>& palette,
                           const std::vector<uint8_t>& runs) {
    std::vector<uint8_t> f(16, 0);
    Put32(f, type);
    // The run offset counts from the start of the frame: 16 reserved bytes, two 32-bit words, then
    // the palette. Five entries put the runs at 34.
    Put32(f, 24 + 2 * static_cast<uint32_t>(palette.size()));
    for (uint16_t c : palette) Put16(f, c);
    f.insert(f.end(), runs.begin(), runs.end());
    return f;
}

std::vector<uint8_t> OverlayFile(const std::vector<std::vector<uint8_t>>& frames,
                                 uint32_t saveSize) {
    std::vector<uint8_t> o;
    Put32(o, 0);
    Put32(o, static_cast<uint32_t>(frames.size()));
    Put32(o, 9);
    Put32(o, 0);
    Put32(o, saveSize);
    const size_t table = o.size();
    // Room for the offsets is reserved first, and each one is filled in once its frame's position
    // is known.
    o.resize(o.size() + 4 * frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        while (o.size() % 4) o.push_back(0);
        // Frames start on multiples of 4, so the two low bits are free. Setting one of them makes
        // sure that readers mask it off.
        const uint32_t off = static_cast<uint32_t>(o.size()) | 2;  // low bits are ignored
        std::memcpy(o.data() + table + 4 * i, &off, 4);
        o.insert(o.end(), frames[i].begin(), frames[i].end());
    }
    return o;
}

std::vector<uint16_t> Picture() {
    std::vector<uint16_t> p(kOverlayPicturePixels);
    // The multiplication spreads the values, so neighbouring pixels differ and a pixel restored to
    // the wrong place shows up in a comparison.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i * 40503u >> 3);
    return p;
}

// Translucent runs depend on the shade tables, so they are built for 16 bits before each drawing
// test.
class OverlayDrawing : public ::testing::Test {
  protected:
    void SetUp() override { OverlayBuildShades(16); }
};

}  // namespace

TEST_F(OverlayDrawing, PaletteFramePaintsSavesAndRestoresExactly) {
    std::vector<uint8_t> runs;
    // The top two bits of a word choose the operation and the low 14 carry the count: 0x8000
    // skips, 0 paints opaque, 0x4000 paints translucent, 0xC000 begins a long skip whose low half
    // is the next word. A skip of zero ends the frame.
    Put16(runs, 0x8000 | 5000);  // skip
    Put16(runs, 3);              // opaque run
    runs.insert(runs.end(), {0, 1, 2});
    Put16(runs, 0x4000 | 2);  // translucent run: index, level
    runs.insert(runs.end(), {3, 0, 4, 16});
    Put16(runs, 0xC000 | 1);  // long skip of 65536 + 5
    Put16(runs, 5);
    Put16(runs, 1);
    runs.push_back(3);
    Put16(runs, 0x8000);
    const auto frame = Frame(9, {0x1111, 0x2222, 0x3333, 0x4444, 0x0000}, runs);
    const auto original = Picture();
    auto picture = original;
    // White under the second translucent pixel, whose palette colour is black, makes the blended
    // value easy to work out by hand.
    picture[5004] = 0xFFFF;
    const auto before = picture;
    std::vector<uint8_t> save(200, 0xEE);
    // A saved span is 8 bytes of header and the old 16-bit pixels. The opaque and translucent runs
    // touch and share one span of 5 pixels, and with the empty span and the end mark the total is
    // 44 bytes.
    const int32_t used =
        OverlayDraw(frame.data(), frame.size(), picture.data(), save.data(), save.size());
    // Empty first span, then two spans of 5 and 1 pixels, and the end mark.
    EXPECT_EQ(used, 8 + 8 + 5 * 2 + 8 + 1 * 2 + 8);
    EXPECT_EQ(picture[5000], 0x1111);
    EXPECT_EQ(picture[5001], 0x2222);
    EXPECT_EQ(picture[5002], 0x3333);
    // Level 0 adds the colour to the whole background (green kept in even steps); the sum is
    // not limited.
    EXPECT_EQ(picture[5003], static_cast<uint16_t>(0x4444 + (before[5003] & ~0x20)));
    // Level 16 over white in 5-6-5: red and blue keep 15 of 31, green an even 30 of 63.
    EXPECT_EQ(picture[5004], 0x7BCF);
    // The runs ended at 5005, and the long skip adds 65536 + 5.
    EXPECT_EQ(picture[5005 + 65541], 0x4444);
    EXPECT_EQ(picture[4999], before[4999]);
    EXPECT_EQ(picture[5005], before[5005]);
    // Restoring must give back before, not original, because pixel 5004 was changed ahead of the
    // drawing.
    OverlayRestore(save.data(), save.size(), picture.data());
    EXPECT_EQ(picture, before);
}

TEST_F(OverlayDrawing, DirectColourFrame) {
    std::vector<uint8_t> runs;
    // Direct frames count skips in bytes, so 200 leads to pixel 100.
    Put32(runs, 200);  // bytes
    // A negative count announces opaque pixels stored as plain 16-bit colours, a positive one
    // translucent pixels of four bytes: colour, an unread byte and the level.
    Put32(runs, static_cast<uint32_t>(-2));
    Put16(runs, 0xAAAA);
    Put16(runs, 0xBBBB);
    Put32(runs, 0);  // continue where the run ended
    Put32(runs, 1);
    Put16(runs, 0x0001);
    runs.push_back(0x99);  // not read
    runs.push_back(0);     // level
    // In the place of a skip, -1 ends the frame; in the place of a count it would mean one opaque
    // pixel.
    Put32(runs, static_cast<uint32_t>(-1));
    const auto frame = Frame(16, {}, runs);
    const auto original = Picture();
    auto picture = original;
    std::vector<uint8_t> save(64);
    EXPECT_EQ(OverlayDraw(frame.data(), frame.size(), picture.data(), save.data(), save.size()),
              8 + 8 + 3 * 2 + 8);
    EXPECT_EQ(picture[100], 0xAAAA);
    EXPECT_EQ(picture[101], 0xBBBB);
    // Level 0: the whole background (5-6-5 green in even steps) plus the colour.
    EXPECT_EQ(picture[102], static_cast<uint16_t>((original[102] & ~0x20) + 1));
    OverlayRestore(save.data(), save.size(), picture.data());
    EXPECT_EQ(picture, original);
}

TEST_F(OverlayDrawing, OtherFrameTypesWriteOnlyTheEndMark) {
    std::vector<uint8_t> runs;
    Put16(runs, 1);
    runs.push_back(0);
    // Type 12 is neither the palette type 9 nor the direct type 16. Read as type 9, these runs
    // would paint pixel 0.
    const auto frame = Frame(12, {0x1234}, runs);
    auto picture = Picture();
    const auto original = picture;
    std::vector<uint8_t> save(32, 0);
    EXPECT_EQ(OverlayDraw(frame.data(), frame.size(), picture.data(), save.data(), save.size()), 8);
    EXPECT_EQ(Get32(save.data()), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(save.data() + 4), 0xFFFFFFFFu);
    // The end mark alone has to be enough for the restore to stop without touching the picture.
    OverlayRestore(save.data(), save.size(), picture.data());
    EXPECT_EQ(picture, original);
}

TEST_F(OverlayDrawing, StaysInsideItsBuffers) {
    struct Case {
        const char* what;
        std::vector<uint8_t> runs;
        size_t saveBytes;
        int painted;
    };
    // Builds a long skip of skipHigh * 65536 + skipLow pixels, an opaque run of count pixels in
    // palette colour 0, and the end of the frame.
    auto longRun = [](uint32_t skipHigh, uint16_t skipLow, uint16_t count) {
        std::vector<uint8_t> r;
        Put16(r, 0xC000 | skipHigh);
        Put16(r, skipLow);
        Put16(r, count);
        r.insert(r.end(), count, 0);
        Put16(r, 0x8000);
        return r;
    };
    std::vector<uint8_t> badIndex;
    Put16(badIndex, 3);
    badIndex.insert(badIndex.end(), {0, 7, 0});
    Put16(badIndex, 0x8000);
    std::vector<uint8_t> cut;
    Put16(cut, 40);  // 40 pixels announced, 2 present, no end mark
    cut.insert(cut.end(), {0, 0});
    // A skip of 23 * 65536 + 65535 reaches 1572863, the last pixel of a 2048 x 768 picture, so one
    // pixel of ten fits. The small save buffer holds 20 pixels and still leaves 8 bytes for the
    // end mark. Index 7 ends the drawing after one pixel, and a run cut short paints nothing.
    const Case cases[] = {
        {"run past the picture's end", longRun(23, 0xFFFF, 10), 400, 1},
        {"skip past the picture's end", longRun(0x3FFF, 0, 10), 400, 0},
        {"save buffer too small", longRun(0, 10, 100), 8 + 8 + 20 * 2 + 8, 20},
        {"palette index beyond the palette", badIndex, 400, 1},
        {"runs cut short by the file's end", cut, 400, 0},
    };
    for (const Case& c : cases) {
        const auto frame = Frame(9, {0x0F0F}, c.runs);
        auto picture = Picture();
        const auto original = picture;
        std::vector<uint8_t> save(c.saveBytes);
        OverlayDraw(frame.data(), frame.size(), picture.data(), save.data(), save.size());
        int painted = 0;
        for (size_t i = 0; i < picture.size(); ++i) painted += picture[i] != original[i];
        EXPECT_EQ(painted, c.painted) << c.what;
        // Wherever the drawing stopped, the save data must be complete up to that point, or the
        // restore would miss pixels or read on past the spans.
        OverlayRestore(save.data(), save.size(), picture.data());
        EXPECT_EQ(picture, original) << c.what;
    }
}

TEST(OverlayPrepare, FifteenBitDisplayConvertsPalettesOfMoreThanThreeEntries) {
    std::vector<uint8_t> end;
    Put16(end, 0x8000);
    std::vector<uint8_t> directRuns;
    Put32(directRuns, 0);
    Put32(directRuns, static_cast<uint32_t>(-1));
    Put16(directRuns, 0xFFFF);
    Put32(directRuns, static_cast<uint32_t>(-1));
    // One frame for each case: a palette of four entries, one of three, and direct colours.
    auto file = OverlayFile({Frame(9, {0xFFFF, 0xF800, 0x07E0, 0x001F}, end),
                             Frame(9, {0xFFFF, 0xF800, 0x07E0}, end), Frame(16, {}, directRuns)},
                            64);
    // On a 16-bit display the file must stay byte for byte as it was, so a copy is prepared and
    // compared.
    auto same = file;
    ASSERT_TRUE(OverlayPrepare(same.data(), static_cast<uint32_t>(same.size()), 16));
    EXPECT_EQ(same, file);
    ASSERT_TRUE(OverlayPrepare(file.data(), static_cast<uint32_t>(file.size()), 15));
    // The type in the file header changes from 9 to 8 together with those of the palette frames.
    EXPECT_EQ(Get32(file.data() + 8), 8u);
    // The offset table starts at byte 20, after five 32-bit words, and the two low bits are masked
    // off.
    const uint8_t* f0 = file.data() + (Get32(file.data() + 20) & ~3u);
    const uint8_t* f1 = file.data() + (Get32(file.data() + 24) & ~3u);
    const uint8_t* f2 = file.data() + (Get32(file.data() + 28) & ~3u);
    EXPECT_EQ(Get32(f0 + 16), 8u);
    EXPECT_EQ(Get16(f0 + 24), 0x7FFF);
    // The five red bits move down by one, and green loses its lowest bit: 0xF800 becomes 0x7C00
    // and 0x07E0 becomes 0x03E0.
    EXPECT_EQ(Get16(f0 + 26), 0x7C00);
    EXPECT_EQ(Get16(f0 + 28), 0x03E0);
    // The type becomes 8 even where the palette is left alone.
    EXPECT_EQ(Get32(f1 + 16), 8u);
    EXPECT_EQ(Get16(f1 + 24), 0xFFFF);  // three entries stay as stored
    // Direct colours stay direct colours, converted.
    EXPECT_EQ(Get32(f2 + 16), 15u);
    // The runs start at 24 since there is no palette, and the colour follows the 4-byte skip and
    // the 4-byte count.
    EXPECT_EQ(Get16(f2 + 24 + 8), 0x7FFF);

    std::vector<uint8_t> bad(24, 0);
    bad[4] = 2;  // two frames announced, one offset present
    EXPECT_FALSE(OverlayPrepare(bad.data(), static_cast<uint32_t>(bad.size()), 16));
    // A count of zero frames is refused too.
    std::vector<uint8_t> none(24, 0);
    EXPECT_FALSE(OverlayPrepare(none.data(), static_cast<uint32_t>(none.size()), 16));
}

// ---- loading a scene's overlays and animating them ----

namespace {

// Sets up what loading from disc needs: a temporary folder serves as the install folder and as
// drive d, which is assigned to disc 1. Timer and clock come from the headless backend, so the
// animation tests decide how much time passes.
class SceneOverlays : public ::testing::Test {
  protected:
    void SetUp() override {
        vl::media::HeadlessBackend::Options options;
        options.virtualClock = true;
        options.readStepMicros = 0;
        backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
        vl::media::SetCurrentBackend(backend_.get());
        vl::media::Paths().UnmapAll();
        vl::media::Paths().SetInstallFolder(dir_.path());
        vl::media::Paths().MapDrive('d', dir_.path());
        DiscSetLetter(1, 'd');
        ASSERT_EQ(FileInit(), 0);
        ASSERT_EQ(TimerInit(), 0);
        VarSet(0, 1);
        g_game.pixelBits = 16;
        ErrorReset();
        OverlayBuildShades(16);
        OverlayClearTimes();
        // With the overlay times cleared, moving the clock on by a second puts the last frame
        // change far enough back for the first pass to step.
        backend_->AdvanceClock(1000000);
    }
    void TearDown() override {
        // The overlays are freed while the timer and file layers still run. The rest returns
        // shared state to its defaults, so the next test does not inherit errors, discs or drive
        // mappings.
        OverlayFreeAll();
        TimerShutdown();
        FileShutdown();
        ErrorReset();
        DiscReset();
        VarSet(0, 0);
        vl::media::Paths().UnmapAll();
        vl::media::SetCurrentBackend(nullptr);
    }
    void Write(int k, const std::vector<uint8_t>& bytes) {
        // Scene c1n3 reads its overlays from level1 under the names 1n3s1.SPW, 1n3s2.SPW and so
        // on, numbered from 1.
        WriteBytes(dir_ / ("vorlanque/level1/Sprites/1n3s" + std::to_string(k) + ".SPW"), bytes);
    }
    // One frame painting `count` opaque pixels of colour c at buffer index `at`.
    static std::vector<uint8_t> Paint(uint16_t at, uint16_t count, uint16_t c) {
        std::vector<uint8_t> runs;
        if (at > 0) Put16(runs, 0x8000 | at);  // 0x8000 alone would end the frame
        Put16(runs, count);
        runs.insert(runs.end(), count, 0);
        Put16(runs, 0x8000);
        // Three unused colours bring the palette to four entries, as palettes of up to three are
        // not converted for a 15-bit display.
        return Frame(9, {c, 0, 0, 0}, runs);
    }

    TempDir dir_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
};

}  // namespace

TEST_F(SceneOverlays, NoFilesLeavesTheTableEmptyAndTheRecordClear) {
    EXPECT_EQ(OverlayLoadAll("c1n3"), 0);
    EXPECT_EQ(OverlayLoadedCount(), 0);
    // A scene without overlays is normal, so the failed search for the first file must not remain
    // in the error record.
    EXPECT_EQ(ErrorGet().code, 0);
    EXPECT_EQ(ErrorGet().diagnose, nullptr);
}

TEST_F(SceneOverlays, ElevenFilesGiveBadParameterWithTenLoaded) {
    for (int k = 1; k <= 11; ++k) Write(k, OverlayFile({Paint(10, 1, 0x1234)}, 64));
    // The table holds ten overlays. Finding an eleventh file makes the load return 3, but the ten
    // already loaded stay usable.
    EXPECT_EQ(OverlayLoadAll("c1n3"), 3);
    EXPECT_EQ(OverlayLoadedCount(), 10);
    EXPECT_EQ(ErrorGet().code, 10);
    ASSERT_NE(ErrorGet().diagnose, nullptr);
    EXPECT_STREQ(ErrorGet().diagnose, "Bad parameter Failure.");
    EXPECT_STREQ(ErrorGet().file, "MyWarp");
    // The next scene's load replaces the table.
    EXPECT_EQ(OverlayLoadAll("c1n4"), 0);
    // No file exists for c1n4, so a count of zero shows that the ten old overlays were dropped.
    EXPECT_EQ(OverlayLoadedCount(), 0);
}

TEST_F(SceneOverlays, TenFilesLoadAndTheMissingEleventhEndsTheSearch) {
    for (int k = 1; k <= 10; ++k) Write(k, OverlayFile({Paint(10, 1, 0x1234)}, 64));
    EXPECT_EQ(OverlayLoadAll("c1n3"), 0);
    EXPECT_EQ(OverlayLoadedCount(), 10);
    EXPECT_EQ(ErrorGet().diagnose, nullptr);
}

TEST_F(SceneOverlays, AnimationStepsEvery80MillisecondsAndRestoresThePicture) {
    Write(1, OverlayFile({Paint(100, 2, 0x1111), Paint(200, 3, 0x2222)}, 64));
    Write(2, OverlayFile({Paint(300, 1, 0x3333)}, 64));  // one frame
    ASSERT_EQ(OverlayLoadAll("c1n3"), 0);
    ASSERT_EQ(OverlayLoadedCount(), 2);
    const auto original = Picture();
    auto picture = original;
    // Lists the indices at which the picture differs from its untouched copy, so pixels that an
    // earlier frame left behind would appear too.
    auto paintedAt = [&]() {
        std::vector<size_t> at;
        for (size_t i = 0; i < picture.size(); ++i) {
            if (picture[i] != original[i]) at.push_back(i);
        }
        return at;
    };
    // The first pass draws frame 0 and, the last change being long ago, steps on.
    EXPECT_EQ(OverlayAnimate(picture.data()), 0);
    // Each pass restores the picture, draws the current frames and then decides whether to step.
    // That is why a step shows one pass later.
    EXPECT_EQ(paintedAt(), (std::vector<size_t>{100, 101, 300}));
    backend_->AdvanceClock(50000);
    OverlayAnimate(picture.data());
    EXPECT_EQ(paintedAt(), (std::vector<size_t>{200, 201, 202, 300}));
    backend_->AdvanceClock(20000);  // 70 ms since the change: no step
    OverlayAnimate(picture.data());
    // The change happened in the first pass, and 50 + 20 = 70 ms is still below the 80 ms a frame
    // lasts.
    EXPECT_EQ(paintedAt(), (std::vector<size_t>{200, 201, 202, 300}));
    backend_->AdvanceClock(20000);  // 90 ms: frame 1 drawn once more, then back to 0
    OverlayAnimate(picture.data());
    EXPECT_EQ(paintedAt(), (std::vector<size_t>{200, 201, 202, 300}));
    OverlayAnimate(picture.data());
    // The clock has not moved since the previous pass; frame 0 appears because that pass stepped
    // after drawing.
    EXPECT_EQ(paintedAt(), (std::vector<size_t>{100, 101, 300}));
    EXPECT_EQ(picture[300], 0x3333);
}

TEST_F(SceneOverlays, FifteenBitDisplayLoadsConvertedPalettes) {
    // The depth is set before loading, because the load converts the palettes to it.
    g_game.pixelBits = 15;
    OverlayBuildShades(15);
    // Painting at index 0 writes no skip word, as a skip of zero would end the frame.
    Write(1, OverlayFile({Paint(0, 1, 0xFFFF)}, 64));
    ASSERT_EQ(OverlayLoadAll("c1n3"), 0);
    auto picture = Picture();
    OverlayAnimate(picture.data());
    // Unconverted, the pixel would be 0xFFFF, with the top bit that 5-5-5 does not use.
    EXPECT_EQ(picture[0], 0x7FFF);
    g_game.pixelBits = 16;
}

TEST_F(SceneOverlays, EncodedOverlayLandsAtItsPictureCoordinates) {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    // Setting all bytes to 255 makes every pixel opaque white, so it differs from the zeroed
    // picture below.
    image.pixels.assign(3 * 2 * 4, 255);
    Write(1, [&] {
        std::vector<uint8_t> out;
        EXPECT_TRUE(SpwEncode({image}, 1000, 700, true, out));
        return out;
    }());
    ASSERT_EQ(OverlayLoadAll("c1n3"), 0);
    std::vector<uint16_t> picture(kOverlayPicturePixels, 0);
    OverlayAnimate(picture.data());
    // Picture row 700 is buffer row 67; the frame's second row lies one buffer row lower.
    EXPECT_EQ(picture[67 * 2048 + 1000], 0xFFFF);
    // The buffer holds the picture bottom up: row 700 is 767 - 700 = 67, and row 701 is 66.
    EXPECT_EQ(picture[66 * 2048 + 1002], 0xFFFF);
    EXPECT_EQ(picture[68 * 2048 + 1000], 0);
    EXPECT_EQ(picture[67 * 2048 + 1003], 0);
    size_t painted = 0;
    for (uint16_t p : picture) painted += p != 0;
    // 3 x 2 pixels and no more, so nothing was painted outside the box.
    EXPECT_EQ(painted, 6u);
}
