// The inputs of "font encode": a text description of the glyphs, or a picture with the glyphs
// in a grid. Both give a CrfSource for CrfEncode (interface/CrfFormat.h).
//
// Text description (one directive a line, '#' starts a comment line):
//   baseline N              the header's baseline offset (default 0)
//   word12 N                the header's unused word at offset 12 (default 0)
//   glyph CODE [xoff X] [yoff Y] [advance A]
//   ROWS...                 one line per pixel row: '#' or 'X' ink, '.' or ' ' blank
//   end
// CODE is a number (32 to 255) or a character in single quotes ('A'). All rows of a glyph have
// the glyph's width (shorter rows are padded with blanks); the advance defaults to the width.
// A glyph without rows ("glyph 32 advance 4" then "end") is empty but moves the pen.
//
// Picture: a PNG whose cells of CW x CH pixels hold the codes 32, 33, ... row by row, 16 cells
// a row. A pixel is ink when its alpha is at least 128 and its brightness (the largest of
// R, G, B) at least 128. A glyph's width runs to its last inked column (an empty cell is
// CW / 2 wide), its height is CH, its advance its width; cells past the picture are absent.
#pragma once

#include <string>

#include "interface/CrfFormat.h"
#include "tools/PngIo.h"

bool FontParseDescription(const std::string& text, CrfSource* out, std::string* error);
bool FontFromSheet(const RgbaImage& sheet, int cellWidth, int cellHeight, CrfSource* out,
                   std::string* error);
