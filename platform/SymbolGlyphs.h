#pragma once
#include "Surface.h"

namespace platform {

// The drawn symbol codes of the maths text (triangle, theta, angle, pi ...), each
// drawn with short strokes into one 16 x 25 pixel character cell. The text engine
// and the stored pictures share this one table so a symbol looks the same
// wherever it appears.

// Whether the code is one of the twenty drawn codes (169 and 170 included).
bool isSymbolCode(unsigned char code);
// The eighteen codes the lesson panel draws: all but parallel (169) and perpendicular (170).
bool isLessonPanelSymbol(unsigned char code);

// Draws the stroke form of a symbol code in the cell whose top left is (x, y), in
// the surface's fore colour and current font (theta and degree print an "O").
// The surface must measure in pixels. The pen width is back at 1 afterwards and
// the degree sign leaves the font at size 20. Returns false, drawing nothing,
// for a code that is not a symbol code.
bool drawSymbol(Surface& s, unsigned char code, int x, int y);

}  // namespace platform
