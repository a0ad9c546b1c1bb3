// The font encoder's inputs and "save info".
#include <cstring>
#include <string>

#include "interface/CrfFormat.h"
#include "tests/interface/InterfaceTestSupport.h"
#include "tools/Commands.h"
#include "tools/FontEncoder.h"

using namespace uitest;

// Checks the font encoder, from a text description or a picture sheet to a CRF font, and the
// report that "save info" prints. Descriptions and sheets both fill a CrfSource, which CrfEncode
// turns into bytes; the tests read these back with CrfParse to prove that the loader accepts them.
// The tool tests run the same work through command arguments and check exit codes, written files
// and captured output.
TEST(FontEncode, DescriptionRoundTripsThroughTheCrfLoader) {
    const char* text =
        "# a tiny font\n"
        "baseline 3\n"
        "glyph 32 advance 4\nend\n"
        "glyph 'A' xoff 1 yoff -2\n"
        ".#.\n"
        "#.#\n"
        "###\n"
        "end\n"
        "glyph 67 advance 9\n"
        "#\n"
        "##\n"
        "end\n";
    CrfSource src;
    std::string error;
    ASSERT_TRUE(FontParseDescription(text, &src, &error)) << error;
    std::vector<uint8_t> bytes = CrfEncode(src);
    CrfFont font;
    ASSERT_TRUE(CrfParse(bytes.data(), static_cast<int32_t>(bytes.size()), &font));
    EXPECT_EQ(font.baseline, 3);
    // The table has a record for each code from the first glyph to the last, 32 to 67, so 36
    // records for three described glyphs.
    EXPECT_EQ(font.glyphCount, 67 - 32 + 1);
    const CrfGlyph* a = CrfFindGlyph(font, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 3);
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, -2);
    // No advance was given for 'A', so it takes the glyph's width, 3.
    EXPECT_EQ(a->advance, 3);
    EXPECT_EQ(std::vector<uint8_t>(a->pixels, a->pixels + 9),
              (std::vector<uint8_t>{0, 1, 0, 1, 0, 1, 1, 1, 1}));
    const CrfGlyph* c = CrfFindGlyph(font, 'C');
    EXPECT_EQ(c->width, 2);  // short rows padded
    EXPECT_EQ(c->advance, 9);
    // A code between two glyphs gets an empty record that does not move the pen.
    const CrfGlyph* b = CrfFindGlyph(font, 'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width * b->height, 0);
    // The pen moves by advance + 1, so -1 is the value that leaves it in place; 0 would still move
    // it one pixel.
    EXPECT_EQ(b->advance + 1, 0);
}

