// The APC codec: header checks, error codes and texts, streaming across calls and pieces,
// the encoder's overflow guard, and decoding that never leaves its buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "sound/Apc.h"

namespace {

// Asks ApcEncodedSize for the buffer size first, because ApcEncode accepts only the exact size:
// EncodeChecks shows one byte less and one byte more both refused.
std::vector<uint8_t> Encode(const std::vector<int16_t>& pcm, bool stereo, int rate = 22050) {
    int32_t size = 0;
    const int32_t bytes = int32_t(pcm.size() * 2);
    EXPECT_EQ(ApcEncodedSize(bytes, &size, stereo), 0);
    std::vector<uint8_t> out(static_cast<size_t>(size));
    EXPECT_EQ(ApcEncode(pcm.data(), bytes, out.data(), size, rate, stereo), 0);
    return out;
}

// Decodes the stream in one call. A frame is one sample for each channel, so the output holds
// frames * channels values, and ApcDecode must move p to exactly the end of them.
std::vector<int16_t> DecodeAll(const std::vector<uint8_t>& apc, int32_t frames, int channels) {
    ApcStream s;
    EXPECT_EQ(ApcOpenStream(apc.data(), apc.size(), &s), 0);
    std::vector<int16_t> out(size_t(frames * channels));
    int16_t* p = out.data();
    // Starts at -1 so that a call which never writes the count fails the check for 0 below.
    int32_t missing = -1;
    EXPECT_EQ(ApcDecode(&p, &s, frames, &missing), 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(p, out.data() + out.size());
    return out;
}

// Encoder's own reconstruction, from the reconstruction rule alone.
std::vector<int16_t> Sine(int frames, int channels, double amplitude) {
    std::vector<int16_t> pcm(size_t(frames * channels));
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The second channel runs at 0.08 radians per frame against 0.05 for the first, so
            // swapped or mixed channels give different samples.
            pcm[size_t(i * channels + c)] =
                int16_t(std::lround(amplitude * std::sin(i * (0.05 + 0.03 * c))));
        }
    }
    return pcm;
}

}  // namespace

TEST(Apc, HeaderLayoutAndInfo) {
    const std::vector<uint8_t> apc = Encode({100, -200, 300, -400, 500, -600}, true, 11025);
    // 12 bytes of PCM are three stereo frames. At four bits a sample they pack into 12 / 4 = 3
    // bytes; 32 header bytes and one spare byte bring the file to 36.
    ASSERT_EQ(apc.size(), size_t(12 / 4 + 33));
    EXPECT_EQ(std::memcmp(apc.data(), "ZELK_APC1.20", 12), 0);
    ApcHeader h;
    std::memcpy(&h, apc.data(), sizeof h);
    // The header counts frames, not single samples: six values in stereo give 3. The first frame
    // also supplies the two initial values, which the decoder starts from.
    EXPECT_EQ(h.sampleCount, 3);
    EXPECT_EQ(h.frequency, 11025);
    EXPECT_EQ(h.initialLeft, 100);
    EXPECT_EQ(h.initialRight, -200);
    EXPECT_EQ(h.stereo, 1);
    int32_t pcmSize = 0, rate = 0, stereo = 0;
    EXPECT_EQ(ApcGetInfo(apc.data(), apc.size(), &pcmSize, &rate, &stereo), 0);
    // The size is reported in bytes of decoded PCM: 3 frames * 2 channels * 2 bytes = 12.
    EXPECT_EQ(pcmSize, 12);
    EXPECT_EQ(rate, 11025);
    EXPECT_EQ(stereo, 1);
}

