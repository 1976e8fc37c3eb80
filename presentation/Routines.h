#pragma once
#include <string>
#include <string_view>

class QWidget;

// The lesson-panel text grid and the shared small routines.
namespace geo {

// Sets the lesson panel's font name, bold and size; italic, underline and strikethrough off.
void SetLessonFont(const std::string& fontName, bool bold, int size);
// Only the lesson panel's font size.
void SetLessonFontSize(int size);
// Font size back to 20.
void ResetLessonFontSize();
// Courier New bold 20, white, no italic/underline/strikethrough; gLessonForeColor := white.
void ResetLessonFont();

// Cursor to the cell (row, col) of the lesson grid; fractions allowed.
void Locate(double row, double col);
// gCurCol / gCurRow from the pixel cursor.
void UpdateRowCol();
// Prints at the cursor, hard-wrapped at gLessonLineWidth; a carriage return starts
// a new line; then a new line unless gNoNewline is set. Without text: a new line only.
void PrintLine();
void PrintLine(std::string_view text);
void PrintLine(const std::string& text);
void PrintLine(const char* text);
void PrintLine(double number);
// PrintLine with the inline flag set for the call: the cursor stays after the text.
void PrintInline(std::string_view text);
// Without a count: PrintLine of an empty text; with one: column 1, count lines down.
void NewLines();
void NewLines(double count);

// Fills gRandList(1..count) with count distinct integers from 1 to maxValue.
void RandRoutine(int count, int maxValue);
// Centres a form on the screen.
void CenterForm(QWidget* form);
// Text right-aligned in the field between the first two backslashes of the template.
std::string RightAlignInTemplate(std::string_view templ, std::string_view text);
void SwapStrings(std::string& a, std::string& b);
// The characters of text that do not occur in chars.
std::string RemoveChars(std::string_view text, std::string_view chars);
// How often the one-character ch occurs in text; a ch of another length never matches.
int CountOccurrences(std::string_view text, std::string_view ch);
double RoundTo3(double x);
double RoundTo4(double x);
// Every lesson procedure calls it last; nothing is held, so it has no visible effect.
void ReleaseLessonObject();

}  // namespace geo
