// hnm info | decode | encode: HNM pictures and videos.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/MyTga.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/HnmEncoder.h"
#include "tools/PngIo.h"
#include "video/HnmContainer.h"
#include "video/HnmDecoder.h"

namespace {

// Reports a failure in the work itself and returns 1, so callers can write return Fail(...). Wrong
// arguments go through Usage, which returns 2.
int Fail(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools hnm: %s\n", text.c_str());
    return 1;
}

int Usage(const char* text) {
    std::fprintf(stderr, "vorlanque-tools hnm: %s\n%s", text, ToolHnmHelp());
    return 2;
}

// Reads the whole file in chunks of up to 64 KB and replaces what data held. On failure error is
// set and false is returned, but data may already hold the part that was read.
bool ReadFile(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // errno is read right after the failed fopen, before another library call can change it.
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    data.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error, so ferror tells them apart. It
    // has to be asked before fclose, after which the stream may no longer be used.
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) error = "cannot read '" + path + "'";
    return !bad;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    if (WriteFileBytes(path, data)) return true;
    error = "cannot write '" + path + "'";
    return false;
}

// Loads a file and checks its header: one clear error for an unreadable or non-HNM file.
bool LoadHnm(const std::string& path, std::vector<uint8_t>& data, HnmHeader& header,
             std::string& error) {
    if (!ReadFile(path, data, error)) return false;
    // The header has to be parsed before its magic can be tested; a file too short to hold one
    // gets its own message.
    if (!HnmParseHeader(data.data(), data.size(), header)) {
        error = "'" + path + "' is too short for an HNM file";
        return false;
    }
    if (!HnmHeaderMagicOk(header)) {
        error = "'" + path + "' is not an HNM file (bad magic, " + kHnmErrorCaption + ": " +
                kHnmBadVersionText + ")";
        return false;
    }
    return true;
}

// An argument no option took: the input file, then the output; 0 when taken, else the usage
// exit code.
int TakeInOut(const std::string& a, std::string& in, std::string& out, const char* usage) {
    if (!a.empty() && a[0] == '-') return Usage(("unknown option " + a).c_str());
    // The slot is in until that has a name, then out. For "a.hnm b.png c" the first two are
    // stored, and the third finds out already filled and gets the usage text.
    std::string& slot = in.empty() ? in : out;
    if (!slot.empty()) return Usage(usage);
    slot = a;
    return 0;
}

// Both sides must match exactly; a header with only one of the two panorama measures counts as an
// ordinary frame.
bool IsPanorama(const HnmHeader& h) {
    return h.width == kHnmPanoramaWidth && h.height == kHnmPanoramaHeight;
}

// The sign of the quality tells an intra frame from a predicted one: -75 is intra, 75 is
// predicted. Panoramas are recognised by the header's size first, whatever the sign.
const char* PayloadKind(const HnmHeader& h, int32_t quality) {
    if (IsPanorama(h)) return "panorama";
    return quality < 0 ? "intra" : "predicted";
}

