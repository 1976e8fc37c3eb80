#include "lessons/angles/AngleLessons.h"

#include "presentation/FigureBoxes.h"
#include "presentation/FrmKW.h"

namespace geo::angles {

lessons::AnswerLayout answerBoxes(double widthCols, double textX) {
    lessons::AnswerLayout l;
    l.style = 2;
    l.row = 17.5;
    l.col1 = 1;
    l.col2 = 21;
    l.col3 = 0;
    l.widthCols = widthCols;
    l.heightPx = 45;
    l.gapPx = 18;
    l.yOffset = -5;
    l.textX = textX;
    l.textY = 12;
    l.noneFontSize = 16;
    l.choiceCount = 5;
    return l;
}

}  // namespace geo::angles
