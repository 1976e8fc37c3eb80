#pragma once
#include "platform/Colour.h"

#include <optional>
#include <string>
#include <string_view>

// Exponents and radicals in maths text.
namespace geo {

// Small raised characters, one cell each, from the lesson cursor; size 10 to 15.
void PrintSmallChars(std::string_view text, int size);
// The same in the explanation window.
void ExpPrintSmallChars(std::string_view text, int size);
// Explanation text with "^" pairs around exponent runs.
void ExpisPrintExponentExpression(std::string text, int size);
// A radical sign in the explanation cell (row, col) with its bar over length cells.
void ExpPrintRadicalSign(float row, float col, float length);
// Explanation text with each radicand between a pair of backquotes under a radical sign.
void ExpPrintRadicalExpression(std::string text, std::optional<double> shift = std::nullopt);
// One heading line on the lesson panel (target 0); col -1 centres it.
void PrintExponentText(int target, std::string_view text, float row, float col, std::string_view fontName,
                       int bold, int italic, int size, platform::Colour colour1, platform::Colour colour2,
                       int layers, int restore);

}  // namespace geo
