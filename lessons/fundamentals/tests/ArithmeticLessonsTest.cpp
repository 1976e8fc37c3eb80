/*
 * Checks the arithmetic lessons of types 4 to 7 by scripting each random draw, so every test knows
 * which equation, fraction or comparison must appear and which box is keyed. The printed lines,
 * the boxes and the correct letter are compared with expected texts. Most tests also ask the
 * type's oracle for its verdict, so the lesson and its check must agree. Further tests feed the
 * oracles hand-built sound and faulty problems, and sweep each type over many seeds while checking
 * the JSON line of one seeded problem.
 */
#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/fundamentals/ArithmeticComparisons.h"
#include "lessons/fundamentals/ArithmeticOracles.h"
#include "lessons/fundamentals/Equations.h"
#include "lessons/fundamentals/Fractions.h"
#include "lessons/sweep/Sweep.h"

#include <gtest/gtest.h>

using namespace geo;
using namespace geo::lessons;
using lessontest::ScriptedRandom;
using lessontest::ScriptedRandomScope;

namespace {

// Locate entries only move the cursor, so dropping them leaves just the text lines in printed
// order, with an empty string for each blank line.
std::vector<std::string> printed(const Problem& p) {
    std::vector<std::string> out;
    for (const auto& line : p.question)
        if (line.printer != QuestionLine::Printer::Locate) out.push_back(line.text);
    return out;
}

// Type 4 draws: flips f1..f3, positions p1 p2, coefficients c1..c5, then the slots.
void lineUpEquation(ScriptedRandom& rnd, std::array<int, 3> f, std::array<int, 2> pos, std::array<int, 5> c,
                    std::initializer_list<int> slotOrder = {1, 2, 3}) {
    // The values must be queued in the order the lesson draws them, flips first and slot order
    // last; a test that finds left() == 0 knows that every queued value was taken.
    for (int v : f) rnd.pick(2, v);
    rnd.distinct(4, {pos[0], pos[1]});
    for (int v : c) rnd.pick(10, v);
    rnd.distinct(4, slotOrder);
}

}  // namespace

TEST(EquationLesson, TwinDistractorIsMovedAndBoxesShowFourDecimals) {
    ScriptedRandomScope scope;
    // Positions 3 and 2 and coefficients 5, 6, 4, 6, 0 give 5 + 6 = 4X - 6, so X = (5 + 6 + 6)/4 =
    // 4.25. That value lands in box 3, hence C, while the other boxes show four-decimal values
    // such as .1429 without a leading zero.
    lineUpEquation(*scope.rnd, {1, 0, 1}, {3, 2}, {5, 6, 4, 6, 0});
    EquationsLesson lesson;
    Problem p = drawProblem(lesson, 4);
    EXPECT_EQ(printed(p), (std::vector<std::string>{"You are given the following equation:", "",
                                                    "   5 + 6 = 4X - 6", "", "Solve for X.", ""}));
    EXPECT_EQ(p.box, (std::array<std::string, 6>{"", "-1.6", ".1429", "4.25", "-.8571", "None of the above"}));
    EXPECT_EQ(p.correctLetter, 'C');
    // An empty script means the lesson drew this problem once, with no redraw.
    EXPECT_EQ(scope.rnd->left(), 0u);
}

