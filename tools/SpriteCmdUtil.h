// Argument and frame helpers shared by the spr, res, spw and tga commands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/PngIo.h"
#include "tools/SpriteEncoder.h"

namespace sprcmd {

// "A,B" or "A,B,C,D" into ints; false when the text does not hold exactly n numbers.
inline bool ParseInts(const std::string& text, int n, int* out) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        size_t used = 0;
        try {
            out[i] = std::stoi(text.substr(pos), &used);
        } catch (...) {
            return false;
        }
        pos += used;
        if (i + 1 < n) {
            if (pos >= text.size() || text[pos] != ',') return false;
            ++pos;
        }
    }
    return pos == text.size();
}

inline int Usage(const char* text) {
    std::fprintf(stderr, "usage: vorlanque-tools %s\n", text);
    return 2;
}

inline int Failure(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools: %s\n", text.c_str());
    return 1;
}

// A frame buffer of width x height 16-bit pixels: the raw file (little-endian, as laid out)
// or black.
inline bool LoadBackground(const std::string& path, size_t pixels, std::vector<uint16_t>& frame,
                           std::string* error) {
    frame.assign(pixels, 0);
    if (path.empty()) return true;
    std::vector<uint8_t> data;
    if (!ReadFileBytes(path, data, error)) return false;
    if (data.size() != pixels * 2) {
        *error = path + " holds " + std::to_string(data.size()) + " bytes, not " +
                 std::to_string(pixels * 2);
        return false;
    }
    for (size_t i = 0; i < pixels; ++i) {
        frame[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    return true;
}

using Subcommand = int (*)(const ToolArgs&);

// The group's encode, decode or draw, named by the first argument, with the arguments after it.
inline int RunEncodeDecodeDraw(const ToolArgs& args, const char* usage, Subcommand encode,
                               Subcommand decode, Subcommand draw) {
    if (args.empty()) return Usage(usage);
    const ToolArgs rest(args.begin() + 1, args.end());
    if (args[0] == "encode") return encode(rest);
    if (args[0] == "decode") return decode(rest);
    if (args[0] == "draw") return draw(rest);
    return Usage(usage);
}

// PixelBitsOf, with the sprite format's own name 1555 for 555.
inline int ParsePixels(const std::string& text) {
    return text == "1555" ? 15 : PixelBitsOf(text);
}

// What every decode command takes: IN OUT [--pixels 565|555].
struct DecodeArgs {
    std::string in, out;
    int pixelBits = 16;
    std::vector<uint8_t> data;  // IN's bytes
};

// Parses the decode arguments, then reads IN. 0, or the exit code to return.
inline int StartDecode(const ToolArgs& args, const char* usage, DecodeArgs& decode) {
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pixels" && i + 1 < args.size()) {
            decode.pixelBits = ParsePixels(args[++i]);
            if (!decode.pixelBits) return Usage(usage);
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(usage);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return Usage(usage);
    decode.in = files[0];
    decode.out = files[1];
    std::string error;
    return ReadFileBytes(decode.in, decode.data, &error) ? 0 : Failure(error);
}

// The files and output options every draw command takes besides its own options.
struct DrawArgs {
    std::vector<std::string> files;  // IN OUT
    std::string bg;                  // --bg FRAME.raw; black without it
    int pixelBits = 16;              // --pixels 565|555
    bool raw = false;                // --raw: the buffer itself rather than a PNG
};

// Takes args[i] (and its value) as one of DrawArgs' options or as a file; false for a bad
// value or an option no draw command knows.
inline bool TakeDrawArg(const ToolArgs& args, size_t& i, DrawArgs& draw) {
    const bool more = i + 1 < args.size();
    if (args[i] == "--bg" && more) {
        draw.bg = args[++i];
    } else if (args[i] == "--pixels" && more) {
        draw.pixelBits = ParsePixels(args[++i]);
        return draw.pixelBits != 0;
    } else if (args[i] == "--raw") {
        draw.raw = true;
    } else if (args[i].rfind("--", 0) == 0) {
        return false;
    } else {
        draw.files.push_back(args[i]);
    }
    return true;
}

// The drawn 640 x 480 frame as --raw asks: the raw buffer or a PNG.
inline bool SaveDrawnFrame(const std::string& path, const std::vector<uint16_t>& pixels,
                           const DrawArgs& out, std::string* error) {
    return out.raw
               ? WritePixels16(path, pixels, error)
               : PngWrite(path, PixelsToImage(pixels.data(), 640, 480, 640, out.pixelBits), error);
}

// Every PNG named in files but the last (the output) as a frame.
inline bool ReadPngFrames(const std::vector<std::string>& files, std::vector<RgbaImage>& frames,
                          std::string* error) {
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        RgbaImage image;
        if (!PngRead(files[i], image, error)) return false;
        frames.push_back(std::move(image));
    }
    return true;
}

// Writes frame_000.png, frame_001.png ... into dir (made when missing), calling
// written(index, path) after each one.
template <typename Written>
bool WritePngFrames(const std::string& dir, const std::vector<RgbaImage>& frames,
                    std::string* error, Written written) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%03zu.png", i);
        const std::string path = (std::filesystem::path(dir) / name).string();
        if (!PngWrite(path, frames[i], error)) return false;
        written(i, path);
    }
    return true;
}

}  // namespace sprcmd
