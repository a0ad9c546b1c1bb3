// hns encode | play: cut-scene videos.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/WavFile.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/HnmEncoder.h"
#include "tools/HnsPlay.h"
#include "tools/PngIo.h"

namespace {

int Fail(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools hns: %s\n", text.c_str());
    return 1;
}

int Usage(const char* text) {
    std::fprintf(stderr, "vorlanque-tools hns: %s\n%s", text, ToolHnsHelp());
    return 2;
}

// 16-bit samples at a rate the container can state; other rates are resampled to 22050 Hz.
bool LoadSound(const std::string& path, HnsVideo& video, std::string& error) {
    WavData wav;
    if (!WavReadFile(path, &wav, &error)) return false;
    const int ch = wav.info.channels;
    std::vector<int16_t> pcm = WavSamples16(wav);
    int rate = wav.info.rate;
    if (rate != 22050 && rate != 44100 && rate != 66150) {
        // Samples of all channels are interleaved, so the count is divided by the channels to get
        // the frames in time.
        const size_t inFrames = pcm.size() / ch;
        const size_t outFrames = size_t(double(inFrames) * 22050 / rate);
        std::vector<int16_t> res(outFrames * ch);
        for (size_t i = 0; i < outFrames; ++i) {
            // Position of output frame i in the input, usually between two samples. From 48000 Hz,
            // frame 1 falls at 48000 / 22050, about 2.18, so it mixes samples 2 and 3 with weights
            // of about 0.82 and 0.18.
            const double p = double(i) * rate / 22050;
            // Both indexes are held at the last input frame, so the end of the sound repeats its
            // last sample and does not read past the buffer. An empty sound gives no output frames
            // and never gets here.
            const size_t a = std::min(size_t(p), inFrames - 1), b = std::min(a + 1, inFrames - 1);
            const double f = p - double(a);
            for (int c = 0; c < ch; ++c)
                res[i * ch + c] = int16_t(pcm[a * ch + c] * (1 - f) + pcm[b * ch + c] * f);
        }
        pcm.swap(res);
        rate = 22050;
    }
    video.pcm = std::move(pcm);
    video.rate = rate;
    video.channels = ch;
    return true;
}

// Collects the options, loads the pictures and the optional sound into one HnsVideo, and encodes
// that in a single call. All frames are held in memory until then, so memory use grows with the
// length of the video.
int Encode(const ToolArgs& args) {
    std::string frames, audio, out;
    HnsVideo video;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as a whole number from lo to hi. It captures i by reference, so
        // the value is consumed from the outer loop too; v is changed only on success, and a
        // missing value counts as a bad one.
        auto number = [&](int lo, int hi, int& v) {
            if (i + 1 >= args.size()) return false;
            char* end;
            const long n = std::strtol(args[++i].c_str(), &end, 10);
            if (*end || n < lo || n > hi) return false;
            v = int(n);
            return true;
        };
        if (a == "--frames" && i + 1 < args.size()) {
            frames = args[++i];
        } else if (a == "--audio" && i + 1 < args.size()) {
            audio = args[++i];
        } else if (a == "--quality") {
            if (!number(1, 100, video.quality)) return Usage("--quality takes 1 to 100");
        } else if (a == "--fps") {
            if (!number(1, 100, video.fps)) return Usage("--fps takes 1 to 100");
        } else if (a == "--pixels" && i + 1 < args.size()) {
            video.pixelBits = PixelBitsOf(args[++i]);
            if (!video.pixelBits) return Usage("--pixels takes 565 or 555");
        } else if (!a.empty() && a[0] == '-') {
            // Known options that lack their value also end here, so a last --frames is reported as
            // unknown.
            return Usage(("unknown option " + a).c_str());
        } else if (out.empty()) {
            out = a;
        } else {
            return Usage("encode takes one OUT.hns");
        }
    }
    if (frames.empty() || out.empty()) return Usage("encode needs --frames FOLDER and OUT.hns");
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty loop and no exception.
    // That is why ec is tested before the empty list below; otherwise the message would say there
    // are no PNGs.
    for (const auto& e : std::filesystem::directory_iterator(frames, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (e.is_regular_file() && ext == ".png") names.push_back(e.path().string());
    }
    if (ec) return Fail("cannot read folder '" + frames + "'");
    if (names.empty()) return Fail("no PNG frames in '" + frames + "'");
    // Directory order is not defined, so the names are sorted to fix the frame order. The
    // comparison is by character: frame10.png comes before frame2.png, so numbers need leading
    // zeros.
    std::sort(names.begin(), names.end());
    std::string error;
    for (const std::string& name : names) {
        RgbaImage img;
        if (!PngRead(name, img, &error))
            return Fail(error.empty() ? "cannot read '" + name + "'" : error);
        if (img.width != 640 || img.height != 480) return Fail("'" + name + "' is not 640 x 480");
        // The conversion uses the final pixel format, since all options were read before the first
        // picture is loaded.
        video.frames.push_back(ImageToPixels(img, video.pixelBits));
    }
    // Without --audio the sound fields of video stay as they were constructed.
    if (!audio.empty() && !LoadSound(audio, video, error))
        return Fail("cannot read '" + audio + "': " + error);
    std::vector<uint8_t> file;
    if (!HnsEncode(video, file, nullptr, &error)) return Fail(error);
    if (!WriteFileBytes(out, file)) return Fail("cannot write '" + out + "'");
    return 0;
}

}  // namespace

// encode is handled in this file, while play is passed on to HnsPlayCommand with the same
// shortened argument list.
int ToolHns(const ToolArgs& args) {
    if (args.empty()) return Usage("missing subcommand");
    const ToolArgs rest(args.begin() + 1, args.end());
    if (args[0] == "encode") return Encode(rest);
    if (args[0] == "play") return HnsPlayCommand(rest);
    return Usage(("unknown subcommand " + args[0]).c_str());
}

const char* ToolHnsHelp() {
    return "  hns encode --frames FOLDER [--audio IN.wav] OUT.hns [--quality Q] [--fps F]\n"
           "             [--pixels 565|555]\n"
           "                            a cut-scene from the 640 x 480 PNGs of FOLDER (name\n"
           "                            order): an intra frame, then predicted frames; the WAV\n"
           "                            as APC sound (\"AA\" then one \"BB\" a frame); quality\n"
           "                            1-100 (default 75), fps default 15\n"
           "  hns play FILE             plays a cut-scene\n";
}
