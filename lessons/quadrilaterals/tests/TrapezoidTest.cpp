#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/QuadrilateralOracles.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "lessons/quadrilaterals/Trapezoid.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

struct Draw {
    int t, step, m, partnerPosition, coin1, coin2, ab;
    int x = 2;  // side x: 1 the third side of ADF, 2 BC, 3 the other of CE and BE
};

// Lines up the draws: triple and step, the second triple draw (14: never smaller),
// the multiplier, the partner with its coin flips, AB, the shown sides (AD and DF
// of ADF, CE of BCE), side x, and the boxes in candidate order.
lessons::Problem trapezoidProblem(const Draw& d) {
    lessontest::ScriptedRandomScope scope;
    auto& r = *scope.rnd;
    auto coins = [&](int a, int b) { r.pick(2, a).pick(2, b).pick(2, 0); };
    r.pick(14, d.t - 1).pick(14, d.step - 1);
    coins(0, 0);
    r.pick(14, 13).pick(14, 0);
    coins(0, 0);
    const int range = d.t <= 7 ? 10 : d.t <= 9 ? 5 : 3;
    r.pick(range, d.m - 1).pick(range, 0);
    coins(0, 0);
    const int partners = d.t <= 2 ? 1 : d.t <= 4 ? 2 : 3;
    r.pick(partners, d.partnerPosition - 1).pick(partners, 0);
    coins(d.coin1, d.coin2);
    r.pick(50, d.ab - 1).pick(50, 0);
    coins(0, 0);
    r.pick(3, 0).pick(2, 0).pick(1, 0);  // AD and DF shown, AF hidden
    r.pick(2, 0).pick(1, 0);             // CE shown, BE hidden
    r.pick(3, d.x - 1).pick(2, 0).pick(1, 0);
    r.pick(4, 0).pick(3, 0).pick(2, 0).pick(1, 0);
    TrapezoidLesson lesson;
    return lessons::drawProblem(lesson, 24);
}

lessons::Verdict judge(const lessons::Problem& p) {
    TrapezoidLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    return quadrilaterals::checkTrapezoid(p, &figure);
}

std::string boxes(const lessons::Problem& p) { return p.box[1] + " " + p.box[2] + " " + p.box[3] + " " + p.box[4]; }

TEST(Trapezoid, TheTriplesFitAndTheCandidatesFollow) {
    const struct {
        Draw draw;
        std::array<int, 7> sides;  // AD, DF, AF, BC, CE, BE
        std::string boxes;
    } cases[] = {
        // The smallest: 3, 4, 5 twice; x = BC = 3 among 9, Per = 28, Med = 9, which moves on.
        {{1, 6, 1, 1, 0, 0, 5}, {0, 3, 4, 5, 3, 4, 5}, "3 15 28 9"},
        // A median: 9/5 fails, 40/5 = 8 fits; Med = 10 + (96 + 9) / 2.
        {{5, 3, 1, 2, 0, 0, 10}, {0, 40, 96, 104, 40, 9, 41}, "62.5 1600 165 125"},
        // A perimeter: 16/5 fails, 30/5 = 6 fits.
        {{4, 2, 2, 2, 0, 0, 20}, {0, 30, 72, 78, 30, 16, 34}, "240 900 152 64"},
        // The coin flips exchange both pairs of legs: 4/4 fits, so the altitude is 4.
        {{1, 1, 1, 1, 1, 1, 7}, {0, 4, 3, 5, 4, 3, 5}, "4 16 30 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        const auto p = trapezoidProblem(c.draw);
        const auto& d = p.data<trapezoid::Drawn>("test");
        EXPECT_EQ(d.side, c.sides);
        EXPECT_EQ(boxes(p), c.boxes);
        EXPECT_EQ(p.correctLetter, 'A');
        const auto v = judge(p);
        EXPECT_EQ(v.fault, "");
        EXPECT_EQ(v.letter, 'A');
    }
}

TEST(Trapezoid, OnlySideQuestionsShowXAndTheNotesNameEveryLabel) {
    const auto side = trapezoidProblem({1, 6, 1, 1, 0, 0, 5});
    const auto median = trapezoidProblem({5, 3, 1, 2, 0, 0, 10});
    auto notes = [](const lessons::Problem& p) {
        std::string out;
        for (const auto& [n, v] : p.drawn)
            if (n.rfind("label_", 0) == 0) out += n + "=" + v + " ";
        return out;
    };
    EXPECT_EQ(notes(side), "label_AB=5 label_AD=3 label_DF=4 label_CE=4 label_BC=x ");
    EXPECT_EQ(notes(median), "label_AB=10 label_AD=40 label_DF=96 label_CE=9 ");
    EXPECT_NE(side.questionText().find("find the length of side x."), std::string::npos);
    EXPECT_NE(median.questionText().find("find the median of the trapezoid."), std::string::npos);
}

TEST(Trapezoid, TheOracleReadsTheLabelsWhereTheyAreDrawn) {
    const auto p = trapezoidProblem({1, 6, 1, 1, 0, 0, 5});  // x = BC = 3
    TrapezoidLesson lesson;
    auto figureWith = [&](int xSide, platform::Surface& s) {
        lessons::recordFigure(lesson, p, s);
        s.clearOps();
        trapezoid::drawTrapezoid(s);
        trapezoid::printLength(s, 1, "3");
        trapezoid::printLength(s, 2, "4");
        trapezoid::printLength(s, 5, "4");
        trapezoid::printLength(s, 0, "5");
        if (xSide) trapezoid::printLength(s, xSide, "x");
    };
    platform::Surface figure;
    figureWith(6, figure);  // x at BE = 5: no box shows it
    EXPECT_NE(quadrilaterals::checkTrapezoid(p, &figure).fault, "");
    figureWith(0, figure);  // no x at all
    EXPECT_NE(quadrilaterals::checkTrapezoid(p, &figure).fault, "");
    figureWith(4, figure);
    EXPECT_EQ(quadrilaterals::checkTrapezoid(p, &figure).letter, 'A');
    // A leg as long as its hypotenuse is no right triangle.
    figure.clearOps();
    trapezoid::drawTrapezoid(figure);
    for (int side : {1, 3}) trapezoid::printLength(figure, side, "4");
    trapezoid::printLength(figure, 0, "5");
    trapezoid::printLength(figure, 5, "4");
    trapezoid::printLength(figure, 4, "x");
    EXPECT_NE(quadrilaterals::checkTrapezoid(p, &figure).fault, "");
}

}  // namespace
