#pragma once
#include "platform/Colour.h"

#include <string>
#include <string_view>

// Cursor and line printers of the explanation window's text surface.
namespace geo {

void ExpLocate(double row, double col);
void ExpHeadingLocate(double row, double col);
// gExpCurCol / gExpCurRow from the explanation cursor.
void ExpUpdateRowCol();
// Prints wrapped at gMaxLineChars and ends the line; without text only ends it.
void ExpPrintLine();
void ExpPrintLine(std::string_view text);
void ExpPrintLine(const std::string& text);
void ExpPrintLine(const char* text);
void ExpPrintLine(double number);
// As ExpPrintLine, but the cursor stays after the last piece.
void ExpPrintInline();
void ExpPrintInline(std::string_view text);
void ExpPrintInline(const std::string& text);
void ExpPrintInline(const char* text);
void ExpPrintInline(double number);
// A filled bar across the middle of row, from column col1 to col2.
void ExpDrawBar(double row, double col1, double col2, platform::Colour colour, double thickness);

}  // namespace geo
