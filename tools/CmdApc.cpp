// apc info|decode|encode: the cut-scenes' ADPCM sound format.
#include <cstdio>
#include <string>
#include <vector>

#include "sound/Apc.h"
#include "sound/WavFile.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"

namespace {

// Implements the apc command, which describes an APC file, turns it into WAV or raw samples, or
// encodes a WAV file. Info and decode share one routine that reads, checks and decodes the whole
// stream into memory before anything is printed or written. Status 0 means success, 1 a failure
// reported on stderr, and 2 wrong usage, for which the entry point prints the help.
int Fail(const std::string& line) {
    std::fprintf(stderr, "vorlanque-tools apc: %s\n", line.c_str());
    return 1;
}

std::string CodeText(int32_t code) {
    char text[kApcErrorTextSize];
    ApcErrorText(code, text);
    return text;
}

// The whole stream as interleaved 16-bit samples; false with the reason.
bool DecodeFile(const std::string& path, std::vector<int16_t>* pcm, int32_t* rate,
                int32_t* channels, std::string* why) {
    std::vector<uint8_t> file;
    if (!ReadFileBytes(path, file)) {
        *why = path + ": cannot read the file";
        return false;
    }
    int32_t pcmSize = 0, stereo = 0;
    int32_t code = ApcGetInfo(file.data(), file.size(), &pcmSize, rate, &stereo);
    ApcStream stream;
    // The stream is opened only if the header was accepted, so code keeps the first error.
    if (code == 0) code = ApcOpenStream(file.data(), file.size(), &stream);
    if (code != 0) {
        *why = path + ": " + CodeText(code);
        return false;
    }
    *channels = stereo ? 2 : 1;
    const int32_t frames = stream.totalFrames;
    // The header's count is trusted only as far as the data can hold it.
    const size_t dataBytes = file.size() - kApcHeaderSize;
    // A sample takes four bits, so a byte holds one stereo frame or two mono frames: 1000 data
    // bytes allow 1000 stereo or 2000 mono frames.
    const size_t possible = stereo ? dataBytes : 2 * dataBytes;
    // This comes before the allocation, so a false count cannot demand a huge buffer. A negative
    // count becomes a very large size_t and is refused here too.
    if (size_t(frames) > possible) {
        *why = path + ": the stream ends after " + std::to_string(possible) + " of " +
               std::to_string(frames) + " frames";
        return false;
    }
    pcm->assign(size_t(frames) * size_t(*channels), 0);
    int16_t* out = pcm->data();
    int32_t missing = 0;
    if (frames > 0) ApcDecode(&out, &stream, frames, &missing);
    return true;
}

int Info(const ToolArgs& args) {
    if (args.size() != 2) return 2;
    std::vector<int16_t> pcm;
    int32_t rate = 0, channels = 0;
    std::string why;
    // Info decodes the samples as well, so a stream shorter than its header says is an error here
    // and not just in decode.
    if (!DecodeFile(args[1], &pcm, &rate, &channels, &why)) return Fail(why);
    // Samples are interleaved, and channels is 1 or 2 after a successful decode, so the division
    // is exact and never by zero.
    const size_t frames = pcm.size() / size_t(channels);
    std::printf("%s: APC 1.20, %s, %d Hz, %zu frames (%.3f s)\n", args[1].c_str(),
                channels == 2 ? "stereo" : "mono", rate, frames,
                rate > 0 ? double(frames) / rate : 0.0);
    return 0;
}

int Decode(const ToolArgs& args) {
    bool raw = false;
    std::vector<std::string> names;
    for (size_t i = 1; i < args.size(); ++i) {
        // The option may stand before, between or after the two names. Another word starting with
        // dashes counts as a name.
        if (args[i] == "--raw") {
            raw = true;
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2) return 2;
    std::vector<int16_t> pcm;
    int32_t rate = 0, channels = 0;
    std::string why;
    if (!DecodeFile(names[0], &pcm, &rate, &channels, &why)) return Fail(why);
    // The samples are laid out low byte first here, so raw and WAV output carry the same sample
    // bytes.
    const std::vector<uint8_t> bytes =
        Le16Bytes(reinterpret_cast<const uint16_t*>(pcm.data()), pcm.size());
    const bool ok = raw ? WriteFileBytes(names[1], bytes)
                        : WavWriteFile(names[1], bytes.data(), bytes.size(), rate, 16, channels);
    if (!ok) return Fail(names[1] + ": cannot write the file");
    return 0;
}

int Encode(const ToolArgs& args) {
    if (args.size() != 3) return 2;
    WavData wav;
    std::string why;
    if (!WavReadFile(args[1], &wav, &why)) return Fail(args[1] + ": " + why);
    std::vector<uint8_t> apc;
    if (!WavEncodeApc(wav, &apc, &why)) return Fail(args[1] + ": " + why);
    if (!WriteFileBytes(args[2], apc)) {
        return Fail(args[2] + ": cannot write the file");
    }
    return 0;
}

}  // namespace

int ToolApc(const ToolArgs& args) {
    // Usage is the starting result, so an empty command line or an unknown word ends in the help
    // text, as does a wrong number of arguments reported by a subcommand.
    int result = 2;
    if (!args.empty() && args[0] == "info") result = Info(args);
    if (!args.empty() && args[0] == "decode") result = Decode(args);
    if (!args.empty() && args[0] == "encode") result = Encode(args);
    if (result == 2) std::fputs(ToolApcHelp(), stderr);
    return result;
}

const char* ToolApcHelp() {
    return "  apc info FILE.apc          channels, rate and length of an APC sound\n"
           "  apc decode IN.apc OUT [--raw]\n"
           "                             decode to a 16-bit WAV file, or with --raw to raw\n"
           "                             16-bit little-endian interleaved samples\n"
           "  apc encode IN.wav OUT.apc  encode a WAV file (8 or 16 bits, mono or stereo)\n";
}
