// The arcade engine: SPZ loading and its failures, whole-sprite drawing, objects and the box
// collision test.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "arcade/KongUti.h"
#include "base/GameState.h"
#include "base/MyError.h"
#include "tests/arcade/ArcadeTestSupport.h"
#include "tests/core/TestFiles.h"
#include "tools/SpzEncoder.h"

namespace {

using testfiles::Put16;
using testfiles::Put32;

// The fill with 255 already makes each pixel opaque; the loop then overwrites only the three
// colour bytes.
RgbaImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = r;
        img.pixels[i + 1] = g;
        img.pixels[i + 2] = b;
    }
    return img;
}

// White is used because the drawing test looks for 0xFFFF in the frame.
std::vector<uint8_t> SpzBytes(int w, int h, int32_t defaultX = 0, int32_t defaultY = 0) {
    SpzEncodeOptions o;
    o.defaultX = defaultX;
    o.defaultY = defaultY;
    return SpzEncode(Solid(w, h, 255, 255, 255), o);
}

// Starts each test with the sprite and object tables reset and the origin at 0,0, so that indexes
// and places do not depend on an earlier test. The base set-up runs first because it maps drive d,
// where the sprite folder lies; the sprites are freed before the base takes the backend away.
class Engine : public arcadetest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        SpzReset();
        SpzSetFolder("d:\\vorlanque\\Puzzles\\kong\\");
        ObjResetAll();
        ObjSetOrigin(0, 0);
    }
    void TearDown() override {
        SpzFreeAll();
        Env::TearDown();
    }
    // A sprite of w x h loaded from a file; its index.
    int32_t Load(int w, int h, int32_t defaultX = 0, int32_t defaultY = 0) {
        // The file is written as .SPZ but asked for as .TGA, since the loader swaps the extension.
        // The counter gives each load a fresh file name.
        char name[32];
        std::snprintf(name, sizeof name, "s%d.SPZ", ++files_);
        WriteKong(name, SpzBytes(w, h, defaultX, defaultY));
        std::snprintf(name, sizeof name, "s%d.TGA", files_);
        int32_t index = -1;
        EXPECT_EQ(SpzLoad(name, &index), 0);
        return index;
    }
    int files_ = 0;
};

// A place becomes a screen position by adding 6 to x and taking 31 from y. The limits differ by
// axis: at x 614 a width of 20 ends at 614 + 6 + 20 = 640 and is refused, while a height of 480 at
// y 31 ends at row 480 and is drawn.
TEST_F(Engine, OnlyWholeSpritesAreDrawn) {
    struct Case {
        int w, h, x, y;
        bool drawn;
    } cases[] = {
        {20, 10, 640 - 6 - 20, 100, false},  // right edge reaching column 640
        {20, 10, 640 - 6 - 21, 100, true},
        {8, 480, 0, 31, true},  // from screen row 0
        {8, 480, 0, 30, false},
        {8, 8, -7, 100, false},  // hidden by a negative place
        {8, 8, -6, 100, true},
    };
    std::vector<uint16_t> frame(640 * 480);
    for (const Case& c : cases) {
        const int32_t s = Load(c.w, c.h);
        // Cleared for each case, so that white left by an earlier sprite cannot count as drawn.
        std::fill(frame.begin(), frame.end(), 0);
        // The second argument is the row length in bytes: 640 pixels of 2 bytes.
        SpzSetTarget(frame.data(), 1280);
        SpzDraw(s, c.x, c.y);
        const int sx = c.x + 6, sy = c.y - 31;
        // Also guards the index below: x -7 gives column -1, which must not be looked up.
        const bool inside = sx >= 0 && sy >= 0 && sx < 640 && sy < 480;
        EXPECT_EQ(inside && frame[static_cast<size_t>(sy) * 640 + sx] == 0xFFFF, c.drawn)
            << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        if (!c.drawn) {
            // Searches the whole frame, because a refused sprite must not be drawn in part either.
            EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFFFF), 0);
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Engine, KeyColourIsSkippedAndConvertedOnFifteenBits) {
    RgbaImage img = Solid(4, 1, 255, 0, 0);
    img.At(1, 0)[3] = 0;  // transparent
    SpzEncodeOptions o;
    // Pure green in 5-6-5. In 5-5-5 green has five bits and sits lower, so the same key becomes
    // 0x03E0, just as red goes from 0xF800 to 0x7C00.
    o.key = 0x07E0;
    for (int bits : {16, 15}) {
        // Set before the load, because the record already holds the converted key when SpzLoad
        // returns.
        g_game.pixelBits = bits;
        WriteKong("k.SPZ", SpzEncode(img, o));
        int32_t s = -1;
        ASSERT_EQ(SpzLoad("k.TGA", &s), 0);
        const uint16_t red = bits == 16 ? 0xF800 : 0x7C00;
        EXPECT_EQ(SpzGet(s)->key, bits == 16 ? 0x07E0 : 0x03E0);
        std::vector<uint16_t> frame(640 * 480, 0x1234);
        SpzSetTarget(frame.data(), 1280);
        // Place 0,31 is screen column 6 of row 0, so the four pixels fall on frame[6] to frame[9];
        // the transparent second one leaves the background in frame[7].
        SpzDraw(s, 0, 31);
        EXPECT_EQ(frame[6], red);
        EXPECT_EQ(frame[7], 0x1234);
        EXPECT_EQ(frame[8], red);
    }
}

