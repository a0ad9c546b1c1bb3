// laby encode|decode|view: the labyrinth's picture, mask and light maps.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ByteIo.h"
#include "media/PathResolver.h"
#include "puzzles/Laby.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/LabyFiles.h"
#include "tools/PngIo.h"
#include "tools/SpriteCmdUtil.h"

namespace {

using namespace puzzles;
using sprcmd::Failure;
using sprcmd::ParseInts;
using sprcmd::Usage;

const char* const kUsage = "laby encode picture|mask|light ... | decode FILE OUT.png | view ...";
const char* const kEncodeUsage =
    "laby encode picture IN.png OUT.pal | encode mask IN.png OUT.msk | "
    "encode light IN.png... OUT.lum";
const char* const kDecodeUsage = "laby decode lab.pal|lab.msk|laby.lum OUT.png";
const char* const kViewUsage = "laby view FOLDER --pos X,Y --level N [--bits 16|15] OUT";

// Compares with exact case, so Decode lowers the name before it asks, and View takes only a
// lower-case .raw as raw output.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first argument is the kind, the last is the output and those between are the input PNGs.
// Each kind converts the pictures to its own data and builds the file image in memory, and one
// shared write at the end stores it.
int Encode(const ToolArgs& args) {
    // Three arguments guarantee a kind, at least one input and an output that are all different
    // entries.
    if (args.size() < 3) return Usage(kEncodeUsage);
    const std::string& kind = args[0];
    const std::string& out = args.back();
    std::vector<RgbaImage> images;
    // The bound i + 1 leaves the last argument out, as it is the output. The pictures are loaded
    // before the kind is tested, so an unreadable PNG is reported ahead of an unknown kind.
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        RgbaImage image;
        std::string error;
        if (!PngRead(args[i], image, &error)) return Failure(args[i] + ": " + error);
        images.push_back(std::move(image));
    }
    std::string error;
    std::vector<uint8_t> file;
    // The number of pictures is part of the choice: two pictures with "picture" match no branch
    // and get the usage text.
    if (kind == "picture" && images.size() == 1) {
        std::vector<uint8_t> palette, indexes;
        bool quantised = false;
        if (!labyfiles::PictureFromPng(images[0], palette, indexes, &quantised, &error)) {
            return Failure(args[1] + ": " + error);
        }
        file = labyfiles::PictureFile(palette.data(), indexes.data());
        std::printf("%s: %d x %d picture, %s\n", out.c_str(), kLabyMapWidth, kLabyMapHeight,
                    quantised ? "256 colours chosen by median cut" : "its own colours");
    } else if (kind == "mask" && images.size() == 1) {
        std::vector<uint8_t> mask;
        if (!labyfiles::MaskFromPng(images[0], mask, &error))
            return Failure(args[1] + ": " + error);
        size_t walls = 0, torches = 0;
        // Each comparison adds 0 or 1, so one pass counts both values; the other pixels add to
        // neither.
        for (uint8_t v : mask) walls += v == kLabyWall, torches += v == kLabyTorch;
        file = labyfiles::MaskFile(mask.data());
        std::printf("%s: %zu wall pixels, %zu torch-place pixels\n", out.c_str(), walls, torches);
    } else if (kind == "light" && (images.size() == 1 || images.size() == 5)) {
        std::vector<uint8_t> brightness;
        if (!labyfiles::LightFromPngs(images, brightness, &error)) return Failure(error);
        file = labyfiles::LightFile(brightness.data());
        std::printf("%s: five %d x %d light maps\n", out.c_str(), kLabyViewWidth, kLabyViewHeight);
    } else {
        return Usage(kEncodeUsage);
    }
    // The file is written only after the conversion has succeeded, so bad input leaves an existing
    // output untouched.
    return WriteFileBytes(out, file, &error) ? 0 : Failure(error);
}

// Picks the format from the input's extension in either case, checks the data's length, and turns
// it into a picture for PngWrite. Every length check comes before the code that reads at fixed
// offsets in the data.
int Decode(const ToolArgs& args) {
    if (args.size() != 2) return Usage(kDecodeUsage);
    const std::string& in = args[0];
    std::vector<uint8_t> data;
    std::string error;
    if (!ReadFileBytes(in, data, &error)) return Failure(error);
    std::string lower = in;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can have in names outside ASCII.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    RgbaImage image;
    const char* what = "";
    if (EndsWith(lower, ".pal") || EndsWith(lower, ".msk")) {
        // Both kinds share one size and layout, with the map at kLabyMapOffset. A longer file is
        // accepted and its extra bytes are not looked at.
        if (data.size() < kLabyPalFileSize) {
            return Failure(in + ": " + LabyLoadText(LabyLoad::Short) + " (" +
                           std::to_string(kLabyPalFileSize) + " bytes)");
        }
        const bool mask = EndsWith(lower, ".msk");
        // A mask is shown by its meaning, whatever palette its head holds.
        image = mask ? labyfiles::MaskToPng(data.data() + kLabyMapOffset)
                     : labyfiles::PictureToPng(data.data() + kLabyPaletteOffset,
                                               data.data() + kLabyMapOffset);
        what = mask ? "mask (walls white, torch places orange)" : "picture";
    } else if (EndsWith(lower, ".lum")) {
        if (data.size() < kLabyLumFileSize) {
            return Failure(in + ": " + LabyLoadText(LabyLoad::Short) + " (" +
                           std::to_string(kLabyLumFileSize) + " bytes)");
        }
        // The length is tested first because this check gets only a pointer and cannot know where
        // the data ends.
        if (!LabyLightMapsValid(data.data())) {
            return Failure(in + ": " + LabyLoadText(LabyLoad::LightRange));
        }
        image = labyfiles::LightToPng(data.data());
        what = "light maps, level 0 on the left";
    } else {
        return Failure(in + ": not a .pal, .msk or .lum file");
    }
    if (!PngWrite(args[1], image, &error)) return Failure(error);
    std::printf("%s: %d x %d, %s\n", args[1].c_str(), image.width, image.height, what);
    return 0;
}

