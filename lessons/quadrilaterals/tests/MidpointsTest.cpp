#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/Midpoints.h"
#include "lessons/quadrilaterals/QuadrilateralOracles.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace geo;

namespace {

void coins(lessontest::ScriptedRandom& r) { r.pick(2, 0).pick(2, 0).pick(2, 0); }
void identitySlots(lessontest::ScriptedRandom& r) { r.pick(4, 0).pick(3, 0).pick(2, 0).pick(1, 0); }

// A type-25 problem: miss draw, case seed, givens variant, angles D and E.
lessons::Problem angleProblem(int miss, int seedCase, int variant, int d, int e) {
    lessontest::ScriptedRandomScope scope;
    auto& r = *scope.rnd;
    r.pick(8, miss);
    coins(r);
    r.pick(9, seedCase - 1).pick(2, variant - 1).pick(13, (d - 20) / 5);
    coins(r);
    r.pick(4, (e - 40) / 5);
    coins(r);
    identitySlots(r);
    MidpointLesson lesson;
    return lessons::drawProblem(lesson, 25);
}

// A type-31 problem: miss draw, the three side draws, the four quantities.
lessons::Problem areaProblem(int miss, std::array<int, 3> sides, std::array<int, 4> quantities) {
    lessontest::ScriptedRandomScope scope;
    auto& r = *scope.rnd;
    r.pick(8, miss);
    coins(r);
    for (int s : sides) r.pick(20, (s - 4) / 2);
    coins(r);
    std::vector<int> pool{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 4; ++i) {
        auto at = std::find(pool.begin(), pool.end(), quantities[i]);
        r.pick(static_cast<int>(pool.size()), static_cast<int>(at - pool.begin()));
        pool.erase(at);
    }
    identitySlots(r);
    MidpointLesson lesson;
    return lessons::drawProblem(lesson, 31);
}

lessons::Verdict judge(const lessons::Problem& p, platform::Surface& figure) {
    MidpointLesson lesson;
    lessons::recordFigure(lesson, p, figure);
    return p.type == 25 ? quadrilaterals::checkMidpointAngles(p, &figure) : quadrilaterals::checkMidpointAreas(p, &figure);
}

std::string drawn(const lessons::Problem& p, const std::string& name) {
    for (const auto& [n, v] : p.drawn)
        if (n == name) return v;
    return {};
}

TEST(MidpointAngles, EveryCaseMarksTheAngleItAsksAndTheOracleAgrees) {
    // Case seeds 1..9 with both variants reach all twelve cases.
    for (int variant = 1; variant <= 2; ++variant)
        for (int seedCase = 1; seedCase <= 9; ++seedCase) {
            const auto p = angleProblem(3, seedCase, variant, 35, 50);
            SCOPED_TRACE(drawn(p, "case") + " " + drawn(p, "marked"));
            platform::Surface figure;
            const auto v = judge(p, figure);
            EXPECT_EQ(v.fault, "");
            EXPECT_EQ(v.letter, p.correctLetter);
            EXPECT_EQ(v.letter, 'A');
            EXPECT_EQ(drawn(p, "mark"), "1");
        }
}

TEST(MidpointAngles, SixtyAndEqualAnglesAreMovedApart) {
    // D = 65, E = 55: F = 60 asked in case 1 (order F, D, E); the fixed 60 becomes 70.
    auto p = angleProblem(3, 1, 1, 65, 55);
    EXPECT_EQ((std::array<std::string, 5>{p.box[1], p.box[2], p.box[3], p.box[4], p.box[5]}),
              (std::array<std::string, 5>{"60", "65", "55", "70", "None of the above"}));
    // D = E = 50, asked D in case 2 (order D, E, F): 50 -> 60 -> 70.
    p = angleProblem(3, 2, 1, 50, 50);
    EXPECT_EQ(p.box[1] + " " + p.box[2] + " " + p.box[3] + " " + p.box[4], "50 70 80 60");
    // The miss draw 0: the true value shows 10 more and "E" is right.
    p = angleProblem(0, 2, 1, 50, 45);
    EXPECT_EQ(p.box[1], "60");
    EXPECT_EQ(p.correctLetter, 'E');
    platform::Surface figure;
    EXPECT_EQ(judge(p, figure).letter, 'E');
}

TEST(MidpointAngles, TheOracleReadsTheMarkFromTheFigure) {
    // Case 1 marks HGI, which equals F = 95; the boxes show 95, 35, 50, 60.
    const auto p = angleProblem(3, 1, 1, 35, 50);
    ASSERT_EQ(p.correctLetter, 'A');
    auto markedAt = [&](int caseNo, platform::Surface& s) {
        MidpointLesson lesson;
        lessons::recordFigure(lesson, p, s);
        s.clearOps();
        midpoints::drawTriangles(s);
        if (caseNo) quadrilaterals::printAt(s, midpoints::markOf(caseNo).x, midpoints::markOf(caseNo).y, "1");
    };
    platform::Surface figure;
    markedAt(2, figure);  // GHI, which equals D = 35
    EXPECT_EQ(quadrilaterals::checkMidpointAngles(p, &figure).letter, 'B');
    markedAt(10, figure);  // the given angle D itself
    EXPECT_NE(quadrilaterals::checkMidpointAngles(p, &figure).fault, "");
    markedAt(0, figure);  // no mark: nothing is asked
    EXPECT_NE(quadrilaterals::checkMidpointAngles(p, &figure).fault, "");
}

TEST(MidpointAreas, NumbersPrintWithFifteenDigitsAndAZeroBeforeThePoint) {
    // Drawn 4, 4, 30 is repaired to DE = 2, EF = 4, DF = 4; the altitude 19 * 0.1.
    const auto p = areaProblem(3, {4, 4, 30}, {8, 1, 5, 4});
    const std::string q = p.questionText();
    EXPECT_NE(q.find("DE has length 2,\nEF has length 4,\nand DF has length 4."), std::string::npos);
    EXPECT_NE(q.find("approximately 1.9.\n"), std::string::npos);
    EXPECT_NE(q.find("Find the area of GHE."), std::string::npos);
    EXPECT_EQ(p.box[1] + " " + p.box[2] + " " + p.box[3] + " " + p.box[4], "0.95 2 3.8 5");
    platform::Surface figure;
    EXPECT_EQ(judge(p, figure).letter, 'A');
}

TEST(MidpointAreas, TheOracleWantsTheTruncatedAltitudeAndPlainNumbers) {
    // DE = 6, EF = 8, DF = 12: the altitude is 3.52..., stated 3.5.
    auto p = areaProblem(3, {6, 8, 12}, {6, 7, 1, 2});
    platform::Surface figure;
    ASSERT_EQ(judge(p, figure).fault, "");
    EXPECT_EQ(p.box[1], "10.5");
    EXPECT_EQ(p.box[2], "20.5");  // the equal area GHFI moved on
    for (const std::string wrong : {"approximately 3.6.", "approximately 3.4.", "approximately 3.5000000000000001."}) {
        auto bad = p;
        for (auto& line : bad.question)
            if (line.text.rfind("approximately", 0) == 0) line.text = wrong;
        EXPECT_NE(judge(bad, figure).fault, "") << wrong;
    }
    auto bad = p;
    bad.box[3] = "6.0000000000000001";
    EXPECT_NE(judge(bad, figure).fault, "");
    EXPECT_EQ(quadrilaterals::plainNumber(19 * 0.1), "1.9");
    EXPECT_EQ(quadrilaterals::plainNumber(0.25), "0.25");
}

TEST(MidpointAreas, AltitudeTenthsAreCutNotRounded) {
    EXPECT_EQ(midpoints::altitudeTenths(6, 8, 10), 48);   // a right triangle: exactly 4.8
    EXPECT_EQ(midpoints::altitudeTenths(6, 8, 12), 35);   // 3.527...
    EXPECT_EQ(midpoints::altitudeTenths(2, 4, 4), 19);    // 1.936...
}

}  // namespace
