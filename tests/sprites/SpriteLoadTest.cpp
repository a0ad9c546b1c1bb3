// Loading multi-frame and resource sprites: accepted and refused files, conversions, the
// resource folder search.
#include <gtest/gtest.h>

#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"
#include "tests/sprites/SpriteTestUtil.h"

using namespace sprtest;

namespace {

// Gives each test its own temporary installation folder, so game paths resolve to files the test
// wrote itself. The path mappings, error record and display depth are shared by the whole program
// and are put back afterwards.
class SpriteLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        vl::media::Paths().UnmapAll();
        vl::media::Paths().SetInstallFolder(dir_.path());
        ASSERT_EQ(FileInit(), 0);
        ErrorReset();
        g_game.pixelBits = 16;
    }
    void TearDown() override {
        FileShutdown();
        ErrorReset();
        vl::media::Paths().UnmapAll();
        // Needed by the derived fixture, which sets a disc letter and has no TearDown of its own.
        DiscReset();
        g_game.pixelBits = 16;
    }
    // Writes the bytes under the installation folder and loads them by their game path.
    uint8_t* Load(const std::vector<uint8_t>& bytes, int32_t format, int32_t* size = nullptr) {
        // Every call overwrites the same file, so a second Load starts from unconverted bytes. The
        // returned block belongs to the caller, who releases it with MemFree.
        WriteBytes(dir_ / "s.spr", bytes);
        int32_t got = -1;
        uint8_t* block = LoadSprFile("s.spr", format, &got);
        if (size) *size = got;
        return block;
    }

    TempDir dir_;
};

// Covers four columns, 1 skipped + 2 opaque + 1 translucent, and so must go into frames of width
// 4.
std::vector<uint8_t> Line16() {
    std::vector<uint8_t> line;
    Skip(line, 1);
    Opaque16(line, {0x7FFF, 0x001F});
    Translucent16(line, {{16, 0x03E0}});
    return line;
}

// The same four columns as Line16, with palette indices in place of colours.
std::vector<uint8_t> Line8() {
    std::vector<uint8_t> line;
    Skip(line, 1);
    Opaque8(line, {1, 2});
    Translucent8(line, {{16, 3}});
    return line;
}

// A raw frame: header then width x height pixels of pixelBytes each.
std::vector<uint8_t> RawFrame(int w, int h, size_t pixelBytes) {
    // Raw frames have no line offsets or runs; the pixels follow the 8-byte header directly. The
    // four zero bytes are the hot spot.
    std::vector<uint8_t> f;
    Put16(f, static_cast<uint32_t>(w));
    Put16(f, static_cast<uint32_t>(h));
    Put32(f, 0);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        // With three bytes per pixel, a level byte comes before each 16-bit colour.
        if (pixelBytes == 3) f.push_back(7);
        Put16(f, 0x7FFF);
    }
    return f;
}

}  // namespace

// Tries each flag set with a frame whose runs match it, so the flags or the format code decide the
// outcome, not damaged pixel data.
TEST_F(SpriteLoad, AcceptsAndRefusesFlagSets) {
    struct Case {
        uint16_t flags;
        int32_t format;
        bool accepted;
    };
    // Among the sets with 0x40, bit 0x08 decides: 0x68 and 0x6C load, 0x60 and 0x64 do not. 0x20
    // has neither 0x40 nor 0x80 and is refused. The values 555 and 16 fail because they are not
    // format codes, although the flags beside them are accepted elsewhere in the table.
    const Case cases[] = {
        {0x68, kSprFormat565, true},
        {0x68, kSprFormat1555, true},
        {0x78, kSprFormat565, true},
        {0x6C, kSprFormat565, true},
        {0xE8, kSprFormat565, true},
        {0xA0, kSprFormat565, true},
        {0xA0, kSprFormat1555, true},
        {0xB0, kSprFormat565, true},
        {0xA8, kSprFormat1555, true},
        {0x64, kSprFormat565, false},
        {0x60, kSprFormat565, false},
        {0x20, kSprFormat565, false},
        {0x68, 555, false},
        {0xA0, 16, false},
        {0x44 | 0x20, kSprFormat1555, false},
        {0xE0, kSprFormat565, false},  // 8-bit and 16-bit without a 4-byte palette
    };
    for (const Case& c : cases) {
        // 0xE8 has both pixel kind bits and gets indexed runs, so 0x40 takes precedence over 0x80.
        const bool indexed = (c.flags & 0x40) != 0;
        const auto bytes = MakeSprite(c.flags, {RunFrame(4, 0, 0, {indexed ? Line8() : Line16()})});
        // The loader reports a refusal on standard output, so the capture must surround the call.
        testing::internal::CaptureStdout();
        uint8_t* block = Load(bytes, c.format);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(block != nullptr, c.accepted)
            << std::hex << c.flags << " " << std::dec << c.format;
        if (!c.accepted) {
            EXPECT_EQ(out, "\nLoadSprFile: erreur de décompression dans s.spr");
        }
        MemFree(block);
    }
}

