#include "lessons/LessonRegistry.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/sweep/Sweep.h"
#include "lessons/triangles/ParallelLines.h"
#include "lessons/triangles/ParallelLinesOracle.h"
#include "platform/Cp1252.h"
#include "platform/Random.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace geo;
using lessons::Problem;
using parallel::Statement;

namespace {

class ParallelLines : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetPlatform();
        resetProgramState();
    }
    void TearDown() override {
        unloadFrmCorrect();
        unloadFrmKW();
    }
};

// The answers of the exact model, from what the equalities force on the lines.
int exactParallelAnswer(const Statement& s1, const Statement& s2) {
    const auto f = triangles::forcedPairs({{s1.first, s1.second}, {s2.first, s2.second}});
    return f.ab && f.cd ? 3 : f.ab ? 1 : f.cd ? 2 : 4;
}
int exactIndirectAnswer(const Statement& s1, const Statement& s2) {
    auto any = [](std::vector<std::pair<int, int>> eqs) {
        const auto f = triangles::forcedPairs(eqs);
        return f.ab || f.cd;
    };
    const bool false1 = any({{s1.first, s1.second}}), false2 = any({{s2.first, s2.second}});
    if (false1 && false2) return 4;
    if (false1 || false2) return false1 ? 1 : 2;
    return any({{s1.first, s1.second}, {s2.first, s2.second}}) ? 3 : 5;
}

// Every ordered pair of two different statements, each of two different angles.
template <class F>
void forEveryPairOfStatements(F&& f) {
    for (int a = 1; a <= 16; ++a)
        for (int b = 1; b <= 16; ++b)
            for (int c = 1; c <= 16; ++c)
                for (int d = 1; d <= 16; ++d)
                    if (a != b && c != d && !(a == c && b == d) && !(a == d && b == c)) f(Statement{a, b}, Statement{c, d});
}

std::string named(const Statement& s1, const Statement& s2) {
    return std::to_string(s1.first) + "=" + std::to_string(s1.second) + ", " + std::to_string(s2.first) + "=" +
           std::to_string(s2.second);
}

TEST_F(ParallelLines, EveryOrderedPairOfStatementsIsKeyedAsTheExactModelDecides) {
    long pairs = 0, bothProved = 0, noneProved = 0;
    forEveryPairOfStatements([&](const Statement& s1, const Statement& s2) {
        ++pairs;
        const int key17 = parallel::parallelAnswer(s1, s2);
        EXPECT_EQ(key17, exactParallelAnswer(s1, s2)) << named(s1, s2);
        EXPECT_EQ(parallel::indirectAnswer(s1, s2), exactIndirectAnswer(s1, s2)) << named(s1, s2);
        bothProved += key17 == 3;
        noneProved += key17 == 4;
    });
    EXPECT_EQ(pairs, 57120);
    EXPECT_GT(bothProved, 0);
    EXPECT_GT(noneProved, 0);
}

TEST_F(ParallelLines, WorkedCasesOfBothTypes) {
    struct Case {
        Statement s1, s2;
        int parallel, indirect;  // choice 1 a||b, 2 c||d, 3 both, 4 neither; 1 to 5 as the boxes
    } cases[] = {
        {{1, 5}, {2, 3}, 2, 1},    // the first alone proves c || d
        {{1, 6}, {6, 9}, 1, 3},    // through the shared angle 6: angle 1 = angle 9
        {{2, 5}, {7, 12}, 1, 3},   // 5 and 7 are vertical angles
        {{1, 2}, {3, 10}, 1, 3},   // right angles at a with c
        {{1, 2}, {5, 6}, 2, 3},    // right angles where c and d cross a
        {{1, 5}, {3, 11}, 3, 4},   // each proves a pair
        {{1, 13}, {2, 7}, 4, 5},   // nothing follows
        {{1, 5}, {2, 14}, 3, 1},   // both pairs, though only the first proves one alone
        {{1, 13}, {5, 9}, 3, 3},   // both pairs, neither alone
        {{1, 6}, {2, 13}, 1, 3},
        {{1, 10}, {2, 13}, 2, 3},
        {{1, 3}, {2, 4}, 4, 5},    // vertical angles are always equal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(named(c.s1, c.s2));
        EXPECT_EQ(parallel::parallelAnswer(c.s1, c.s2), c.parallel);
        EXPECT_EQ(parallel::indirectAnswer(c.s1, c.s2), c.indirect);
    }
}

