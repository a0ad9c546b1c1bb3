/*
 * Encodes 16-bit PCM to 4-bit IMA-style ADPCM behind a small header, and decodes it again in
 * pieces of any size. Encoder and decoder run the same recurrence: a code and the current step
 * give a delta that moves the predictor, and the code then moves the step index. They stay in step
 * because the encoder predicts from its own reconstructed samples and starts from the predictors
 * it stores in the header. For decoding, ApcOpenStream fills an ApcStream, ApcDecode advances it
 * call by call, and ApcStreamSetData points it at further bytes in between.
 */
#include "sound/Apc.h"

#include <cstdio>
#include <cstring>

#include "base/ByteIo.h"

namespace {

using byte_io::Rd32;
using byte_io::Wr32;

// Neither array ends in a null, so they are copied and compared by explicit length, not as
// strings.
constexpr char kMagic[8] = {'Z', 'E', 'L', 'K', '_', 'A', 'P', 'C'};
constexpr char kVersion[4] = {'1', '.', '2', '0'};

constexpr int32_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Indexed by a code's low three bits. Small magnitudes (0 to 3) move the step index down by one,
// large ones (4 to 7) move it up by 2 to 8, so the step follows the signal's loudness.
constexpr int32_t kIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// Replacement codes when a reconstruction leaves the 16-bit range.
constexpr uint8_t kHigh[16] = {9, 0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 15};
// kHigh leads to codes with a lower result and kLow to codes with a higher one, crossing the sign
// when needed: kHigh goes 1, 0, 9 and kLow goes 9, 0, 1.
constexpr uint8_t kLow[16] = {1, 2, 3, 4, 5, 6, 7, 7, 1, 0, 9, 10, 11, 12, 13, 14};

// Looked up by error code, so the order has to match the codes' values. Entry 0 is null and must
// not be printed.
const char* const kNames[13] = {
    nullptr,
    "ADPCMERR_ODDPCMSIZE",
    "ADPCMERR_INVALIDPCMSIZE",
    "ADPCMERR_INVALIDPCMSIZEPTR",
    "ADPCMERR_INVALIDPCMBUFPTR",
    "ADPCMERR_INVALIDFREQUENCYPTR",
    "ADPCMERR_INVALIDADPCMSIZE",
    "ADPCMERR_INVALIDADPCMSIZEPTR",
    "ADPCMERR_INVALIDADPCMBUFPTR",
    "ADPCMERR_INVALIDSTEREOPTR",
    "ADPCMERR_INVALIDSTREAMSTRUCTPTR",
    "ADPCMERR_INVALIDFILETYPE",
    "ADPCMERR_INVALIDFILEVERS",
};

// Bit 8 is the sign; bits 4, 2 and 1 add the whole, half and quarter step to a base of an eighth.
// Code 5 at step 16 gives 2 + 16 + 4 = 22, and code 13 gives -22.
constexpr int32_t Delta(int32_t code, int32_t step) {
    int32_t delta = step >> 3;
    if (code & 4) delta += step;
    if (code & 2) delta += step >> 1;
    if (code & 1) delta += step >> 2;
    return (code & 8) ? -delta : delta;
}

// The clamp keeps the index inside kStepTable: 0 with code 0 stays 0, and 87 with code 7 would be
// 95 and becomes 88.
constexpr int32_t NextIndex(int32_t index, int32_t code) {
    index += kIndexTable[code & 7];
    return index < 0 ? 0 : index > 88 ? 88 : index;
}

// The decoder's per-step work folded into two tables by step index and code: the delta, and
// the next step index.
struct DecodeTables {
    int32_t delta[89][16];
    uint8_t next[89][16];
    // Runs at compile time, as kDecode is constexpr. It uses the encoder's own Delta and
    // NextIndex, so both directions share one set of rules.
    constexpr DecodeTables() : delta(), next() {
        for (int i = 0; i < 89; ++i) {
            for (int k = 0; k < 16; ++k) {
                delta[i][k] = Delta(k, kStepTable[i]);
                next[i][k] = uint8_t(NextIndex(i, k));
            }
        }
    }
};
constexpr DecodeTables kDecode;

int32_t CheckHeader(const uint8_t* h, size_t available) {
    // The size is tested first, so a short buffer is not read; it is reported as a wrong file
    // type.
    if (available < size_t(kApcHeaderSize) || std::memcmp(h, kMagic, 8) != 0) {
        return ADPCMERR_INVALIDFILETYPE;
    }
    if (std::memcmp(h + 8, kVersion, 4) != 0) return ADPCMERR_INVALIDFILEVERS;
    return ADPCMERR_OK;
}

// One channel's encoder state.
struct Encoder {
    int32_t predictor;
    int32_t index = 0;