TEST(FontEncode, DescriptionErrorsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"glyph 20\nend\n", "line 1: glyph needs a code from 32 to 255"},
        {"baseline x\n", "line 1: baseline takes one 16-bit number"},
        {"glyph 40\n#\n", "line 2: the last glyph has no 'end'"},
        {"glyph 40\n#o\nend\n", "line 3: a glyph row holds only '#', 'X', '.' and spaces"},
        {"glyph 40\nend\nglyph 40\nend\n", "line 3: glyph 40 given twice"},
        {"colour 3\n", "line 1: unknown directive 'colour'"},
    };
    for (const Case& c : cases) {
        CrfSource src;
        std::string error;
        EXPECT_FALSE(FontParseDescription(c.text, &src, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(FontEncode, SheetCellsGiveGlyphsOfTheirInkedWidth) {
    RgbaImage sheet;
    // Sixteen cells of 4 pixels across and two rows of 5 down, which covers codes 32 to 63.
    sheet.width = 16 * 4;
    sheet.height = 2 * 5;
    // All zero, alpha included, so a cell without ink counts as empty.
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    auto ink = [&](int code, int x, int y) {
        int i = code - 32;
        // Cells run left to right from code 32. For '0', i is 16, giving column 0 of row 1, so the
        // point (2, 1) lands on sheet pixel (2, 6).
        uint8_t* p = sheet.At((i % 16) * 4 + x, (i / 16) * 5 + y);
        p[0] = p[1] = p[2] = p[3] = 255;
    };
    ink('!', 0, 0);
    ink('!', 0, 4);
    ink('0', 2, 1);  // code 48: second row of cells
    CrfSource src;
    std::string error;
    ASSERT_TRUE(FontFromSheet(sheet, 4, 5, &src, &error)) << error;
    EXPECT_EQ(src.glyphs['!' - 32].width, 1);
    // One column wide and five rows high, with ink in the first and last row.
    EXPECT_EQ(src.glyphs['!' - 32].pixels, (std::vector<uint8_t>{1, 0, 0, 0, 1}));
    EXPECT_EQ(src.glyphs[' ' - 32].width, 2);  // empty: half a cell
    // The width reaches to the last inked column, 2, and the blank columns to its left are kept: 3
    // in all.
    EXPECT_EQ(src.glyphs['0' - 32].width, 3);
    EXPECT_FALSE(src.glyphs[64 - 32].present);  // beyond the picture
}

class Tools : public Env {};

TEST_F(Tools, PrintsSceneAnglesAndWhatIsNotZero) {
    std::vector<uint8_t> f(1272, 0);
    // Writes a word low byte first, without using the game's own save functions, so the tool is
    // checked against the file layout itself.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0, 0x3CA3D70A);
    std::memcpy(&f[4], "c1n3", 4);
    put(24, 0x3FC00000);  // 1.5
    put(32, 1);
    put(32 + 4 * 19, 1);
    put(352 + 8 * 14, 2);
    // Slot 0 holds object 14, slot 1 the impossible number 777, and the rest 100, the mark of an
    // empty slot, printed as a dot.
    for (int i = 0; i < 30; ++i) put(1152 + 4 * i, i == 0 ? 14 : i == 1 ? 777 : 100);
    std::string path = root_ + "/partie";
    WriteFile(path, f);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ToolSave({"info", path}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("scene: c1n3"), std::string::npos) << out;
    EXPECT_NE(out.find("alpha 1.5000 beta 0.0000"), std::string::npos) << out;
    // Variables that are 0 are left out, so 19 follows straight after 0.
    EXPECT_NE(out.find(" 0=1 19=1"), std::string::npos) << out;
    EXPECT_NE(out.find("14 RELIQUE_01"), std::string::npos) << out;
    EXPECT_NE(out.find("Dans inventaire"), std::string::npos) << out;
    EXPECT_NE(out.find("page 1: 14 777(invalid: empty) ."), std::string::npos) << out;
    // Spoils the first byte of the magic: the file is then refused with 1, while a missing path
    // argument gives 2.
    f[0] = 0;
    WriteFile(path, f);
    EXPECT_EQ(ToolSave({"info", path}), 1);
    EXPECT_EQ(ToolSave({"info"}), 2);
}

TEST_F(Tools, FontEncodeWritesACrfFromEitherInput) {
    std::string desc = root_ + "/font.txt";
    std::string text = "glyph 'A'\n##\n##\nend\n";
    WriteFile(desc, std::vector<uint8_t>(text.begin(), text.end()));
    testing::internal::CaptureStdout();
    EXPECT_EQ(ToolFont({"encode", desc, root_ + "/a.crf"}), 0);
    RgbaImage sheet;
    sheet.width = 16 * 3;
    sheet.height = 3;
    // Every pixel is inked, so each glyph takes the full cell width of 3.
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
    std::string png = root_ + "/sheet.png";
    ASSERT_TRUE(PngWrite(png, sheet));
    EXPECT_EQ(ToolFont({"encode", png, root_ + "/b.crf", "--cell", "3x3"}), 0);
    EXPECT_EQ(ToolFont({"encode", png, root_ + "/c.crf"}), 2);  // a picture needs --cell
    // Ends the capture and drops the text; only the exit codes and files matter here.
    testing::internal::GetCapturedStdout();
    std::vector<uint8_t> a = ReadFile(root_ + "/a.crf");
    CrfFont fontA;
    ASSERT_TRUE(CrfParse(a.data(), static_cast<int32_t>(a.size()), &fontA));
    ASSERT_NE(CrfFindGlyph(fontA, 'A'), nullptr);
    EXPECT_EQ(CrfFindGlyph(fontA, 'A')->width, 2);
    std::vector<uint8_t> b = ReadFile(root_ + "/b.crf");
    CrfFont font;
    CrfParse(b.data(), static_cast<int32_t>(b.size()), &font);
    EXPECT_EQ(font.glyphCount, 16);  // one row of cells: codes 32 to 47
    EXPECT_EQ(CrfFindGlyph(font, 40)->width, 3);
}
