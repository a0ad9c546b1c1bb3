// Every block code of the three decoders, written by hand, against the copy rules: each copied
// piece must equal its source rectangle seen through its transform.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tools/HnmEncoder.h"
#include "video/HnmDecoder.h"
#include "video/HnmTables.h"

namespace {

enum class Kind { kIntra, kPredicted, kPanorama };

// With VORLANQUE_WRITE_FUZZ_SEEDS set, the hand-written payloads become fuzz seeds.
void MaybeWriteSeed(const char* target, const std::vector<uint8_t>& payload) {
    if (!std::getenv("VORLANQUE_WRITE_FUZZ_SEEDS")) return;
    const std::string path =
        std::string(VORLANQUE_SOURCE_DIR) + "/fuzz/corpus/" + target + "/block-paths";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(payload.data(), 1, payload.size(), f);
        std::fclose(f);
    }
}

struct Piece {
    int py, px, w, h, t;
    bool fromPrevious;
    int64_t source;  // pixel index in the source picture
};

// Source pixel (row, column offsets) of D[r][c] for a W x H piece through transform t.
std::pair<int, int> SourceOf(int t, int r, int c, int w, int h) {
    switch (t) {
        case 0:
            return {r, c};
        case 1:
            return {r, w - 1 - c};
        case 2:
            return {h - 1 - r, c};
        case 3:
            return {h - 1 - r, w - 1 - c};
        case 4:
            return {w - 1 - c, h - 1 - r};
        case 5:
            return {w - 1 - c, r};
        case 6:
            return {c, h - 1 - r};
        default:
            return {c, r};
    }
}

class Builder {
  public:
    explicit Builder(Kind kind) : kind_(kind) {}

    HnmStreamWriter w;
    std::vector<Piece> pieces;
    std::mt19937 rng{5};

    int Width() const { return kind_ == Kind::kPanorama ? 2048 : 640; }

    void DctCode() {
        if (kind_ == Kind::kIntra) w.Bits(0b110, 3);
        if (kind_ == Kind::kPredicted) w.Bits(0b011, 3);
        if (kind_ == Kind::kPanorama) w.Bits(0b11, 2);
    }
    // A transform-coded block with some texture.
    void Textured() {
        DctCode();
        for (int n : {int(rng() & 15), int(rng() & 15), 13, int(rng() & 15), int(rng() & 15),
                      int(rng() & 15), 0})
            w.Nibble(n);
        for (int comp = 0; comp < 2; ++comp)
            for (int n : {int(rng() & 1) * 15, int(rng() & 15), 11, int(rng() & 15), 0})
                w.Nibble(n);
    }
    void Flat() {
        DctCode();
        for (int comp = 0; comp < 3; ++comp)
            for (int i = 0; i < 3; ++i) w.Nibble(0);
    }
    void Expect(int py, int px, int pw, int ph, int t, bool fromPrevious, int64_t row,
                int64_t col) {
        pieces.push_back({py, px, pw, ph, t, fromPrevious, row * Width() + col});
    }

    void Verify(const std::vector<uint16_t>& out, const std::vector<uint16_t>& previous) const {
        const int pitch = Width();
        for (const Piece& p : pieces) {
            const std::vector<uint16_t>& src = p.fromPrevious ? previous : out;
            for (int r = 0; r < p.h; ++r)
                for (int c = 0; c < p.w; ++c) {
                    const auto [i, j] = SourceOf(p.t, r, c, p.w, p.h);
                    ASSERT_EQ(out[size_t(p.py + r) * pitch + p.px + c],
                              src[size_t(p.source + int64_t(i) * pitch + j)])
                        << "piece at " << p.py << "," << p.px << " " << p.w << "x" << p.h
                        << " t=" << p.t << " pixel " << r << "," << c;
                }
        }
    }

  private:
    Kind kind_;
};

// Intra long vector: 2 transform bits, then the word whose flag is the transform's low bit.
void IntraLong(Builder& b, int t, int dy, int dx) {
    b.w.Bits(uint32_t(t >> 1), 2);
    b.w.Vector(uint16_t(dy | (dx << 7) | ((t & 1) << 15)));
}
// Short vector through the local table relative to the 8 x 8 block.
uint16_t LocalWord(int dy, int dx, int t, int flag) {
    const int v = ((6 - dy) << 7) | (63 - dx);
    return uint16_t(v | (t << 12) | (flag << 15));
}
uint16_t NearWord(int dy, int dx, int t) {
    const int v = ((31 - dy) << 6) | (31 - dx);
    return uint16_t(v | (t << 12));
}