TEST_F(SpriteLoad, RawSixteenBitFramesAreConvertedFor565) {
    for (const uint16_t flags : {uint16_t{0x80}, uint16_t{0x90}}) {
        const size_t bpp = (flags & 0x10) ? 3 : 2;
        const auto bytes = MakeSprite(flags, {RawFrame(3, 2, bpp)});
        uint8_t* block = Load(bytes, kSprFormat565);
        ASSERT_NE(block, nullptr);
        // The first pixel is at byte 16: flags 2, frame count 2, one frame offset 4, frame header
        // 8.
        const uint8_t* px = block + 2 + 2 + 4 + 8;
        for (int i = 0; i < 6; ++i) {
            if (bpp == 3) {
                EXPECT_EQ(px[3 * i], 7);  // level bytes untouched
            }
            // The colour is the last two bytes of each pixel, at offset 0 for two-byte pixels and
            // offset 1 behind a level byte. 0x7FFF becomes 0xFFDF, since red and green move up one
            // bit and bit 5 stays empty.
            EXPECT_EQ(Get16(px + bpp * i + (bpp - 2)), 0xFFDF);
        }
        MemFree(block);
    }
}

TEST_F(SpriteLoad, PaletteBecomesDisplayPixels) {
    // Entry bytes blue, green, red, unused.
    const std::vector<uint32_t> palette = {0, 0x000080FFu, 0xFF0084FFu};
    // Entry 1 has green 0x80; entry 2 has green 0x84 and a filled unused byte. Both must give the
    // same pixel: 0x84 >> 2 is 33, and clearing the lowest bit leaves 32, as for 0x80.
    const auto bytes = MakeSprite(0x68, {RunFrame(4, 0, 0, {Line8()})}, palette);
    uint8_t* a = Load(bytes, kSprFormat565);
    ASSERT_NE(a, nullptr);
    // The palette starts right after the 2-byte flags, so entry n is at 2 + 4 * n. Each converted
    // pixel stays in its 4-byte slot.
    EXPECT_EQ(Get32(a + 2 + 4), 0x041Fu);  // (255 >> 3) + ((128 >> 2) & 0xFE) << 5
    EXPECT_EQ(Get32(a + 2 + 8), 0x041Fu);  // green's lowest bit cleared; upper bits zero
    MemFree(a);
    uint8_t* b = Load(bytes, kSprFormat1555);
    ASSERT_NE(b, nullptr);
    // In 1555 green keeps five bits: (128 >> 3) << 5 = 0x200, plus blue 31.
    EXPECT_EQ(Get32(b + 2 + 4), 0x021Fu);
    MemFree(b);
}

