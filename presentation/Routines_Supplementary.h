#pragma once
#include <string>

namespace platform {
class PictureBox;
}

// Word wrap of plain sentences on any picture box, in its own scale and font.
namespace geo {

// Every run of blanks becomes one blank.
std::string CollapseSpaces(const std::string& text);

// Prints text word-wrapped in pic from (x, y); later lines start at contX,
// lineSpacing lower; the right margin is measured from the scale width. centre -1
// centres the block vertically (moved by yShift). text receives the collapsed text.
void WordWrapPrint(platform::PictureBox* pic, std::string& text, double x, double y, double rightMargin, double contX,
                   double lineSpacing, int centre, double yShift);
// The same in the given colour and font, which are put back afterwards. x = y = -1
// starts at the lesson cursor, and x and y receive it.
void WordWrapPrintFont(platform::PictureBox* pic, std::string& text, double& x, double& y, double rightMargin,
                       double contX, double lineSpacing, int centre, double yShift, unsigned foreColor,
                       const std::string& fontName, bool bold, int fontSize);

}  // namespace geo
