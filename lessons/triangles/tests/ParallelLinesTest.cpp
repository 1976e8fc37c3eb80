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

TEST_F(ParallelLines, EveryOrderedPairOfStatementsIsKeyedAsTheExactModelDecides) {
    long pairs = 0, bothProved = 0, noneProved = 0;
    for (int a = 1; a <= 16; ++a)
        for (int b = 1; b <= 16; ++b)
            for (int c = 1; c <= 16; ++c)
                for (int d = 1; d <= 16; ++d) {
                    if (a == b || c == d || (a == c && b == d) || (a == d && b == c)) continue;
                    ++pairs;
                    const Statement s1{a, b}, s2{c, d};
                    const int key17 = parallel::parallelAnswer(s1, s2);
                    ASSERT_EQ(key17, exactParallelAnswer(s1, s2)) << a << "=" << b << ", " << c << "=" << d;
                    ASSERT_EQ(parallel::indirectAnswer(s1, s2), exactIndirectAnswer(s1, s2))
                        << a << "=" << b << ", " << c << "=" << d;
                    bothProved += key17 == 3;
                    noneProved += key17 == 4;
                }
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
        SCOPED_TRACE(std::to_string(c.s1.first) + "=" + std::to_string(c.s1.second) + ", " +
                     std::to_string(c.s2.first) + "=" + std::to_string(c.s2.second));
        EXPECT_EQ(parallel::parallelAnswer(c.s1, c.s2), c.parallel);
        EXPECT_EQ(parallel::indirectAnswer(c.s1, c.s2), c.indirect);
    }
}

// Worked examples of both types, which the rules listed in the explanation reach.
TEST_F(ParallelLines, ListedRulesReachTheWorkedExamples) {
    struct Case {
        Statement s1, s2;
        bool ab, cd;
    } cases[] = {
        {{1, 5}, {2, 3}, false, true},  {{1, 6}, {6, 9}, true, false}, {{2, 5}, {7, 12}, true, false},
        {{1, 2}, {3, 10}, true, false}, {{1, 2}, {5, 6}, false, true}, {{1, 5}, {3, 11}, true, true},
        {{1, 13}, {2, 7}, false, false},
    };
    for (const auto& c : cases) {
        const auto f = parallel::byListedRules(c.s1, c.s2);
        EXPECT_EQ(f.ab, c.ab) << c.s1.first << "=" << c.s1.second << ", " << c.s2.first << "=" << c.s2.second;
        EXPECT_EQ(f.cd, c.cd) << c.s1.first << "=" << c.s1.second << ", " << c.s2.first << "=" << c.s2.second;
    }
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

// Where the listed rules fall short of the key, the explanation works the
// problem through: in 5,632 of the 57,120 ordered pairs of statements for type
// 17, 3,584 for type 18 (cannot both be true where they reach nothing). Every
// equation it writes must follow from the statements and it must end at the key.
TEST_F(ParallelLines, TheExplanationReachesTheKeyWhereTheListedRulesFallShort) {
    for (int type : {17, 18}) {
        long worked = 0;
        for (int a = 1; a <= 16; ++a)
            for (int b = 1; b <= 16; ++b)
                for (int c = 1; c <= 16; ++c)
                    for (int d = 1; d <= 16; ++d) {
                        if (a == b || c == d || (a == c && b == d) || (a == d && b == c)) continue;
                        const Problem p = problemOf(type, {a, b}, {c, d});
                        const auto& s = p.data<parallel::Statements>("test");
                        const std::vector<std::string> lines = parallel::deductionLines(s, type);
                        const auto listed = parallel::byListedRules({a, b}, {c, d});
                        const bool reached = type == 17 ? listed.ab == (p.correctIndex == 1 || p.correctIndex == 3) &&
                                                              listed.cd == (p.correctIndex == 2 || p.correctIndex == 3)
                                                        : p.correctIndex != 3 || listed.ab || listed.cd;
                        ASSERT_EQ(lines.empty(), reached) << type << ": " << a << "=" << b << ", " << c << "=" << d;
                        if (lines.empty()) continue;
                        ++worked;
                        lessons::ExplanationRecord shown;
                        shown.lines = lines;
                        const auto v = triangles::explainsParallelLines(p, shown);
                        ASSERT_EQ(v.fault, "") << type << ": " << a << "=" << b << ", " << c << "=" << d;
                        ASSERT_EQ(v.letter, p.correctLetter) << type << ": " << a << "=" << b << ", " << c << "=" << d;
                    }
        EXPECT_EQ(worked, type == 17 ? 5632 : 3584) << type;
    }
}

std::vector<std::string> shownExplanation(const Problem& p, lessons::Verdict& stated) {
    ParallelLinesLesson lesson;
    lessons::ExplanationRecord shown;
    const auto faults = lessons::checkExplanation(*lessonRow(p.type), lesson, p, shown);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0]);
    stated = triangles::explainsParallelLines(p, shown);
    return shown.lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l.substr(0, l.find_last_not_of(' ') + 1) + " ";
    return all;
}

