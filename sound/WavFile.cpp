/*
 * Parses WAV headers and converts between WAV files, 16-bit samples and APC data. WavReadHeader
 * walks the chunks with bounds-checked reads and leaves the file at the samples, which WavReadFile
 * then loads in one read. WavSamples16 turns such a result into whole 16-bit frames, and
 * WavEncodeApc passes those to the APC encoder. In the other direction WavBuild lays out a file in
 * memory and WavWriteFile stores it. The functions share no state, and the readers fill their
 * output only on success.
 */
#include "sound/WavFile.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "base/ByteIo.h"
#include "sound/Apc.h"

namespace {

using byte_io::Rd16;
using byte_io::Rd32;
using byte_io::Wr16;
using byte_io::Wr32;

// All or nothing: a range that passes the end of the file is refused before seeking, so an absurd
// chunk size simply ends the walk in WavReadHeader.
bool ReadAt(std::FILE* file, int64_t position, void* out, size_t bytes, int64_t fileSize) {
    if (position < 0 || position + int64_t(bytes) > fileSize) return false;
    if (std::fseek(file, long(position), SEEK_SET) != 0) return false;
    return std::fread(out, 1, bytes, file) == bytes;
}

// Stores the pointer only, so text must outlive the call; WavReadFile reads it after closing the
// file. The callers pass literals.
bool Fail(const char** why, const char* text) {
    if (why) *why = text;
    return false;
}

}  // namespace

bool WavReadHeader(std::FILE* file, WavInfo* info, const char** why) {
    if (!file || !info) return Fail(why, "cannot read the file");
    if (std::fseek(file, 0, SEEK_END) != 0) return Fail(why, "cannot read the file");
    const int64_t fileSize = std::ftell(file);
    if (fileSize < 0) return Fail(why, "cannot read the file");

    uint8_t riff[12];
    if (!ReadAt(file, 0, riff, 12, fileSize) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return Fail(why, "not a RIFF WAVE file");
    }
    // The chunk after "WAVE" is the format, whatever its name.
    uint8_t chunk[8];
    uint8_t format[16];
    // The 16 format bytes are read whatever size the chunk states; the stated size only decides
    // where the next chunk is looked for.
    if (!ReadAt(file, 12, chunk, 8, fileSize) || !ReadAt(file, 20, format, 16, fileSize)) {
        return Fail(why, "the file ends inside the format chunk");
    }
    WavInfo result;
    result.formatTag = Rd16(format);
    result.channels = Rd16(format + 2);
    result.rate = int32_t(Rd32(format + 4));
    result.bytesPerSecond = int32_t(Rd32(format + 8));
    result.blockAlign = Rd16(format + 12);
    result.bits = Rd16(format + 14);
    if (result.channels == 0) return Fail(why, "the format has 0 channels");
    if (result.channels > 2) return Fail(why, "the format has more than 2 channels");
    // A stored rate of 2^31 or more turns negative in the cast and is refused here as well.
    if (result.rate <= 0) return Fail(why, "the format has a rate of 0 Hz");
    if (result.bits != 8 && result.bits != 16) {
        return Fail(why, "the format's bits per sample are neither 8 nor 16");
    }

    // The format body starts at 20, so a size of 16 puts the next chunk at 36 and a size of 18
    // puts it at 38.
    int64_t p = 20 + int64_t(Rd32(chunk + 4));
    // Each round moves p on by at least the 8 header bytes, so even zero-sized chunks cannot keep
    // the loop going. 64-bit positions keep large sizes from wrapping.
    for (;;) {
        if (!ReadAt(file, p, chunk, 4, fileSize)) {
            return Fail(why, "no data chunk before the end of the file");
        }
        if (std::memcmp(chunk, "data", 4) == 0) break;
        if (!ReadAt(file, p + 4, chunk + 4, 4, fileSize)) {
            return Fail(why, "no data chunk before the end of the file");
        }
        // No pad byte is skipped after an odd-sized chunk.
        p += 8 + int64_t(Rd32(chunk + 4));
    }
    if (!ReadAt(file, p + 4, chunk + 4, 4, fileSize)) {
        return Fail(why, "the file ends inside the data chunk's header");
    }
    result.dataOffset = p + 8;
    result.dataClaimed = Rd32(chunk + 4);
    const int64_t there = fileSize - result.dataOffset;
    // A chunk claiming 1000 bytes at offset 44 of a 544-byte file gives 500. The difference cannot
    // be negative, because the read above proved that the chunk header lies inside the file.
    result.dataBytes = int64_t(result.dataClaimed) < there ? result.dataClaimed : uint32_t(there);
    if (std::fseek(file, long(result.dataOffset), SEEK_SET) != 0) {
        return Fail(why, "cannot read the file");
    }
    *info = result;
    return true;
}