TEST(Apc, ErrorCodesInOrder) {
    std::vector<uint8_t> apc = Encode({1, 2, 3, 4}, false);
    int32_t a, b, c;
    EXPECT_EQ(ApcGetInfo(nullptr, 32, &a, &b, &c), ADPCMERR_INVALIDADPCMBUFPTR);
    EXPECT_EQ(ApcGetInfo(apc.data(), apc.size(), nullptr, &b, &c), ADPCMERR_INVALIDPCMSIZEPTR);
    EXPECT_EQ(ApcGetInfo(apc.data(), apc.size(), &a, nullptr, &c), ADPCMERR_INVALIDFREQUENCYPTR);
    EXPECT_EQ(ApcGetInfo(apc.data(), apc.size(), &a, &b, nullptr), ADPCMERR_INVALIDSTEREOPTR);
    // One byte less than the 32-byte header, so the file is turned down before its fields can
    // matter.
    EXPECT_EQ(ApcGetInfo(apc.data(), 31, &a, &b, &c), ADPCMERR_INVALIDFILETYPE);
    ApcStream s;
    EXPECT_EQ(ApcOpenStream(nullptr, 32, &s), ADPCMERR_INVALIDADPCMBUFPTR);
    EXPECT_EQ(ApcOpenStream(apc.data(), apc.size(), nullptr), ADPCMERR_INVALIDSTREAMSTRUCTPTR);

    std::vector<uint8_t> badVersion = apc;
    // Bytes 8 to 11 hold the version text. The magic before it stays intact, so the version has
    // its own code, 12, apart from the 11 that a wrong magic gives below.
    std::memcpy(badVersion.data() + 8, "1.21", 4);
    EXPECT_EQ(ApcGetInfo(badVersion.data(), badVersion.size(), &a, &b, &c), 12);
    EXPECT_EQ(ApcOpenStream(badVersion.data(), badVersion.size(), &s), 12);
    std::vector<uint8_t> badMagic = apc;
    badMagic[0] = 'z';
    EXPECT_EQ(ApcGetInfo(badMagic.data(), badMagic.size(), &a, &b, &c), 11);
    EXPECT_EQ(ApcOpenStream(badMagic.data(), badMagic.size(), &s), 11);

    int16_t sample = 0;
    int16_t* p = nullptr;
    // Both levels of the output pointer are checked: the address of the caller's pointer, and then
    // the pointer stored there. The last attempt to open s failed, so these calls have to be
    // answered by the argument checks alone.
    EXPECT_EQ(ApcDecode(nullptr, &s, 1, &a), ADPCMERR_INVALIDPCMBUFPTR);
    EXPECT_EQ(ApcDecode(&p, &s, 1, &a), ADPCMERR_INVALIDPCMBUFPTR);
    p = &sample;
    EXPECT_EQ(ApcDecode(&p, nullptr, 1, &a), ADPCMERR_INVALIDSTREAMSTRUCTPTR);
}

TEST(Apc, EncodeChecks) {
    const int16_t pcm[4] = {0, 0, 0, 0};
    uint8_t out[64];
    int32_t size = 0;
    // Each row gives the arguments and the expected code. The right size is bytes / 4 + 33,
    // rounded down: 8 bytes need 35 and 6 bytes need 34, so 34 and 36 for 8 bytes both give code
    // 6. Six bytes are three mono samples and pass, but in stereo they are one and a half frames
    // and give code 1.
    struct Case {
        const int16_t* pcm;
        int32_t bytes;
        uint8_t* out;
        int32_t outSize;
        int32_t stereo;
        int32_t code;
    } cases[] = {
        {nullptr, 8, out, 35, 0, 4}, {pcm, 0, out, 33, 0, 2}, {pcm, 8, nullptr, 35, 0, 8},
        {pcm, 8, out, 0, 0, 6},      {pcm, 8, out, 36, 0, 6}, {pcm, 8, out, 34, 0, 6},
        {pcm, 6, out, 34, 1, 1},     {pcm, 8, out, 35, 1, 0}, {pcm, 6, out, 34, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApcEncode(c.pcm, c.bytes, c.out, c.outSize, 22050, c.stereo), c.code)
            << c.bytes << " " << c.outSize << " " << c.stereo;
    }
    EXPECT_EQ(ApcEncodedSize(0, &size, 0), 2);
    EXPECT_EQ(ApcEncodedSize(6, &size, 1), 1);
    EXPECT_EQ(ApcEncodedSize(8, nullptr, 0), 7);
    EXPECT_EQ(ApcEncodedSize(8, &size, 0), 0);
    EXPECT_EQ(size, 35);
}

TEST(Apc, ErrorTexts) {
    char text[kApcErrorTextSize];
    ApcErrorText(6, text);
    EXPECT_STREQ(text, "Adpcm Error : ADPCMERR_INVALIDADPCMSIZE");
    ApcErrorText(13, text);
    EXPECT_STREQ(text, "Adpcm Error : Unknown Error");
    // 0 means success elsewhere in the codec, yet here it has no text of its own and reads like a
    // code out of range.
    ApcErrorText(0, text);
    EXPECT_STREQ(text, "Adpcm Error : Unknown Error");
    ApcErrorText(1, text);
    EXPECT_STREQ(text, "Adpcm Error : ADPCMERR_ODDPCMSIZE");
    ApcErrorText(12, text);
    EXPECT_STREQ(text, "Adpcm Error : ADPCMERR_INVALIDFILEVERS");
}

