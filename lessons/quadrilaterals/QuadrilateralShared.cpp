#include "lessons/quadrilaterals/QuadrilateralShared.h"

#include "lessons/angles/AngleLessons.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

namespace geo::quadrilaterals {

std::string plainNumber(double x) {
    std::string s = vb::numberText(x);
    if (s.rfind(".", 0) == 0) return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}

void printAt(platform::Surface& s, double x, double y, const std::string& text) {
    s.currentX = x;
    s.currentY = y;
    s.print(text);
}

lessons::AnswerLayout answerBoxes(double row, double yOffset) {
    lessons::AnswerLayout l = angles::answerBoxes(18, 55);
    l.row = row;
    l.yOffset = yOffset;
    return l;
}

lessons::AnswerLayout statementBoxes() {
    lessons::AnswerLayout l;
    l.row = 18;
    l.widthCols = 19.7;
    l.heightPx = 45;
    l.gapPx = 18;
    l.yOffset = -4;
    l.textX = 45;
    l.noneFontSize = 15;
    return l;
}

void printStatementBoxes(const lessons::Problem& p,
                         const std::function<std::optional<lessons::BoxFont>(int box)>& fontOf, int wordsY) {
    for (int k = 1; k <= 5; ++k) {
        const std::optional<lessons::BoxFont> font = fontOf(k);
        if (!font) {
            SetAnswerPosition(k, 12, 45);
            isPrintExponentExpression(k, p.box[k], 14);
            continue;
        }
        SetAnswerPosition(k, k == 5 ? 12 : wordsY, 45);
        SetAnswerFont(k, font->name, font->bold, font->size);
        PrintAnswerText(k, p.box[k]);
        ResetAnswerFont(k);
    }
}

void showExplanationFigure(double row, double col, double widthCols, double heightRows,
                           const std::function<void(platform::Surface&)>& draw) {
    auto* box = frmKW().picGraphExp;
    PlaceGraphExp(row, col, widthCols, heightRows);
    box->surface().setBackColor(platform::RGB(255, 255, 128));
    box->surface().cls();
    draw(box->surface());
    box->refresh();
    box->setVisible(true);
}

}  // namespace geo::quadrilaterals