TEST(EquationLesson, NoneOfTheAboveOnlyWhereThereIsNoSolution) {
    struct Case {
        const char* what;
        std::array<int, 3> f;
        std::array<int, 2> pos;
        std::array<int, 5> c;
        const char* solveLine;
        bool none;
    } cases[] = {
        {"sought coefficient 0", {1, 1, 1}, {1, 2}, {0, 3, 4, 5, 2}, "Solve for X.", true},
        {"c over Y with Y = 0", {1, 1, 0}, {1, 2}, {2, 3, 4, 5, 0}, "Solve for X when Y = 0.", true},
        // the first two-variable problem of a call has a solution and is keyed to it
        {"two variables with a solution", {1, 1, 0}, {1, 2}, {2, 3, 4, 5, 3}, "Solve for X when Y = 3.", false},
        {"given X in an odd term", {1, 1, 0}, {2, 1}, {2, 3, 4, 5, 3}, "Solve for Y when X = 3.", false},
    };
    for (const auto& c : cases) {
        ScriptedRandomScope scope;
        lineUpEquation(*scope.rnd, c.f, c.pos, c.c);
        EquationsLesson lesson;
        Problem p = drawProblem(lesson, 4);
        // Index 4 of the printed lines is the solve line; the introduction, a blank, the equation
        // and another blank come before it.
        EXPECT_EQ(printed(p)[4], c.solveLine) << c.what;
        // E is keyed just where there is no solution: a zero coefficient on the sought variable,
        // or a division by Y with Y = 0.
        EXPECT_EQ(p.correctLetter == 'E', c.none) << c.what;
        // The oracle, given only the finished problem, must key the same letter.
        EXPECT_EQ(checkEquation(p).letter, p.correctLetter) << c.what;
    }
}

// 1 + 3 = 4 + 0/X holds for every X: no letter can be keyed, so it is drawn again.
TEST(EquationLesson, AnEquationEveryValueSolvesIsDrawnAgain) {
    struct Case {
        const char* what;
        std::array<int, 3> f;
        std::array<int, 2> pos;
        std::array<int, 5> c;
    } cases[] = {
        {"one variable", {1, 1, 1}, {4, 1}, {1, 3, 4, 0, 0}},
        {"given X = 0", {1, 1, 0}, {2, 3}, {9, 0, 9, 9, 0}},
    };
    for (const auto& c : cases) {
        ScriptedRandomScope scope;
        lineUpEquation(*scope.rnd, c.f, c.pos, c.c);
        // The first line-up gives an equation that every value solves; the lesson rejects it and
        // draws again from this second line-up, so 5 + 6 = 4X - 6 is printed and the script is
        // used up.
        lineUpEquation(*scope.rnd, {1, 0, 1}, {3, 2}, {5, 6, 4, 6, 0});
        EquationsLesson lesson;
        Problem p = drawProblem(lesson, 4);
        EXPECT_EQ(printed(p)[2], "   5 + 6 = 4X - 6") << c.what;
        EXPECT_EQ(scope.rnd->left(), 0u) << c.what;
    }
}

TEST(EquationLesson, ParityRuleMovesTheSoughtTerm) {
    struct Case {
        std::array<int, 2> pos;
        int p1;
    } cases[] = {{{2, 4}, 3}, {{4, 2}, 3}, {{1, 3}, 2}, {{1, 2}, 1}};
    for (const auto& c : cases) {
        ScriptedRandomScope scope;
        lineUpEquation(*scope.rnd, {1, 1, 1}, c.pos, {1, 2, 3, 4, 5});
        EquationsLesson lesson;
        Problem p = drawProblem(lesson, 4);
        EXPECT_EQ(p.correctIndex, c.p1);
    }
}