// Prints the header, then walks the frames from the end of the header, listing the blocks of each.
// Header mismatches only give warnings, while a corrupt frame ends the listing with exit code 1.
// No picture is decoded.
int Info(const ToolArgs& args) {
    if (args.size() != 1) return Usage("info takes one FILE");
    std::vector<uint8_t> data;
    HnmHeader h;
    std::string error;
    if (!LoadHnm(args[0], data, h, error)) return Fail(error);
    std::printf("file %s: %zu bytes\n", args[0].c_str(), data.size());
    std::printf("magic HNM6, depth %d (%s), %d x %d\n", h.depth, h.depth == 15 ? "5-5-5" : "5-6-5",
                h.width, h.height);
    std::printf("audio flags 0x%02x: %d channel(s), %d Hz\n", h.audioFlags, HnmHeaderChannels(h),
                HnmHeaderSampleRate(h));
    std::printf("fileSize %u, frameCount %u, maxFrameSize %u\n", h.fileSize, h.frameCount,
                h.maxFrameSize);
    if (!HnmHeaderFrameSizeOk(h))
        std::printf("warning: %s: %s\n", kHnmErrorCaption, kHnmBadHeaderText);
    if (h.fileSize != data.size())
        std::printf("warning: fileSize differs from the file's length\n");
    size_t pos = kHnmHeaderSize;
    uint32_t frame = 0;
    while (pos < data.size()) {
        // The callback is a lambda without captures and gets its data through a void pointer, so
        // the header it needs is passed in this small struct.
        struct Ctx {
            const HnmHeader* h;
        } ctx{&h};
        std::printf("frame %u at %zu:", frame, pos);
        HnmFrameBlocks blocks;
        const HnmWalk walk = HnmFindBlocks(data.data() + pos, data.size() - pos, blocks);
        // The end marker is not counted as a frame, so the total printed last leaves it out.
        if (walk == HnmWalk::kEnd) {
            std::printf(" end of stream\n");
            break;
        }
        if (walk == HnmWalk::kCorrupt) {
            // Ends the line begun with "frame N at", which would otherwise stay open when the
            // error is printed.
            std::printf("\n");
            return Fail("frame " + std::to_string(frame) + " runs past the file or is corrupt");
        }
        std::printf(" %u bytes\n", blocks.frameSize);
        HnmForEachBlock(
            data.data() + pos, data.size() - pos,
            [](const HnmBlockInfo& b, void* c) {
                const HnmHeader& hh = *static_cast<Ctx*>(c)->h;
                std::printf("  block %s at +%u, %u bytes", b.tag, b.offset, b.payloadSize);
                HnmPayloadHeader p;
                // The tags IV and IX both mark video. The payload header is parsed only for these,
                // and a payload too short for it is reported without stopping the walk.
                const bool video = b.tag[0] == 'I' && (b.tag[1] == 'V' || b.tag[1] == 'X');
                if (video && HnmParsePayloadHeader(b.payload, b.payloadSize, p)) {
                    // The sign is already shown as the kind, so only the size of the number is
                    // printed: -75 appears as "intra, quality 75".
                    std::printf(": video, %s, quality %d", PayloadKind(hh, p.quality),
                                p.quality < 0 ? -p.quality : p.quality);
                } else if (video) {
                    std::printf(": video, shorter than its header");
                } else if (b.tag[0] == 'A' && b.tag[1] == 'A') {
                    std::printf(": sound with its header");
                } else if (b.tag[0] == 'B' && b.tag[1] == 'B') {
                    std::printf(": sound");
                } else {
                    std::printf(": %s: %s", kHnmSearchBlockCaption, kHnmSearchBlockText);
                }
                std::printf("\n");
            },
            &ctx);
        // A frame of size 0 would leave pos where it is, and the loop would never end.
        if (blocks.frameSize == 0) return Fail("frame " + std::to_string(frame) + " has size 0");
        pos += blocks.frameSize;
        ++frame;
    }
    std::printf("%u frame(s)\n", frame);
    return 0;
}

// Writes one picture as raw 16-bit little-endian pixels or as a PNG. Raw output keeps the buffer's
// row order, even for a panorama; only the PNG is turned upright.
bool WriteOutput(const std::string& path, const std::vector<uint16_t>& pixels, int width,
                 int height, bool panorama, bool raw, int bits, std::string& error) {
    if (raw) return WriteFile(path, Le16Bytes(pixels.data(), pixels.size()), error);
    // The flip works in place and pixels is const, so it is done on a copy.
    std::vector<uint16_t> upright = pixels;
    if (panorama) TgaFlipRows(upright.data(), width, height);  // buffer row 0 is the bottom
    return PngWrite(path, PixelsToImage(upright.data(), width, height, width, bits), &error);
}

