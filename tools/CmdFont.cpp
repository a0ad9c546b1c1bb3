// font encode: a .crf bitmap font from a text description or a glyph sheet picture.
#include <cstdio>
#include <string>
#include <vector>

#include "interface/CrfFormat.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/FontEncoder.h"
#include "tools/PngIo.h"

namespace {

int Usage() {
    std::fputs(ToolFontHelp(), stderr);
    return 2;
}

// Compares the end of s with tail, lowering only the letters of s. The tail must therefore be
// given in lower case: "Sheet.PNG" matches ".png", but a tail of ".PNG" would match nothing.
bool EndsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char a = s[s.size() - tail.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != tail[i]) return false;
    }
    return true;
}

// Builds a CrfSource by one of two routes, chosen by the input's extension, then encodes and
// writes it. A .png is cut into cells; any other name is read as a text description, for which
// --cell has no effect.
int Encode(const ToolArgs& args) {
    std::string in, out;
    int cellW = 0, cellH = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--cell" && i + 1 < args.size()) {
            // Both numbers must be read: "8x16" gives 2 and is accepted, while "8" gives 1 and
            // ends in the usage text.
            if (std::sscanf(args[++i].c_str(), "%dx%d", &cellW, &cellH) != 2) return Usage();
        } else if (in.empty()) {
            in = args[i];
        } else if (out.empty()) {
            out = args[i];
        } else {
            return Usage();
        }
    }
    if (in.empty() || out.empty()) return Usage();
    CrfSource source;
    std::string error;
    if (EndsWith(in, ".png")) {
        if (cellW <= 0 || cellH <= 0) {
            std::fprintf(stderr, "vorlanque-tools: a picture needs --cell WxH\n");
            return 2;
        }
        RgbaImage sheet;
        // The sheet is filled by PngRead first; if that fails, FontFromSheet is not called and
        // error still holds the reading error.
        if (!PngRead(in, sheet, &error) || !FontFromSheet(sheet, cellW, cellH, &source, &error)) {
            std::fprintf(stderr, "vorlanque-tools: %s: %s\n", in.c_str(), error.c_str());
            return 1;
        }
    } else {
        std::vector<uint8_t> text;
        if (!ReadFileBytes(in, text)) {
            std::fprintf(stderr, "vorlanque-tools: cannot read %s\n", in.c_str());
            return 1;
        }
        if (!FontParseDescription(std::string(text.begin(), text.end()), &source, &error)) {
            std::fprintf(stderr, "vorlanque-tools: %s: %s\n", in.c_str(), error.c_str());
            return 1;
        }
    }
    std::vector<uint8_t> bytes = CrfEncode(source);
    if (!WriteFileBytes(out, bytes)) {
        std::fprintf(stderr, "vorlanque-tools: cannot write %s\n", out.c_str());
        return 1;
    }
    // The encoded bytes are parsed again so that the report takes its glyph count from the font
    // data itself. Codes start at 32, so 96 records end at code 31 + 96 = 127.
    CrfFont font;
    CrfParse(bytes.data(), static_cast<int32_t>(bytes.size()), &font);
    std::printf("%s: %d glyph records (codes 32 to %d), %zu bytes\n", out.c_str(), font.glyphCount,
                31 + font.glyphCount, bytes.size());
    return 0;
}

}  // namespace

int ToolFont(const ToolArgs& args) {
    if (args.empty()) return Usage();
    // Drops the subcommand, so Encode sees its own arguments from index 0.
    if (args[0] == "encode") return Encode(ToolArgs(args.begin() + 1, args.end()));
    return Usage();
}

const char* ToolFontHelp() {
    return "  font encode IN OUT.crf [--cell WxH]\n"
           "                          a .crf font from a text description (see\n"
           "                          tools/FontEncoder.h) or from a PNG glyph sheet of\n"
           "                          16 cells a row from code 32 (--cell gives the cell size)\n";
}