TEST_F(Engine, RefusedFilesShowTheirFailureAndStillTakeTheirIndex) {
    // Builds a 48-byte header with the width at byte 8 and the height at byte 12, followed by the
    // given number of zero pixel bytes.
    auto header = [](int32_t w, int32_t h, size_t pixelBytes) {
        std::vector<uint8_t> v(48 + pixelBytes, 0);
        Put32(v, 8, static_cast<uint32_t>(w));
        Put32(v, 12, static_cast<uint32_t>(h));
        Put16(v, 44, 0xF81F);
        return v;
    };
    // Each file isolates one cause. 47 bytes is one short of a header, and 100 x 100 pixels need
    // 20000 bytes where 10 follow. The wide file does hold its 100000 x 2 x 2 = 400000 bytes, so
    // its size alone is refused. The huge product, 2 to the power 60, would wrap to 0 in 32 bits.
    // The last file is complete, so only its name is at fault.
    struct Case {
        const char* name;
        const char* file;
        std::vector<uint8_t> bytes;  // empty: no file
        const char* failure;
    } cases[] = {
        {"none.TGA", "none.SPZ", {}, "ptf=0"},
        {"short.TGA", "short.SPZ", std::vector<uint8_t>(47, 0), "ptf=0"},
        {"trunc.TGA", "trunc.SPZ", header(100, 100, 10), "ptf=0"},
        {"wide.TGA", "wide.SPZ", header(100000, 2, 400000), "Malloc NULL"},
        {"neg.TGA", "neg.SPZ", header(-1, 4, 8), "Malloc NULL"},
        {"huge.TGA", "huge.SPZ", header(0x40000000, 0x40000000, 16), "Malloc NULL"},
        {"noext.spz", "noext.spz", header(1, 1, 2), "!p"},
    };
    int32_t expected = 0;
    for (const Case& c : cases) {
        if (!c.bytes.empty()) WriteKong(c.file, c.bytes);
        // Clears the record, so that the diagnosis checked below belongs to this case.
        ErrorReset();
        const size_t boxes = Boxes().size();
        int32_t index = -1;
        EXPECT_EQ(SpzLoad(c.name, &index), 3) << c.name;
        // A failed load still uses up an index, so the pictures after it keep their numbers when
        // one is missing.
        EXPECT_EQ(index, expected++);
        EXPECT_EQ(SpzCount(), expected);
        ASSERT_NE(ErrorGet().diagnose, nullptr);
        EXPECT_STREQ(ErrorGet().diagnose, c.failure) << c.name;
        EXPECT_STREQ(ErrorGet().file, "kong_uti");
        EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
        EXPECT_EQ(Boxes().size(), boxes + 1) << "shown at once";
        EXPECT_EQ(SpzIsValid(index), 0);
        EXPECT_EQ(SpzGet(index)->pixels, nullptr);
        // Nothing to draw: no box either.
        std::vector<uint16_t> frame(640 * 480, 0);
        SpzSetTarget(frame.data(), 1280);
        SpzDraw(index, 10, 50);
        EXPECT_EQ(Boxes().size(), boxes + 1);
    }
    // The game goes on: the next picture loads at the next index.
    EXPECT_EQ(Load(3, 3), expected);
    EXPECT_EQ(SpzIsValid(expected), 1);
    // A valid picture of an empty size is drawn as "idspr".
    WriteKong("empty.SPZ", header(0, 5, 0));
    int32_t empty = -1;
    EXPECT_EQ(SpzLoad("empty.TGA", &empty), 0);
    SpzDraw(empty, 10, 50);
    EXPECT_STREQ(ErrorGet().diagnose, "idspr");
}

// The bottom centre of the old sprite is x 100 + 20 / 2 = 110 and y 200 + 40 = 240. The new 30 x
// 30 sprite therefore goes to 110 - 15 = 95 and 240 - 30 = 210, which keeps the feet on the floor
// when heights differ.
TEST_F(Engine, SetSpriteKeepsTheBottomCentre) {
    const int32_t a = Load(20, 40), b = Load(30, 30);
    const int32_t o = ObjCreateAbs(a, 100, 200);
    ObjSetSprite(o, b);
    EXPECT_EQ(Obj(o).x, 95);
    EXPECT_EQ(Obj(o).y, 210);
}

