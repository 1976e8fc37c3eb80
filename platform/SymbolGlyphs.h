#pragma once
#include "Surface.h"

#include <string_view>

namespace platform {

// The stroke forms of the drawn symbol codes of the maths text (triangle, theta,
// angle, pi ...), each in one 16 x 25 pixel character cell. The text engine and
// the stored pictures share this one table, so a symbol looks the same wherever
// it appears.

// Prints text with its top left at pixel (x, y): by the device text output, or,
// for a surface that prints through its own print position, by Print.
void cellText(Surface& s, int x, int y, std::string_view text, bool throughPrint = false);

// Horizontal and vertical factors from the 16 x 25 cell to the cell a symbol is
// drawn in, so that a symbol can stand beside lettering of a smaller font.
struct CellScale {
    double x = 1, y = 1;
};

// Draws the stroke form of symbol code `code` in the cell whose top left is pixel
// (x, y), whatever the surface's scale, in its fore colour and current font
// (theta and degree print an "O"). The pen width is back at 1 afterwards and the
// degree sign leaves the font at size 20 times the scale. Returns false, drawing
// nothing, for a code that is not one of the twenty symbol codes. With a scale,
// strokes, pen widths (at least 1) and the font sizes it sets follow the cell.
bool drawSymbol(Surface& s, unsigned char code, int x, int y, bool textThroughPrint = false,
                CellScale scale = {});

}  // namespace platform
