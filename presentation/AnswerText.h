#pragma once
#include <string>
#include <string_view>

// Choice texts in the answer boxes: symbol codes drawn, "^" runs as exponents.
// Every character takes one 16-pixel cell from the box's print position.
namespace geo {

void PrintAnswerText(int index, std::string_view text);
// The same: the answer-box printers never start a new line.
void PrintAnswerTextInline(int index, std::string_view text);
void PrintAnswerSegment(int index, std::string_view text);
// Text with "^" pairs around exponent runs printed at the given size (10 to 15).
void isPrintExponentExpression(int index, std::string_view text, int size);
void PrintAnswerExponent(int index, std::string_view text, int size);
// The superscript glyph codes of lesson texts as "^" runs.
std::string GlyphsToCaretMarkup(std::string_view text);

}  // namespace geo
