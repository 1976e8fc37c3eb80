/*
 * Tests the rectangle-diagonals lesson (problem type 26) in four ways: how box texts are read back
 * as numbers, that each case and asked quantity is keyed to the box the geometry gives, that the
 * oracle rejects a wrong key or two equal boxes, and how questions wrap. drawCase scripts the
 * lesson's draws so every case can be reached.
 */
#include "lessons/quadrilaterals/QuadrilateralOracles.h"
#include "lessons/quadrilaterals/RectangleDiagonals.h"
#include "lessons/framework/tests/ScriptedRandom.h"
#include "platform/Cp1252.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

using namespace geo;
using platform::chr;

namespace {

// A chr(133) before a number stands for its square root, a slash for a quotient and a trailing
// degrees for an angle. A radical with degrees, a zero denominator or a bare word is refused.
TEST(RectangleBoxValue, ReadsDegreesRadicalsAndFractions) {
    const struct {
        std::string text;
        double value;
        bool degrees;
    } cases[] = {
        {"60 degrees", 60, true},    {"135 degrees", 135, true},          {"2", 2, false},
        {"1/4", 0.25, false},        {chr(133) + "2", std::sqrt(2.0), false},
        {chr(133) + "2 /2", std::sqrt(2.0) / 2, false}, {chr(133) + "3 /4", std::sqrt(3.0) / 4, false},
    };
    for (const auto& c : cases) {
        double v = 0;
        bool deg = false;
        ASSERT_TRUE(quadrilaterals::rectangleBoxValue(c.text, v, deg)) << c.text;
        EXPECT_NEAR(v, c.value, 1e-12) << c.text;
        EXPECT_EQ(deg, c.degrees) << c.text;
    }
    for (const std::string& bad : std::vector<std::string>{"", "degrees", chr(133) + "2 degrees", "1/0", "x"}) {
        double v = 0;
        bool deg = false;
        EXPECT_FALSE(quadrilaterals::rectangleBoxValue(bad, v, deg)) << bad;
    }
}

// Case, miss selector and asked quantity drawn as given, then the slot order 1..4.
lessons::Problem drawCase(int caseNo, int miss, int asked) {
    lessontest::ScriptedRandomScope scope;
    auto& r = *scope.rnd;
    r.pick(4, caseNo - 1).pick(4, miss - 1).pick(4, asked - 1);
    // A pick of 0 from each of the 4, 3, 2 and 1 remaining slots puts the boxes in slot order
    // 1..4.
    for (int i = 4; i >= 1; --i) r.pick(i, 0);
    RectangleDiagonalsLesson lesson;
    return lessons::drawProblem(lesson, 26);
}

TEST(RectangleDiagonals, EveryCaseAndQuantityIsKeyedAsTheGeometryGives) {
    // The value the asked box must show, as printed.
    const std::string expected[4][4] = {
        {"60 degrees", "30 degrees", "120 degrees", "150 degrees"},
        {"45 degrees", "45 degrees", "90 degrees", "135 degrees"},
        {chr(133) + "2", "1", chr(133) + "2 /2", "1/4"},
        {"2", chr(133) + "3", "1", chr(133) + "3 /4"},
    };
    for (int c = 1; c <= 4; ++c)
        for (int q = 1; q <= 4; ++q) {
            SCOPED_TRACE(testing::Message() << "case " << c << " quantity " << q);
            const auto p = drawCase(c, 1, q);
            // With miss 1 and the slots in order, asked quantity q sits in box q and is keyed
            // there, so quantity 3 keys C.
            ASSERT_EQ(p.correctLetter, 'A' + q - 1);
            EXPECT_EQ(p.box[q], expected[c - 1][q - 1]);
            EXPECT_EQ(quadrilaterals::checkRectangle(p, nullptr).letter, p.correctLetter);
            // With miss 4, box q shows 75 degrees in the angle cases 1 and 2 or 3 in the others,
            // no box is right and E is keyed.
            const auto missed = drawCase(c, 4, q);
            EXPECT_EQ(missed.correctLetter, 'E');
            EXPECT_EQ(missed.box[q], c <= 2 ? "75 degrees" : "3");
            EXPECT_EQ(quadrilaterals::checkRectangle(missed, nullptr).letter, 'E');
        }
}

TEST(RectangleDiagonals, TheOracleCatchesAWrongKeyAndTwoEqualBoxes) {
    auto p = drawCase(1, 1, 3);
    // Box 1 now shows the right value, 120 degrees, so the oracle answers A while the key still
    // says C.
    std::swap(p.box[1], p.box[3]);
    EXPECT_EQ(quadrilaterals::checkRectangle(p, nullptr).letter, 'A');
    // Boxes 2 and 4 now agree, which the oracle reports as a fault instead of a letter.
    p.box[2] = p.box[4];
    EXPECT_NE(quadrilaterals::checkRectangle(p, nullptr).fault, "");
}

TEST(RectangleDiagonals, TheAreaQuestionTakesTwoLinesAndTheFactLosesItsBlank) {
    const auto p = drawCase(3, 1, 4);
    const std::string q = p.questionText();
    EXPECT_NE(q.find("If " + chr(217) + "BAC=45 degrees,\nthen what is the area of\ntriangle CDE?"), std::string::npos);
    EXPECT_NE(drawCase(1, 1, 1).questionText().find("If AC = 2,\nthen what is " + chr(217) + "BAC?"),
              std::string::npos);
}

}  // namespace
