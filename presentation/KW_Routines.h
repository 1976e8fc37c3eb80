#pragma once
#include <string>

class QWidget;
namespace platform {
class PictureBox;
}

// Routines of the problem form that lesson procedures call around each problem.
namespace geo {

// Font name, bold and size; italic, underline and strikethrough off.
void SetObjectFont(const std::string& fontName, bool bold, int size, platform::PictureBox* target);
void SetObjectFont(const std::string& fontName, bool bold, int size, QWidget* target);
// The font and grid set-up of the problem form's load.
void InitProblemWindowFonts();
// Blanks the lesson panel and the explanation surfaces, hides the answer boxes and
// figures, and puts the cursor on row 3, column 1.
void ClearProblemDisplay();
// "TEST PROBLEM NUMBER n" when testMode is 1, else "PROBLEM TYPE n", centred on row 2.
void PrintProblemHeading(double testMode, double problemType, double testNumber);
// picAnswerBox(1..5): Courier New bold, 20 - shrink points.
void SetAnswerBoxFonts(int shrink);
// 2 for the types 2, 3, 6, 12, 14, 30, 31, 32, 33 and 34; 1 for any other value.
int GetProblemTypeGroup(double problemType);

}  // namespace geo
