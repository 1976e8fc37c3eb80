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

#include <gtest/gtest.h>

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

// A practice run of each type with screenshots of the problem and the explanation.
TEST_F(ParallelLines, PracticeRunsWithFigureRetryAndExplanation) {
    for (int type : {17, 18}) {
        SCOPED_TRACE(type);
        resetProgramState();
        G.gProblemType = type;
        platform::Rnd(-12);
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
            testsupport::saveScreenshot(&frmKW(), "triangles-type" + std::to_string(type) + "-explanation");
        });
        lessontest::choose(student, 5);
        platform::Rnd(-12);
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
