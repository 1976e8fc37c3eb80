#pragma once
#include "lessons/quadrilaterals/QuadrilateralShared.h"

#include <optional>

namespace geo {

// Type 26: a rectangle ABCD with CD = 1 and its diagonals meeting at E; one more
// fact (AC = 2, AD = 1, angle BAC = 45 or 60 degrees) and an angle, length or
// area to find.
class RectangleDiagonalsLesson : public quadrilaterals::QuadrilateralLesson {
public:
    RectangleDiagonalsLesson() : QuadrilateralLesson(17.5, -4) {}
    bool serves(int type) const override { return type == 26; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 2, .scrollLines = 27, .headingLines = 0, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem&) const override {
        return lessons::FigureBox{.row = 4, .col = 30, .widthCols = 10, .heightRows = 8};
    }
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace rectangle {

// What a drawn problem of type 26 keeps for its explanation: the case (1 AC = 2,
// 2 AD = 1, 3 angle BAC = 45, 4 angle BAC = 60), the miss selector (4: no box
// shows the answer) and the asked quantity (1 to 4).
struct Drawn {
    int caseNo = 1, miss = 1, asked = 1;
};

// The figure: the same rectangle, diagonals and letters in every problem.
void drawRectangle(platform::Surface& s);

// The explanation lines of a case (10 for cases 1 and 2, 9 for 3 and 4).
std::vector<std::string> explanationLines(int caseNo);

}  // namespace rectangle
}  // namespace geo
