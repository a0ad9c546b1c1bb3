// tga encode: stills (640 x 480) and panorama pictures (2048 x 768) as the game reads them.
#include <cstdio>

#include "tools/Commands.h"
#include "tools/SpriteCmdUtil.h"
#include "tools/TgaWriter.h"

namespace {

// Converts one PNG picture into a TGA file. ToolTga drops the subcommand word and passes the rest
// to Encode, which settles all the arguments before it touches a file, then reads, converts and
// writes. A picture of an unexpected size is still written and still returns 0; it only earns a
// note on stderr.
const char* const kEncodeUsage = "tga encode IN.png OUT.tga [--16|--24]";

int Encode(const ToolArgs& args) {
    std::vector<std::string> files;
    int depth = 16;
    for (const std::string& a : args) {
        if (a == "--16") {
            depth = 16;
        } else if (a == "--24") {
            depth = 24;
        } else if (a.rfind("--", 0) == 0) {
            // Only a leading double dash marks an option, so a word such as "-x" is taken as a
            // file name.
            return sprcmd::Usage(kEncodeUsage);
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return sprcmd::Usage(kEncodeUsage);
    std::string error;
    RgbaImage image;
    if (!PngRead(files[0], image, &error)) return sprcmd::Failure(error);
    // The TGA header stores width and height in 16 bits each.
    if (image.width > 65535 || image.height > 65535) return sprcmd::Failure("picture too large");
    if (!WriteFileBytes(files[1], TgaEncodeImage(image, depth), &error)) {
        return sprcmd::Failure(error);
    }
    std::printf("%s: %d x %d, %d-bit\n", files[1].c_str(), image.width, image.height, depth);
    const bool still = image.width == 640 && image.height == 480;
    // A 2048 x 768 picture written with --24 gets the note, while a 640 x 480 one passes at either
    // depth.
    const bool panorama = image.width == 2048 && image.height == 768 && depth == 16;
    if (!still && !panorama) {
        std::fprintf(stderr,
                     "vorlanque-tools: note: the game reads 640 x 480 stills (16 or 24-bit) and "
                     "2048 x 768 16-bit panoramas\n");
    }
    return 0;
}

}  // namespace

int ToolTga(const ToolArgs& args) {
    if (args.empty() || args[0] != "encode") return sprcmd::Usage(kEncodeUsage);
    return Encode(ToolArgs(args.begin() + 1, args.end()));
}

const char* ToolTgaHelp() {
    return "  tga encode IN.png OUT.tga [--16|--24]  (stills 640 x 480, panoramas 2048 x 768)\n";
}