// Stored colours are already 5-5-5, so loading for 1555 must leave every byte alone, while 5-6-5
// changes the colours and nothing else in the runs.
TEST_F(SpriteLoad, SixteenBitSpriteFor1555IsTheFileItselfAndFor565IsConverted) {
    const auto bytes = MakeSprite(0xB0, {RunFrame(4, 0, 0, {Line16(), Line16()})});
    int32_t size = 0;
    uint8_t* same = Load(bytes, kSprFormat1555, &size);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(size, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(std::memcmp(same, bytes.data(), bytes.size()), 0);
    MemFree(same);

    uint8_t* conv = Load(bytes, kSprFormat565);
    ASSERT_NE(conv, nullptr);
    // Frame at 2 + 2 + 4; runs after 8 header bytes and 2 line offsets.
    const uint8_t* run = conv + 8 + 8 + 8;
    // Within the line, byte 0 is the skip, bytes 2 to 5 the two opaque pixels, byte 7 the level
    // and bytes 8 and 9 the translucent colour. A conversion that lost its place would alter the
    // skip or the level.
    EXPECT_EQ(run[0], 1);
    EXPECT_EQ(Get16(run + 2), 0xFFDF);
    EXPECT_EQ(Get16(run + 4), 0x001F);
    EXPECT_EQ(run[7], 16);              // level byte kept
    EXPECT_EQ(Get16(run + 8), 0x07C0);  // 0x03E0 with green moved up
    MemFree(conv);
}

// Each case damages one thing in an otherwise loadable sprite, so a refusal can be traced to that
// one check. Offsets used below: frame count at 2, frame offset at 4, frame header at 8, line
// offsets at 16, runs at 24.
TEST_F(SpriteLoad, RefusesBlocksThatLeaveTheFile) {
    const auto good = MakeSprite(0xA0, {RunFrame(4, 0, 0, {Line16(), Line16()})});
    struct Mutation {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Mutation> cases;
    // Works on a copy, so the changes do not add up from case to case.
    auto patch32 = [&](size_t at, uint32_t v) {
        auto b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    // Losing one byte cuts the last translucent colour in half.
    cases.push_back({"truncated runs", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"frame count beyond table", [&] {
                         auto b = good;
                         // 200 frames would need an offset table of 800 bytes, far more than the
                         // file holds.
                         b[2] = 200;
                         return b;
                     }()});
    cases.push_back({"frame offset beyond file", patch32(4, 0x10000)});
    // Byte 20 is the offset of the second line.
    cases.push_back({"line offset not where the previous line ends", patch32(8 + 8 + 4, 3)});
    cases.push_back({"run longer than the width", [&] {
                         auto b = good;
                         b[8 + 8 + 8] = 2;  // skip 2 + 2 opaque + 1 translucent = 5 > 4
                         return b;
                     }()});
    cases.push_back({"height beyond the line table", [&] {
                         auto b = good;
                         // A height of 255 would need 255 * 4 = 1020 bytes of line offsets where
                         // only 8 are present.
                         b[8 + 2] = 0xFF;
                         return b;
                     }()});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 1)});
    for (const auto& c : cases) {
        // The capture only keeps the refusal messages out of the test log; their text is not
        // compared here.
        testing::internal::CaptureStdout();
        uint8_t* block = Load(c.bytes, kSprFormat565);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(block, nullptr) << c.what;
        MemFree(block);
    }
}

// A file that cannot be opened has its own message, distinct from the one for refused contents.
TEST_F(SpriteLoad, MissingFileIsReportedOnStandardOutput) {
    int32_t size = 123;
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadSprFile("nowhere.spr", kSprFormat565, &size), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nLoadSprFile:\tCan't open nowhere.spr");
}

TEST_F(SpriteLoad, FrameSizeAndHotSpot) {
    // The frames differ in line count and in the signs of their hot spots, so mixing up frames, or
    // reading a hot spot as unsigned, gives wrong values.
    const auto bytes = MakeSprite(
        0xA0, {RunFrame(4, -3, 7, {Line16()}), RunFrame(4, 2, -1, {Line16(), Line16()})});
    uint8_t* s = Load(bytes, kSprFormat565);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SprGetFrameCount(s), 2);
    int32_t w = -1, h = -1, x = -1, y = -1;
    SprGetFrameSize(s, 1, &w, &h);
    SprGetHotSpot(s, 0, &x, &y);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 7);
    // Frame 2 equals the count and is the first invalid index. The outputs must keep the 99 set
    // here, so callers have to initialise them.
    w = h = x = y = 99;
    SprGetFrameSize(s, 2, &w, &h);
    SprGetHotSpot(s, 2, &x, &y);
    EXPECT_EQ(w, 99);
    EXPECT_EQ(h, 99);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 99);
    MemFree(s);
}

TEST(Convert555To565, MovesRedAndGreenUp) {
    // Red moves from bits 10-14 to 11-15 and green from 5-9 to 6-10, while blue stays. 0x0421, one
    // in each channel, becomes 0x0800 + 0x0040 + 0x0001 = 0x0841.
    uint16_t px[] = {0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x8000, 0x0421};
    Convert555To565(px, 6);
    EXPECT_EQ(px[0], 0xFFDF);
    EXPECT_EQ(px[1], 0x001F);
    EXPECT_EQ(px[2], 0x07C0);
    EXPECT_EQ(px[3], 0xF800);
    EXPECT_EQ(px[4], 0x0000);  // bit 15 dropped
    EXPECT_EQ(px[5], 0x0841);
}

// ---- resource sprites ----

namespace {

std::vector<uint8_t> ResFile(int w, int h, uint16_t colour, uint16_t key, int32_t hx, int32_t hy,
                             uint8_t depth = 16) {
    // The file is 30 bytes of header, key and hot spot, then two bytes per pixel. Width and height
    // are written as single bytes, so they must stay below 256. The depth changes only its header
    // byte, never the pixel size.
    std::vector<uint8_t> f(18, 0);
    f[12] = static_cast<uint8_t>(w);
    f[14] = static_cast<uint8_t>(h);
    f[16] = depth;
    Put32(f, key);
    Put32(f, static_cast<uint32_t>(hx));
    Put32(f, static_cast<uint32_t>(hy));
    for (int i = 0; i < w * h; ++i) Put16(f, i == 0 ? key : colour);
    return f;
}

class ResourceLoad : public SpriteLoad {
  protected:
    void SetUp() override {
        // The base setup has to run first, because it clears all path mappings and would remove
        // the drive added next.
        SpriteLoad::SetUp();
        vl::media::Paths().MapDrive('d', dir_.path());
        DiscSetLetter(1, 'd');
    }
    void Put(const std::string& folder, const std::string& name, uint16_t colour) {
        WriteBytes(dir_ / ("vorlanque/" + folder + name), ResFile(2, 2, colour, 0x7C1F, 3, 4));
    }
};

}  // namespace

