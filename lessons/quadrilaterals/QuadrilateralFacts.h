#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Surface;
}

namespace geo {

// Type 20: quadrilateral ABCD with its diagonal AC and the perpendiculars DE and
// BF to it; one to three facts are given, which of four statements MUST be true?
class QuadrilateralFactsLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 20; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 3, .scrollLines = 28, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    bool acceptable(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::optional<lessons::BoxFont> boxFont(const lessons::Problem& p, int k) const override;
    bool printOwnChoices(const lessons::Problem& p) override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace quadrilateralFacts {

// Statements 1 to 11 are written facts, 12 to 25 equalities of two marked angles.
constexpr int kStatements = 25;

// One rule group: given these statements, every consequence must be true.
struct RuleGroup {
    std::vector<int> givens, consequences;
};
// Groups 1 to 10 (index 0 unused).
const std::array<RuleGroup, 11>& ruleGroups();

// The marked angles shown under the numbers of a problem: entry i - 1 is the
// marked angle (1 to 12) shown as number i. Statements number their angles in
// the order they first occur.
using AngleNumbers = std::vector<int>;
// The text of statement s as it stands in the table (the angle sign, numbers
// from `numbers`, which grows by the angles not yet numbered).
std::string statementText(int s, AngleNumbers& numbers);

struct Drawn {
    int group = 0;
    bool noneCorrect = false;
    std::array<int, 6> statement{};  // 1 the correct statement, 2 to 5 the distractors
    AngleNumbers numbers;            // the question's numbering, givens included
};

// A number stands plainly nearer its own corner when every other lettered point
// at which an angle opens on its side of the lines is at least this many times
// as far from the middle of its ink (E and F, inside the straight line AC, have
// angles only on the side of D and of B).
constexpr double kNearerOwnCorner = 1.0;

// The quadrilateral of rule group `group` with its diagonal, DE and BF and the
// point letters, in a scale of equal units fitted to the surface, and number
// i + 1 in red inside marked angle numbers[i], for every i. `explanation`: the
// explanation's figure, whose numbering is its group's.
void drawQuadrilateral(platform::Surface& s, int group, const AngleNumbers& numbers, bool explanation);
// Whether every number finds a place in a figure box of this size (pixels inside its border).
bool labelsFit(int width, int height, int group, const AngleNumbers& numbers, bool explanation);
// The explanation's numbering: the givens' angles, then the consequences'.
AngleNumbers explanationNumbers(int group);

// Reads the givens from the question, the numbered angles from the figure (and
// checks them against the drawn labels), builds quadrilaterals that satisfy the
// givens and keeps the boxes whose statement holds in every one of them.
lessons::Verdict checkProblem(const lessons::Problem& p, const platform::Surface* figure);

// How far a statement is from holding in the figure as drawn (see the oracle):
// in degrees for angles and right angles, else as a share of a length. `worst`
// is its largest part, `least` its smallest.
struct AsDrawn {
    bool degrees = false;
    double worst = 0, least = 0;
};
// A statement looks true within these, and plainly false beyond those.
constexpr double kDrawnTrueDegrees = 1.5, kDrawnTrueShare = 0.03;
constexpr double kDrawnFalseDegrees = 8, kDrawnFalseShare = 0.10;
// Boxes 1 to 4 of a problem measured in its figure as drawn (none when the
// figure or the boxes do not read).
std::array<std::optional<AsDrawn>, 5> boxesAsDrawn(const lessons::Problem& p, const platform::Surface& figure);

// Reads the givens and the consequences the explanation lists (its angle numbers
// from its own figure), checks that each consequence follows from the givens,
// and returns the box whose statement is among them ("E" when none is).
lessons::Verdict checkExplanation(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace quadrilateralFacts
}  // namespace geo