    // Quantizes the distance from the predictor to x, then moves the predictor by what the decoder
    // will add. With predictor 0, index 0 (step 7) and x = 10: 10 >= 7 sets 4 and leaves 3, 3 >= 3
    // sets 2 and leaves 0. Code 6 gives 7 + 3 = 10, and the index becomes 6.
    uint8_t Code(int32_t x) {
        const int32_t step = kStepTable[index];
        int32_t d = x - predictor;
        // Two 16-bit values can lie up to 65535 apart, so the difference is limited before it is
        // quantized.
        if (d > 32767) d = 32767;
        if (d < -32768) d = -32768;
        int32_t k = 0;
        if (d < 0) {
            k = 8;
            d = -d;
        }
        if (d >= step) {
            k |= 4;
            d -= step;
        }
        if (d >= step >> 1) {
            k |= 2;
            d -= step >> 1;
        }
        if (d >= step >> 2) k |= 1;
        int32_t r = predictor + Delta(k, step);
        // The decoder wraps instead of clamping, so a code that overshoots would turn into a loud
        // jump. The loop ends because the predictor is in range and kHigh reaches a code with a
        // negative delta.
        while (r > 32767) {
            k = kHigh[k];
            r = predictor + Delta(k, step);
        }
        while (r < -32768) {
            k = kLow[k];
            r = predictor + Delta(k, step);
        }
        // Keeps the reconstructed sample, not x. Predicting from x would let the decoder drift
        // away from the encoder.
        predictor = r;
        index = NextIndex(index, k);
        return uint8_t(k);
    }
};

}  // namespace

int32_t ApcEncodedSize(int32_t pcmSize, int32_t* outSize, int32_t stereo) {
    if (pcmSize <= 0) return ADPCMERR_INVALIDPCMSIZE;
    if (stereo && (pcmSize % 4) != 0) return ADPCMERR_ODDPCMSIZE;
    if (!outSize) return ADPCMERR_INVALIDADPCMSIZEPTR;
    *outSize = pcmSize / 4 + 33;
    return ADPCMERR_OK;
}

int32_t ApcEncode(const int16_t* pcm, int32_t pcmSize, uint8_t* out, int32_t outSize,
                  int32_t frequency, int32_t stereo) {
    if (!pcm) return ADPCMERR_INVALIDPCMBUFPTR;
    if (pcmSize <= 0) return ADPCMERR_INVALIDPCMSIZE;
    if (!out) return ADPCMERR_INVALIDADPCMBUFPTR;
    // The size must be exactly what ApcEncodedSize gives, not merely large enough.
    if (outSize <= 0 || outSize != pcmSize / 4 + 33) return ADPCMERR_INVALIDADPCMSIZE;
    if (stereo && (pcmSize % 4) != 0) return ADPCMERR_ODDPCMSIZE;

    // A mono size that is odd loses its last byte: 11 bytes hold 5 samples.
    const int32_t frames = stereo ? pcmSize / 4 : pcmSize / 2;
    // The predictors start at the first frame (a single byte of PCM holds no sample).
    const int32_t firstLeft = frames > 0 ? pcm[0] : 0;
    // The earlier checks guarantee at least 4 bytes in stereo, so pcm[1] exists.
    const int32_t firstRight = stereo ? pcm[1] : 0;
    std::memcpy(out, kMagic, 8);
    std::memcpy(out + 8, kVersion, 4);
    Wr32(out + 12, uint32_t(frames));
    Wr32(out + 16, uint32_t(frequency));
    Wr32(out + 20, uint32_t(firstLeft));
    Wr32(out + 24, uint32_t(firstRight));
    Wr32(out + 28, stereo ? 1u : 0u);
    // The size can include a byte that no code fills: 8 bytes of mono PCM make 4 codes in 2 bytes,
    // while 8 / 4 + 33 leaves 3 after the 32 bytes of header fields.
    std::memset(out + kApcHeaderSize, 0, size_t(outSize - kApcHeaderSize));

    Encoder left{firstLeft};
    Encoder right{firstRight};
    uint8_t* data = out + kApcHeaderSize;
    if (stereo) {
        for (int32_t i = 0; i < frames; ++i) {
            const uint8_t l = left.Code(pcm[2 * i]);
            const uint8_t r = right.Code(pcm[2 * i + 1]);
            data[i] = uint8_t(l << 4 | r);
        }
    } else {
        for (int32_t i = 0; i < frames; ++i) {
            const uint8_t k = left.Code(pcm[i]);
            // Even samples take the high nibble and overwrite the byte; odd ones are ORed into the
            // low nibble, so the order matters.
            if ((i & 1) == 0) {
                data[i >> 1] = uint8_t(k << 4);
            } else {
                data[i >> 1] |= k;
            }
        }
    }
    return ADPCMERR_OK;
}

