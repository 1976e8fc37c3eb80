#pragma once
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Surface;
}

// The symbol-code renderer: pieces of maths text drawn cell by cell, ordinary
// characters as text and the program's symbol codes as strokes.
namespace geo {

// Which surface a symbol is drawn for: the three know slightly different sets.
enum class SymbolTarget {
    LessonPanel,  // no parallel/perpendicular; pi copied from the glyph sheet
    Explanation,  // all twenty codes, pi stroked
    AnswerBox,    // as Explanation, but text goes through the box's own print
};

// Whether code is drawn as a symbol on that target (else it is an ordinary character).
bool isSymbolCode(unsigned char code, SymbolTarget target);

// One piece of a text: a stretch of ordinary characters (code 0) or one symbol.
struct TextRun {
    std::size_t start = 0;   // 0-based offset into the text
    std::size_t length = 0;
    unsigned char code = 0;
};
std::vector<TextRun> cutIntoRuns(std::string_view text, SymbolTarget target);

// Draws one symbol code into the cell whose top-left is (x, y) with the surface's
// fore colour, leaving the pen width at 1 and the font size at 20 when it changes them.
// Codes that are not symbols on the target are not drawn.
void DrawSymbolCode(platform::Surface& surface, unsigned char code, int x, int y, SymbolTarget target);

// Draws text cell by cell from (x, y): runs of ordinary characters as text (for the
// answer boxes through the box's print position), symbols by DrawSymbolCode; the
// surface is refreshed after each run. No background. Returns the x after the text.
int DrawTextCells(platform::Surface& surface, std::string_view text, int x, int y, int cellWidth,
                  SymbolTarget target);

// Draws text at the lesson cursor on the lesson panel; the cursor does not move.
void PrintSegment(std::string_view text);
// The same on the explanation window at the explanation cursor.
void ExpPrintSegment(std::string_view text);
// Top-left (x, y) on the glyph sheet of the cell that holds code for target.
std::pair<int, int> GlyphSheetCell(int code, int target);
// Copies the 16 x 25 glyph of code from the glyph sheet to (x, y + 4) of target
// (1 lesson panel, 2 nothing, 3 explanation window).
void BlitGlyph(int code, int x, int y, int target);

}  // namespace geo
