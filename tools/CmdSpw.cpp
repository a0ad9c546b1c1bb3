// spw encode|decode|draw: panorama overlays.
#include <algorithm>
#include <cstdio>

#include "base/ByteIo.h"
#include "panorama/Overlay.h"
#include "platform/MyTga.h"
#include "tools/Commands.h"
#include "tools/SpriteCmdUtil.h"

namespace {

using namespace sprcmd;
using byte_io::Rd32;

const char* const kEncodeUsage =
    "spw encode FRAME.png... OUT.spw --at COLUMN,ROW [--palette|--direct]";
const char* const kDecodeUsage = "spw decode IN.spw OUTDIR [--pixels 565|555]";
const char* const kDrawUsage =
    "spw draw IN.spw OUT --frame N [--bg PANORAMA.raw] [--pixels 565|555] [--raw]";

// Width and height are used to flip the rows and to make the PNG, so their product must agree with
// kOverlayPicturePixels, the size of the buffer that is loaded.
constexpr int kWidth = 2048;
constexpr int kHeight = 768;

int Encode(const ToolArgs& args) {
    std::vector<std::string> files;
    int at[2] = {0, 0};
    bool haveAt = false;
    // Palette form is the default; of --palette and --direct the later one wins.
    bool palette = true;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--at" && i + 1 < args.size()) {
            if (!ParseInts(args[++i], 2, at)) return Usage(kEncodeUsage);
            haveAt = true;
        } else if (args[i] == "--palette") {
            palette = true;
        } else if (args[i] == "--direct") {
            palette = false;
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(kEncodeUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    // An overlay has to be given its place in the panorama, and 0,0 is a valid one, so --at is
    // required and tracked by its own flag.
    if (files.size() < 2 || !haveAt) return Usage(kEncodeUsage);
    std::string error;
    std::vector<RgbaImage> frames;
    if (!ReadPngFrames(files, frames, &error)) return Failure(error);
    std::vector<uint8_t> out;
    if (!SpwEncode(frames, at[0], at[1], palette, out, &error)) return Failure(error);
    if (!WriteFileBytes(files.back(), out, &error)) return Failure(error);
    std::printf("%s: %zu frame(s) at %d,%d, %s, %zu bytes\n", files.back().c_str(), frames.size(),
                at[0], at[1], palette ? "palette" : "direct colour", out.size());
    return 0;
}

int Decode(const ToolArgs& args) {
    DecodeArgs decode;
    if (const int rc = StartDecode(args, kDecodeUsage, decode)) return rc;
    std::string error;
    std::vector<RgbaImage> frames;
    int column = 0, row = 0;
    if (!SpwDecode(decode.data, decode.pixelBits, frames, &column, &row, &error)) {
        return Failure(decode.in + ": " + error);
    }
    // The callback is empty because the frames share one size and place, which the single line
    // below reports.
    if (!WritePngFrames(decode.out, frames, &error, [](size_t, const std::string&) {})) {
        return Failure(error);
    }
    std::printf("%s: %zu frame(s) of %d x %d at %d,%d\n", decode.in.c_str(), frames.size(),
                frames.empty() ? 0 : frames[0].width, frames.empty() ? 0 : frames[0].height, column,
                row);
    return 0;
}

int Draw(const ToolArgs& args) {
    int frame = -1;
    DrawArgs draw;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--frame" && more) {
            if (!ParseInts(args[++i], 1, &frame) || frame < 0) return Usage(kDrawUsage);
        } else if (!TakeDrawArg(args, i, draw)) {
            return Usage(kDrawUsage);
        }
    }
    if (draw.files.size() != 2 || frame < 0) return Usage(kDrawUsage);
    std::string error;
    std::vector<uint8_t> file;
    if (!ReadFileBytes(draw.files[0], file, &error)) return Failure(error);
    // The file is prepared in its own buffer for the chosen pixel format. Header fields may be
    // read only after this succeeds.
    if (!OverlayPrepare(file.data(), static_cast<uint32_t>(file.size()), draw.pixelBits)) {
        return Failure(draw.files[0] + ": not an overlay file");
    }
    // OverlayPrepare has checked the header and the frame table.
    const uint32_t count = Rd32(file.data() + 4);
    // The cast cannot turn a negative number into a large one, since frame was checked to be 0 or
    // more. With a count of 4, frame 3 is the last accepted.
    if (static_cast<uint32_t>(frame) >= count) {
        return Failure(draw.files[0] + ": no frame " + std::to_string(frame));
    }
    std::vector<uint16_t> picture;
    if (!LoadBackground(draw.bg, kOverlayPicturePixels, picture, &error)) return Failure(error);
    // The offset table starts at byte 20 with four bytes per frame, so frame 3 is found at 32. The
    // mask clears the two lowest bits: 0x1236 becomes 0x1234.
    const uint32_t off = Rd32(file.data() + 20 + 4 * static_cast<size_t>(frame)) & ~3u;
    const uint32_t saveSize = Rd32(file.data() + 16);
    // The header states how much room the saved background needs. The cap, worked out from the
    // picture size, keeps a huge stated value from causing a huge allocation.
    std::vector<uint8_t> save(std::min<size_t>(saveSize, 8 + 10 * kOverlayPicturePixels + 8));
    // Shades depend on the pixel format and are built before the draw call, which does not receive
    // the format.
    OverlayBuildShades(draw.pixelBits);
    // An offset past the end is pulled back to the end. For a file of 1000 bytes and an offset of
    // 4000, start is 1000 and the length passed on is 0, where a plain subtraction would wrap.
    const size_t start = std::min<size_t>(off, file.size());
    // OverlayDraw gets the length of both the frame data and the save buffer. The save data is
    // needed here just for the reported byte count and is dropped on return.
    const int32_t saved = OverlayDraw(file.data() + start, file.size() - start, picture.data(),
                                      save.data(), save.size());
    std::printf("%s: frame %d drawn, %d bytes of save data\n", draw.files[0].c_str(), frame, saved);
    // Raw output leaves before the flip, so it keeps the buffer's row order with the bottom row
    // first.
    if (draw.raw) return WritePixels16(draw.files[1], picture, &error) ? 0 : Failure(error);
    // The picture as the scene shows it: buffer row 0 is its bottom row.
    TgaFlipRows(picture.data(), kWidth, kHeight);
    return PngWrite(draw.files[1],
                    PixelsToImage(picture.data(), kWidth, kHeight, kWidth, draw.pixelBits), &error)
               ? 0
               : Failure(error);
}

}  // namespace

int ToolSpw(const ToolArgs& args) {
    return RunEncodeDecodeDraw(args, "spw encode|decode|draw ...", Encode, Decode, Draw);
}

const char* ToolSpwHelp() {
    return "  spw encode FRAME.png... OUT.spw --at COLUMN,ROW [--palette|--direct]\n"
           "  spw decode IN.spw OUTDIR [--pixels 565|555]\n"
           "  spw draw IN.spw OUT --frame N [--bg PANORAMA.raw] [--pixels 565|555] [--raw]\n";
}