// Seeds and statements whose key the listed rules do not reach, one of each way
// the deduction goes: two equalities pairing off the inside angles, an equality
// with a sum across the figure, an equality across with a sum along a line.
TEST_F(ParallelLines, ExplanationsThatWorkTheProblemThroughStateTheKey) {
    struct Case {
        int type;
        long seed;            // 0: the statements below
        Statement s1, s2;
        char key;
    } cases[] = {
        {17, 44, {}, {}, 'A'},                 // 4 = 7 and 13 = 12: the inside angles pair off
        {18, 44, {}, {}, 'C'},
        {17, 12, {}, {}, 'C'},                 // one pair by a listed rule, the other through it
        {17, 0, {1, 6}, {2, 13}, 'A'},         // equal along a, a sum across
        {18, 0, {1, 6}, {2, 13}, 'C'},
        {17, 0, {1, 10}, {6, 9}, 'B'},         // equal along c, a sum across
        {17, 0, {5, 14}, {1, 10}, 'B'},        // equal along d and along c
        {17, 0, {1, 13}, {2, 6}, 'C'},         // equal across, a sum along a
        {17, 0, {1, 13}, {5, 9}, 'C'},         // equal across both ways
        {18, 0, {1, 13}, {5, 9}, 'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " seed " + std::to_string(c.seed) + " " + std::to_string(c.s1.first) +
                     "=" + std::to_string(c.s1.second) + ", " + std::to_string(c.s2.first) + "=" +
                     std::to_string(c.s2.second));
        ParallelLinesLesson lesson;
        const Problem p = c.seed ? lessons::drawSeeded(lesson, c.type, c.seed) : problemOf(c.type, c.s1, c.s2);
        ASSERT_EQ(p.correctLetter, c.key);
        lessons::Verdict stated;
        const std::string text = joined(shownExplanation(p, stated));
        EXPECT_EQ(stated.fault, "");
        EXPECT_EQ(stated.letter, c.key) << text;
    }
}