int32_t ApcGetInfo(const void* header, size_t available, int32_t* pcmSize, int32_t* frequency,
                   int32_t* stereo) {
    if (!header) return ADPCMERR_INVALIDADPCMBUFPTR;
    if (!pcmSize) return ADPCMERR_INVALIDPCMSIZEPTR;
    if (!frequency) return ADPCMERR_INVALIDFREQUENCYPTR;
    if (!stereo) return ADPCMERR_INVALIDSTEREOPTR;
    const uint8_t* h = static_cast<const uint8_t*>(header);
    // On an error the three outputs keep their old values.
    if (int32_t error = CheckHeader(h, available)) return error;
    const int32_t isStereo = int32_t(Rd32(h + 28) & 1);
    *pcmSize = int32_t(Rd32(h + 12) * (isStereo ? 4u : 2u));
    *frequency = int32_t(Rd32(h + 16));
    *stereo = isStereo;
    return ADPCMERR_OK;
}

int32_t ApcOpenStream(const void* data, size_t available, ApcStream* stream) {
    if (!data) return ADPCMERR_INVALIDADPCMBUFPTR;
    if (!stream) return ADPCMERR_INVALIDSTREAMSTRUCTPTR;
    const uint8_t* h = static_cast<const uint8_t*>(data);
    if (int32_t error = CheckHeader(h, available)) return error;
    // Built in a local and copied at the end, so a failed open leaves the caller's stream as it
    // was.
    ApcStream s;
    s.stereo = int32_t(Rd32(h + 28) & 1);
    s.position = h + kApcHeaderSize;
    s.end = h + available;
    s.phase = 0;
    s.frequency = int32_t(Rd32(h + 16));
    // A negative count on disk can hold no frames.
    const int32_t count = int32_t(Rd32(h + 12));
    s.totalFrames = count < 0 ? 0 : count;
    s.remainingFrames = s.totalFrames;
    s.leftPredictor = int32_t(Rd32(h + 20));
    s.rightPredictor = int32_t(Rd32(h + 24));
    s.leftIndex = s.rightIndex = 0;
    s.savedByte = 0;
    *stream = s;
    return ADPCMERR_OK;
}

// Replaces the byte range alone. Predictors, step indices and a pending low nibble carry over, so
// a mono stream may be split between any two bytes. Null data makes the next decode deliver
// nothing.
void ApcStreamSetData(ApcStream* stream, const void* data, size_t size) {
    if (!stream) return;
    stream->position = static_cast<const uint8_t*>(data);
    stream->end = data ? stream->position + size : nullptr;
}

