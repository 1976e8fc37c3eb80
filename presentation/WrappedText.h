#pragma once
#include <string_view>

// Word-wrapped maths text with colour escapes, exponents and line breaks, on the
// lesson panel and in the explanation window.
namespace geo {

// Lesson panel, at the lesson cursor, wrapped at the line width.
void PrintWrapped(std::string_view text);
void PrintWrappedInline(std::string_view text);
void PrintWrappedIndented(std::string_view text, double indentCol);
void PrintWrappedWidth(std::string_view text, int width);
void PrintWrappedIndentedWidth(std::string_view text, double indentCol, int width);
// The usual question printer: width 38.
void PrintWrappedNarrow(std::string_view text);
// Rows PrintWrappedNarrow would move down, measured without drawing; the cursor stays.
float CountRowsNarrow(std::string_view text);

// Explanation window, at the explanation cursor, wrapped at gMaxLineChars.
void ExpPrintWrapped(std::string_view text);
void ExpPrintWrappedInline(std::string_view text);
void ExpPrintWrappedIndented(std::string_view text, double indentCol);
void ExpPrintWrappedIndentedWidth(std::string_view text, double indentCol, int width);
// Font size of the explanation text surface; the reset goes back to 20.
void ExpSetFontSize(int size);
void ExpResetFontSize();

}  // namespace geo
