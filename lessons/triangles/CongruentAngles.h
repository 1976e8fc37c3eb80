#pragma once
#include "lessons/framework/Lesson.h"

#include <array>
#include <string>
#include <vector>

namespace geo {

// Type 15: AB and DF perpendicular to BE, AF crossing BE at C, CD drawn; one of
// two angle equalities is to be proved, and one of four statements is the single
// most useful piece of information.
class CongruentAnglesLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 15; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 5, .scrollLines = 20, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace congruentAngles {

// The lesson's statements, rows 1 to 21 (row 0 unused).
const std::array<std::string, 22>& statementTable();

// What the explanation needs of a drawn problem.
struct Drawn {
    int factRow = 1;     // 1 to 6
    int conclusion = 1;  // 1 or 2
};

// The explanation's paragraphs, in order; an empty one is an empty row. They
// lead from the fact to the conclusion asked and end with it.
std::vector<std::string> explanationParagraphs(const Drawn& d);

}  // namespace congruentAngles
}  // namespace geo
