#pragma once
#include "lessons/framework/Lesson.h"
#include "platform/Surface.h"

#include <array>
#include <string>
#include <vector>

namespace geo {

// Types 17 and 18: two pairs of lines, a and b across, c and d slanting, cross in
// four points with sixteen numbered angles. Two statements say that two angles
// are equal; type 17 asks which lines must then be parallel, type 18 assumes
// neither pair is parallel and asks what follows for the statements.
class ParallelLinesLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 17 || type == 18; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = type == 17 ? 26 : 30, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    bool printOwnChoices(const lessons::Problem& p) override;
    std::optional<lessons::BoxFont> boxFont(const lessons::Problem& p, int k) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace parallel {

// "Angle first = angle second", angles numbered 1 to 16: angle n lies at the
// crossing (n + 3) / 4 (1 a with c, 2 a with d, 3 b with c, 4 b with d), in its
// upper left, upper right, lower right or lower left corner as (n - 1) % 4 is
// 0, 1, 2 or 3.
struct Statement {
    int first = 0, second = 0;
};

// What equal angles force on the lines.
struct Forced {
    bool ab = false, cd = false;
};
Forced deduce(const Statement& s);
Forced deduce(const Statement& s1, const Statement& s2);

// Type 17: 1 a || b, 2 c || d, 3 both pairs, 4 neither.
int parallelAnswer(const Statement& s1, const Statement& s2);
// Type 18, with neither pair parallel: 1 statement 1 is false, 2 statement 2 is
// false, 3 they cannot both be true, 4 both are false, 5 none of these.
int indirectAnswer(const Statement& s1, const Statement& s2);

// The problem's two statements and the number each of their four angles is shown by.
struct Statements {
    std::array<int, 5> angle{};    // 1, 2: statement 1; 3, 4: statement 2
    std::array<int, 5> display{};
};

// The pairs of lines a pair of equal angles makes parallel by the explanation's
// list of such pairs (nothing for a pair it does not list).
Forced listedPair(const Statement& s);

// What the explanation adds to its list where no listed pair decides the key of
// the problem's type: in figure numbers, the deduction that reaches the key or,
// where nothing follows, a figure in which both statements hold and neither
// pair is parallel. Empty where a listed pair decides it.
std::vector<std::string> deductionLines(const Statements& s, int type);

// Fills the question, boxes and key of a problem on these two statements.
void setUpProblem(lessons::Problem& p, const Statements& s);

// The four lines and their letters; the label of angle n (1 to 16) in red at
// its place in the problem's figure or (explanation) in the explanation's.
void drawLines(platform::Surface& s);
void printAngleLabel(platform::Surface& s, int angle, const std::string& text, bool explanation);

}  // namespace parallel
}  // namespace geo
