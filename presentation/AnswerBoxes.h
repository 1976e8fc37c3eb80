#pragma once
#include <QRectF>
#include <optional>
#include <string>

// The answer boxes picAnswer(1..5) of the problem form: layout, letter discs,
// print positions and fonts.
namespace geo {

// Stores the layout that SetUpAnswerBoxes uses for this and later problems.
// A fontName of "TNR" (any case) stands for Times New Roman.
void picAnswerSetParameters(int style, double row, double col1, double col2, double col3, double widthCols,
                            double heightPx, double gapPx, std::optional<std::string> fontName = std::nullopt,
                            std::optional<double> fontSize = std::nullopt,
                            std::optional<double> yOffset = std::nullopt);
// Places all five boxes, and prepares and shows boxes 1 to gChoiceCount.
void SetUpAnswerBoxes();
// The form coordinate in twips of lesson row value ("R") or column value ("C").
double RowOrColumnInTwips(const std::string& selector, double value);
// Box k's rectangle in form twips under the stored layout (k = 1 to 5).
QRectF AnswerBoxTwips(int k);
// The start of the box's text; note y before x. gAnswerYOffset is added to y.
void SetAnswerPosition(int index, int y, int x);
void SetAnswerFont(int index, const std::string& fontName, bool bold, int size);
void ResetAnswerFont(int index);
void SetAnswerFontSize(int index, int size);
void ResetAnswerFontSize(int index);

}  // namespace geo