TEST(Apc, ThreeMonoSamplesFrameByFrameMatchOneCall) {
    const std::vector<uint8_t> apc = Encode({1000, 3000, -2000}, false);
    ASSERT_EQ(apc.size(), size_t(6 / 4 + 33));  // 2 data bytes and the spare one
    // The first two samples share byte 32, high nibble first; the third sits in the high nibble of
    // byte 33.
    EXPECT_EQ(apc[33] & 0x0F, 0);               // the odd last sample leaves the low nibble 0
    const std::vector<int16_t> whole = DecodeAll(apc, 3, 1);
    ApcStream s;
    ASSERT_EQ(ApcOpenStream(apc.data(), apc.size(), &s), 0);
    std::vector<int16_t> one(3);
    int16_t* p = one.data();
    for (int i = 0; i < 3; ++i) {
        int32_t missing = -1;
        ASSERT_EQ(ApcDecode(&p, &s, 1, &missing), 0);
        EXPECT_EQ(missing, 0);
        // The phase is 1 while a byte is half used, so it goes 1, 0, 1 over the three calls. It
        // must survive between calls, or the second sample would be read from the wrong nibble.
        EXPECT_EQ(s.phase, (i + 1) & 1);
    }
    EXPECT_EQ(one, whole);
    // Taking the high nibble already moves the position past its byte, so after three samples it
    // stands at 32 + 2 = 34, the end of the file.
    EXPECT_EQ(s.position, apc.data() + 34);
}

TEST(Apc, AskingForMoreThanRemains) {
    const std::vector<int16_t> pcm = Sine(600, 1, 8000);
    const std::vector<uint8_t> apc = Encode(pcm, false);
    ApcStream s;
    ASSERT_EQ(ApcOpenStream(apc.data(), apc.size(), &s), 0);
    std::vector<int16_t> out(1000, 77);
    int16_t* p = out.data();
    int32_t missing = 0;
    // Running out of data is not an error: the call returns 0, writes the 600 frames there are,
    // and reports the other 400 as missing.
    ASSERT_EQ(ApcDecode(&p, &s, 1000, &missing), 0);
    EXPECT_EQ(missing, 400);
    EXPECT_EQ(p, out.data() + 600);
    EXPECT_EQ(out[600], 77);  // the caller fills the rest
    EXPECT_EQ(s.remainingFrames, 0);
    // A drained stream can be asked again: all 50 frames are missing and p stays where it was.
    ASSERT_EQ(ApcDecode(&p, &s, 50, &missing), 0);
    EXPECT_EQ(missing, 50);
    EXPECT_EQ(p, out.data() + 600);
}

TEST(Apc, FullScaleSquareWaveStaysInRangeAndRoundTrips) {
    for (int channels : {1, 2}) {
        std::vector<int16_t> pcm;
        for (int i = 0; i < 4000; ++i) {
            // The signal jumps by 65535, the widest step 16 bits allow, every 37 frames. That
            // drives the step index up and the predictor towards both limits.
            const int16_t v = ((i / 37) & 1) ? 32767 : -32768;
            // The right channel mirrors the left as -1 - v, which maps -32768 to 32767 and back;
            // plain negation of -32768 would not fit in int16_t.
            for (int c = 0; c < channels; ++c) pcm.push_back(c ? int16_t(-1 - v) : v);
        }
        const std::vector<uint8_t> apc = Encode(pcm, channels == 2);
        // Walk the codes with an unclamped predictor: every reconstruction fits 16 bits.
        static const int32_t steps[89] = {
            7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,
            23,    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,
            73,    80,    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,
            230,   253,   279,   307,   337,   371,   408,   449,   494,   544,   598,   658,
            724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
            2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,
            7132,  7845,  8630,  9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
            22385, 24623, 27086, 29794, 32767};
        // Indexed by the low three bits of a code: magnitudes 0 to 3 lower the step index by one,
        // larger ones raise it by up to 8.
        static const int32_t adjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
        // The walk starts as the decoder does, from the first sample, which the header stores, and
        // from step index 0.
        int32_t pred[2] = {pcm[0], channels == 2 ? pcm[1] : 0}, index[2] = {0, 0};
        std::vector<int16_t> reconstruction;
        const int frames = int(pcm.size()) / channels;
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                // In stereo each frame has its own byte, left in the high nibble. In mono two
                // frames share a byte, the earlier one in the high nibble.
                const uint8_t byte = apc[size_t(32 + (channels == 2 ? i : i / 2))];
                const int code =
                    channels == 2 ? (c ? byte & 15 : byte >> 4) : ((i & 1) ? byte & 15 : byte >> 4);
                const int32_t s = steps[index[c]];
                // Every shift rounds down on its own, and the sum has to be built this way to
                // match bit for bit: step 7 with code 7 gives 0 + 7 + 3 + 1 = 11, while 7 * 15 / 8
                // would give 13.
                int32_t d = (s >> 3) + ((code & 4) ? s : 0) + ((code & 2) ? s >> 1 : 0) +
                            ((code & 1) ? s >> 2 : 0);
                pred[c] += (code & 8) ? -d : d;
                // Checked before the value is stored, so the cast to int16_t below cannot change
                // it.
                ASSERT_LE(pred[c], 32767);
                ASSERT_GE(pred[c], -32768);
                // Held to the 89 table entries: a small code at index 0 would otherwise lead to
                // -1.
                index[c] = std::min(88, std::max(0, index[c] + adjust[code & 7]));
                reconstruction.push_back(int16_t(pred[c]));
            }
        }
        EXPECT_EQ(DecodeAll(apc, frames, channels), reconstruction);
    }
}