TEST(HnmBlockPaths, IntraFrame) {
    Builder b(Kind::kIntra);
    for (int i = 0; i < 160; ++i) b.Textured();  // block rows 0 and 1
    const int y = 16;
    // 111 whole block, t 3, wrapping from x 0 to column 632 of row 0.
    b.w.Bits(0b111, 3);
    IntraLong(b, 3, 16, 136);
    b.Expect(y, 0, 8, 8, 3, false, 0, 632);
    // 00 horizontal halves: a long-vector half, then two quadrants.
    b.w.Bits(0b00, 2);
    b.w.Bits(1, 1);
    IntraLong(b, 6, 20, 128);  // row y + 4 - 20 = 0, column 8
    b.Expect(y, 8, 8, 4, 6, false, 0, 8);
    b.w.Bits(0, 1);
    b.w.Bits(0b00, 2);  // quadrant: long vector
    IntraLong(b, 5, 10, 130);
    b.Expect(y + 4, 8, 4, 4, 5, false, 10, 6);
    b.w.Bits(0b01, 2);  // quadrant: two wide pieces
    b.w.Bits(0, 1);
    b.w.Vector(LocalWord(-11, -5, 7, 1));  // the flag is not looked at in intra frames
    b.Expect(y + 4, 12, 4, 2, 7, false, y - 11, 8 - 5);
    b.w.Bits(1, 1);
    b.w.Vector(LocalWord(-16, 0, 1, 0));
    b.Expect(y + 6, 12, 2, 2, 1, false, 0, 8);
    b.w.Vector(LocalWord(-3, 20, 4, 0));
    b.Expect(y + 6, 14, 2, 2, 4, false, 13, 28);
    // 01 vertical halves: quadrants (tall pieces, small pieces), then a long-vector half.
    b.w.Bits(0b01, 2);
    b.w.Bits(0, 1);
    b.w.Bits(0b10, 2);  // two tall pieces
    b.w.Bits(0, 1);
    b.w.Vector(LocalWord(-10, -16, 2, 0));
    b.Expect(y, 16, 2, 4, 2, false, 6, 0);
    b.w.Bits(1, 1);
    b.w.Vector(LocalWord(-12, 3, 0, 0));
    b.Expect(y, 18, 2, 2, 0, false, 4, 19);
    b.w.Vector(LocalWord(-14, -9, 6, 0));
    b.Expect(y + 2, 18, 2, 2, 6, false, 2, 7);
    b.w.Bits(0b11, 2);  // four small pieces
    for (int i = 0; i < 4; ++i) {
        const int t = 4 + i % 4, dy = -16 + i, dx = -10 + 3 * i;
        b.w.Vector(LocalWord(dy, dx, t, 0));
        b.Expect(y + 4 + (i / 2) * 2, 16 + (i % 2) * 2, 2, 2, t, false, y + dy, 16 + dx);
    }
    b.w.Bits(1, 1);
    IntraLong(b, 7, 18, 104);  // row 2, column 40; 4 rows by 8 columns of source
    b.Expect(y, 20, 4, 8, 7, false, 2, 40);
    // 10 quadrants, each a long vector with t 0..3.
    b.w.Bits(0b10, 2);
    for (int i = 0; i < 4; ++i) {
        b.w.Bits(0b00, 2);
        IntraLong(b, i, 14 + i, 128 + 2 * i);
        b.Expect(y + (i / 2) * 4, 24 + (i % 2) * 4, 4, 4, i, false, y + 4 - 14 - i, 24 - 2 * i);
    }
    b.Textured();  // 110
    for (int i = 0; i < 80 * 60 - 165; ++i) b.Flat();
    const std::vector<uint8_t> payload = b.w.Finish(-60);
    MaybeWriteSeed("hnm_intra", payload);
    HnmDecoderInit(16);
    std::vector<uint16_t> out(640 * 480, 0x5555);
    ASSERT_TRUE(HnmDecodeFrame(payload.data(), payload.size(), nullptr, out.data()))
        << HnmDecodeErrorText();
    b.Verify(out, out);
    EXPECT_NE(out[y * 640 + 32], 0x5555);
}