TEST_F(Engine, CreationPlacesAndTheOrigin) {
    const int32_t s = Load(4, 4, 10, 20);
    ObjSetOrigin(190, 115);
    // With -1, -1 the picture's default place is used, plus the origin: 10 + 190 = 200 and 20 +
    // 115 = 135. ObjCreateAt adds the origin to the given place, and ObjCreateAbs leaves it out.
    const int32_t d = ObjCreate(s, -1, -1, nullptr);
    EXPECT_EQ(Obj(d).x, 200);
    EXPECT_EQ(Obj(d).y, 135);
    const int32_t at = ObjCreateAt(s, 5, 6);
    EXPECT_EQ(Obj(at).x, 195);
    EXPECT_EQ(Obj(at).y, 121);
    const int32_t abs = ObjCreateAbs(s, 5, 6);
    EXPECT_EQ(Obj(abs).x, 5);
    EXPECT_EQ(ObjLastCreated(), abs);
    // Freed slots are found again from index 0 up; the old speeds stay.
    Obj(d).dx = 7;
    ObjFree(d);
    EXPECT_EQ(ObjCreateAbs(s, 1, 1), d);
    // A reused slot keeps its old speed, so code that needs a new object at rest must set dx and
    // dy itself.
    EXPECT_EQ(Obj(d).dx, 7);
}

TEST_F(Engine, CollisionByTypeWithStrictColumnsAndInclusiveRows) {
    const int32_t big = Load(20, 20), small = Load(4, 4), wide = Load(40, 4);
    // Created first, so it takes index 0. ObjCollide also returns 0 for no hit, so the objects
    // searched for must have other indexes. It covers 100 to 120 both ways: a right edge at 100
    // misses, a top at 120 hits, and a sprite from 90 to 130 misses because neither of its sides
    // lies inside.
    const int32_t a = ObjCreateAbs(big, 100, 100);
    struct Case {
        int32_t sprite, x, y, type;
        bool hits;
    } cases[] = {
        {small, 110, 110, 2, true},  {small, 110, 110, 3, false},  // another type
        {small, 96, 110, 2, false},                                // right edge on A's left edge
        {small, 97, 110, 2, true},                                 // right edge at 101
        {small, 110, 120, 2, true},                                // top on A's bottom row
        {small, 110, 121, 2, false}, {wide, 90, 110, 2, false},    // wider on both sides
    };
    for (const Case& c : cases) {
        const int32_t b = ObjCreateAbs(c.sprite, c.x, c.y);
        Obj(b).type = 2;
        EXPECT_EQ(ObjCollide(a, c.type) == b, c.hits) << c.x << "," << c.y << " type " << c.type;
        // Freed so that the next case cannot hit this one.
        ObjFree(b);
    }
    // Two overlapping objects of types 2 and 3: only the one asked for is found.
    const int32_t two = ObjCreateAbs(small, 110, 110), three = ObjCreateAbs(small, 111, 111);
    Obj(two).type = 2;
    Obj(three).type = 3;
    EXPECT_EQ(ObjCollide(a, 3), three);
    EXPECT_EQ(ObjCollide(a, 2), two);
    EXPECT_EQ(ObjCollide(a, 4), 0);
}

TEST_F(Engine, TheHundredAndFirstObjectFails) {
    const int32_t s = Load(2, 2);
    // Slots are handed out in rising order, which fills the table exactly; the next creation
    // returns -1 and shows a box.
    for (int i = 0; i < kObjCount; ++i) ASSERT_EQ(ObjCreateAbs(s, i, 0), i);
    EXPECT_EQ(ObjCreateAbs(s, 0, 0), -1);
    EXPECT_STREQ(ErrorGet().diagnose, "plus de place dans les objets");
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().back().find("plus de place dans les objets"), std::string::npos);
}

TEST_F(Engine, AnInvalidIndexIsShownAsIdspr) {
    std::vector<uint16_t> frame(640 * 480, 0);
    SpzSetTarget(frame.data(), 1280);
    SpzDraw(42, 10, 50);  // past the count: an empty record
    EXPECT_TRUE(Boxes().empty());
    // The first index past the table is reported, unlike 42, which lies inside it but was never
    // loaded. With -1 that makes two boxes.
    SpzDraw(kSpzMaxSprites, 10, 50);
    EXPECT_STREQ(ErrorGet().diagnose, "idspr");
    SpzDraw(-1, 10, 50);
    EXPECT_EQ(Boxes().size(), 2u);
}

}  // namespace
