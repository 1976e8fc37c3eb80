#include "lessons/quadrilaterals/RectangleAngles.h"

#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

// The problem with angle a shown as 1 and angle b as 2 (a pool draw of 2 of 8).
lessons::Problem drawPair(int a, int b) {
    lessontest::ScriptedRandomScope scope;
    scope.rnd->pick(8, a - 1).pick(7, b < a ? b - 1 : b - 2);
    RectangleAnglesLesson lesson;
    return lessons::drawProblem(lesson, 21);
}

lessons::Verdict judge(const lessons::Problem& p) {
    RectangleAnglesLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    return quadrilaterals::checkRectangleAngles(p, &figure);
}

TEST(RectangleAngles, EveryOrderedPairIsKeyedAsTheGeometryGives) {
    int equal = 0;
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::to_string(a) + " as 1, " + std::to_string(b) + " as 2");
            const auto p = drawPair(a, b);
            ASSERT_EQ(p.drawn[0].second, std::to_string(a));
            ASSERT_EQ(p.drawn[1].second, std::to_string(b));
            const auto v = judge(p);
            ASSERT_EQ(v.fault, "");
            EXPECT_EQ(v.letter, p.correctLetter);
            EXPECT_NE(p.correctLetter, 'D');
            equal += p.correctLetter == 'C';
        }
    EXPECT_EQ(equal, 6);  // the three equal pairs, each way round
}

TEST(RectangleAngles, LettersOfNamedPairs) {
    const struct {
        int a, b;
        char letter;
    } cases[] = {{2, 1, 'C'}, {5, 6, 'C'}, {7, 8, 'A'}, {8, 7, 'B'}, {4, 5, 'A'}, {3, 2, 'B'}, {6, 3, 'B'}};
    for (const auto& c : cases) EXPECT_EQ(drawPair(c.a, c.b).correctLetter, c.letter) << c.a << "," << c.b;
}

TEST(RectangleAngles, BoxesInFixedOrderAndQuestion) {
    const auto p = drawPair(7, 2);
    const std::string a = platform::chr(217);
    EXPECT_EQ(p.box[1], " " + a + "1  <  " + a + "2");
    EXPECT_EQ(p.box[2], " " + a + "1  >  " + a + "2");
    EXPECT_EQ(p.box[3], " " + a + "1  =  " + a + "2");
    EXPECT_EQ(p.box[4], "None of the above\rcan be determined");
    EXPECT_NE(p.questionText().find("Suppose that DA > DC."), std::string::npos);
    EXPECT_EQ(p.figureLabels, (std::vector<std::string>{"1", "2"}));
}

// A figure with a label moved out of its angle, or a comparison box missing,
// must not pass the oracle.
TEST(RectangleAngles, OracleRejectsFaultyFiguresAndBoxes) {
    auto p = drawPair(1, 3);
    RectangleAnglesLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    EXPECT_EQ(quadrilaterals::checkRectangleAngles(p, nullptr).letter, '?');
    auto swapped = p;
    swapped.box[1] = swapped.box[2];
    EXPECT_NE(quadrilaterals::checkRectangleAngles(swapped, &figure).fault, "");
    platform::Surface bare;
    bare.resize(figure.width(), figure.height());
    bare.setScale(-10, 10, 10, -10);
    quadrilaterals::drawRectangleWithDiagonal(bare);
    bare.currentX = 12;
    bare.currentY = 12;
    bare.print(" 1");
    bare.currentX = -6.7;
    bare.currentY = 7.8;
    bare.print(" 2");
    EXPECT_NE(quadrilaterals::checkRectangleAngles(p, &bare).fault, "");
}

// The chain of comparisons leaves angles CAB and DCA (3, 4) unordered against
// CBE and CEB (5, 6): for those eight ordered pairs, and only for them, the
// explanation orders the two marked angles, the larger first, as the key has it.
TEST(RectangleAngles, TheExplanationOrdersTheMarkedAnglesTheChainLeavesOpen) {
    const char* const name[9] = {"", "ACB", "DAC", "CAB", "DCA", "CBE", "CEB", "ADC", "AEB"};
    const std::string a = platform::chr(217);
    int ordered = 0;
    for (int first = 1; first <= 8; ++first)
        for (int second = 1; second <= 8; ++second) {
            if (first == second) continue;
            SCOPED_TRACE(std::to_string(first) + " as 1, " + std::to_string(second) + " as 2");
            const auto p = drawPair(first, second);
            const std::string line = quadrilaterals::orderingLine({first, second});
            const int low = std::min(first, second), high = std::max(first, second);
            if (!(low >= 3 && low <= 4 && high >= 5 && high <= 6)) {
                EXPECT_EQ(line, "");
                continue;
            }
            ++ordered;
            // "larger ... > ... smaller", each marked angle named on its side.
            const auto greater = line.find(" > ");
            ASSERT_NE(greater, std::string::npos) << line;
            const auto colon = line.find(':');
            EXPECT_NE(line.substr(0, greater).find(a + name[high]), std::string::npos) << line;
            EXPECT_NE(line.substr(greater, colon - greater).find(a + name[low]), std::string::npos) << line;
            EXPECT_EQ(p.correctLetter, first == high ? 'B' : 'A');  // box B: angle 1 > angle 2
        }
    EXPECT_EQ(ordered, 8);
    EXPECT_EQ(quadrilaterals::orderingLine({6, 4}), a + "CEB = " + a + "CBE = 90 - " + platform::chr(189) + a +
                                                         "ACB > 90 - " + a + "ACB = " + a + "CAB = " + a +
                                                         "DCA: the angles of triangles CBE and ABC add up to 180.");
}

TEST(RectangleAnglesRun, PracticeAndTest) {
    // Seed 8 marks angles CAB and CBE: the explanation orders them.
    quadtest::practiceRun(21, 8, "quadrilaterals-type21", {.problem = {}, .explanation = [](const lessons::Problem&) {
        const std::string text = quadtest::printed(frmKW().picExpWindowScrolling->surface());
        EXPECT_NE(text.find("base angles of isosceles"), std::string::npos);
        EXPECT_NE(text.find("triangles CBE and ABC"), std::string::npos);
        EXPECT_FALSE(frmKW().picGraphExp->isHidden());
        // All of the text, also what the window scrolls to.
        testsupport::saveScreenshot(frmKW().picExpWindowScrolling->surface().image(),
                                    "quadrilaterals-type21-explanation-text");
    }});
    quadtest::testRun(21, 5);
}

}  // namespace