// Delivers the smallest of the frames wanted, the frames remaining and the frames the bytes allow,
// and advances *output past them. Running short is not an error; missingOut receives the
// shortfall.
int32_t ApcDecode(int16_t** output, ApcStream* stream, int32_t wanted, int32_t* missingOut) {
    if (!output || !*output) return ADPCMERR_INVALIDPCMBUFPTR;
    if (!stream) return ADPCMERR_INVALIDSTREAMSTRUCTPTR;
    if (wanted < 0) wanted = 0;
    int32_t remaining = stream->remainingFrames < 0 ? 0 : stream->remainingFrames;
    int32_t n = wanted < remaining ? wanted : remaining;

    int16_t* out = *output;
    const uint8_t* pos = stream->position;
    const uint8_t* end = stream->end;
    int32_t phase = stream->phase;
    uint8_t saved = stream->savedByte;
    int32_t lp = stream->leftPredictor, rp = stream->rightPredictor;
    int32_t li = stream->leftIndex, ri = stream->rightIndex;
    // An index outside the step table starts again at 0. The stored sample is the predictor's
    // low 16 bits: keeping the predictors to 16 bits gives the same samples and lets no stream
    // overflow.
    if (li < 0 || li > 88) li = 0;
    if (ri < 0 || ri > 88) ri = 0;
    lp = int16_t(uint16_t(lp));
    rp = int16_t(uint16_t(rp));

    // The bytes this call may read bound the frames it can decode.
    if (end) {
        const int64_t bytes = pos && end > pos ? end - pos : 0;
        int64_t limit;
        if (stream->stereo) {
            limit = bytes;
        } else {
            // A mono byte holds two frames, and a pending nibble adds one: 3 bytes with a nibble
            // waiting allow 7. With a null end and a position set, no byte limit applies and the
            // caller must supply enough data.
            limit = 2 * bytes + ((phase & 1) ? 1 : 0);
        }
        if (limit < n) n = int32_t(limit);
    } else if (!pos) {
        n = 0;
    }

    if (stream->stereo) {
        for (int32_t i = 0; i < n; ++i) {
            saved = *pos++;
            const int32_t kl = saved >> 4;
            const int32_t kr = saved & 15;
            // The casts wrap to 16 bits instead of clamping: 32760 + 22 = 32782 becomes -32754.
            // Streams from ApcEncode avoid such sums.
            lp = int16_t(uint16_t(lp + kDecode.delta[li][kl]));
            li = kDecode.next[li][kl];
            rp = int16_t(uint16_t(rp + kDecode.delta[ri][kr]));
            ri = kDecode.next[ri][kr];
            out[0] = int16_t(lp);
            out[1] = int16_t(rp);
            out += 2;
        }
        // A frame always takes a whole byte: the phase is back where it was.
    } else {
        int32_t i = 0;
        // The pending low nibble first, then whole bytes, then a lone high nibble.
        if (n > 0 && phase) {
            const int32_t k = saved & 15;
            lp = int16_t(uint16_t(lp + kDecode.delta[li][k]));
            li = kDecode.next[li][k];
            *out++ = int16_t(lp);
            phase = 0;
            i = 1;
        }
        // With n = 4 and a pending nibble, i starts at 1, one whole byte gives frames 1 and 2, and
        // frame 3 is left for the lone nibble below.
        for (; i + 1 < n; i += 2) {
            saved = *pos++;
            const int32_t hi = saved >> 4, lo = saved & 15;
            lp = int16_t(uint16_t(lp + kDecode.delta[li][hi]));
            li = kDecode.next[li][hi];
            out[0] = int16_t(lp);
            lp = int16_t(uint16_t(lp + kDecode.delta[li][lo]));
            li = kDecode.next[li][lo];
            out[1] = int16_t(lp);
            out += 2;
        }
        if (i < n) {
            saved = *pos++;
            const int32_t k = saved >> 4;
            lp = int16_t(uint16_t(lp + kDecode.delta[li][k]));
            li = kDecode.next[li][k];
            *out++ = int16_t(lp);
            // The byte is already consumed; its low nibble waits in savedByte for the next call.
            phase = 1;
        }
    }

    *output = out;
    stream->position = pos;
    stream->phase = phase;
    stream->savedByte = saved;
    stream->leftPredictor = lp;
    stream->rightPredictor = rp;
    stream->leftIndex = li;
    stream->rightIndex = ri;
    stream->remainingFrames = remaining - n;
    if (missingOut) *missingOut = wanted - n;
    return ADPCMERR_OK;
}

void ApcErrorText(int32_t code, char* out) {
    if (!out) return;
    // Code 0 also gets the unknown text, which keeps the null entry away from %s. The caller's
    // buffer must hold kApcErrorTextSize bytes.
    const char* name = (code >= 1 && code <= 12) ? kNames[code] : "Unknown Error";
    std::snprintf(out, kApcErrorTextSize, "Adpcm Error : %s", name);
}
