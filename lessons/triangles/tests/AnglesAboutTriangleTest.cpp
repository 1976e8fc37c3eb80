/*
 * Tests the angles-about-a-triangle lesson, problem type 13. It covers the twelve angle sizes
 * derived from two draws, the oracle that reads a recorded figure and returns a letter or names a
 * fault, the placement of givens and the asked angle in seeded draws, and the separation step that
 * keeps distractors between 0 and 180. Oracle tests build a problem with problemWith, record the
 * lesson's figure onto a Surface with recordFigure, then pass both to checkAnglesAboutTriangle.
 */
#include "lessons/sweep/Sweep.h"
#include "lessons/triangles/AnglesAboutTriangle.h"
#include "lessons/triangles/TriangleOracles.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace geo;

namespace {

// The twelve angles when angle 5 is 50 and angle 1 is 20 (index 0 unused).
constexpr int kSizes[13] = {0, 20, 160, 20, 160, 50, 130, 50, 130, 30, 150, 30, 150};

// Odd and even neighbours are supplements (20 and 160), and in every case angle 9 is angle 5 minus
// angle 1, e.g. 50 - 20 = 30 for draws 8 and 3.
TEST(AnglesAboutTriangle, SizesFollowFromTheTwoDraws) {
    struct Case {
        int r1, r2;
        std::array<int, 13> expected;
    };
    const Case cases[] = {
        {0, 0, {0, 5, 175, 5, 175, 10, 170, 10, 170, 5, 175, 5, 175}},   // the smallest triangle angles
        {8, 3, {0, 20, 160, 20, 160, 50, 130, 50, 130, 30, 150, 30, 150}},
        {28, 27, {0, 140, 40, 140, 40, 150, 30, 150, 30, 10, 170, 10, 170}},  // angle 5 at most 150
    };
    for (const auto& c : cases) EXPECT_EQ(aboutTriangle::angleSizes(c.r1, c.r2), c.expected) << c.r1 << " " << c.r2;
}

// A problem of the lesson's figure with the given labelled angles and boxes.
lessons::Problem problemWith(int given1, int given2, int asked, std::array<std::string, 6> boxes) {
    lessons::Problem p;
    p.type = 13;
    // Index 0 is filled with 0, so given1, given2 and asked land at indices 1 to 3, where the
    // seeded test reads them.
    p.setData(aboutTriangle::LabelledAngles{0, given1, given2, asked});
    const std::string a = platform::chr(217);
    // Printed sizes come from kSizes, so the figure and the boxes follow the same table.
    p.printWrapped(a + "1 =" + std::to_string(kSizes[given1]));
    p.printWrapped(a + "2 =" + std::to_string(kSizes[given2]));
    p.printWrapped("What is " + a + "3?");
    p.box = boxes;
    return p;
}

TEST(AnglesAboutTriangleOracle, ReadsEveryAngleFromWhereItsLabelStands) {
    AnglesAboutTriangleLesson lesson;
    // Givens at two crossings, each asked angle at any crossing: its size from the table.
    const std::pair<int, int> givens[] = {{5, 1}, {7, 2}, {12, 8}, {3, 10}};
    for (auto [g1, g2] : givens)
        for (int asked = 1; asked <= 12; ++asked) {
            // A given angle is never asked, so those pairs are skipped.
            if (asked == g1 || asked == g2) continue;
            SCOPED_TRACE(std::to_string(g1) + "," + std::to_string(g2) + " asks " + std::to_string(asked));
            const std::string right = std::to_string(kSizes[asked]);
            const std::string wrong = std::to_string(kSizes[asked] + 5);
            // The right size sits in box 3, so the oracle must answer C; box 2 is 5 more, and
            // boxes 1 and 4 hold 1 and 3, which no entry of kSizes equals.
            auto p = problemWith(g1, g2, asked, {"", "1", wrong, right, "3", "None of the above"});
            platform::Surface figure;
            ASSERT_TRUE(lessons::recordFigure(lesson, p, figure));
            const auto v = triangles::checkAnglesAboutTriangle(p, &figure);
            EXPECT_EQ(v.fault, "");
            EXPECT_EQ(v.letter, 'C');
            // With box 3 showing "2", no box holds the asked size, so the answer falls to E.
            p.box[3] = "2";
            EXPECT_EQ(triangles::checkAnglesAboutTriangle(p, &figure).letter, 'E') << "not shown: none of the above";
        }
}

TEST(AnglesAboutTriangleOracle, NamesFaults) {
    AnglesAboutTriangleLesson lesson;
    struct Case {
        const char* name;
        int g1, g2, asked;
        std::array<std::string, 6> boxes;
        const char* fault;
    };
    // Angles 5 and 6 both give (a - 1) / 4 = 1, which puts them at the same crossing.
    const Case cases[] = {
        {"two boxes agree", 5, 1, 9, {"", "30", "40", "40", "1", "None of the above"}, "boxes 2 and 3 agree"},
        {"givens at one crossing", 5, 6, 9, {"", "30", "40", "50", "1", "None of the above"},
         "the two given angles share a crossing"},
        {"a choice past 180", 5, 1, 9, {"", "30", "185", "50", "1", "None of the above"},
         "box 2 shows 185, which no angle of the figure can be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = problemWith(c.g1, c.g2, c.asked, c.boxes);
        platform::Surface figure;
        lessons::recordFigure(lesson, p, figure);
        EXPECT_EQ(triangles::checkAnglesAboutTriangle(p, &figure).fault, c.fault);
    }
    auto p = problemWith(5, 1, 9, {"", "30", "40", "50", "1", "None of the above"});
    // A null surface is reported as a fault before any label is read.
    EXPECT_EQ(triangles::checkAnglesAboutTriangle(p, nullptr).fault, "no figure was drawn");
}

TEST(AnglesAboutTriangle, AskedAngleIsNeverGivenAndGivensNeverShareACrossing) {
    AnglesAboutTriangleLesson lesson;
    for (long seed = 1; seed <= 2000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 13, seed);
        const auto& a = p.data<aboutTriangle::LabelledAngles>("test");
        // (a - 1) / 4 groups angles 1-4, 5-8 and 9-12 into three crossings; e.g. givens 5 and 1
        // give 1 and 0.
        ASSERT_NE((a[1] - 1) / 4, (a[2] - 1) / 4) << seed;
        ASSERT_NE(a[3], a[1]) << seed;
        ASSERT_NE(a[3], a[2]) << seed;
        ASSERT_EQ(p.figureLabels, (std::vector<std::string>{" 1", " 2", " 3"}));
    }
}

// A distractor that separation would carry to 180 or past it moves down
// instead: seed 31 once showed 185. None of 100,000 problems shows a size
// outside 0 to 180, and the right size is still shown (or none, for E).
TEST(AnglesAboutTriangle, EveryChoiceIsAnAngleBetween0And180) {
    AnglesAboutTriangleLesson lesson;
    const auto seed31 = lessons::drawSeeded(lesson, 13, 31);
    // Box text is parsed here; the loop below checks the underlying values instead.
    for (int k = 1; k <= 4; ++k) EXPECT_LT(std::stod(seed31.box[k]), 180) << seed31.box[k];
    long moved = 0;
    for (long seed = 1; seed <= 100000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 13, seed);
        for (int k = 1; k <= 4; ++k) {
            // slot maps box k to its index in value, so each shown choice is checked by its
            // number, not its text.
            const double v = p.value[p.slot[k]];
            ASSERT_TRUE(v > 0 && v < 180) << "seed " << seed << " box " << k << ": " << v;
        }
        // The 1e-9 margin ignores rounding. At least one draw must end with slot 1 below slot 2 or
        // slot 3 below slot 1.
        moved += p.value[1] < p.value[2] - 1e-9 || p.value[3] < p.value[1] - 1e-9;
    }
    EXPECT_GT(moved, 0);
}

