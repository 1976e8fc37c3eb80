#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"
#include "lessons/quadrilaterals/FigureReading.h"
#include "platform/Surface.h"

#include <string>
#include <utility>
#include <vector>

namespace geo {

// Type 22: ABCD is a parallelogram, rectangle, square or rhombus; which of four
// statements about its sides, diagonals and numbered angles NEED NOT be true?
class ParallelogramStatementsLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 22; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 3, .scrollLines = 39, .headingLines = 4, .maxLineChars = 38};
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

enum Shape { Parallelogram = 1, Rectangle, Square, Rhombus };

// The marked angles a problem names, in the order of their numbers (number i is
// entry i - 1), and the pairs its angle statements compare.
struct AngleNumbering {
    std::vector<int> marked;
    std::vector<std::pair<int, int>> pairs;
};

// The text of statement 1 to 16 with its form drawn; angle statements number
// their marked angles in `numbering`.
std::string parallelogramStatement(int statement, lessons::Draws& draws, AngleNumbering& numbering);

// The slanted parallelogram with its diagonals, letters and side names, and the
// numbers of the listed marked angles.
void drawParallelogramFigure(platform::Surface& s, const AngleNumbering& numbering);

// Whether a statement as a box prints it holds in every figure of the shape:
// judged on several figures of the shape built from their own coordinates, with
// the sides and numbered angles the figure names; a fault when the text is no
// statement.
struct StatementTruth {
    bool always = false;
    std::string fault;
};
StatementTruth parallelogramStatementHolds(Shape shape, const std::string& statement, const AngleReading& figure);

// The box whose statement need not be true in the named shape, "E" when all hold;
// a fault when two boxes say the same, a box holds no statement or a number of
// the figure is not in the marked angle `drawn` records for it.
lessons::Verdict checkParallelogramStatements(const lessons::Problem& p, const platform::Surface* figure);

// The explanation states no answer; it is faulty when a statement it lists is not
// true (or not false) in the shapes its heading claims, read on its own figure.
lessons::Verdict explainsParallelogramStatements(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

// The rows of text the explanation's windows show, drawn signs included.
std::vector<std::string> explanationRows(const lessons::ExplanationRecord& shown);

// The sixteen numbered statements under their headings, each judged where its
// heading claims it holds or need not hold; letter 0 when all are as claimed.
lessons::Verdict checkListedStatements(const std::vector<std::string>& rows, const AngleReading& figure);

}  // namespace quadrilaterals
}  // namespace geo