TEST(HnmBlockPaths, PredictedFrame) {
    HnmDecoderInit(16);
    const HnmVector* spiral = HnmSpiralTable();
    auto code = [&](int dy, int dx) {
        for (int i = 0; i < 4096; ++i)
            if (spiral[i].dy == dy && spiral[i].dx == dx) return uint16_t(i);
        return uint16_t(0);
    };
    Builder b(Kind::kPredicted);
    std::vector<uint16_t> prev(640 * 480);
    for (size_t i = 0; i < prev.size(); ++i) prev[i] = uint16_t(i * 2654435761u >> 7);
    const int y = 64;
    auto motion = [&](int py, int px, int pw, int ph, int dy, int dx) {
        b.w.Code(code(dy, dx));
        b.Expect(py, px, pw, ph, 0, true, py + dy, px + dx);
    };
    auto skip = [&](int py, int px, int pw, int ph) { b.Expect(py, px, pw, ph, 0, true, py, px); };
    auto longVec = [&](int t, int dy, int dx, int flag) {
        b.w.Bits(uint32_t(t), 3);
        b.w.Vector(uint16_t(dy | (dx << 7) | (flag << 15)));
    };
    for (int i = 0; i < 80 * 8; ++i) b.w.Bits(0b110, 3);  // block rows 0-7 skipped
    // 00 motion copy of the whole block.
    b.w.Bits(0b00, 2);
    motion(y, 0, 8, 8, -5, 3);
    // 010 long vector from the previous picture (flag 0): row y + 64 - dy.
    b.w.Bits(0b010, 3);
    longVec(5, 58, 134, 0);
    b.Expect(y, 8, 8, 8, 5, true, 70, 2);
    // 010 long vector from the output (flag 1): row y - dy.
    b.w.Bits(0b010, 3);
    longVec(2, 8, 128, 1);
    b.Expect(y, 16, 8, 8, 2, false, 56, 16);
    b.Textured();  // 011
    // 100 horizontal halves: motion, then a long vector whose row is y + 64 - dy.
    b.w.Bits(0b100, 3);
    b.w.Bits(0b00, 2);
    motion(y, 32, 8, 4, 7, -2);
    b.w.Bits(0b01, 2);
    longVec(4, 60, 100, 0);
    b.Expect(y + 4, 32, 8, 4, 4, true, y + 64 - 60, 32 - 100 + 128);
    // 101 vertical halves: two quadrants, then a skipped half.
    b.w.Bits(0b101, 3);
    b.w.Bits(0b10, 2);
    b.w.Bits(0b00, 2);
    motion(y, 40, 4, 4, 0, 1);
    b.w.Bits(0b01, 2);
    longVec(1, 12, 160, 1);  // row y + 4 - 12, column 8
    b.Expect(y + 4, 40, 4, 4, 1, false, 56, 8);
    b.w.Bits(0b11, 2);
    skip(y, 44, 4, 8);
    b.w.Bits(0b110, 3);  // 110
    skip(y, 48, 8, 8);
    // 1110 quadrants with every piece code.
    b.w.Bits(0b1110, 4);
    b.w.Bits(0b100, 3);
    skip(y, 56, 4, 4);
    b.w.Bits(0b101, 3);  // two wide pieces
    b.w.Bits(0, 1);
    motion(y, 60, 4, 2, -3, -1);
    b.w.Bits(0b10, 2);
    b.w.Vector(NearWord(-24, -6, 3));
    b.Expect(y + 2, 60, 4, 2, 3, true, y - 24, 56 - 6);
    b.w.Bits(0b110, 3);  // two tall pieces
    b.w.Bits(0b110, 3);
    skip(y + 4, 56, 2, 4);
    b.w.Bits(0b111, 3);
    b.w.Bits(0, 1);
    motion(y + 4, 58, 2, 2, 2, 2);
    b.w.Bits(0b10, 2);
    b.w.Vector(LocalWord(-6, 4, 5, 1));
    b.Expect(y + 6, 58, 2, 2, 5, false, y - 6, 60);
    b.w.Bits(0b111, 3);  // four small pieces
    b.w.Bits(0b11, 2);
    skip(y + 4, 60, 2, 2);
    b.w.Bits(0, 1);
    motion(y + 4, 62, 2, 2, -31, 32);
    b.w.Bits(0b10, 2);
    b.w.Vector(NearWord(31, -32, 7));
    b.Expect(y + 6, 60, 2, 2, 7, true, y + 31, 56 - 32);
    b.w.Bits(0b10, 2);
    b.w.Vector(LocalWord(-25, 63, 2, 1));
    b.Expect(y + 6, 62, 2, 2, 2, false, y - 25, 56 + 63);
    // 1110 again: the remaining wide and tall piece codes.
    b.w.Bits(0b1110, 4);
    b.w.Bits(0b101, 3);
    b.w.Bits(0b110, 3);
    skip(y, 64, 4, 2);
    b.w.Bits(0b111, 3);
    b.w.Bits(0b11, 2);
    skip(y + 2, 64, 2, 2);
    b.w.Bits(0, 1);
    motion(y + 2, 66, 2, 2, 1, 0);
    b.w.Bits(0b110, 3);
    b.w.Bits(0, 1);
    motion(y, 68, 2, 4, 0, 0);
    b.w.Bits(0b10, 2);
    b.w.Vector(NearWord(10, 10, 6));
    b.Expect(y, 70, 2, 4, 6, true, y + 10, 74);
    b.w.Bits(0b00, 2);
    motion(y + 4, 64, 4, 4, 32, -31);
    b.w.Bits(0b01, 2);
    longVec(0, 64, 128, 0);  // the co-located block of the previous picture
    b.Expect(y + 4, 68, 4, 4, 0, true, y + 64 - 64, 64);
    for (int i = 0; i < 80 * 60 - 80 * 8 - 9; ++i) b.w.Bits(0b110, 3);
    const std::vector<uint8_t> payload = b.w.Finish(40);
    MaybeWriteSeed("hnm_predicted", payload);
    std::vector<uint16_t> out(640 * 480, 0x5555);
    ASSERT_TRUE(HnmDecodeFrame(payload.data(), payload.size(), prev.data(), out.data()))
        << HnmDecodeErrorText();
    b.Verify(out, prev);
    EXPECT_EQ(out[479 * 640 + 639], prev[479 * 640 + 639]);

    // The same frame with the previous and the output picture being one buffer: skipped
    // blocks keep their pixels, copies read what the buffer holds when they run.
    HnmStreamWriter s;
    s.Bits(0b00, 2);
    s.Code(code(8, 8));  // block (0, 0) from (8, 8): not yet rewritten
    for (int i = 1; i < 4800; ++i) s.Bits(0b110, 3);
    const std::vector<uint8_t> p2 = s.Finish(1);
    std::vector<uint16_t> same = prev;
    ASSERT_TRUE(HnmDecodeFrame(p2.data(), p2.size(), same.data(), same.data()))
        << HnmDecodeErrorText();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(same[r * 640 + c], prev[(r + 8) * 640 + c + 8]);
    EXPECT_TRUE(std::equal(same.begin() + 8 * 640, same.end(), prev.begin() + 8 * 640));
}