// Decodes either a single picture or a video, chosen by the file's content and not by its name.
// All arguments are checked before the file is opened. In a video, asking for frame N still
// decodes every frame before it, because a predicted frame builds on the previous picture.
int Decode(const ToolArgs& args) {
    std::string in, out;
    int bits = 16;
    bool raw = false, all = false;
    // -1 means that --frame was not given. This lets --all be refused together with an explicit
    // --frame 0, and becomes frame 0 further down when neither option is used.
    long frameWanted = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--raw") {
            raw = true;
        } else if (a == "--all") {
            all = true;
        } else if (a == "--pixels" && i + 1 < args.size()) {
            bits = PixelBitsOf(args[++i]);
            if (!bits) return Usage("--pixels takes 565 or 555");
        } else if (a == "--frame" && i + 1 < args.size()) {
            char* end;
            frameWanted = std::strtol(args[++i].c_str(), &end, 10);
            // strtol leaves end at the first character it cannot use, so "12x" is refused because
            // end points at the x.
            if (*end || frameWanted < 0) return Usage("--frame takes a frame number");
        } else if (const int rc = TakeInOut(a, in, out, "decode takes FILE and OUT")) {
            // TakeInOut returns 0 once it has stored the name, so this branch runs only for an
            // error code. An option without its value, such as a last --frame, also gets here and
            // is reported as unknown.
            return rc;
        }
    }
    if (in.empty() || out.empty()) return Usage("decode takes FILE and OUT");
    if (all && frameWanted >= 0) return Usage("--frame and --all exclude each other");
    std::vector<uint8_t> data;
    HnmHeader h;
    std::string error;
    if (!LoadHnm(in, data, h, error)) return Fail(error);
    // The decode calls below take no pixel format, so this call is where the decoder is told about
    // 565 or 555. It has to come before the first of them.
    HnmDecoderInit(bits);
    const char* ext = raw ? ".raw" : ".png";

    // A picture file has one frame without sound; anything else is a video.
    HnmFrameBlocks first;
    const HnmWalk walk =
        HnmFindBlocks(data.data() + kHnmHeaderSize, data.size() - kHnmHeaderSize, first);
    // One frame with sound is a video, and so is any file whose header counts more than one frame.
    // A count of 0 or 1 without sound in the first frame is treated as a picture.
    const bool video = h.frameCount > 1 || (walk == HnmWalk::kOk && first.sound != nullptr);
    if (!video) {
        if (frameWanted > 0) return Fail("a picture file has only frame 0");
        const uint8_t* payload;
        uint32_t size;
        if (!HnmFindPicturePayload(data.data(), data.size(), &payload, &size))
            return Fail("'" + in + "': the picture block runs past the file");
        const bool pano = IsPanorama(h);
        // Only a panorama takes its size from the header's match; other pictures are decoded into
        // the fixed frame size.
        const int width = pano ? kHnmPanoramaWidth : kHnmFrameWidth;
        const int height = pano ? kHnmPanoramaHeight : kHnmFrameHeight;
        std::vector<uint16_t> pic(size_t(width) * height, 0);
        // The same zeroed buffer serves as previous and current picture, since a picture file has
        // no earlier frame.
        const bool ok = pano ? HnmDecodePanorama(payload, size, pic.data())
                             : HnmDecodeFrame(payload, size, pic.data(), pic.data());
        if (!ok) return Fail("'" + in + "': corrupt picture: " + HnmDecodeErrorText());
        std::string target = out;
        if (all) {
            std::filesystem::create_directories(out);
            // With --all a picture file gives a folder as a video does, holding the single file
            // frame0000.
            target = out + "/frame0000" + ext;
        }
        if (!WriteOutput(target, pic, width, height, pano, raw, bits, error)) return Fail(error);
        return 0;
    }

    if (all) {
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        if (ec) return Fail("cannot create folder '" + out + "'");
    }
    // With --all the value is -1, which no index equals; otherwise a missing --frame (-1) becomes
    // 0.
    const long wanted = all ? -1 : std::max(frameWanted, 0L);
    // The two buffers swap roles after each frame: frame 0 reads buffer 0 and fills buffer 1,
    // frame 1 reads buffer 1 and fills buffer 0. Both start zeroed, so the first frame has a
    // defined previous picture.
    std::vector<uint16_t> pictures[2] = {std::vector<uint16_t>(640 * 480, 0),
                                         std::vector<uint16_t>(640 * 480, 0)};
    int toggle = 0;
    size_t pos = kHnmHeaderSize;
    long index = 0;
    // A frame count of 0 in the header sets no limit; the walk then runs to the end marker or the
    // end of the data.
    for (; pos < data.size() && (h.frameCount == 0 || uint32_t(index) < h.frameCount); ++index) {
        HnmFrameBlocks blocks;
        const HnmWalk w = HnmFindBlocks(data.data() + pos, data.size() - pos, blocks);
        if (w == HnmWalk::kEnd) break;
        if (w == HnmWalk::kCorrupt || blocks.frameSize == 0)
            return Fail("'" + in + "': frame " + std::to_string(index) + " is corrupt");
        std::vector<uint16_t>& prev = pictures[toggle];
        std::vector<uint16_t>& cur = pictures[1 - toggle];
        if (blocks.video) {
            if (!HnmDecodeFrame(blocks.video, blocks.videoSize, prev.data(), cur.data()))
                return Fail("'" + in + "': frame " + std::to_string(index) +
                            " is corrupt: " + HnmDecodeErrorText());
        }
        if (all || index == wanted) {
            char name[32];
            // The number is padded to four digits, so frame 7 becomes /frame0007; from 10000 on
            // the name just grows longer.
            std::snprintf(name, sizeof name, "/frame%04ld", index);
            const std::string target = all ? out + name + ext : out;
            if (!WriteOutput(target, cur, 640, 480, false, raw, bits, error)) return Fail(error);
            if (!all) return 0;
        }
        toggle = 1 - toggle;
        pos += blocks.frameSize;
    }
    // A single wanted frame returns from inside the loop, so getting here without --all means the
    // stream ended before it.
    if (!all) return Fail("'" + in + "' has no frame " + std::to_string(wanted));
    return 0;
}