bool WavReadFile(const std::string& hostPath, WavData* out, std::string* why) {
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (!file) {
        if (why) *why = "cannot open " + hostPath;
        return false;
    }
    WavData data;
    const char* reason = nullptr;
    bool ok = WavReadHeader(file, &data.info, &reason);
    if (ok) {
        data.pcm.resize(data.info.dataBytes);
        // dataBytes is already capped to the file's length, so a short count here means a read
        // error, not a truncated file.
        ok = std::fread(data.pcm.data(), 1, data.pcm.size(), file) == data.pcm.size();
        if (!ok) reason = "cannot read the samples";
    }
    std::fclose(file);
    if (!ok) {
        if (why) *why = reason ? reason : "cannot read the file";
        return false;
    }
    *out = std::move(data);
    return true;
}

std::vector<uint8_t> WavBuild(const void* pcm, size_t bytes, int32_t rate, int32_t bits,
                              int32_t channels) {
    const uint16_t blockAlign = uint16_t(bits / 8 * channels);
    uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    Wr32(h + 4, uint32_t(36 + bytes));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Wr32(h + 16, 16);
    Wr16(h + 20, 1);
    Wr16(h + 22, uint16_t(channels));
    Wr32(h + 24, uint32_t(rate));
    // For 16-bit stereo at 22050 Hz, blockAlign is 4 and this is 88200.
    Wr32(h + 28, uint32_t(rate) * blockAlign);
    Wr16(h + 32, blockAlign);
    Wr16(h + 34, uint16_t(bits));
    std::memcpy(h + 36, "data", 4);
    Wr32(h + 40, uint32_t(bytes));
    std::vector<uint8_t> v(44 + bytes);
    std::memcpy(v.data(), h, 44);
    // With bytes at 0, pcm may be null.
    if (bytes) std::memcpy(v.data() + 44, pcm, bytes);
    return v;
}

bool WavWriteFile(const std::string& hostPath, const void* pcm, size_t bytes, int32_t rate,
                  int32_t bits, int32_t channels) {
    const std::vector<uint8_t> v = WavBuild(pcm, bytes, rate, bits, channels);
    std::FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(v.data(), 1, v.size(), file) == v.size();
    // fclose stands first so that the file is closed even after a failed write; its own result
    // counts because buffered data may only reach the disk then.
    return std::fclose(file) == 0 && ok;
}

std::vector<int16_t> WavSamples16(const WavData& wav) {
    std::vector<int16_t> out;
    const uint8_t* p = wav.pcm.data();
    if (wav.info.bits == 8) {
        out.resize(wav.pcm.size());
        // Unsigned 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t((int32_t(p[i]) - 128) * 256);
    } else {
        out.resize(wav.pcm.size() / 2);
        for (size_t i = 0; i < out.size(); ++i) {
            // Low byte first: 0x34, 0x12 gives 0x1234. An odd last byte was dropped by the halving
            // above.
            out[i] = int16_t(uint16_t(p[2 * i] | p[2 * i + 1] << 8));
        }
    }
    // Whole frames only.
    const size_t channels = size_t(wav.info.channels > 0 ? wav.info.channels : 1);
    out.resize(out.size() / channels * channels);
    return out;
}

bool WavEncodeApc(const WavData& wav, std::vector<uint8_t>* apc, std::string* why) {
    const std::vector<int16_t> pcm = WavSamples16(wav);
    const int32_t stereo = wav.info.channels == 2 ? 1 : 0;
    if (pcm.empty()) {
        if (why) *why = "the file holds no samples";
        return false;
    }
    // Measured after widening, so an 8-bit file counts at twice its stored size.
    if (pcm.size() * 2 > size_t(INT32_MAX)) {
        if (why) *why = "the file is too long for APC";
        return false;
    }
    const int32_t bytes = int32_t(pcm.size() * 2);
    int32_t size = 0;
    int32_t code = ApcEncodedSize(bytes, &size, stereo);
    if (code == 0) {
        // ApcEncode wants exactly the size ApcEncodedSize gave: 1000 PCM bytes need 283. From here
        // on apc is overwritten, even if the encoding then fails.
        apc->assign(size_t(size), 0);
        code = ApcEncode(pcm.data(), bytes, apc->data(), size, wav.info.rate, stereo);
    }
    if (code != 0) {
        char text[kApcErrorTextSize];
        ApcErrorText(code, text);
        if (why) *why = text;
        return false;
    }
    return true;
}