// The move down, case by case: a distractor at the top of the range turns and
// keeps going down past the others; values inside the range move up as before.
TEST(Separation, ADistractorThatWouldLeaveTheRangeMovesDown) {
    struct Case {
        const char* name;
        std::array<double, 5> values;  // slot 1 the answer
        lessons::ChoiceMode mode;
        std::array<double, 5> expected;
    } cases[] = {
        {"up as before", {0, 30, 20, 20, 160}, lessons::ChoiceMode::Ordinary, {0, 30, 40, 20, 160}},
        {"turns at the top", {0, 40, 175, 175, 30}, lessons::ChoiceMode::Ordinary, {0, 40, 165, 175, 30}},
        {"the answer raised for E turns", {0, 175, 165, 20, 30}, lessons::ChoiceMode::NoneCorrect, {0, 165, 155, 20, 30}},
    };
    AnglesAboutTriangleLesson lesson;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lessons::Problem p;
        p.kind = lessons::ChoiceKind::Values;
        p.mode = c.mode;
        p.step = 10;
        p.within = {0, 180};
        for (int i = 1; i <= 4; ++i) p.value[i] = c.values[i];
        // With step 10 inside 0 to 180, slot 2 at 175 cannot rise to 185, so it drops to 165. In
        // NoneCorrect the answer at 175 drops to 165, and slot 2, now equal to it, drops to 155.
        lessons::separateDistractors(p, lesson);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.value[i], c.expected[i]) << "slot " << i;
    }
}

}  // namespace