// Reads one PNG and writes it as a still or a panorama file. One of the two modes must be named;
// if both are, the last one counts.
int Encode(const ToolArgs& args) {
    int mode = 0;  // 1 still, 2 panorama
    int quality = 75, bits = 16;
    std::string in, out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--still") {
            mode = 1;
        } else if (a == "--panorama") {
            mode = 2;
        } else if (a == "--quality" && i + 1 < args.size()) {
            char* end;
            quality = int(std::strtol(args[++i].c_str(), &end, 10));
            if (*end || quality < 1 || quality > 100) return Usage("--quality takes 1 to 100");
        } else if (a == "--pixels" && i + 1 < args.size()) {
            bits = PixelBitsOf(args[++i]);
            if (!bits) return Usage("--pixels takes 565 or 555");
        } else if (const int rc = TakeInOut(a, in, out, "encode takes IN.png and OUT.hnm")) {
            return rc;
        }
    }
    // Mode 0 means that neither --still nor --panorama was given; there is no default.
    if (!mode || in.empty() || out.empty())
        return Usage("encode needs --still or --panorama, IN.png and OUT.hnm");
    RgbaImage img;
    std::string error;
    if (!PngRead(in, img, &error)) return Fail(error.empty() ? "cannot read '" + in + "'" : error);
    std::vector<uint8_t> file;
    const bool ok = mode == 1 ? HnmEncodeStillFile(img, quality, bits, file, nullptr, &error)
                              : HnmEncodePanoramaFile(img, quality, bits, file, nullptr, &error);
    if (!ok) return Fail("'" + in + "': " + error);
    if (!WriteFile(out, file, error)) return Fail(error);
    return 0;
}

}  // namespace

// Picks the subcommand and passes on the arguments after it. Exit codes are the same for all
// three: 0 for success, 1 for a failure and 2 for wrong usage.
int ToolHnm(const ToolArgs& args) {
    if (args.empty()) return Usage("missing subcommand");
    const ToolArgs rest(args.begin() + 1, args.end());
    if (args[0] == "info") return Info(rest);
    if (args[0] == "decode") return Decode(rest);
    if (args[0] == "encode") return Encode(rest);
    return Usage(("unknown subcommand " + args[0]).c_str());
}

const char* ToolHnmHelp() {
    return "  hnm info FILE             header fields, frames, blocks, payload kinds, qualities\n"
           "  hnm decode FILE OUT [--pixels 565|555] [--raw] [--frame N | --all]\n"
           "                            a picture file (one frame, no sound: its payload at\n"
           "                            offset 68; a panorama when the header says 2048 x 768)\n"
           "                            or frame N (default 0) of a video, decoded in order\n"
           "                            with two alternating pictures that start zeroed;\n"
           "                            --all writes every frame into folder OUT (frameNNNN);\n"
           "                            PNG upright, or --raw: the decoder's buffer as filled,\n"
           "                            16-bit little-endian, row 0 first\n"
           "  hnm encode --still|--panorama IN.png OUT.hnm [--quality Q] [--pixels 565|555]\n"
           "                            a 640 x 480 still or a 2048 x 768 panorama, quality 1-100\n"
           "                            (default 75), pixels 565 by default\n";
}
