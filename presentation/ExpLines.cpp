/*
 * Prints on the explanation window's text grid, where column c starts at pixel x = (c - 1) * 16 +
 * 8 and row r at y = (r - 1) * 25 + 4, with the cursor kept in G.gExpCurX/gExpCurY. The line and
 * inline printers share expPrint, which wraps at G.gMaxLineChars and differs only in whether the
 * cursor moves to the next row or past the text. ExpDrawBar uses the same grid.
 */
#include "ExpLines.h"

#include "FrmKW.h"
#include "LineBreak.h"
#include "ProgramState.h"
#include "TextFamily.h"
#include "TextRenderer.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"

namespace geo {

namespace {
void expNewLine() {
    // A new line returns to the left margin and moves down one 25-pixel row.
    G.gExpCurX = 8;
    G.gExpCurY = static_cast<std::int16_t>(G.gExpCurY + 25);
}

// Breaks at the last blank before the width, which is dropped; a word longer
// than the line is cut at the width.
void expPrint(std::string_view s, bool endLine) {
    const int n = G.gMaxLineChars;
    if (n < 1) platform::endProgram("ExpPrintLine: gMaxLineChars must be at least 1");
    const auto width = static_cast<std::size_t>(n);
    while (s.size() > width) {
        const LineCut cut = cutLine(s, width, width);
        ExpPrintSegment(cut.line);
        s = cut.rest;
        expNewLine();
    }
    ExpPrintSegment(s);
    if (endLine)
        expNewLine();
    else
        G.gExpCurX = static_cast<std::int16_t>(G.gExpCurX + 16 * static_cast<int>(s.size()));
}
}  // namespace

void ExpLocate(double row, double col) {
    // Column 3, row 2 gives (40, 29); ExpUpdateRowCol inverts this.
    G.gExpCurX = detail::wholePixel((col - 1) * 16 + 8);
    G.gExpCurY = detail::wholePixel((row - 1) * 25 + 4);
}

void ExpHeadingLocate(double row, double col) {
    G.gExpHeadingCurX = detail::wholePixel((col - 1) * 16 + 8);
    G.gExpHeadingCurY = detail::wholePixel((row - 1) * 25 + 4);
}

void ExpUpdateRowCol() {
    G.gExpCurCol = static_cast<float>((G.gExpCurX - 8) / 16.0 + 1);
    G.gExpCurRow = static_cast<float>((G.gExpCurY - 4) / 25.0 + 1);
}

void ExpPrintLine() { expNewLine(); }
void ExpPrintLine(std::string_view text) { expPrint(text, true); }
void ExpPrintLine(const std::string& text) { expPrint(text, true); }
void ExpPrintLine(const char* text) { expPrint(text, true); }
void ExpPrintLine(double number) { expPrint(vb::numberText(number), true); }

void ExpPrintInline() { expPrint({}, false); }
void ExpPrintInline(std::string_view text) { expPrint(text, false); }
void ExpPrintInline(const std::string& text) { expPrint(text, false); }
void ExpPrintInline(const char* text) { expPrint(text, false); }
void ExpPrintInline(double number) { expPrint(vb::numberText(number), false); }

void ExpDrawBar(double row, double col1, double col2, platform::Colour colour, double thickness) {
    auto& s = frmKW().picExpWindowScrolling->surface();
    double x1 = (col1 - 1) * 16 + 8, x2 = col2 * 16 + 8;
    // y1 is the middle of the row: row 3 gives 66.5, and thickness 3 makes the bar reach 68.5; x2
    // is the right edge of column col2.
    double y1 = (row - 0.5) * 25 + 4, y2 = y1 + thickness - 1;
    s.box(s.toUserX(x1), s.toUserY(y1), s.toUserX(x2), s.toUserY(y2), colour, true);
}

}  // namespace geo
