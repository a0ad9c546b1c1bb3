/*
 * Turns a text description or a grid picture into a CrfSource, whose glyph table is indexed by
 * code minus kCrfFirstCode. The text path goes line by line and is in one of two states: outside a
 * glyph, where a line is a directive, or inside one, where lines are pixel rows until "end". The
 * picture path thresholds each cell to ink and crops it on the right. Both reset the output before
 * checking their input, so earlier contents are lost even on failure.
 */
#include "tools/FontEncoder.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

bool ParseInt(const std::string& s, int* out) {
    try {
        size_t used = 0;
        // Base 0 accepts 0x41 as 65 and reads 010 as octal 8. stoi throws on text without digits
        // or beyond int, and the used test refuses trailing characters such as "12px".
        int v = std::stoi(s, &used, 0);
        if (used != s.size()) return false;
        *out = v;
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseCode(const std::string& s, int* out) {
    // Words are split at blanks before they get here, so a quoted space cannot arrive as one word
    // and the space glyph has to be given as 32.
    if (s.size() == 3 && s.front() == '\'' && s.back() == '\'') {
        *out = static_cast<unsigned char>(s[1]);
        return true;
    }
    return ParseInt(s, out);
}

bool Fits16(int v) {
    return v >= -32768 && v <= 32767;
}

}  // namespace

bool FontParseDescription(const std::string& text, CrfSource* out, std::string* error) {
    *out = CrfSource{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // Non-null between a "glyph" line and its "end"; this pointer is the parser's whole state and
    // aims into out->glyphs.
    CrfGlyphSource* glyph = nullptr;
    std::vector<std::string> rows;
    bool advanceGiven = false;
    while (std::getline(in, line)) {
        ++lineNo;
        // A CRLF file leaves the '\r' on the line, which would keep "end" from matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (glyph != nullptr) {
            // This branch comes before the comment test, so a row that starts with '#' is ink. The
            // match is exact: an indented "end" counts as a pixel row.
            if (line == "end") {
                size_t width = 0;
                for (const std::string& r : rows) width = std::max(width, r.size());
                glyph->width = static_cast<int>(width);
                glyph->height = static_cast<int>(rows.size());
                if (glyph->width > 1000 || glyph->height > 1000) return fail("glyph too large");
                // The zero fill pads short rows: "##" over "#" gives width 2 and pixels 1 1 1 0.
                glyph->pixels.assign(width * rows.size(), 0);
                for (size_t y = 0; y < rows.size(); ++y) {
                    for (size_t x = 0; x < rows[y].size(); ++x) {
                        char c = rows[y][x];
                        if (c == '#' || c == 'X') {
                            glyph->pixels[y * width + x] = 1;
                        } else if (c != '.' && c != ' ') {
                            // Rows are checked once the glyph is closed, so the line number
                            // reported is that of "end".
                            return fail("a glyph row holds only '#', 'X', '.' and spaces");
                        }
                    }
                }
                if (!advanceGiven) glyph->advance = static_cast<int16_t>(glyph->width);
                glyph = nullptr;
                rows.clear();
            } else {
                rows.push_back(line);
            }
            continue;
        }
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        if (verb == "baseline" || verb == "word12") {
            int v = 0;
            if (args.size() != 1 || !ParseInt(args[0], &v) || !Fits16(v)) {
                return fail(verb + " takes one 16-bit number");
            }
            (verb == "baseline" ? out->baseline : out->word12) = static_cast<int16_t>(v);
        } else if (verb == "glyph") {
            int code = 0;
            if (args.empty() || !ParseCode(args[0], &code) || code < 32 || code > 255) {
                return fail("glyph needs a code from 32 to 255");
            }
            glyph = &out->glyphs[code - kCrfFirstCode];
            if (glyph->present) return fail("glyph " + std::to_string(code) + " given twice");
            glyph->present = true;
            advanceGiven = false;
            // Settings are name and value pairs. The value is checked before the name, so a lone
            // unknown word is reported as lacking a number.
            for (size_t i = 1; i < args.size(); i += 2) {
                int v = 0;
                if (i + 1 >= args.size() || !ParseInt(args[i + 1], &v) || !Fits16(v)) {
                    return fail("'" + args[i] + "' needs a 16-bit number");
                }
                if (args[i] == "xoff") {
                    glyph->xOffset = static_cast<int16_t>(v);
                } else if (args[i] == "yoff") {
                    glyph->yOffset = static_cast<int16_t>(v);
                } else if (args[i] == "advance") {
                    glyph->advance = static_cast<int16_t>(v);
                    advanceGiven = true;
                } else {
                    return fail("unknown glyph setting '" + args[i] + "'");
                }
            }
        } else {
            return fail("unknown directive '" + verb + "'");
        }
    }
    if (glyph != nullptr) return fail("the last glyph has no 'end'");
    return true;
}

bool FontFromSheet(const RgbaImage& sheet, int cellWidth, int cellHeight, CrfSource* out,
                   std::string* error) {
    *out = CrfSource{};
    if (cellWidth < 1 || cellHeight < 1 || cellWidth > 255 || cellHeight > 255) {
        if (error) *error = "cell size must be 1 to 255 pixels each way";
        return false;
    }
    for (int code = kCrfFirstCode; code <= 255; ++code) {
        int index = code - kCrfFirstCode;
        int x0 = (index % 16) * cellWidth;
        int y0 = (index / 16) * cellHeight;
        // Only whole cells count. The loop goes on instead of stopping because in a narrow sheet
        // the left cells of the next row may still fit.
        if (x0 + cellWidth > sheet.width || y0 + cellHeight > sheet.height) continue;
        std::vector<uint8_t> ink(static_cast<size_t>(cellWidth) * cellHeight, 0);
        int width = 0;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                const uint8_t* p = sheet.At(x0 + x, y0 + y);
                // Ink is bright and opaque, so the sheet needs light glyphs on a dark or
                // transparent ground.
                if (p[3] >= 128 && std::max({p[0], p[1], p[2]}) >= 128) {
                    ink[static_cast<size_t>(y) * cellWidth + x] = 1;
                    width = std::max(width, x + 1);
                }
            }
        }
        CrfGlyphSource& g = out->glyphs[index];
        g.present = true;
        // An empty cell still gets a width so that it moves the pen: a 12-pixel cell gives 6, a
        // 1-pixel cell gives 1.
        g.width = width > 0 ? width : std::max(1, cellWidth / 2);
        g.height = cellHeight;
        g.advance = static_cast<int16_t>(g.width);
        g.pixels.assign(static_cast<size_t>(g.width) * cellHeight, 0);
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // Repacks from a stride of cellWidth to one of g.width, which is never larger.
                g.pixels[static_cast<size_t>(y) * g.width + x] =
                    ink[static_cast<size_t>(y) * cellWidth + x];
            }
        }
    }
    return true;
}