// Every pair the explanation lists makes its lines parallel, and only those.
TEST_F(ParallelLines, EveryListedPairMakesItsLinesParallel) {
    int listed = 0;
    for (int m = 1; m <= 16; ++m)
        for (int n = 1; n <= 16; ++n) {
            if (m == n) continue;
            const auto l = parallel::listedPair({m, n});
            const auto f = triangles::forcedPairs({{m, n}});
            EXPECT_FALSE(l.ab && l.cd) << m << "=" << n;
            EXPECT_TRUE(!l.ab || (f.ab && !f.cd)) << m << "=" << n;
            EXPECT_TRUE(!l.cd || (f.cd && !f.ab)) << m << "=" << n;
            listed += l.ab || l.cd;
        }
    EXPECT_EQ(listed, 32);  // eight pairs for each pair of lines, in either order
}

// The problem of two statements as the lesson sets it up: the angles shown by
// the numbers 1 to 4, a shared angle by one number.
Problem problemOf(int type, Statement s1, Statement s2) {
    parallel::Statements s;
    s.angle = {0, s1.first, s1.second, s2.first, s2.second};
    s.display = {0, 1, 2, 0, 0};
    int next = 3;
    for (int e = 3; e <= 4; ++e) {
        for (int earlier = 1; earlier < e && !s.display[e]; ++earlier)
            if (s.angle[earlier] == s.angle[e]) s.display[e] = s.display[earlier];
        if (!s.display[e]) s.display[e] = next++;
    }
    ParallelLinesLesson lesson;
    Problem p;
    p.type = type;
    parallel::setUpProblem(p, s);
    lessons::Draws draws(lesson.style());
    lessons::arrangeSlots(p, draws, lesson.style());
    lessons::separateDistractors(p, lesson);
    lessons::fillBoxTexts(p, lesson);
    p.correctLetter = lessons::correctLetter(p);
    return p;
}

std::vector<std::string> shownExplanation(const Problem& p, lessons::Verdict& stated) {
    ParallelLinesLesson lesson;
    lessons::ExplanationRecord shown;
    const auto faults = lessons::checkExplanation(*lessonRow(p.type), lesson, p, shown);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0]);
    stated = triangles::explainsParallelLines(p, shown);
    return shown.rows;  // with the drawn angle and parallel signs
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l.substr(0, l.find_last_not_of(' ') + 1) + " ";
    return all;
}

// The explanation as its oracle reads it, without a window: the rules it lists
// (the same for every problem of a type, as one shown explanation printed them),
// then what it adds for this problem; with the problem's figure where it adds
// nothing.
class ExplanationText {
public:
    explicit ExplanationText(int type) {
        lessons::Verdict stated;
        rules_ = shownExplanation(problemOf(type, {1, 5}, {2, 3}), stated);  // a listed pair decides: rules alone
    }
    lessons::ExplanationRecord of(const Problem& p) const {
        lessons::ExplanationRecord shown;
        shown.lines = rules_;
        const auto added = parallel::deductionLines(p.data<parallel::Statements>("test"), p.type);
        shown.lines.insert(shown.lines.end(), added.begin(), added.end());
        if (added.empty()) {
            // Only the figure shows which angles the statements name (recorded where needed: it is slow).
            auto figure = std::make_shared<platform::Surface>();
            lessons::recordFigure(ParallelLinesLesson{}, p, *figure);
            shown.problemFigure = figure;
        }
        return shown;
    }

private:
    std::vector<std::string> rules_;
};

// Whatever the two statements, the explanation leads to the key: by a listed
// pair, by working the problem through, or (nothing follows) by a figure in
// which both statements hold and neither pair is parallel.
TEST_F(ParallelLines, EveryExplanationLeadsToTheKey) {
    for (int type : {17, 18}) {
        const ExplanationText text(type);
        long listed = 0, worked = 0, shownFigure = 0;
        forEveryPairOfStatements([&](const Statement& s1, const Statement& s2) {
            const Problem p = problemOf(type, s1, s2);
            const auto shown = text.of(p);
            const auto v = triangles::explainsParallelLines(p, shown);
            EXPECT_EQ(v.fault, "") << type << ": " << named(s1, s2);
            EXPECT_EQ(v.letter, p.correctLetter) << type << ": " << named(s1, s2);
            const std::string all = joined(shown.lines);
            listed += all.find("the problem's equalities") == std::string::npos;
            worked += all.find("(adjacent angles).") != std::string::npos;
            shownFigure += all.find("inside the lines,") != std::string::npos;
        });
        EXPECT_EQ(listed + worked + shownFigure, 57120) << type;
        EXPECT_GT(listed, 0) << type;
        EXPECT_GT(worked, 0) << type;
        EXPECT_GT(shownFigure, 0) << type;
    }
}

