#pragma once
#include "lessons/framework/Lesson.h"

#include <array>
#include <string>

namespace geo {

// Types 12 and 14: an isosceles triangle ABC (AC = BC) with two more segments in
// it, a conclusion to be proved, and four statements of which one is the single
// most useful piece of information. The correct box is drawn directly.
class IsoscelesTrianglesLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 12 || type == 14; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = 22, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::optional<lessons::BoxFont> boxFont(const lessons::Problem& p, int k) const override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace isosceles {

// The lesson's statements, rows 1 to 39 (row 0 unused).
const std::array<std::string, 40>& statementTable();

// What the explanation needs of a drawn problem.
struct Drawn {
    int fact = 1;            // the useful fact, 1 to 6 (type 12) or 7 (type 14)
    int conclusion = 1;      // 1 to 3 (type 14)
    std::string factText;    // as stored, blanks kept
};

// The explanation's lines 1 to 9 (index 0 unused) and how many of them are printed.
struct ExplanationLines {
    std::array<std::string, 10> line;
    int count = 7;
};
ExplanationLines explanationLines(int type, const Drawn& d);

}  // namespace isosceles
}  // namespace geo