TEST(FractionQualitative, AnswersAreFullyReducedAndNoTwoBoxesShareAValue) {
    struct Case {
        int w, a, b, g;
        std::array<std::string, 5> choices;  // choices 1..4 before the shuffle
    } cases[] = {
        {1, 6, 9, 2, {"", "2", "2/9", "9/2", "1/2"}},      // 18/9 is 2, not 6/3
        {1, 6, 9, 5, {"", "4", "1/9", "9", "1/4"}},        // 36/9 is 4, not 12/3
        {1, 4, 2, 1, {"", "4", " 11", "1", "2"}},          // a = b*d: the twin "1" becomes 11
        {0, 2, 4, 2, {"", "1", "1/6", "6", "2/3"}},        // mode E: "1" stands for 3/2
        {0, 7, 2, 2, {"", "1", "7/6", "6/7", "2/21"}},     // mode E: "1" stands for 21/2
    };
    for (const auto& c : cases) {
        ScriptedRandomScope scope;
        // The second unit, drawn from 1..5, must differ from g, so g = 5 pairs with 1 and any
        // other g pairs with g + 1.
        scope.rnd->pick(9, c.w).distinct(9, {c.a, c.b}).distinct(5, {c.g, c.g == 5 ? 1 : c.g + 1});
        // With the shuffle scripted as 1, 2, 3, the choices stay in place, so box k can be
        // compared with choice k.
        scope.rnd->distinct(4, {1, 2, 3});
        FractionsLesson lesson;
        Problem p = drawProblem(lesson, 6);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.box[k], c.choices[k]) << c.a << "/" << c.b << " g " << c.g;
        EXPECT_EQ(p.correctLetter, c.w == 0 ? 'E' : 'A');
        EXPECT_EQ(checkFractionQualitative(p).letter, p.correctLetter);
    }
}

// The fraction shown is reduced, so 2/6 and 3/9 would ask for the thirds in 1/3.
TEST(FractionQualitative, QuestionNeverAsksForTheDthsInOneOverD) {
    struct Case {
        int a, b;
        std::array<int, 2> units;
        const char* question;
    } cases[] = {
        {1, 3, {2, 4}, "How many fifths are there in 1/3?"},
        {2, 6, {2, 4}, "How many fifths are there in 1/3?"},
        {3, 9, {2, 1}, "How many halves are there in 1/3?"},
        {2, 4, {1, 3}, "How many fourths are there in 1/2?"},
        {2, 6, {1, 2}, "How many halves are there in 1/3?"},  // 1/3 in halves is fine
    };
    for (const auto& c : cases) {
        ScriptedRandomScope scope;
        // w is fixed at 3; 2/6 and 3/9 both reduce to 1/3, so the question names 1/3 rather than
        // the drawn fraction.
        scope.rnd->pick(9, 3).distinct(9, {c.a, c.b}).distinct(5, {c.units[0], c.units[1]}).distinct(4, {1, 2, 3});
        FractionsLesson lesson;
        Problem p = drawProblem(lesson, 6);
        EXPECT_EQ(printed(p)[0], c.question) << c.a << "/" << c.b;
        EXPECT_EQ(checkFractionQualitative(p).letter, p.correctLetter) << c.a << "/" << c.b;
    }
}

TEST(FractionComparison, QuestionKindsReadWithoutABlankBeforeTheMark) {
    const char* expected[] = {"", "closest to ", "closest to ", "smallest?", "largest?"};
    for (int g = 1; g <= 4; ++g) {
        FractionsLesson lesson;
        // Seeds are tried from 1 upward until drawn[0] names kind g, so each kind is checked on
        // its first seed; expected is indexed by kind.
        for (long seed = 1;; ++seed) {
            Problem p = drawSeeded(lesson, 5, seed);
            if (p.drawn[0].second != std::to_string(g)) continue;
            std::string q = printed(p)[0];
            EXPECT_EQ(q.rfind("Which of the following fractions is the ", 0), 0u);
            EXPECT_NE(q.find(expected[g]), std::string::npos) << q;
            EXPECT_EQ(q.find(" ?"), std::string::npos) << q;
            EXPECT_EQ(q.find("  "), std::string::npos) << q;
            EXPECT_EQ(p.mode, ChoiceMode::All);
            break;
        }
    }
}

