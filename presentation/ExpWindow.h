#pragma once
#include "platform/Colour.h"

#include <span>
#include <string>
#include <string_view>

// The explanation window over the lesson panel: layouts, heading strip,
// paragraphs, boxes, the explanation figure and the wait for "Click to Proceed".
// Rows and columns are those of the explanation grid (margins 8 and 4, rows from 1).
namespace geo {

// Layouts: 1 plain, 2 scrolling over (scrollLines + 1) rows, 3 a heading strip of
// headingLines rows above a scrolling part, 4 plain without the paging buttons,
// 5 a heading strip above a plain part. The cursor goes to row 2, column 1.
void SetUpExpWindow(int layout, int scrollLines, int headingLines);
// A layout that scrolls shows its scroll bar only when what was drawn in the
// window reaches below its frame; otherwise the frame takes the bar's place.
// The waits call it before the student sees the window.
void FitExpScrollBar();
// Hides the window, its scroll bar and figure; nothing is cleared.
void HideExpWindow();
// "EXPLANATION: PROBLEM TYPE n" centred on row 2 of the lesson panel.
void PrintExpHeading(double problemType);
// A paragraph wrapped at gMaxLineChars; carriage returns start new paragraphs.
void ExpPrintParagraph(std::string_view text);
// The same for one paragraph whose continuation lines begin with indent blanks.
void ExpPrintHangingIndent(std::string_view text, int indent);
// Into the heading strip, wrapped at 44 characters; without text a new line only.
void ExpHeadingPrintLine();
void ExpHeadingPrintLine(std::string_view text);
// One run at the heading cursor on its back colour; the cursor stays.
void ExpHeadingPrintSegment(std::string_view text);
void SetExpHeadingForeColor(platform::Colour colour);
// An outline from the middle of row1 to the middle of row2, columns col1 to col2.
void ExpDrawBox(double row1, double col1, double row2, double col2, platform::Colour colour, double width);
// Places picGraphExp on the explanation grid; neither shows, clears nor scales it.
void PlaceGraphExp(double row, double col, double widthCols, double heightRows);
void PrintOnGraphExp(double x, double y, const std::string& text);
// Copies a figure (1 picGraph, 2 picGraph2D(1), 3 picGalleryImage(1)) pixel for
// pixel to the cell (row, col) of the grid without margins (fractions allowed: column
// 21.5 starts half a cell in); framed 1 draws a box round it.
void CopyFigureToExpWindow(int source, double row, double col, int framed);
// Splits paras(1..n) at carriage returns into gProblemLines(1..), counting them in count.
void SplitProblemLines(std::span<const std::string> paras, int& count, int n);
// Shows "Click to Proceed" and waits for any click of the window's buttons.
void WaitForProceed();

}  // namespace geo
