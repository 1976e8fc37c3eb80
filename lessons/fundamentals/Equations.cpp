#include "lessons/fundamentals/Equations.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Vb.h"

#include <cmath>
#include <cstdlib>

namespace geo {

using lessons::ChoiceMode;
using lessons::Problem;

namespace {
double roundTo4(double x) { return vb::Int(x / 0.0001 + 0.5000001) * 0.0001; }
}  // namespace

lessons::ExplanationWindow EquationsLesson::explanationWindow(int) const {
    return {.layout = 3, .scrollLines = 24, .headingLines = 4, .maxLineChars = 38};
}

lessons::AnswerLayout EquationsLesson::answerLayout(const Problem&) const {
    lessons::AnswerLayout layout;
    layout.widthCols = 17;
    return layout;
}

std::string EquationsLesson::valueText(double v) const { return lessons::decimalText(roundTo4(v)); }

// The equation reads r1 + s*r2 = r3 + t*r4; the sought variable stands in term
// p1, the given one (if any) in term p2. Choice k is what the sought variable
// would be if it stood in term k, so the three distractors are the classic
// "wrong term" mistakes.
void EquationsLesson::generate(Problem& p, lessons::Draws& draws) {
    const auto& flips = draws.random(2, 3);
    const int f1 = flips[1], f2 = flips[2], f3 = flips[3];
    double s = 1, t = 1;
    const auto& positions = draws.distinct(4, 2);
    int p1 = positions[1], p2 = positions[2];
    p.step = 1;
    std::string termVar[5] = {"", "", "", "", ""};
    std::string op1 = " + ", op2 = " + ";
    const auto& coeffs = draws.random(10, 5);
    int c[6];
    double r[6];
    for (int k = 1; k <= 5; ++k) c[k] = coeffs[k], r[k] = coeffs[k];
    p.kind = lessons::ChoiceKind::Values;
    std::string sought = "Y", given = "X";

    // Sought and given variables always end up in terms of different parity.
    if (std::abs(p2 - p1) == 2) {
        p1 += 1;
        if (p1 >= 5) p1 = 3;
    }
    if (f3 == 1) {
        termVar[p1] = (p1 % 2 == 0) ? "/X" : "X";
        p2 = 0;
    }
    p.correctIndex = p1;
    if (f1 == 0) op1 = " - ", s = -1;
    if (f2 == 0) op2 = " -", t = -1;
    if (p2 != 0) {
        termVar[p2] = "X";
        termVar[p1] = "/Y";
        r[p2] = r[p2] * c[5];
        if (p2 % 2 == 0) {
            termVar[p2] = "/Y";
            termVar[p1] = "X";
            sought = "X";
            given = "Y";
            if (c[5] > 0) r[p2] = r[p2] / c[5] / c[5];
            else p.mode = ChoiceMode::NoneCorrect;  // c/Y with Y = 0 has no value
        }
    }

    // Each choice starts at 0 and keeps it where its formula has no value; for
    // the sought term that means the equation has no solution.
    p.value.fill(0);
    auto choose = [&](int k, bool defined, double v) {
        if (defined) p.value[k] = v;
        else if (k == p1) p.mode = ChoiceMode::NoneCorrect;
    };
    choose(3, r[3] != 0, r[3] != 0 ? (r[1] + s * r[2] - t * r[4]) / r[3] : 0);
    double d4 = r[1] + s * r[2] - r[3];
    choose(4, d4 != 0 && r[4] != 0, d4 != 0 ? t * r[4] / d4 : 0);
    choose(1, r[1] != 0, r[1] != 0 ? (r[3] + t * r[4] - s * r[2]) / r[1] : 0);
    double d2 = r[3] + t * r[4] - r[1];
    choose(2, d2 != 0 && r[2] != 0, d2 != 0 ? s * r[2] / d2 : 0);

    p.note("f1", f1);
    p.note("f2", f2);
    p.note("f3", f3);
    p.note("p1", p1);
    p.note("p2", p2);
    for (int k = 1; k <= 5; ++k) p.note("c" + std::to_string(k), c[k]);
    // Left minus right without the sought term; r[p1] is that term's coefficient.
    double rest = 0;
    const double sign[5] = {0, 1, s, -1, -t};
    for (int k = 1; k <= 4; ++k)
        if (k != p1) rest += sign[k] * r[k];
    const bool givenUndefined = p2 % 2 == 0 && p2 != 0 && c[5] == 0;
    p.setData(EquationsLesson::Explained{.withGivenValue = p2 != 0,
                                      .identity = r[p1] == 0 && !givenUndefined && std::fabs(rest) < 1e-9});

    // The question.
    auto digit = [&](int k) { return vb::CStr(c[k]); };
    std::string equation = "   " + digit(1) + termVar[1] + op1 + digit(2) + termVar[2] + " = " + digit(3) +
                           termVar[3] + op2 + digit(4) + termVar[4];
    for (char d = '0'; d <= '9'; ++d)
        equation = vb::Replace(equation, std::string(" -") + d, std::string(" - ") + d);
    p.locate(4, 1);
    p.printLine("You are given the following equation:");
    p.newLine();
    p.printLine(equation);
    p.newLine();
    if (p2 == 0) p.printLine("Solve for X.");
    else p.printLine("Solve for " + sought + " when " + given + " =" + vb::Str(c[5]) + ".");
    p.printLine("");
}

// An equation every value solves has no single answer to key: drawn again.
bool EquationsLesson::acceptable(const Problem& p) const { return !p.data<Explained>("DoProblemALG13").identity; }

void EquationsLesson::showExplanation(const Problem& p) {
    lessons::showPictureExplanation(3, p.data<Explained>("DoProblemALG13").withGivenValue ? 10 : 11);
}


}  // namespace geo
