// The container walk and the decoders on damaged and hostile input: clean failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "tools/HnmEncoder.h"
#include "video/HnmContainer.h"
#include "video/HnmDecoder.h"
#include "video/HnmTables.h"

namespace {

// Overwrites four bytes in place, low byte first, and does not grow the vector, so at + 3 must
// already be inside it.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

// A frame made of blocks (tag, payload size); sizes and padding as the container lays them.
std::vector<uint8_t> Frame(std::initializer_list<std::pair<const char*, uint32_t>> blocks) {
    // The first four bytes are held back for the frame size, which is known only once all blocks
    // are in.
    std::vector<uint8_t> f(4, 0);
    for (const auto& [tag, size] : blocks) {
        const size_t at = f.size();
        // The payload is rounded up to a multiple of 4, so 5 bytes take 8. The filler 0xEE differs
        // from the counting payload bytes, which makes padding easy to spot.
        f.resize(at + 8 + ((size + 3) & ~3u), 0xEE);
        // The size field covers the 8-byte block header but not the padding: a payload of 5 writes
        // 13 while the block takes up 16 bytes.
        Put32(f, at, size + 8);
        f[at + 4] = uint8_t(tag[0]);
        f[at + 5] = uint8_t(tag[1]);
        for (uint32_t i = 0; i < size; ++i) f[at + 8 + i] = uint8_t(i);
    }
    Put32(f, 0, uint32_t(f.size()) | 0xAB000000u);  // high byte not read
    return f;
}

TEST(HnmContainer, BlockWalkPaddingAndKinds) {
    const std::vector<uint8_t> f = Frame({{"IV", 5}, {"ZZ", 3}, {"AA", 40}, {"IX", 7}, {"BB", 2}});
    HnmFrameBlocks b;
    ASSERT_EQ(HnmFindBlocks(f.data(), f.size(), b), HnmWalk::kOk);
    EXPECT_EQ(b.frameSize, f.size());
    // Unknown blocks count here too: ZZ is one of the five.
    EXPECT_EQ(b.blockCount, 5);
    EXPECT_EQ(b.unknownBlocks, 1);
    EXPECT_EQ(b.videoSize, 7u);  // the last video block counts
    // The 4-byte frame size, then IV with 16 bytes, ZZ with 12 and AA with 48 put the IX block at
    // 80; its payload follows the 8-byte header at 88.
    EXPECT_EQ(b.video, f.data() + 4 + 16 + 12 + 48 + 8);
    // The last sound block wins as well: BB with 2 bytes replaces AA with 40.
    EXPECT_EQ(b.soundKind, kHnmSoundNext);
    EXPECT_EQ(b.soundSize, 2u);

    // The same b is used again on purpose: it still holds the video pointer of the first walk, so
    // the null check below shows that a walk resets it.
    const std::vector<uint8_t> soundOnly = Frame({{"AA", 36}});
    ASSERT_EQ(HnmFindBlocks(soundOnly.data(), soundOnly.size(), b), HnmWalk::kOk);
    EXPECT_EQ(b.video, nullptr);
    EXPECT_EQ(b.soundKind, kHnmSoundFirst);

    const uint8_t end[8] = {0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(HnmFindBlocks(end, sizeof end, b), HnmWalk::kEnd);
}

TEST(HnmContainer, SizesPastTheDataAreCorrupt) {
    HnmFrameBlocks b;
    std::vector<uint8_t> f = Frame({{"IV", 16}});
    // The frame is 4 + 8 + 16 = 28 bytes long and only 27 are offered.
    EXPECT_EQ(HnmFindBlocks(f.data(), f.size() - 1, b), HnmWalk::kCorrupt);  // frame past data
    std::vector<uint8_t> g = f;
    Put32(g, 4, 100);  // block past the frame
    EXPECT_EQ(HnmFindBlocks(g.data(), g.size(), b), HnmWalk::kCorrupt);
    Put32(g, 4, 7);  // block shorter than its header
    EXPECT_EQ(HnmFindBlocks(g.data(), g.size(), b), HnmWalk::kCorrupt);
    EXPECT_EQ(b.video, nullptr);
    // The size is the low 24 bits, but the end mark needs all 32 bits to be zero, so 0x40000000 is
    // a corrupt frame.
    const uint8_t sizeZero[8] = {0, 0, 0, 0x40, 1, 2, 3, 4};  // not the end: size 0, high bits
    EXPECT_EQ(HnmFindBlocks(sizeZero, sizeof sizeZero, b), HnmWalk::kCorrupt);
    const uint8_t tiny[3] = {1, 0, 0};
    EXPECT_EQ(HnmFindBlocks(tiny, sizeof tiny, b), HnmWalk::kCorrupt);
    // Frame size 6: the frame end rounds down to 4 and holds no block.
    const uint8_t six[8] = {6, 0, 0, 0, 9, 9, 9, 9};
    EXPECT_EQ(HnmFindBlocks(six, sizeof six, b), HnmWalk::kOk);
    EXPECT_EQ(b.blockCount, 0);
}

TEST(HnmContainer, HeaderChecksAndPicturePayload) {
    std::vector<uint8_t> file = HnmBuildPictureFile(std::vector<uint8_t>(30, 1), 640, 480, 15);
    HnmHeader h;
    ASSERT_TRUE(HnmParseHeader(file.data(), file.size(), h));
    EXPECT_TRUE(HnmHeaderMagicOk(h));
    EXPECT_TRUE(HnmHeaderFrameSizeOk(h));
    EXPECT_EQ(h.depth, 15);
    const uint8_t* p;
    uint32_t size;
    ASSERT_TRUE(HnmFindPicturePayload(file.data(), file.size(), &p, &size));
    EXPECT_EQ(size, 30u);
    // The 64-byte file header, the 4-byte frame size and the 8-byte block header come to 76.
    EXPECT_EQ(p, file.data() + 76);
    // The payload ends at 76 + 30 = 106, so 100 bytes cut it short.
    EXPECT_FALSE(HnmFindPicturePayload(file.data(), 100, &p, &size));
    file[3] = '5';
    Put32(file, 28, 0);
    // Parsing still succeeds with a wrong magic and a zero size: it only needs the 64 bytes, and
    // the two checks below judge the values.
    ASSERT_TRUE(HnmParseHeader(file.data(), file.size(), h));
    EXPECT_FALSE(HnmHeaderMagicOk(h));
    EXPECT_FALSE(HnmHeaderFrameSizeOk(h));
    EXPECT_FALSE(HnmParseHeader(file.data(), 63, h));
}

// A valid payload of each kind, for damaging.
struct Payloads {
    std::vector<uint8_t> intra, predicted, panorama;
    std::vector<uint16_t> previous;
    Payloads() {
        const RgbaImage img = HnmNaturalPicture(640, 480, 2);
        std::vector<uint16_t> px(640 * 480), shifted(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint8_t* p = img.At(x, y);
                px[y * 640 + x] = RgbTo16(p[0], p[1], p[2], 16);
                // The second picture is the first moved two pixels to the right, with column 0
                // repeated at the left edge, which gives the predicted frame some motion to
                // encode.
                const uint8_t* q = img.At(std::max(0, x - 2), y);
                shifted[y * 640 + x] = RgbTo16(q[0], q[1], q[2], 16);
            }
        // This call fills previous, which the predicted encoder reads as its reference, so the two
        // must stay in this order.
        intra = HnmEncodeIntraPayload(px.data(), 60, 16, &previous);
        predicted = HnmEncodePredictedPayload(shifted.data(), previous.data(), 60, 16, nullptr);
        std::vector<uint16_t> pano(2048 * 768);
        // The 307200 picture pixels are repeated to fill the 1572864 of the panorama. Rows do not
        // line up, as the widths differ; the data only has to be encodable.
        for (size_t i = 0; i < pano.size(); ++i) pano[i] = px[i % px.size()];
        panorama = HnmEncodePanoramaPayload(pano.data(), 60, 16, nullptr);
    }
};
// Built once on first use and then shared, because encoding three pictures is slow to repeat. It
// is const, so tests damage copies.
const Payloads& Valid() {
    static const Payloads p;
    return p;
}

// Kind 0 is intra, 1 predicted and 2 panorama. Kinds 0 and 1 take the same call, so the payload
// itself has to tell the decoder which it is; the cases below use negative quality for intra and
// positive for predicted.
bool DecodeAs(int kind, const std::vector<uint8_t>& payload) {
    static std::vector<uint16_t> frame(640 * 480), pano(2048 * 768);
    HnmDecoderInit(16);
    if (kind == 2) return HnmDecodePanorama(payload.data(), payload.size(), pano.data());
    // A new copy for each call gives every decode the same reference picture, whatever earlier
    // calls did.
    std::vector<uint16_t> prev = Valid().previous;
    return HnmDecodeFrame(payload.data(), payload.size(), prev.data(), frame.data());
}

// The baseline for the damage tests: a rejection there means something only if the undamaged
// payloads decode.
TEST(HnmCorrupt, ValidPayloadsDecode) {
    EXPECT_TRUE(DecodeAs(0, Valid().intra)) << HnmDecodeErrorText();
    EXPECT_TRUE(DecodeAs(1, Valid().predicted)) << HnmDecodeErrorText();
    EXPECT_TRUE(DecodeAs(2, Valid().panorama)) << HnmDecodeErrorText();
}

TEST(HnmCorrupt, TruncatedAndDamagedPayloadsFailCleanly) {
    const std::vector<uint8_t>* all[3] = {&Valid().intra, &Valid().predicted, &Valid().panorama};
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<uint8_t>& v = *all[kind];
        // Cut anywhere: the streams run short, or the header itself.
        for (size_t cut :
             {size_t(0), size_t(10), size_t(23), v.size() / 3, v.size() / 2, v.size() - 9}) {
            // Cuts at 0, 10 and 23 fall inside the 24-byte header; the others leave it whole and
            // shorten the data behind it.
            std::vector<uint8_t> t(v.begin(), v.begin() + cut);
            EXPECT_FALSE(DecodeAs(kind, t)) << "kind " << kind << " cut at " << cut;
            EXPECT_STRNE(HnmDecodeErrorText(), "");
        }
        // Quality 0, and stream offsets past the payload.
        std::vector<uint8_t> q0 = v;
        Put32(q0, 0, 0);
        EXPECT_FALSE(DecodeAs(kind, q0));
        // Fields 1 to 4 are the 32-bit words at bytes 4, 8, 12 and 16. Each is set in turn to one
        // past the payload size while the others stay valid.
        for (int field = 1; field <= 4; ++field) {
            std::vector<uint8_t> off = v;
            Put32(off, 4 * field, uint32_t(v.size() + 1));
            EXPECT_FALSE(DecodeAs(kind, off)) << "field " << field;
        }
        // Random damage: no crash, whatever the result (the sanitizer build checks accesses).
        uint32_t seed = 99;
        // The seed is fixed, so every run applies the same damage and a failing round can be
        // repeated.
        for (int round = 0; round < 30; ++round) {
            std::vector<uint8_t> d = v;
            for (int i = 0; i < 8; ++i) {
                seed = seed * 1103515245 + 12345;
                // Starting at byte 24 keeps the quality and offsets intact, so the damage reaches
                // the block decoding instead of being stopped at the header.
                d[24 + (seed >> 8) % (d.size() - 24)] ^= uint8_t(seed >> 3);
            }
            DecodeAs(kind, d);
        }
    }
}

TEST(HnmCorrupt, ReservedCodesRunsPast64AndOutsideCopies) {
    struct Case {
        const char* what;
        int kind;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*write)(HnmStreamWriter&);
        int32_t quality;
        const char* failure;  // part of the expected failure text
    };
    const Case cases[] = {
        {"reserved 1111", 1, [](HnmStreamWriter& w) { w.Bits(0b1111, 4); }, 50, "reserved"},
        {"skips past 64", 0,
         [](HnmStreamWriter& w) {
             w.Bits(0b110, 3);
             w.Nibble(0);
             w.Nibble(0);
             // Coefficients start at position 1 and each code 1 skips 5, so thirteen of them reach
             // 1 + 13 * 5 = 66.
             for (int i = 0; i < 13; ++i) w.Nibble(1);
             w.Nibble(0);
         },
         -50, "past 64"},
        {"code 9 past 64", 2,
         [](HnmStreamWriter& w) {
             w.Bits(0b11, 2);
             w.Nibble(0);
             w.Nibble(0);
             for (int i = 0; i < 12; ++i) w.Nibble(1);  // k = 61
             w.Nibble(9);
             w.Nibble(0b0011);  // skip 1, then four values: k would reach 66
             for (int i = 0; i < 4; ++i) w.Nibble(0);
         },
         50, "past 64"},
        {"long vector above the picture", 0,
         [](HnmStreamWriter& w) {
             w.Bits(0b111, 3);
             w.Bits(0, 2);
             // The source row is the block's row minus 127, far above row 0. The 128 cancels the
             // column bias, so the column stays 0 and only the row is out of range.
             w.Vector(127 | (128 << 7));
         },
         -50, "outside"},
        {"motion copy above the picture", 1,
         [](HnmStreamWriter& w) {
             w.Bits(0b00, 2);
             const HnmVector* spiral = HnmSpiralTable();
             // A motion code is an index into the spiral table, so the entry for 20 rows up is
             // looked up. From block row 0 the copy would start at row -20.
             for (int i = 0; i < 4096; ++i)
                 if (spiral[i].dy == -20 && spiral[i].dx == 0) w.Code(uint16_t(i));
         },
         50, "outside"},
        {"short vector below the picture", 1,
         [](HnmStreamWriter& w) {
             // Skipping 80 * 59 + 79 = 4799 blocks leaves the last one, at row 472 and column 632.
             // Moving 31 down gives row 503, past the last row, 479.
             for (int i = 0; i < 80 * 59 + 79; ++i) w.Bits(0b110, 3);
             w.Bits(0b1110, 4);
             w.Bits(0b111, 3);
             w.Bits(0b10, 2);
             w.Vector(0);  // near (31, 31) from the last block
         },
         50, "outside"},
        {"panorama code copy below row 0", 2,
         [](HnmStreamWriter& w) {
             w.Bits(0, 1);
             w.Bits(1, 1);
             // Table index 511 is split over the code word: its low four bits go to bits 8 to 11,
             // the next four to bits 4 to 7 and the top bit to bit 0, giving 0xFF1. Bits 1 to 3
             // hold the transform, here 0.
             for (int i = 0; i < 4; ++i)
                 w.Code(uint16_t(511 >> 8 | (511 & 15) << 8 | ((511 >> 4) & 15) << 4));
         },
         50, "outside"},
        {"vector stream runs out", 0, [](HnmStreamWriter& w) { w.Bits(0b111, 3); }, -50,
         "vector stream"},
    };
    for (const Case& c : cases) {
        HnmStreamWriter w;
        c.write(w);
        // Most cases write only the start of a picture, so decoding could also fail simply because
        // the streams end. The text check below proves that the intended rule was the one that
        // stopped it.
        EXPECT_FALSE(DecodeAs(c.kind, w.Finish(c.quality))) << c.what;
        EXPECT_NE(std::strstr(HnmDecodeErrorText(), c.failure), nullptr)
            << c.what << ": " << HnmDecodeErrorText();
    }
}

}  // namespace
