/*
 * Checks how the explanation window turns rows and columns into pixels and how it breaks lines.
 * ExpLocate and ExpHeadingLocate set the pixel cursors in G, and ExpUpdateRowCol turns the cursor
 * back into a row and column. The ExpPrint calls draw text runs on exp() and move the cursor. Each
 * test sets G's cursor and gMaxLineChars before drawing, then compares the recorded runs or
 * pixels. Where a loop reuses the surface, it clears the recorded operations first.
 */
#include "TextTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/ExpLines.h"

namespace {

using geo::G;
using texttest::Drawn;
using texttest::runs;

// Each test gets the TextSurfaceTest fixture, whose exp() surface records the drawing operations
// and pixels of the explanation text.
class ExplanationLines : public texttest::TextSurfaceTest {};

TEST_F(ExplanationLines, LocateAndRowColumnOnTheWindowGrid) {
    struct Case {
        double row, col;
        int x, y;
    };
    // A cell is 16 pixels wide and 25 high, and the first cell starts at (8, 4). Row 3, column 10
    // gives x = 9*16+8 = 152 and y = 2*25+4 = 54. Row 1.5 gives y = 16.5, which ends as 16.
    for (Case c : {Case{2, 1, 8, 29}, Case{1, 1, 8, 4}, Case{1.5, 1.5, 16, 16}, Case{3, 10, 152, 54}}) {
        geo::ExpLocate(c.row, c.col);
        EXPECT_EQ(G.gExpCurX, c.x) << c.row << "," << c.col;
        EXPECT_EQ(G.gExpCurY, c.y) << c.row << "," << c.col;
        geo::ExpHeadingLocate(c.row, c.col);
        EXPECT_EQ(G.gExpHeadingCurX, c.x);
        EXPECT_EQ(G.gExpHeadingCurY, c.y);
    }
    geo::ExpLocate(3, 10);
    // Converting back from the pixel cursor gives (152-8)/16+1 = 10 and (54-4)/25+1 = 3.
    geo::ExpUpdateRowCol();
    EXPECT_FLOAT_EQ(G.gExpCurCol, 10);
    EXPECT_FLOAT_EQ(G.gExpCurRow, 3);
}

TEST_F(ExplanationLines, BreaksBeforeTheLastBlankWithinTheWidth) {
    struct Case {
        const char* what;
        int width;
        std::string text;
        std::vector<Drawn> expected;
    };
    // The break is sought from the character at the width back to a blank, and only that blank is
    // dropped. At width 10, character 10 of "abcd efghi kl" is 'i', so the line breaks after
    // "abcd". At width 5 the fifth character is the first of two blanks, so the second blank
    // starts the next line.
    const Case cases[] = {
        {"search starts at the width", 10, "abcd efghi kl", {{8, 29, "abcd"}, {8, 54, "efghi kl"}}},
        {"exactly the width", 10, "abcdefghij", {{8, 29, "abcdefghij"}}},
        {"second blank stays", 5, "abcd  efgh", {{8, 29, "abcd"}, {8, 54, " efgh"}}},
        // A word longer than the line is cut at the width.
        {"word longer than the line", 4, "abcdefghij", {{8, 29, "abcd"}, {8, 54, "efgh"}, {8, 79, "ij"}}},
        {"long word after a blank", 4, "a bcdefgh", {{8, 29, "a"}, {8, 54, "bcde"}, {8, 79, "fgh"}}},
    };
    for (const Case& c : cases) {
        exp().clearOps();
        G.gMaxLineChars = static_cast<std::int16_t>(c.width);
        geo::ExpLocate(2, 1);
        geo::ExpPrintLine(c.text);
        EXPECT_EQ(runs(exp()), c.expected) << c.what;
        EXPECT_EQ(G.gExpCurX, 8) << c.what;
        // Each drawn line moves the cursor down one row of 25 pixels and back to x = 8.
        EXPECT_EQ(G.gExpCurY, 29 + 25 * static_cast<int>(c.expected.size())) << c.what;
    }
}

TEST_F(ExplanationLines, InlineAndBareCalls) {
    geo::ExpLocate(2, 3);
    geo::ExpPrintInline("abcde");
    // Inline printing stays on the row and advances 16 pixels a character: 40 + 5*16.
    EXPECT_EQ(G.gExpCurX, 40 + 80);
    EXPECT_EQ(G.gExpCurY, 29);
    exp().clearOps();
    // With no argument nothing is drawn, and the cursor only moves to the start of the next row.
    geo::ExpPrintLine();
    EXPECT_TRUE(exp().ops().empty());
    EXPECT_EQ(G.gExpCurX, 8);
    EXPECT_EQ(G.gExpCurY, 54);
    geo::ExpPrintLine(12.5);
    EXPECT_EQ(runs(exp()), (std::vector<Drawn>{{8, 54, "12.5"}}));
}

TEST_F(ExplanationLines, ZeroWidthEndsTheProgramInsteadOfLooping) {
    G.gMaxLineChars = 0;
    // With a width of 0 no character fits, and the call throws ProgramEnded instead of searching
    // forever.
    EXPECT_THROW(geo::ExpPrintLine("abc"), platform::ProgramEnded);
}

TEST_F(ExplanationLines, BarAcrossTheMiddleOfTheRow) {
    const auto red = platform::RGB(255, 0, 0);
    geo::ExpDrawBar(3, 2, 5, red, 3);
    const auto& op = exp().ops().back();
    EXPECT_EQ(op.kind, platform::DrawKind::FilledBox);
    // The bar spans columns 2 to 5, from x = 24 to column 5's right edge, 5*16+8 = 88. Vertically
    // it starts half a row, 12.5 pixels, below row 3's top of 54 and ends 2 pixels lower.
    EXPECT_DOUBLE_EQ(op.x, 24);
    EXPECT_DOUBLE_EQ(op.x2, 88);
    EXPECT_DOUBLE_EQ(op.y, 66.5);
    EXPECT_DOUBLE_EQ(op.y2, 68.5);
    EXPECT_EQ(op.colour, red);
    EXPECT_EQ(exp().image().pixel(50, 68), platform::toQColor(red).rgb());
    EXPECT_NE(exp().image().pixel(50, 71), platform::toQColor(red).rgb());
    // From 66.5 to 68.5: rows 66 to 68, halves going to the even neighbour.
    EXPECT_EQ(exp().image().pixel(50, 66), platform::toQColor(red).rgb());
    EXPECT_NE(exp().image().pixel(50, 69), platform::toQColor(red).rgb());

    // x1 = 8.5 fills from column 8.
    geo::ExpDrawBar(6, 1 + 0.5 / 16, 5, red, 3);
    EXPECT_EQ(exp().image().pixel(8, 142), platform::toQColor(red).rgb());
    EXPECT_NE(exp().image().pixel(7, 142), platform::toQColor(red).rgb());
}

}  // namespace