TEST_F(ParallelLines, TheWorkedExplanationReadsInItsOwnStyle) {
    ParallelLinesLesson lesson;
    const Problem p = lessons::drawSeeded(lesson, 17, 44);
    const auto& s = p.data<parallel::Statements>("test");
    const std::string a = platform::chr(217), par = platform::chr(169);
    EXPECT_EQ(parallel::deductionLines(s, 17),
              (std::vector<std::string>{
                  "Numbered as in this figure, the problem's equalities are " + a + "4 = " + a + "7 and " + a + "13 = " + a + "12.",
                  "The angles 3, 8, 10 and 13 inside lines a, b, c and d add up to 360; every other angle equals one "
                  "of them (vertical angles) or is 180 minus one (adjacent angles).",
                  a + "4 = " + a + "7 gives 180 - " + a + "3 = 180 - " + a + "8, so " + a + "3 = " + a + "8.",
                  a + "13 = " + a + "12 gives " + a + "13 = " + a + "10.",
                  "So " + a + "3 + " + a + "8 + " + a + "10 + " + a + "13 = 2" + a + "3 + 2" + a + "10 = 360, and " + a +
                      "3 + " + a + "10 = 180.",
                  "Then " + a + "4 = 180 - " + a + "3 = " + a + "10, so a" + par + "b.",
              }));
    const auto for18 = parallel::deductionLines(s, 18);
    ASSERT_FALSE(for18.empty());
    EXPECT_EQ(for18.back(), "Then " + a + "4 = 180 - " + a + "3 = " + a + "10, so a" + par +
                                "b, which is assumed false: statements 1 and 2 cannot both be true.");

    // Where the listed rules reach the key, the explanation only lists them.
    const Problem listed = problemOf(17, {1, 5}, {2, 3});
    lessons::Verdict stated;
    const std::string text = joined(shownExplanation(listed, stated));
    EXPECT_EQ(text.find("the problem's equalities"), std::string::npos);
    EXPECT_EQ(stated.letter, 0);
}

TEST_F(ParallelLines, TheExplanationOracleRejectsAFalseStepOrConclusion) {
    ParallelLinesLesson lesson;
    const Problem p = lessons::drawSeeded(lesson, 17, 44);
    lessons::ExplanationRecord shown;
    shown.lines = parallel::deductionLines(p.data<parallel::Statements>("test"), 17);
    ASSERT_EQ(triangles::explainsParallelLines(p, shown).letter, 'A');
    const std::string a = platform::chr(217), par = platform::chr(169);
    auto altered = [&](std::size_t line, const std::string& from, const std::string& to) {
        auto changed = shown;
        const auto at = changed.lines[line].find(from);
        EXPECT_NE(at, std::string::npos) << from;
        changed.lines[line].replace(at, from.size(), to);
        return triangles::explainsParallelLines(p, changed);
    };
    EXPECT_NE(altered(5, "a" + par + "b", "c" + par + "d").fault, "");                // a conclusion that does not follow
    EXPECT_NE(altered(2, "so " + a + "3 = " + a + "8", "so " + a + "3 = " + a + "10").fault, "");  // a false step
    EXPECT_NE(altered(0, a + "13 = " + a + "12", a + "13 = " + a + "4").fault, "");   // not the question's equalities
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
// explanation, on statements the explanation works through (seed 44).
TEST_F(ParallelLines, PracticeRunsWithFigureRetryAndExplanation) {
    for (int type : {17, 18}) {
        SCOPED_TRACE(type);
        resetProgramState();
        G.gProblemType = type;
        platform::Rnd(-44);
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
            if (type == 18) EXPECT_EQ(firstBoxes[2], "Statements 1 and 2cannot both be true");
            testsupport::saveScreenshot(&frmKW(), "triangles-type" + std::to_string(type) + "-problem");
            const QImage& figure = frmKW().picGraph->surface().image();
            testsupport::saveScreenshot(figure.scaled(figure.size() * 3), "triangles-type" + std::to_string(type) + "-figure");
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
            testsupport::saveScreenshot(&frmKW(), "triangles-type" + std::to_string(type) + "-explanation");
            // All of the text, also what the window scrolls to.
            testsupport::saveScreenshot(f.picExpWindowScrolling->surface().image(),
                                        "triangles-type" + std::to_string(type) + "-explanation-text");
            const QImage& numbered = f.picGraphExp->surface().image();
            testsupport::saveScreenshot(numbered.scaled(numbered.size() * 3),
                                        "triangles-type" + std::to_string(type) + "-explanation-figure");
        });
        lessontest::choose(student, 5);
        platform::Rnd(-44);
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
