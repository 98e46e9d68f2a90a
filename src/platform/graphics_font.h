#pragma once
// The runtime's default text font: 8 x 16 pixel glyphs for the printable
// ASCII codes 32 to 126, and a box for codes above them.

#include <cstdint>
#include <vector>

namespace darts {

constexpr int kFontGlyphWidth = 8;
constexpr int kFontGlyphHeight = 16;

// The glyphs as one sheet of cells side by side: cell 0 is the space, cell
// c - 32 the glyph of code c, the last cell the box. Texels are white where
// a glyph is set and transparent elsewhere.
void BuildFontSheet(std::vector<std::uint32_t>* texels, int* width, int* height, int* cells);

// The cell that draws a code, or -1 when it draws nothing (space and
// control codes).
int FontCellOf(int code);

}  // namespace darts