TEST(ArithmeticComparison, SmallValuesPrintAsPlainDecimals) {
    // .12%: X = .0012; answer 0 lists all five smaller values, among them
    // X/1000 (1.2 millionths, printed with six decimals) and X/10000 (0).
    ScriptedRandomScope scope;
    scope.rnd->distinct(9, {1, 2}).distinct(3, {1}).distinct(5, {1}).distinct(3, {1});
    scope.rnd->distinct(5, {1, 2, 3, 4, 5}).distinct(5, {1, 2, 3, 4, 5});
    ArithmeticComparisonsLesson lesson;
    Problem p = drawProblem(lesson, 7);
    auto lines = printed(p);
    EXPECT_EQ(lines[0], "How many of the following are greater");
    EXPECT_EQ(lines[1], "than .12%?");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (std::vector<std::string>{" .00012", " .000012", " .000001", " 0", " .0006"}));
    EXPECT_EQ(p.box, (std::array<std::string, 6>{"", "0", "1", "2", "3", "4"}));
    // Every listed value is below .0012, so the count of greater values is 0, which stands in box
    // A.
    EXPECT_EQ(p.correctLetter, 'A');
}

TEST(ArithmeticComparison, ReferenceTextsHaveOneBlankAfterThan) {
    struct Case {
        int form, c;
        const char* line;
    } cases[] = {{1, 1, "than .47%?"}, {1, 2, "than 4.7%?"}, {1, 3, "than 47%?"}, {2, 1, "than 47/10?"},
                 {2, 2, "than 47/100?"}, {3, 1, "than the square root of 16/100?"},
                 {3, 2, "than the square root of 16/10000?"}};
    for (const auto& c : cases) {
        ScriptedRandomScope scope;
        // Form 1 (percent) has three scalings to draw from and forms 2 and 3 have two each, hence
        // the last draw's range; every case is keyed E.
        scope.rnd->distinct(9, {4, 7}).distinct(3, {c.form}).distinct(5, {5}).distinct(c.form == 1 ? 3 : 2, {c.c});
        ArithmeticComparisonsLesson lesson;
        Problem p = drawProblem(lesson, 7);
        EXPECT_EQ(printed(p)[1], c.line);
        EXPECT_EQ(p.correctLetter, 'E');
        EXPECT_EQ(checkArithmeticComparison(p).letter, 'E') << c.line;
    }
}