// both.spr exists in two folders with different colours, so the colour tells which copy was found:
// 2 means FONTES is searched before Objets.
TEST_F(ResourceLoad, SearchesTheFoldersInOrder) {
    Put("sprites/Objets/", "both.spr", 0x0003);
    Put("sprites/FONTES/", "both.spr", 0x0002);
    Put("sprites/Interface/", "panel.spr", 0x0004);
    Put("misc/", "last.spr", 0x0005);
    Put("sprites/Curseurs/", "arrow.spr", 0x0001);
    // At 15 bits the stored pixels are kept without conversion.
    g_game.pixelBits = 15;
    struct Case {
        const char* name;
        uint16_t colour;
    };
    for (const Case& c :
         {Case{"both.spr", 2}, Case{"panel.spr", 4}, Case{"last.spr", 5}, Case{"arrow.spr", 1}}) {
        ResourceSprite* s = ResourceSpriteLoad(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        // Pixel 0 holds the key, so pixel 1 is the first with the folder's colour.
        EXPECT_EQ(s->pixels[1], c.colour) << c.name;
        MemFree(s);
    }
    // A name that is a path of its own is taken as it is.
    ResourceSprite* direct = ResourceSpriteLoad("d:\\vorlanque\\misc\\last.spr");
    ASSERT_NE(direct, nullptr);
    MemFree(direct);
    // Each miss is recorded as the existence test does.
    ErrorReset();
    EXPECT_EQ(ResourceSpriteLoad("none.spr"), nullptr);
    // The record was cleared just before, so this diagnosis comes from the failed search and not
    // from folders missed by the earlier loads.
    ASSERT_NE(ErrorGet().diagnose, nullptr);
    EXPECT_STREQ(ErrorGet().diagnose, "File exist Failure.");
}

TEST_F(ResourceLoad, ConvertsForTheDisplayAndKeepsTheHotSpot) {
    Put("sprites/Curseurs/", "c.spr", 0x7FFF);
    // The file is read again for each depth, so the second pass does not start from converted
    // pixels.
    for (const int bits : {16, 15}) {
        g_game.pixelBits = bits;
        ResourceSprite* s = ResourceSpriteLoad("c.spr");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 2);
        EXPECT_EQ(s->height, 2);
        EXPECT_EQ(s->bytesPerPixel, 2);
        EXPECT_EQ(s->hotX, 3);
        EXPECT_EQ(s->hotY, 4);
        // The key must be converted along with the pixels: 0x7C1F becomes 0xF81F. If only the
        // pixels changed, none would match the key and the transparent parts would be drawn.
        EXPECT_EQ(s->key, bits == 16 ? 0xF81F : 0x7C1F);
        EXPECT_EQ(s->pixels[0], s->key);
        EXPECT_EQ(s->pixels[3], bits == 16 ? 0xFFDF : 0x7FFF);
        MemFree(s);
    }
}

// The files go into a folder where the other tests' sprites are found, so a null result comes from
// their contents and not from the search.
TEST_F(ResourceLoad, RefusesOtherDepthsAndShortFiles) {
    WriteBytes(dir_ / "vorlanque/sprites/Curseurs/deep.spr", ResFile(2, 2, 1, 0, 0, 0, 24));
    EXPECT_EQ(ResourceSpriteLoad("deep.spr"), nullptr);
    auto shortFile = ResFile(8, 8, 1, 0, 0, 0);
    // An 8 x 8 sprite needs 30 + 128 = 158 bytes; this leaves 157.
    shortFile.pop_back();
    WriteBytes(dir_ / "vorlanque/sprites/Curseurs/short.spr", shortFile);
    EXPECT_EQ(ResourceSpriteLoad("short.spr"), nullptr);
    // 29 bytes is one less than the part before the pixels.
    WriteBytes(dir_ / "vorlanque/sprites/Curseurs/tiny.spr", std::vector<uint8_t>(29, 0));
    EXPECT_EQ(ResourceSpriteLoad("tiny.spr"), nullptr);
}
