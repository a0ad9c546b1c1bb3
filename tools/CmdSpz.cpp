// spz encode|decode|info: the arcade game's pictures, read through the game's own loader.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "arcade/KongUti.h"
#include "tools/Commands.h"
#include "tools/SpriteCmdUtil.h"
#include "tools/SpzEncoder.h"

namespace {

using namespace sprcmd;

const char* const kEncodeUsage = "spz encode IN.png OUT.SPZ [--at X,Y] [--key 0xRRRR]";
const char* const kDecodeUsage = "spz decode FILE OUTDIR [--bits 16|15] [--raw]";
const char* const kInfoUsage = "spz info FILE";

bool ParseKey(const std::string& text, uint16_t* key) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 0);
    // An end still at the start means no digits were read, which covers the empty text. The full
    // 16 bits are allowed: "0xF81F" gives 63519, and "0x10000" is refused.
    if (end == text.c_str() || *end != 0 || v > 0xFFFF) return false;
    *key = static_cast<uint16_t>(v);
    return true;
}

// The loader's verdict on a file, with its failure text as the message.
int Load(const std::string& path, int32_t bits, SpzDecoded& spz) {
    std::string error;
    // A missing path or a directory is answered here with a fixed text, before the decoder is
    // called.
    if (!std::filesystem::is_regular_file(path)) return Failure(path + ": ptf=0");
    // Encode does not come through here; Decode and Info do, and they return a nonzero result as
    // their exit status.
    if (!SpzDecodeFile(path, bits, spz, &error)) return Failure(path + ": " + error);
    return 0;
}

int Encode(const ToolArgs& args) {
    std::vector<std::string> files;
    // Place and key start from the defaults of SpzEncodeOptions, so both options may be left out,
    // unlike --key of res encode.
    SpzEncodeOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--at" && more) {
            int at[2];
            if (!ParseInts(args[++i], 2, at)) return Usage(kEncodeUsage);
            options.defaultX = at[0];
            options.defaultY = at[1];
        } else if (args[i] == "--key" && more) {
            if (!ParseKey(args[++i], &options.key)) return Usage(kEncodeUsage);
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(kEncodeUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return Usage(kEncodeUsage);
    RgbaImage image;
    std::string error;
    if (!PngRead(files[0], image, &error)) return Failure(files[0] + ": " + error);
    // A side of exactly kSpzMaxSide is accepted. The check comes before encoding, so nothing is
    // written for a larger picture.
    if (image.width > kSpzMaxSide || image.height > kSpzMaxSide) {
        return Failure(files[0] + ": larger than " + std::to_string(kSpzMaxSide) +
                       " pixels a side");
    }
    if (!WriteFileBytes(files[1], SpzEncode(image, options), &error)) return Failure(error);
    std::printf("%s: %d x %d at %d,%d, key 0x%04X\n", files[1].c_str(), image.width, image.height,
                options.defaultX, options.defaultY, options.key);
    return 0;
}

int Decode(const ToolArgs& args) {
    std::vector<std::string> files;
    int32_t bits = 16;
    bool raw = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--bits" && more) {
            const std::string& b = args[++i];
            // The value is compared as text, so "016" or "0x10" is refused although it would read
            // as 16.
            if (b != "16" && b != "15") return Usage(kDecodeUsage);
            bits = b == "16" ? 16 : 15;
        } else if (args[i] == "--raw") {
            raw = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(kDecodeUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return Usage(kDecodeUsage);
    SpzDecoded spz;
    if (const int rc = Load(files[0], bits, spz)) return rc;
    std::error_code ec;
    // An existing directory is no error. The error_code form does not throw, and a directory that
    // could not be made shows up as a failed write below.
    std::filesystem::create_directories(files[1], ec);
    // The output name comes from the input without its folder and last extension: "pics/A.SPZ"
    // with OUTDIR "out" gives "out/A.png", or "out/A.raw" with --raw.
    const std::string stem = std::filesystem::path(files[0]).stem().string();
    const std::string out =
        (std::filesystem::path(files[1]) / (stem + (raw ? ".raw" : ".png"))).string();
    std::string error;
    if (raw) {
        // Raw output has two bytes per pixel and no header, so the size is known only from the
        // line printed at the end.
        std::vector<uint8_t> bytes(spz.pixels.size() * 2);
        for (size_t i = 0; i < spz.pixels.size(); ++i) {
            // The low byte goes first whatever the byte order of the machine: pixel 0x1234 is
            // written as 34 12.
            bytes[2 * i] = static_cast<uint8_t>(spz.pixels[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(spz.pixels[i] >> 8);
        }
        if (!WriteFileBytes(out, bytes, &error)) return Failure(error);
    } else if (!PngWrite(out, SpzToImage(spz, bits), &error)) {
        return Failure(error);
    }
    std::printf("%s: %d x %d, %d-bit\n", out.c_str(), spz.width, spz.height, bits);
    return 0;
}

int Info(const ToolArgs& args) {
    if (args.size() != 1) return Usage(kInfoUsage);
    SpzDecoded spz;
    // Info has no --bits option and decodes at 16 bits; the pixels are not used, just the fields
    // beside them.
    if (const int rc = Load(args[0], 16, spz)) return rc;
    std::printf("%s: %d x %d, default place %d,%d, key 0x%04X, kind %d\n", args[0].c_str(),
                spz.width, spz.height, spz.defaultX, spz.defaultY, spz.key, spz.kind);
    return 0;
}

}  // namespace

int ToolSpz(const ToolArgs& args) {
    // The empty case has to be handled first, because begin() + 1 below is valid only when there
    // is at least one argument.
    if (args.empty()) return Usage("spz encode|decode|info ...");
    const ToolArgs rest(args.begin() + 1, args.end());
    // Sub-commands are matched here and not by RunEncodeDecodeDraw, since the third one is info
    // and not draw. They receive the arguments without their own name.
    if (args[0] == "encode") return Encode(rest);
    if (args[0] == "decode") return Decode(rest);
    if (args[0] == "info") return Info(rest);
    return Usage("spz encode|decode|info ...");
}

const char* ToolSpzHelp() {
    return "  spz encode IN.png OUT.SPZ [--at X,Y] [--key 0xRRRR]\n"
           "  spz decode FILE OUTDIR [--bits 16|15] [--raw]\n"
           "  spz info FILE\n";
}