// The seeds and statements the explanation handles each way: a listed pair
// decides (nothing added), it works the problem through (each way the deduction
// goes), or nothing follows and it shows a figure.
TEST_F(ParallelLines, EachExplanationStatesTheKey) {
    enum Way { Listed, Worked, Figure };
    struct Case {
        int type;
        long seed;  // 0: the statements below
        Statement s1, s2;
        char key;
        Way way;
    } cases[] = {
        {17, 5, {}, {}, 'A', Worked},           // 1 = 4 and 12 = 1: right angles at a with c, then at b with c
        {17, 65, {}, {}, 'C', Worked},          // 4 = 12 is listed for a || b only; 14 = 2 gives c || d through it
        {17, 72, {}, {}, 'C', Worked},
        {17, 87, {}, {}, 'C', Worked},
        {17, 6, {}, {}, 'D', Figure},
        {17, 7, {}, {}, 'D', Figure},
        {18, 5, {}, {}, 'C', Worked},
        {18, 29, {}, {}, 'C', Worked},          // 5 = 10 and 10 = 13 through the shared angle
        {18, 64, {}, {}, 'C', Worked},          // 10 = 1 and 12 = 7: 1 and 3 vertical
        {18, 6, {}, {}, 'E', Figure},
        {18, 7, {}, {}, 'E', Figure},
        {17, 44, {}, {}, 'A', Worked},          // 4 = 7 and 13 = 12: the inside angles pair off
        {17, 0, {1, 5}, {2, 3}, 'B', Listed},
        {18, 0, {1, 5}, {2, 3}, 'A', Listed},
        {18, 0, {2, 3}, {8, 16}, 'B', Listed},
        {18, 0, {1, 5}, {3, 11}, 'D', Listed},
        {17, 0, {1, 5}, {3, 11}, 'C', Listed},
        {17, 0, {1, 9}, {2, 7}, 'A', Worked},   // corresponding angles the list leaves out
        {18, 0, {1, 9}, {2, 7}, 'A', Worked},
        {18, 0, {2, 7}, {3, 7}, 'B', Worked},
        {18, 0, {1, 9}, {3, 7}, 'D', Worked},   // both false, neither listed
        {18, 0, {1, 5}, {3, 9}, 'D', Worked},   // both false, one listed
        {17, 0, {1, 2}, {5, 6}, 'B', Worked},   // right angles at two crossings on a
        {17, 0, {1, 2}, {3, 10}, 'A', Worked},  // a right angle equal to another along c
        {18, 0, {1, 2}, {3, 10}, 'C', Worked},
        {17, 0, {1, 6}, {6, 9}, 'A', Worked},   // through the shared angle 6
        {17, 0, {1, 13}, {5, 9}, 'C', Worked},  // equal across both ways
        {18, 0, {1, 13}, {5, 9}, 'C', Worked},
        {17, 0, {1, 6}, {2, 13}, 'A', Worked},  // equal along a, a sum across
        {17, 0, {1, 5}, {2, 14}, 'C', Worked},  // one listed, the other pair through it
        {18, 0, {1, 5}, {2, 14}, 'A', Listed},
        {17, 0, {1, 3}, {1, 9}, 'A', Worked},   // vertical angles, and a pair the list leaves out
        {17, 0, {1, 13}, {2, 7}, 'D', Figure},
        {17, 0, {1, 3}, {2, 4}, 'D', Figure},   // vertical angles are always equal
        {18, 0, {1, 2}, {13, 14}, 'E', Figure}, // right angles across: nothing follows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " seed " + std::to_string(c.seed) + " " + named(c.s1, c.s2));
        ParallelLinesLesson lesson;
        const Problem p = c.seed ? lessons::drawSeeded(lesson, c.type, c.seed) : problemOf(c.type, c.s1, c.s2);
        ASSERT_EQ(p.correctLetter, c.key);
        lessons::Verdict stated;
        const std::string text = joined(shownExplanation(p, stated));
        EXPECT_EQ(stated.fault, "");
        EXPECT_EQ(stated.letter, c.key) << text;
        EXPECT_EQ(text.find("the problem's equalities") == std::string::npos, c.way == Listed) << text;
        EXPECT_EQ(text.find("inside the lines,") != std::string::npos, c.way == Figure) << text;
    }
}