TEST(HnmBlockPaths, Panorama) {
    Builder b(Kind::kPanorama);
    for (int i = 0; i < 512; ++i) b.Textured();  // block rows 0 and 1
    const int y = 16;
    auto pcode = [&](int i, int t) {
        return uint16_t(((i & 15) << 8) | (((i >> 4) & 15) << 4) | (t << 1) | (i >> 8));
    };
    // 10 whole block across the seam: column (0 - 200 + 128) mod 2048 = 1976.
    b.w.Bits(0b10, 2);
    IntraLong(b, 5, 8, 200);
    b.Expect(y, 0, 8, 8, 5, false, 8, 1976);
    // 0 quadrants: long vector, code copies, code copies, long vector.
    b.w.Bits(0, 1);
    b.w.Bits(0, 1);
    IntraLong(b, 2, 17, 36);
    b.Expect(y, 8, 4, 4, 2, false, 3, 100);
    const HnmVector* pano = HnmPanoramaTable();
    const int entries[2][4] = {{96, 0, 300, 511}, {100, 5, 256, 200}};
    for (int q = 0; q < 2; ++q) {
        const int qy = q == 0 ? y : y + 4, qx = q == 0 ? 12 : 8;
        b.w.Bits(1, 1);
        for (int i = 0; i < 4; ++i) {
            const int e = entries[q][i], t = (e + i) & 7;
            b.w.Code(pcode(e, t));
            b.Expect(qy + (i / 2) * 2, qx + (i % 2) * 2, 2, 2, t, false, y + pano[e].dy,
                     8 + pano[e].dx);
        }
    }
    b.w.Bits(0, 1);
    IntraLong(b, 7, 15, 100);
    b.Expect(y + 4, 12, 4, 4, 7, false, y + 4 - 15, 8 - 100 + 128);
    b.Textured();                               // 11
    for (int i = 0; i < 256 * 96 - 515; ++i) {  // the rest: copies of the block above
        b.w.Bits(0b10, 2);
        IntraLong(b, 0, 8, 128);
    }
    const std::vector<uint8_t> payload = b.w.Finish(30);
    MaybeWriteSeed("hnm_panorama", payload);
    HnmDecoderInit(15);
    std::vector<uint16_t> pic(2048 * 768, 0x5555);
    ASSERT_TRUE(HnmDecodePanorama(payload.data(), payload.size(), pic.data()))
        << HnmDecodeErrorText();
    b.Verify(pic, pic);
    for (uint16_t p : pic) ASSERT_EQ(p & 0x8000, 0);  // 5-5-5: bit 15 stays clear
}