// The oracles must see the faults they are there for.
TEST(Oracles, FlagFaultyProblems) {
    // Builds a problem by hand from printed lines, five boxes and a choice mode, with no random
    // draws involved.
    auto problem = [](int type, std::vector<std::string> lines, std::array<std::string, 6> box, ChoiceMode mode) {
        Problem p;
        p.type = type;
        for (auto& l : lines) p.printLine(l);
        p.box = box;
        p.mode = mode;
        return p;
    };
    const auto none = ChoiceMode::Ordinary;
    struct Case {
        const char* what;
        Problem p;
        bool faulty;
        char letter;
    } cases[] = {
        {"1 and 3/3 in two boxes",
         problem(6, {"How many halves are there in 3/2?"}, {"", "1", "3/3", "3", "1/3", "None of the above"}, none),
         true, '?'},
        {"6/3 not reduced",
         problem(6, {"How many thirds are there in 2/3?"}, {"", "6/3", "2/9", "9/2", "1/2", "None of the above"}, none),
         true, '?'},
        {"the thirds in 1/3",
         problem(6, {"How many thirds are there in 1/3?"}, {"", "1", "1/9", "9", "2", "None of the above"}, none),
         true, '?'},
        {"answer shown", problem(6, {"How many halves are there in 3/2?"}, {"", "1", "3", "2", "1/3", "None of the above"}, none),
         false, 'B'},
        {"equation with a solution keyed to E",
         problem(4, {"   1 + 7 = 2X - 2", "Solve for X."}, {"", "3", "4", "6", "7", "None of the above"}, none), false, 'E'},
        {"equation solved", problem(4, {"   1 + 7 = 2X - 2", "Solve for X."}, {"", "3", "5", "6", "7", "None of the above"}, none),
         false, 'B'},
        {"every X solves",
         problem(4, {"   1 + 3 = 4 + 0/X", "Solve for X."}, {"", "1", "2", "3", "4", "None of the above"}, none), true, '?'},
        {"every Y solves",
         problem(4, {"   9 + 0/Y = 9X + 9", "Solve for Y when X = 0."}, {"", "1", "2", "3", "4", "None of the above"}, none),
         true, '?'},
        {"0/X = 4 has no solution",
         problem(4, {"   1 + 3 = 0 + 0/X", "Solve for X."}, {"", "1", "2", "3", "4", "None of the above"}, none), false, 'E'},
        {"two variables", problem(4, {"   5 + 6/Y = 3X - 4", "Solve for Y when X = 6."}, {"", "2", ".6667", "9", "7", "None of the above"}, none),
         false, 'B'},
        {"two fractions equally close",
         problem(5, {"Which of the following fractions is the closest to 1?"}, {"", "9/10", "11/10", "3/4", "1/2", "1/3"},
                 ChoiceMode::All),
         true, '?'},
        {"exponent form", problem(7, {"How many of the following are greater", "than .12%?", "", " 1.2E-05", " 1", " 2", " 3", " 4"},
                                  {"", "0", "1", "2", "3", "4"}, ChoiceMode::All),
         true, '?'},
        {"count of greater values",
         problem(7, {"How many of the following are greater", "than the square root of 49/100?", "", " .07", " 7", " 1.4", " .35", " .007"},
                 {"", "0", "1", "2", "3", "4"}, ChoiceMode::All),
         false, 'C'},
    };
    // Indexed by problem type; types 0 to 3 have no oracle here, and every case uses a type from 4
    // to 7.
    Verdict (*const oracles[])(const Problem&) = {nullptr, nullptr, nullptr, nullptr, checkEquation, checkFractionComparison,
                                                  checkFractionQualitative, checkArithmeticComparison};
    for (const auto& c : cases) {
        Verdict v = oracles[c.p.type](c.p);
        // A non-empty fault text marks the problem faulty. In "count of greater values", the root
        // of 49/100 is .7, only 7 and 1.4 exceed it, and the count 2 stands in box C.
        EXPECT_EQ(!v.fault.empty(), c.faulty) << c.what << ": " << v.fault;
        // A faulty verdict's letter is not checked. For a sound one, 5 + 6/Y = 3·6 - 4 gives 6/Y =
        // 9, so Y = .6667, which is in box B.
        if (!c.faulty) { EXPECT_EQ(v.letter, c.letter) << c.what; }
    }
}

TEST(Sweep, EveryArithmeticTypeIsSoundAndItsJsonLineCarriesTheProblem) {
    for (int type : {4, 5, 6, 7}) {
        const LessonRow* entry = geo::lessonRow(type);
        ASSERT_NE(entry, nullptr);
        SweepReport r = sweep(*entry, 1000, 2000);
        // Every drawn problem of the type must pass its oracle; on failure, the first sample is
        // shown so that a faulty problem can be reproduced.
        EXPECT_EQ(r.faulty, 0) << (r.samples.empty() ? "" : r.samples.front());
    }
    auto lesson = geo::lessonRow(6)->make();
    Problem p = drawSeeded(*lesson, 6, 2);
    // The JSON names the four draws w, a, b and g in drawn order and lists the four boxes plus the
    // fixed fifth text.
    EXPECT_EQ(problemJson(p, 2),
              "{\"type\":6,\"seed\":2,\"drawn\":{\"w\":\"" + p.drawn[0].second + "\",\"a\":\"" + p.drawn[1].second +
                  "\",\"b\":\"" + p.drawn[2].second + "\",\"g\":\"" + p.drawn[3].second + "\"},\"question\":\"" +
                  p.questionText() + "\",\"boxes\":[\"" + p.box[1] + "\",\"" + p.box[2] + "\",\"" + p.box[3] +
                  "\",\"" + p.box[4] + "\",\"None of the above\"],\"correct\":\"" + p.correctLetter + "\"}");
    Problem again = drawSeeded(*lesson, 6, 2);
    // Drawing seed 2 again must give the same boxes, so a logged seed reproduces its problem.
    EXPECT_EQ(again.box, p.box) << "a seed gives its problem again";
}
