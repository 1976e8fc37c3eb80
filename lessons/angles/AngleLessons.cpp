/*
 * Builds the shared five-box answer layout at row 17.5; only the box width and the text position
 * vary.
 */
#include "lessons/angles/AngleLessons.h"

#include "presentation/FigureBoxes.h"
#include "presentation/FrmKW.h"

namespace geo::angles {

lessons::AnswerLayout answerBoxes(double widthCols, int textX) {
    return {.row = 17.5, .widthCols = widthCols, .heightPx = 45, .gapPx = 18, .yOffset = -5,
            .textX = textX, .noneFontSize = 16};
}

}  // namespace geo::angles