TEST(Apc, PiecesAndOddSplitsDecodeAsOne) {
    for (int channels : {1, 2}) {
        const int frames = 1001;
        const std::vector<int16_t> pcm = Sine(frames, channels, 20000);
        const std::vector<uint8_t> apc = Encode(pcm, channels == 2);
        const std::vector<int16_t> whole = DecodeAll(apc, frames, channels);
        // Decoding close to the original: the codec is lossy but follows the signal.
        double err = 0;
        for (size_t i = 0; i < pcm.size(); ++i) err += std::abs(pcm[i] - whole[i]);
        // The mean error stays below 400, 2 percent of the amplitude of 20000. This ties the
        // result to the input; comparing the two decodings alone would miss an error they share.
        EXPECT_LT(err / double(pcm.size()), 400.0);

        // Pieces copied into separate buffers, each decoded with the stream pointed at it;
        // frame counts that split mono bytes in their middle.
        ApcStream s;
        // The 32 header bytes are enough to open a stream; sample data can follow later through
        // ApcStreamSetData.
        ASSERT_EQ(ApcOpenStream(apc.data(), 32, &s), 0);
        std::vector<int16_t> out(pcm.size());
        int16_t* p = out.data();
        const uint8_t* data = apc.data() + 32;
        const size_t dataBytes = apc.size() - 32;
        size_t taken = 0;
        int decoded = 0;
        // The stream points into these copies. When the outer vector grows, the inner vectors are
        // moved and keep their heap buffers, so the pointer given to the stream stays valid.
        std::vector<std::vector<uint8_t>> pieces;
        // In mono, 7 frames take 4 bytes and leave a low nibble, the next single frame uses it and
        // needs 0 bytes, and 64 frames then take 32. One round of five chunks is 325 frames, an
        // odd number, so the next round starts in the middle of a byte.
        const int chunk[] = {7, 1, 64, 3, 250};
        for (int k = 0; decoded < frames; ++k) {
            int want = std::min(chunk[k % 5], frames - decoded);
            // Bytes this many frames need beyond the pending nibble.
            size_t need = channels == 2 ? size_t(want) : size_t((want - (s.phase ? 1 : 0) + 1) / 2);
            need = std::min(need, dataBytes - taken);
            if (need > 0) {  // a pending low nibble needs no new piece
                pieces.emplace_back(data + taken, data + taken + need);
                ApcStreamSetData(&s, pieces.back().data(), pieces.back().size());
            }
            taken += need;
            int32_t missing = -1;
            ASSERT_EQ(ApcDecode(&p, &s, want, &missing), 0);
            ASSERT_EQ(missing, 0);
            decoded += want;
        }
        EXPECT_EQ(out, whole) << channels;
    }
}

TEST(Apc, DecodingStopsAtTheEndOfItsData) {
    const std::vector<int16_t> pcm = Sine(400, 1, 10000);
    std::vector<uint8_t> apc = Encode(pcm, false);
    // Claim far more frames than the data holds.
    apc[12] = 0xFF;
    // Together the four bytes at offset 12 read 0x7FFFFFFF, since the count is stored low byte
    // first.
    apc[13] = 0xFF;
    apc[14] = 0xFF;
    apc[15] = 0x7F;
    // The 50 data bytes kept hold two mono samples each, so decoding has to stop at 100 frames and
    // report 900 of the 1000 as missing, whatever the header claims.
    std::vector<uint8_t> cut(apc.begin(), apc.begin() + 32 + 50);
    ApcStream s;
    ASSERT_EQ(ApcOpenStream(cut.data(), cut.size(), &s), 0);
    std::vector<int16_t> out(1000);
    int16_t* p = out.data();
    int32_t missing = 0;
    ASSERT_EQ(ApcDecode(&p, &s, 1000, &missing), 0);
    EXPECT_EQ(p - out.data(), 100);
    EXPECT_EQ(missing, 900);
    // A negative count holds nothing.
    apc[15] = 0x80;
    // The count is now 0x80FFFFFF, negative as int32_t. The uncut data is passed here, so it is
    // the count that leaves all 10 frames missing.
    ASSERT_EQ(ApcOpenStream(apc.data(), apc.size(), &s), 0);
    p = out.data();
    ASSERT_EQ(ApcDecode(&p, &s, 10, &missing), 0);
    EXPECT_EQ(missing, 10);
}
