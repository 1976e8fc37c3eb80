#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"
#include "platform/Surface.h"

#include <string>

namespace geo {

// Type 21: two of the eight numbered angles of rectangle ABCD (DA > DC, with E on
// the diagonal AC such that CE = CB) are marked 1 and 2; which comparison holds?
class RectangleAnglesLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 21; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 5, .scrollLines = 20, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    bool printOwnChoices(const lessons::Problem& p) override;
    std::optional<lessons::BoxFont> boxFont(const lessons::Problem& p, int k) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace quadrilaterals {

// The two angles the problem marks, 1 to 8 in order of size.
struct MarkedPair {
    int first = 0, second = 0;
};

// The line of the explanation that orders angle CAB or DCA against angle CBE,
// CEB, ADC or AEB, which the chain of comparisons leaves unordered; empty for
// other pairs.
std::string orderingLine(const MarkedPair& pair);

// The rectangle with its diagonal AC and the segment BE, E drawn where CE = CB
// in the surface's pixels; without angle numbers.
void drawRectangleWithDiagonal(platform::Surface& s);

// Reads the two marked angles from the figure and compares them in rectangles of
// several proportions (DA longer than DC, CE = CB): the box of the comparison
// that holds in all of them, or the box that says none can be determined.
lessons::Verdict checkRectangleAngles(const lessons::Problem& p, const platform::Surface* figure);

}  // namespace quadrilaterals
}  // namespace geo
