// spr encode|decode|draw: multi-frame sprites.
#include <cstdio>

#include "sprites/Sprite.h"
#include "tools/Commands.h"
#include "tools/SpriteCmdUtil.h"

namespace {

using namespace sprcmd;

const char* const kEncodeUsage = "spr encode FRAME.png... OUT.spr [--8bit|--16bit] [--hot X,Y]";
const char* const kDecodeUsage = "spr decode IN.spr OUTDIR [--pixels 565|555]";
const char* const kDrawUsage =
    "spr draw IN.spr OUT --frame N --at X,Y [--clip LEFT,RIGHT,TOP,BOTTOM] [--bg FRAME.raw] "
    "[--pixels 565|555] [--raw]";

int Encode(const ToolArgs& args) {
    std::vector<std::string> files;
    // Frames are written as 16-bit unless --8bit is given; if both options appear, the later one
    // wins.
    bool indexed = false;
    int hot[2] = {0, 0};
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--8bit") {
            indexed = true;
        } else if (args[i] == "--16bit") {
            indexed = false;
        } else if (args[i] == "--hot" && i + 1 < args.size()) {
            if (!ParseInts(args[++i], 2, hot)) return Usage(kEncodeUsage);
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(kEncodeUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    // At least one frame and the output are needed. The last name is the output: "a.png b.png
    // o.spr" writes o.spr.
    if (files.size() < 2) return Usage(kEncodeUsage);
    std::vector<RgbaImage> frames;
    std::string error;
    // The list is passed with the output name still at its end. Keep that order, since
    // files.back() is the file written below.
    if (!ReadPngFrames(files, frames, &error)) return Failure(error);
    std::vector<uint8_t> out;
    if (!SprEncode(frames, indexed, hot[0], hot[1], out, &error)) return Failure(error);
    if (!WriteFileBytes(files.back(), out, &error)) return Failure(error);
    std::printf("%s: %zu frame(s), %s, %zu bytes\n", files.back().c_str(), frames.size(),
                indexed ? "8-bit" : "16-bit", out.size());
    return 0;
}

int Decode(const ToolArgs& args) {
    DecodeArgs decode;
    if (const int rc = StartDecode(args, kDecodeUsage, decode)) return rc;
    std::string error;
    std::vector<RgbaImage> frames;
    std::vector<SprFrameInfo> infos;
    // The shared options speak of bits per pixel while the sprite code wants a format constant: 16
    // selects 565, and another value selects 1555.
    const int32_t format = decode.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    if (!SprDecode(decode.data, format, frames, &infos, &error)) {
        return Failure(decode.in + ": " + error);
    }
    const bool ok =
        WritePngFrames(decode.out, frames, &error, [&](size_t i, const std::string& path) {
            std::printf("%s: %d x %d, hot spot %d,%d\n", path.c_str(), infos[i].width,
                        infos[i].height, infos[i].hotX, infos[i].hotY);
        });
    return ok ? 0 : Failure(error);
}

int Draw(const ToolArgs& args) {
    // Frame 0 is valid, so -1 stands for "not given" and is caught after the loop.
    int frame = -1;
    int at[2] = {0, 0};
    bool haveAt = false;
    // Order is left, right, top, bottom, and right and bottom are limits one past the last pixel:
    // 640 and 480, where res draw uses 639 and 479.
    int clip[4] = {0, 640, 0, 480};
    DrawArgs draw;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--frame" && more) {
            // A negative number is refused here, which also keeps -1 free as the mark for a
            // missing --frame.
            if (!ParseInts(args[++i], 1, &frame) || frame < 0) return Usage(kDrawUsage);
        } else if (args[i] == "--at" && more) {
            if (!ParseInts(args[++i], 2, at)) return Usage(kDrawUsage);
            haveAt = true;
        } else if (args[i] == "--clip" && more) {
            if (!ParseInts(args[++i], 4, clip)) return Usage(kDrawUsage);
        } else if (!TakeDrawArg(args, i, draw)) {
            return Usage(kDrawUsage);
        }
    }
    if (draw.files.size() != 2 || frame < 0 || !haveAt) return Usage(kDrawUsage);
    // The blitter writes only inside its window; the window must lie inside the frame.
    if (clip[0] < 0 || clip[2] < 0 || clip[1] > 640 || clip[3] > 480) {
        return Failure("the clip window must lie inside the 640 x 480 frame");
    }
    std::string error;
    std::vector<uint8_t> block;
    if (!ReadFileBytes(draw.files[0], block, &error)) return Failure(error);
    const int32_t format = draw.pixelBits == 16 ? kSprFormat565 : kSprFormat1555;
    // The block is checked and converted in its own buffer. This must come before the calls below,
    // which get the bare pointer without a length.
    if (!SprConvertBlock(block.data(), block.size(), format)) {
        return Failure(draw.files[0] + ": not a sprite the game can load for this format");
    }
    // Frames count from 0, so a sprite with 3 frames accepts 0, 1 and 2.
    if (frame >= SprGetFrameCount(block.data())) {
        return Failure(draw.files[0] + ": no frame " + std::to_string(frame));
    }
    std::vector<uint16_t> pixels;
    if (!LoadBackground(draw.bg, 640 * 480, pixels, &error)) return Failure(error);
    // Pitch, clip window and shades are kept by the sprite code between calls and are not
    // arguments of SprDraw. Starting from a reset and then setting them makes the result
    // independent of earlier draws.
    SprReset();
    // The shades are built for the same format that the block was converted to and that SprDraw is
    // given; the three must agree.
    SprBuildShades(format);
    SprSetPitch(640);
    SprSetClip(clip[0], clip[1], clip[2], clip[3]);
    // SprDraw is not told how large the buffer is. The pitch of 640 and the checked clip window
    // are what tie it to the 640 x 480 pixels loaded above.
    SprDraw(block.data(), pixels.data(), at[0], at[1], frame, format);
    // The settings are dropped again once the frame is drawn; the picture itself is already in
    // pixels.
    SprReset();
    return SaveDrawnFrame(draw.files[1], pixels, draw, &error) ? 0 : Failure(error);
}

}  // namespace

int ToolSpr(const ToolArgs& args) {
    return RunEncodeDecodeDraw(args, "spr encode|decode|draw ...", Encode, Decode, Draw);
}

const char* ToolSprHelp() {
    return "  spr encode FRAME.png... OUT.spr [--8bit|--16bit] [--hot X,Y]\n"
           "  spr decode IN.spr OUTDIR [--pixels 565|555]\n"
           "  spr draw IN.spr OUT --frame N --at X,Y [--clip LEFT,RIGHT,TOP,BOTTOM]\n"
           "           [--bg FRAME.raw] [--pixels 565|555] [--raw]\n";
}