// Draws the lit window for one position and light level from the three files in a folder. It loads
// them, builds the shade table from the palette, draws into a 16-bit buffer and writes that as raw
// pixels or PNG.
int View(const ToolArgs& args) {
    std::vector<std::string> files;
    int pos[2] = {0, 0};
    // -1 marks a level that was not given. The range test after the loop refuses it, which makes
    // --level required without a separate flag.
    int level = -1, bits = 16;
    bool havePos = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--pos" && more) {
            // The value is consumed here, so a negative position such as -5,3 is not mistaken for
            // an option.
            if (!ParseInts(args[++i], 2, pos)) return Usage(kViewUsage);
            havePos = true;
        } else if (args[i] == "--level" && more) {
            if (!ParseInts(args[++i], 1, &level)) return Usage(kViewUsage);
        } else if (args[i] == "--bits" && more) {
            if (!ParseInts(args[++i], 1, &bits) || (bits != 15 && bits != 16)) {
                return Usage(kViewUsage);
            }
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(kViewUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    // Exactly two plain names are needed, the folder and then the output. Positions have no such
    // invalid value to start from, so havePos records that one was given.
    if (files.size() != 2 || !havePos || level < 0 || level >= kLabyLightLevels) {
        return Usage(kViewUsage);
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // A relative folder is resolved against the working directory before it becomes the
    // installation folder.
    const fs::path folder = fs::absolute(files[0], ec);
    if (ec || !fs::is_directory(folder, ec)) return Failure(files[0] + ": not a folder");
    // The folder stands for the module's own: its files are found as the game finds them.
    vl::media::PathResolver& paths = vl::media::Paths();
    // The resolver is shared, so its folder is saved here and put back right after loading, before
    // the status is tested. That way the failure return cannot leave the changed folder behind.
    const std::string previous = paths.InstallFolder();
    paths.SetInstallFolder(folder.string());
    LabyData data;
    int32_t failed = 0;
    // On failure, failed gives the index of the file at fault; kNames below must keep the same
    // order as these three names.
    const LabyLoad status = LabyLoadData(data, "lab.pal", "lab.msk", "laby.lum", &failed);
    paths.SetInstallFolder(previous);
    if (status != LabyLoad::Ok) {
        // Released on this path too, because some of the files may have been loaded before the one
        // that failed.
        LabyFreeData(data);
        static const char* const kNames[3] = {"lab.pal", "lab.msk", "laby.lum"};
        return Failure((folder / kNames[failed]).string() + ": " + LabyLoadText(status));
    }
    std::vector<uint16_t> shades(kLabyShadeEntries);
    // The table is built for the chosen pixel format, so bits must be the same here and in
    // PixelsToImage below, or the colours would come out wrong.
    LabyBuildShades(shades.data(), data.palette, bits);
    std::vector<uint16_t> pixels(size_t(kLabyViewWidth) * kLabyViewHeight);
    LabyDrawView(data, shades.data(), pos[0], pos[1], level, pixels.data(), kLabyViewWidth);
    // The drawing is finished and pixels holds its own copy of the result, so the loaded maps can
    // go before the output is written.
    LabyFreeData(data);
    std::string error;
    const std::string& out = files[1];
    bool ok;
    if (EndsWith(out, ".raw")) {
        ok = WritePixels16(out, pixels, &error);
    } else {
        ok = PngWrite(
            out,
            PixelsToImage(pixels.data(), kLabyViewWidth, kLabyViewHeight, kLabyViewWidth, bits),
            &error);
    }
    if (!ok) return Failure(error);
    int32_t ox = 0, oy = 0;
    // Worked out again from the same position, only to report which part of the picture the window
    // shows.
    LabyViewOrigin(pos[0], pos[1], &ox, &oy);
    std::printf("%s: %d x %d lit at level %d, picture from %d,%d, %s\n", out.c_str(),
                kLabyViewWidth, kLabyViewHeight, level, ox, oy, bits == 16 ? "5-6-5" : "5-5-5");
    return 0;
}

}  // namespace

// Passes the arguments after the subcommand to its handler; no subcommand or an unknown one gets
// the general usage text.
int ToolLaby(const ToolArgs& args) {
    if (args.empty()) return Usage(kUsage);
    const ToolArgs rest(args.begin() + 1, args.end());
    if (args[0] == "encode") return Encode(rest);
    if (args[0] == "decode") return Decode(rest);
    if (args[0] == "view") return View(rest);
    return Usage(kUsage);
}

const char* ToolLabyHelp() {
    return "  laby encode picture IN.png OUT.pal   1530 x 1210, its colours or 256 by median cut\n"
           "  laby encode mask IN.png OUT.msk      walls light, torch places red, ground dark\n"
           "  laby encode light IN.png... OUT.lum  five 250 x 240 grey maps or one 1250 x 240 "
           "strip\n"
           "  laby decode lab.pal|lab.msk|laby.lum OUT.png\n"
           "  laby view FOLDER --pos X,Y --level N [--bits 16|15] OUT   the lit window (.raw: "
           "pixels)\n";
}