TEST_F(ParallelLines, TheAddedLinesReadInTheExplanationsOwnStyle) {
    ParallelLinesLesson lesson;
    const std::string a = platform::chr(217), par = platform::chr(169);
    const Problem p44 = lessons::drawSeeded(lesson, 17, 44);
    const auto& s44 = p44.data<parallel::Statements>("test");
    const std::string named = "Numbered as in this figure, the problem's equalities are " + a + "4 = " + a + "7 and " +
                              a + "13 = " + a + "12.";
    const std::string inside = "The angles 3, 8, 10 and 13 inside lines a, b, c and d add up to 360; every other angle "
                               "equals one of them (vertical angles) or is 180 minus one (adjacent angles).";
    EXPECT_EQ(parallel::deductionLines(s44, 17),
              (std::vector<std::string>{
                  named, inside,
                  a + "4 = " + a + "7 gives 180 - " + a + "3 = 180 - " + a + "8, so " + a + "3 = " + a + "8.",
                  a + "13 = " + a + "12 gives " + a + "13 = " + a + "10.",
                  "So " + a + "3 + " + a + "8 + " + a + "10 + " + a + "13 = 2" + a + "3 + 2" + a + "10 = 360, and " + a +
                      "3 + " + a + "10 = 180.",
                  "Then " + a + "4 = 180 - " + a + "3 = " + a + "10, so a" + par + "b.",
              }));
    const auto for18 = parallel::deductionLines(s44, 18);
    ASSERT_FALSE(for18.empty());
    EXPECT_EQ(for18.back(), "Then " + a + "4 = 180 - " + a + "3 = " + a + "10, so a" + par +
                                "b, which is assumed false: statements 1 and 2 cannot both be true.");

    // Right angles (seed 5: angle 1 = angle 4, angle 12 = angle 1).
    const Problem p5 = lessons::drawSeeded(lesson, 17, 5);
    const auto five = parallel::deductionLines(p5.data<parallel::Statements>("test"), 17);
    EXPECT_EQ(std::vector(five.begin() + 2, five.end()),
              (std::vector<std::string>{
                  a + "1 = " + a + "4 gives " + a + "3 = 180 - " + a + "3, so " + a + "3 = 90.",
                  a + "12 = " + a + "1 gives " + a + "10 = " + a + "3.",
                  "So " + a + "10 = " + a + "3 = 90, and " + a + "3 + " + a + "10 = 180.",
                  "Then " + a + "4 = 180 - " + a + "3 = " + a + "10, so a" + par + "b.",
              }));

    // Both statements false, each on its own.
    const Problem falseBoth = problemOf(18, {1, 9}, {3, 7});
    const auto both = parallel::deductionLines(falseBoth.data<parallel::Statements>("test"), 18);
    EXPECT_EQ(std::vector(both.begin() + 2, both.end()),
              (std::vector<std::string>{
                  a + "1 = " + a + "9 gives " + a + "3 = 180 - " + a + "10, so " + a + "3 + " + a + "10 = 180.",
                  "Then " + a + "4 = 180 - " + a + "3 = " + a + "10, so a" + par +
                      "b, which is assumed false: statement 1 is false.",
                  a + "3 = " + a + "7 gives " + a + "3 = 180 - " + a + "8, so " + a + "3 + " + a + "8 = 180.",
                  "Then " + a + "2 = 180 - " + a + "3 = " + a + "8, so c" + par +
                      "d, which is assumed false: statement 2 is false.",
                  "So statements 1 and 2 are both false.",
              }));

    // Nothing follows: one figure, two lines in all.
    const Problem p6 = lessons::drawSeeded(lesson, 17, 6);
    const auto& s6 = p6.data<parallel::Statements>("test");
    const std::string example = "when " + a + "3 = 80, " + a + "8 = 80, " + a + "10 = 80 and " + a +
                                "13 = 120 inside the lines, " + a + "7 = " + a + "11 = 100 and " + a + "10 = " + a +
                                "6 = 80, while " + a + "3 + " + a + "10 = 160 and " + a + "3 + " + a + "8 = 160, not 180.";
    EXPECT_EQ(parallel::deductionLines(s6, 17),
              (std::vector<std::string>{"Numbered as in this figure, the problem's equalities are " + a + "7 = " + a +
                                            "11 and " + a + "10 = " + a + "6.",
                                        "Neither pair must be parallel: " + example}));
    EXPECT_EQ(parallel::deductionLines(s6, 18).back(), "Both can be true with neither pair parallel: " + example);

    // Where a listed pair decides the key, the explanation only lists the rules.
    const Problem listed = problemOf(17, {1, 5}, {2, 3});
    EXPECT_TRUE(parallel::deductionLines(listed.data<parallel::Statements>("test"), 17).empty());
}