// Coefficient codes: each code's placements, seen through the decoded block of a single
// transform-coded block against the same coefficients placed by hand.
TEST(HnmBlockPaths, CoefficientCodes) {
    struct Case {
        std::vector<int> nibbles;                 // the Y component after its first value 0x13
        std::vector<std::pair<int, int>> placed;  // (zig-zag position, value)
    };
    const Case cases[] = {
        {{0}, {}},
        {{1, 11, 2, 0}, {{6, 3}}},
        {{2, 0}, {{2, 1}}},
        {{3, 0}, {{2, -1}}},
        {{4, 5, 0}, {{3, 1}, {6, -1}}},
        {{6, 7, 0}, {{4, 1}, {8, -1}}},
        {{8, 0b0100, 6, 0}, {{3, 2}, {4, -2}}},
        {{8, 0b0001, 0, 4, 0}, {{2, 1}, {3, 1}, {4, 2}}},
        {{8, 0b0010, 5, 9, 0}, {{2, 2}, {3, 2}, {4, -2}, {5, 2}}},
        {{8, 0b1111, 10, 15, 0, 0}, {{5, -2}, {6, -2}, {7, -1}, {8, -1}, {9, 1}}},
        {{9, 0b1101, 7, 8, 0}, {{5, 8}, {6, -8}}},
        {{10, 9, 11, 3, 12, 15, 7, 13, 1, 2, 3, 0},
         {{1, -2}, {2, 2}, {3, 4}, {4, -1}, {5, 8}, {6, 2}, {7, 3}, {8, 4}}},
        {{14, 15, 8, 0, 0}, {{2, -128}}},
        {{15, 7, 15, 0}, {{1, 127}}},
    };
    HnmDecoderInit(16);
    int32_t luma[64], chroma[64];
    HnmBuildQuant(-70, luma, chroma);
    for (const Case& c : cases) {
        HnmStreamWriter w;
        w.Bits(0b110, 3);
        w.Nibble(1);
        w.Nibble(3);
        for (int n : c.nibbles) w.Nibble(n);
        for (int comp = 0; comp < 2; ++comp)
            for (int n : {0, 5, 0}) w.Nibble(n);
        for (int i = 1; i < 4800; ++i) w.Bits(0b111, 3), w.Bits(0, 2), w.Vector(0);
        const std::vector<uint8_t> payload = w.Finish(-70);
        std::vector<uint16_t> out(640 * 480, 0);
        // Later blocks copy from row y - 0: themselves, harmless; only block 0 matters.
        ASSERT_TRUE(HnmDecodeFrame(payload.data(), payload.size(), nullptr, out.data()))
            << HnmDecodeErrorText();
        int32_t yc[64] = {}, uc[64] = {}, vc[64] = {}, yo[64], uo[64], vo[64];
        uint32_t occ = 0x101;
        yc[0] = 0x13 * luma[0];
        for (const auto& [k, v] : c.placed) {
            const int n = kHnmZigZag[k];
            yc[n] = v * luma[k];
            occ |= (1u << (n & 7)) | (256u << (n >> 3));
        }
        uc[0] = vc[0] = 5 * chroma[0];
        HnmIdctComponent(yc, occ, yo);
        HnmIdctComponent(uc, 0x101, uo);
        HnmIdctComponent(vc, 0x101, vo);
        uint16_t expect[64];
        HnmColourBlock(yo, uo, vo, expect, 8);
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col)
                ASSERT_EQ(out[r * 640 + col], expect[8 * r + col])
                    << "case with first code " << c.nibbles[0];
    }
}

}  // namespace
