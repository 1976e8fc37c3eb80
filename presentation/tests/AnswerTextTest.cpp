/*
 * Tests how answer text is laid out in cells on an answer box: ordinary characters, symbol codes,
 * exponent runs at several sizes and caret errors, plus the conversion of glyph codes to caret
 * markup. Each text operation the box records is reduced to a Cell of text, position and font
 * size, so whole layouts can be compared at once.
 */
#include "presentation/AnswerBoxes.h"
#include "presentation/AnswerText.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using geo::G;

class AnswerTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        geo::resetProgramState();
        geo::frmKW();
        // Every test starts with box 1 at y 12 and x 55.
        geo::SetAnswerPosition(1, 12, 55);
    }
    void TearDown() override { geo::unloadFrmKW(); }
    platform::Surface& box() { return geo::frmKW().picAnswer[1]->surface(); }
};

struct Cell {
    std::string text;
    int x, y;
    double size;
    bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cell& r) {
    return os << '"' << r.text << "\"@" << r.x << ',' << r.y << '/' << r.size;
}

std::vector<Cell> runsOf(const platform::Surface& s) {
    std::vector<Cell> r;
    for (const auto& op : s.textOps()) r.push_back({op.text, static_cast<int>(op.x), static_cast<int>(op.y), op.font.size});
    return r;
}

// Cells are 16 pixels wide, so five characters from 55 end at 55 + 5 * 16 = 135. The angle code
// takes a cell but draws no text, so C lands at 55 + 3 * 16 = 103. The degree sign is an O at size
// 12, 2 pixels into its cell and 3 pixels higher.
TEST_F(AnswerTextTest, EveryCharacterTakesOneCell) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cell> runs;
        int endX;
    } cases[] = {
        {"five ordinary characters", "12345", {{"12345", 55, 12, 20}}, 135},
        {"an angle among characters", std::string("AB") + platform::chr(217) + "C", {{"AB", 55, 12, 20}, {"C", 103, 12, 20}}, 119},
        {"a degree sign is a small raised O", std::string("45") + platform::chr(216),
         {{"45", 55, 12, 20}, {"O", 89, 9, 12}}, 103},
    };
    for (const auto& c : cases) {
        box().cls();
        geo::SetAnswerPosition(1, 12, 55);
        geo::PrintAnswerText(1, c.text);
        EXPECT_EQ(runsOf(box()), c.runs) << c.name;
        EXPECT_EQ(G.gAnswerX[1], c.endX) << c.name;
        EXPECT_EQ(G.gAnswerY[1], 12) << c.name;
    }
}

TEST_F(AnswerTextTest, ADegreeSignLeavesTheSizeAt20) {
    geo::SetAnswerFontSize(1, 15);
    geo::PrintAnswerText(1, platform::chr(216));
    EXPECT_EQ(box().font().size, 20);
}

// With x at 55, the exponent 2 takes the cell at 71, + the cell at 87 and 1 the cell at 103,
// ending at 119. The size decides the exponent's height: 14 keeps y 7, 12 gives 0, 15 gives 4, and
// 10 gives 8 and one pixel further right, while 11 prints at size 20. The size goes back to 20
// afterwards.
TEST_F(AnswerTextTest, ExponentRunsAreSmallAndRaisedBySize) {
    struct Case {
        int size;
        Cell exponent;
    } cases[] = {
        {14, {"2", 71, 7, 14}},
        {12, {"2", 71, 0, 12}},
        {15, {"2", 71, 4, 15}},
        {10, {"2", 72, 8, 10}},
        {11, {"2", 71, 7, 20}},
    };
    for (const auto& c : cases) {
        box().cls();
        geo::SetAnswerPosition(1, 7, 55);
        geo::isPrintExponentExpression(1, "x^2^+1", c.size);
        EXPECT_EQ(runsOf(box()), (std::vector<Cell>{{"x", 55, 7, 20}, c.exponent, {"+", 87, 7, 20}, {"1", 103, 7, 20}}))
            << c.size;
        EXPECT_EQ(G.gAnswerX[1], 119);
        EXPECT_EQ(G.gAnswerY[1], 7);
        EXPECT_EQ(box().font().size, 20);
    }
}

TEST_F(AnswerTextTest, TextWithoutCaretsPrintsInOnePiece) {
    geo::isPrintExponentExpression(1, "12", 14);
    EXPECT_EQ(runsOf(box()), (std::vector<Cell>{{"12", 55, 12, 20}}));
}

// An odd number of carets ends the program with its message. PrintAnswerExponent with size 16 ends
// it even for empty text, and neither call prints anything.
TEST_F(AnswerTextTest, MisuseEndsTheProgramBeforePrinting) {
    try {
        geo::isPrintExponentExpression(1, "x^2", 14);
        FAIL() << "an odd number of carets must end the program";
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(std::string(e.what()),
                  "An incorrect number of ^ characters appears in the string \r\nsupplied to SUB isPrintExponentExpression");
    }
    EXPECT_THROW(geo::PrintAnswerExponent(1, "", 16), platform::ProgramEnded) << "the size is tested first";
    EXPECT_TRUE(box().textOps().empty());
}

// Consecutive glyph codes become one caret-delimited run, and an empty caret pair is removed, so
// a^^b gives ab.
TEST(GlyphsToCaretMarkup, GlyphCodesBecomeCaretRuns) {
    using platform::chr;
    struct Case {
        std::string in, out;
    } cases[] = {
        {std::string("a") + chr(144) + chr(146), "a^13^"},
        {std::string("x") + chr(145), "x^2^"},
        {std::string("10") + chr(130) + chr(147), "10^-4^"},
        {std::string("e") + chr(179) + chr(153) + chr(157) + chr(154) + chr(180), "e^(m+n)^"},
        {"plain text", "plain text"},
        {"a^^b", "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(geo::GlyphsToCaretMarkup(c.in), c.out) << c.out;
}

}  // namespace