TEST_F(ParallelLines, TheRulesSayEachPairEnsuresItsLinesWithSingleBlanks) {
    for (int type : {17, 18}) {
        lessons::Verdict stated;
        const auto rows = shownExplanation(problemOf(type, {1, 5}, {2, 3}), stated);
        const std::string text = joined(rows);
        EXPECT_NE(text.find("ensures that c"), std::string::npos) << text;
        EXPECT_NE(text.find("each of these pairs of equal angles ensures that a"), std::string::npos) << text;
        EXPECT_EQ(text.find("ensure "), std::string::npos) << text;
        for (const auto& row : rows) {
            const auto first = row.find_first_not_of(' ');
            EXPECT_TRUE(first == std::string::npos || row.find("  ", first) == std::string::npos) << row;
        }
        EXPECT_EQ(text.find("Since it is assumed that a") != std::string::npos, type == 18) << text;
    }
}

TEST_F(ParallelLines, TheExplanationOracleRejectsAFalseStepConclusionRuleOrFigure) {
    const std::string a = platform::chr(217), par = platform::chr(169);
    struct Case {
        int type;
        Statement s1, s2;
        std::string from, to;
        const char* fault;
    } cases[] = {
        {17, {4, 7}, {13, 12}, "so a" + par + "b.", "so c" + par + "d.", "conclusion does not follow"},
        {17, {4, 7}, {13, 12}, "so " + a + "3 = " + a + "8", "so " + a + "3 = " + a + "10", "does not follow"},
        {17, {4, 7}, {13, 12}, a + "13 = " + a + "12.", a + "13 = " + a + "4.", "not the question's"},
        // Statement 1 alone does not make c and d parallel.
        {18, {1, 9}, {3, 7}, "statement 2 is false", "statement 1 is false", "conclusion does not follow"},
        {17, {1, 5}, {2, 3}, "(1,5)", "(1,6)", "does not make c"},
        {17, {1, 5}, {2, 3}, "(1,5)", "(1,9)", "does not make c"},  // a pair that makes a and b parallel
        {17, {1, 3}, {2, 4}, a + "8 = 80, " + a + "10 = 80 and " + a + "13 = 120",
         a + "8 = 100, " + a + "10 = 80 and " + a + "13 = 100", "has parallel lines"},
        {17, {7, 11}, {10, 6}, a + "13 = 120", a + "13 = 130", "make no figure"},
        {18, {7, 11}, {10, 6}, "and " + a + "10 = " + a + "6 = 80", "and " + a + "10 = " + a + "6 = 90", "does not hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const Problem p = problemOf(c.type, c.s1, c.s2);
        const ExplanationText text(c.type);
        auto shown = text.of(p);
        ASSERT_EQ(triangles::explainsParallelLines(p, shown).letter, p.correctLetter);
        bool changed = false;
        for (auto& line : shown.lines)
            if (const auto at = line.find(c.from); at != std::string::npos && !changed) {
                line.replace(at, c.from.size(), c.to);
                changed = true;
            }
        ASSERT_TRUE(changed) << c.from;
        EXPECT_NE(triangles::explainsParallelLines(p, shown).fault.find(c.fault), std::string::npos);
    }
}

platform::Surface labelledFigure(int angle, bool explanation) {
    platform::Surface s(232, 250);
    s.setFont({"MS Sans Serif", 9.75, true});
    parallel::drawLines(s);
    parallel::printAngleLabel(s, angle, explanation ? "7" : " 7", explanation);
    return s;
}

TEST_F(ParallelLines, EveryLabelPlaceMarksItsAngleInBothFigures) {
    for (bool explanation : {false, true})
        for (int n = 1; n <= 16; ++n) {
            const platform::Surface s = labelledFigure(n, explanation);
            EXPECT_EQ(triangles::markedAngleNumber(s, "7").value_or(0), n) << n << (explanation ? " explained" : "");
        }
}

// Pixels between a label's ink and the nearest line's edge.
double clearance(const platform::Surface& s, const platform::DrawOp& label) {
    const QRectF ink = lessons::inkRect(label);
    double nearest = 1e9;
    for (const auto& op : s.ops()) {
        if (op.kind != platform::DrawKind::Line) continue;
        // Sampled along the line: far finer than a pixel.
        for (int i = 0; i <= 400; ++i) {
            const double x = op.x + (op.x2 - op.x) * i / 400, y = op.y + (op.y2 - op.y) * i / 400;
            const double dx = std::max({ink.left() - x, 0.0, x - ink.right()});
            const double dy = std::max({ink.top() - y, 0.0, y - ink.bottom()});
            nearest = std::min(nearest, std::hypot(dx, dy) - op.penWidth / 2.0);
        }
    }
    return nearest;
}

TEST_F(ParallelLines, EveryLabelClearsTheLinesByThreePixels) {
    for (bool explanation : {false, true}) {
        // The figure boxes inside their borders: the explanation's 14 columns by 8.5 rows, the problem's 14.5 by 10.
        platform::Surface s(explanation ? 220 : 228, explanation ? 208 : 246);
        s.setFont({"MS Sans Serif", 9.75, true});
        parallel::drawLines(s);
        for (int n = 1; n <= 16; ++n)
            parallel::printAngleLabel(s, n, explanation ? std::to_string(n) : " " + std::to_string(n), explanation);
        for (const auto& label : s.textOps())
            EXPECT_GE(clearance(s, label), 3) << label.text << (explanation ? " explained" : "");
    }
}

// Draws of DrawDistinct(2, 16) that give the pair (first, second).
void pickPair(lessontest::ScriptedRandom& r, int first, int second) {
    r.pick(16, first - 1).pick(15, (second < first ? second : second - 1) - 1);
}

Problem drawPairs(int type, std::initializer_list<std::pair<int, int>> pairs) {
    lessontest::ScriptedRandomScope scope;
    for (auto [a, b] : pairs) pickPair(*scope.rnd, a, b);
    ParallelLinesLesson lesson;
    Problem p = lessons::drawProblem(lesson, type);
    EXPECT_EQ(scope.rnd->left(), 0u);
    return p;
}

lessons::Verdict oracleOf(const Problem& p) {
    platform::Surface figure;
    ParallelLinesLesson lesson;
    lessons::recordFigure(lesson, p, figure);
    return lessonRow(p.type)->oracle(p, &figure);
}

std::vector<std::string> statementLines(const Problem& p) {
    std::vector<std::string> out;
    for (const auto& line : p.question)
        if (line.text.size() > 2 && line.text[2] == ':') out.push_back(line.text);
    return out;
}

std::string shown(int m, int n) { return platform::chr(217) + std::to_string(m) + " = " + platform::chr(217) + std::to_string(n); }

// Neither pair is given as parallel: the lesson's figures draw each pair well
// apart, and the oracle refuses a figure that draws either pair (near) parallel.
TEST_F(ParallelLines, NeitherPairIsDrawnParallel) {
    for (bool explanation : {false, true}) {
        platform::Surface s(explanation ? 220 : 228, explanation ? 208 : 246);
        parallel::drawLines(s);
        for (const auto& [one, other] : {std::pair{'a', 'b'}, std::pair{'c', 'd'}}) {
            const double apart = triangles::drawnAngle(s, one, other).value_or(0);
            EXPECT_GE(apart, 6) << one << other << (explanation ? " explained" : "");
            EXPECT_LE(apart, 12) << one << other << (explanation ? " explained" : "");  // still the usual figure
        }
    }

    struct Case {
        std::array<double, 4> a, c;  // from the left and from the top; b and d as the lesson draws them
        const char* fault;
    } cases[] = {
        {{-8, 4, 8, 4}, {-1, 8, -6, -8}, "lines a and b are drawn parallel"},
        {{-8, 5.7, 8, 3.6}, {-1, 8, -6, -8}, "lines c and d are drawn parallel"},
        {{-8, 4.3, 8, 3.7}, {-3, 8, -5.4, -8}, "lines a and b are drawn parallel"},  // 2 degrees apart
    };
    const Problem p = problemOf(17, {1, 5}, {2, 3});
    ASSERT_EQ(oracleOf(p).letter, p.correctLetter);
    const auto& st = p.data<parallel::Statements>("test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        platform::Surface s(228, 246);
        s.setScale(-10, 10, 10, -10);
        s.line(c.a[0], c.a[1], c.a[2], c.a[3], platform::colours::Black);
        s.line(-8, -4, 8, -4, platform::colours::Black);
        s.line(c.c[0], c.c[1], c.c[2], c.c[3], platform::colours::Black);
        s.line(6, 8, 1, -8, platform::colours::Black);
        s.setFontSize(6);
        s.setForeColor(platform::colours::Black);
        for (const auto& [letter, x, y] : {std::tuple{"a", -9.0, c.a[1] + 0.6}, {"b", -9.0, -3.4}, {"c", c.c[0], 9.8}, {"d", 6.0, 9.8}}) {
            s.currentX = x;
            s.currentY = y;
            s.print(letter);
        }
        for (int k = 1; k <= 4; ++k) parallel::printAngleLabel(s, st.angle[k], " " + std::to_string(st.display[k]), false);
        EXPECT_NE(triangles::checkParallelLines(p, &s).fault.find(c.fault), std::string::npos);
        // The same lines as the explanation's figure.
        auto shown = ExplanationText(17).of(p);
        shown.figure = std::make_shared<platform::Surface>(s);
        EXPECT_EQ(triangles::explainsParallelLines(p, shown).fault, std::string("in the explanation, ") + c.fault);
    }
}

TEST_F(ParallelLines, RepeatedPairsAreDrawnAgainUntilAllDifferAndPairsProvingNothingArePassedOver) {
    // Pair 2 repeats pair 1 backwards twelve times before it differs; pairs 1
    // and 2 prove nothing alone, so pairs 3 and 4 are the statements.
    lessontest::ScriptedRandomScope scope;
    for (auto [a, b] : {std::pair{3, 8}, {8, 3}, {2, 7}, {1, 5}}) pickPair(*scope.rnd, a, b);
    for (int again = 0; again < 12; ++again) pickPair(*scope.rnd, 8, 3);
    pickPair(*scope.rnd, 1, 13);
    ParallelLinesLesson lesson;
    const Problem p = lessons::drawProblem(lesson, 17);
    EXPECT_EQ(scope.rnd->left(), 0u);
    EXPECT_EQ(statementLines(p), (std::vector<std::string>{" 1: " + shown(1, 2), " 2: " + shown(3, 4)}));
    const std::vector<std::pair<std::string, std::string>> labels{
        {"label1", "2"}, {"label2", "7"}, {"label3", "1"}, {"label4", "5"}};
    EXPECT_EQ(p.drawn, labels);
    EXPECT_EQ(p.correctLetter, 'B');  // with 2 = 7, 1 = 5 gives c || d only
    EXPECT_EQ(oracleOf(p).letter, 'B');
}

TEST_F(ParallelLines, ASharedAngleIsShownByOneNumberAndLabelledOncePerStatement) {
    for (int type : {17, 18}) {
        SCOPED_TRACE(type);
        // The first two pairs prove nothing and are passed over.
        const Problem p = drawPairs(type, {{1, 13}, {2, 7}, {1, 6}, {6, 9}});
        EXPECT_EQ(statementLines(p), (std::vector<std::string>{" 1: " + shown(1, 2), " 2: " + shown(2, 3)}));
        EXPECT_EQ(p.figureLabels, (std::vector<std::string>{" 1", " 2", " 3"}));
        platform::Surface figure;
        lessons::recordFigure(ParallelLinesLesson{}, p, figure);
        int twos = 0;
        for (const auto& op : figure.textOps()) twos += op.text == " 2";
        EXPECT_EQ(twos, 2);
        EXPECT_EQ(p.correctLetter, type == 17 ? 'A' : 'C');
        EXPECT_EQ(oracleOf(p).letter, p.correctLetter);
    }
}

TEST_F(ParallelLines, BoxesShowTheChoicesInTheirFixedOrder) {
    const Problem p17 = drawPairs(17, {{1, 5}, {3, 11}});
    const std::string par = platform::chr(169);
    EXPECT_EQ(p17.box[1], "a" + par + "b");
    EXPECT_EQ(p17.box[2], "c" + par + "d");
    EXPECT_EQ(p17.box[3], "a" + par + "b and c" + par + "d");
    EXPECT_EQ(p17.box[4], "None of the above");
    EXPECT_EQ(p17.box[5], "");
    EXPECT_EQ(p17.correctLetter, 'C');
    const Problem p18 = drawPairs(18, {{1, 13}, {2, 7}, {1, 3}, {2, 4}});
    EXPECT_EQ(p18.box[3], "Statements 1 and 2\rcannot both be true");
    EXPECT_EQ(p18.box[5], "None of the above");
    EXPECT_EQ(p18.correctLetter, 'E');
    EXPECT_EQ(oracleOf(p18).letter, 'E');
}

TEST_F(ParallelLines, OraclesCatchAWrongKeyAndALabelOnTheWrongAngle) {
    const Problem good = drawPairs(17, {{1, 13}, {2, 7}, {1, 5}, {2, 3}});
    ASSERT_EQ(oracleOf(good).letter, 'B');
    auto moved = good;
    auto s = moved.data<parallel::Statements>("test");
    s.angle[1] = 13;  // label 1 on angle 13: 13 = 5 proves a || b instead
    moved.setData(s);
    EXPECT_EQ(oracleOf(moved).letter, 'A');
    auto rekeyed = good;
    rekeyed.correctLetter = 'A';
    ParallelLinesLesson lesson;
    EXPECT_FALSE(lessons::checkProblem(*lessonRow(17), lesson, rekeyed).empty());
}

// A practice run of each type with screenshots of the problem and the
// explanation, on statements the explanation works through (seed 44) and on
// statements from which nothing follows (seed 6).
TEST_F(ParallelLines, PracticeRunsWithFigureRetryAndExplanation) {
    for (const long seed : {44L, 6L})
    for (int type : {17, 18}) {
        SCOPED_TRACE(std::to_string(type) + " seed " + std::to_string(seed));
        const std::string name = "triangles-type" + std::to_string(type) + (seed == 6 ? "-nothing-follows" : "");
        resetProgramState();
        G.gProblemType = type;
        platform::Rnd(-seed);
        ParallelLinesLesson lesson;
        const Problem expected = lessons::drawProblem(lesson, type);
        auto boxText = [](int k) {
            std::string t;
            for (const auto& op : frmKW().picAnswer[k]->surface().textOps()) t += op.text;
            return t;
        };
        std::vector<std::string> firstBoxes;
        testsupport::ScriptedStudent student;
        lessontest::answer(student, expected.correctLetter, [&] {
            EXPECT_FALSE(frmKW().picGraph->isHidden());
            EXPECT_EQ(G.gChoiceCount, type == 17 ? 4 : 5);
            for (int k = 1; k <= 5; ++k) firstBoxes.push_back(boxText(k));
            if (type == 18) {
                EXPECT_EQ(firstBoxes[2], "Statements 1 and 2cannot both be true");
            }
            testsupport::saveScreenshot(&frmKW(), name + "-problem");
            const QImage& figure = frmKW().picGraph->surface().image();
            testsupport::saveScreenshot(figure.scaled(figure.size() * 3), name + "-figure");
        });
        lessontest::choose(student, 1);
        lessontest::answer(student, 'A', [&] {
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(boxText(k), firstBoxes[k - 1]) << k;
        });
        lessontest::choose(student, 3);
        lessontest::proceed(student, [&] {
            auto& f = frmKW();
            EXPECT_FALSE(f.picGraphExp->isHidden());
            int numbers = 0;
            for (const auto& op : f.picGraphExp->surface().textOps()) numbers += op.colour == platform::colours::Red;
            EXPECT_EQ(numbers, 16);
            std::string text;
            for (const auto& op : f.picExpWindowScrolling->surface().textOps()) text += op.text + "|";
            EXPECT_NE(text.find("Each of the following"), std::string::npos);
            EXPECT_EQ(text.find("Since it is assumed") != std::string::npos, type == 18);
            EXPECT_NE(text.find("Numbered as in this figure"), std::string::npos);
            EXPECT_EQ(text.find("(adjacent") != std::string::npos, seed == 44);  // worked through
            EXPECT_EQ(text.find("inside the") != std::string::npos, seed == 6);  // the figure where nothing follows
            testsupport::saveScreenshot(&frmKW(), name + "-explanation");
            // All of the text, also what the window scrolls to.
            testsupport::saveScreenshot(f.picExpWindowScrolling->surface().image(),
                                        name + "-explanation-text");
            const QImage& numbered = f.picGraphExp->surface().image();
            testsupport::saveScreenshot(numbered.scaled(numbered.size() * 3),
                                        name + "-explanation-figure");
        });
        lessontest::choose(student, 5);
        platform::Rnd(-seed);
        lessonProcedureFor(type)();
        EXPECT_TRUE(student.finished());
        EXPECT_EQ(G.gRndSeed, -3);
        EXPECT_EQ(G.gBackToMainMenu, 1);
        EXPECT_EQ(G.gPracticeCorrect, 1);
        unloadFrmCorrect();
        unloadFrmKW();
    }
}

}  // namespace
