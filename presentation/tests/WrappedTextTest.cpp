/*
 * Tests of the word-wrapping printers on a recording text panel, checking which text runs are
 * drawn, where they land, their colour and font size, and where the cursor stops. Column c lands
 * at x = 16·c, and row 3 lands at y = 30, with 25 pixels between rows. Each case clears the
 * panel's recorded operations, places the cursor, prints, and compares the runs. The lesson
 * printers and the explanation printers (the Exp family) are checked separately, each against its
 * own cursor and surface.
 */
#include "TextTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/Routines.h"
#include "presentation/WrappedText.h"

namespace {

using geo::G;
using platform::chr;
using texttest::Drawn;
using texttest::runs;

// One wrap case: its label is streamed into every failed expectation. `expected` lists the drawn
// runs as x, y and text. `endX`/`endY` give where the cursor stands after the print.
struct WrapCase {
    const char* what;
    double col;     // start column on row 3
    int width;      // 0: the panel's own 40 columns
    std::string text;
    std::vector<Drawn> expected;
    int endX, endY;
};

class WordWrap : public texttest::TextSurfaceTest {
protected:
    // Clearing the operations first means the runs compared are only this print's. The flag checks
    // catch state that one case leaves behind and the next would inherit.
    void expectWrap(const WrapCase& c) {
        panel().clearOps();
        geo::Locate(3, c.col);
        if (c.width)
            geo::PrintWrappedWidth(c.text, c.width);
        else
            geo::PrintWrapped(c.text);
        EXPECT_EQ(runs(panel()), c.expected) << c.what;
        EXPECT_EQ(G.gCurX, c.endX) << c.what;
        EXPECT_EQ(G.gCurY, c.endY) << c.what;
        // The printer's own state is back at rest.
        EXPECT_EQ(G.gWrapInner, 0) << c.what;
        EXPECT_EQ(G.gWrapExponentRun, 0) << c.what;
        EXPECT_EQ(G.gWidthOverrideOn, 0) << c.what;
    }
};

// Worked case: with width 5, "abcd   efg" breaks at the blank in column 5. "abcd " is drawn, the
// two blanks after it vanish, and "efg" starts at column 1 of row 4 (y = 55). A finished print
// always leaves the cursor at column 1 (x = 16) of the row after the last text.
TEST_F(WordWrap, GreedyBreaksAtBlanks) {
    const std::string a38(38, 'a');
    const WrapCase cases[] = {
        {"exactly the width", 1, 38, a38, {{16, 30, a38}}, 16, 55},
        {"blank in the 39th column", 1, 38, a38 + " b", {{16, 30, a38}, {16, 55, "b"}}, 16, 80},
        {"second word to the next line", 38, 0, "ab cd", {{608, 30, "ab"}, {16, 55, "cd"}}, 16, 80},
        {"inner blanks are printed", 1, 0, "a  b", {{16, 30, "a  b"}}, 16, 55},
        // The break takes the last blank within reach; the blanks after it are dropped.
        {"blanks after a break are dropped", 1, 5, "abcd   efg", {{16, 30, "abcd "}, {16, 55, "efg"}}, 16, 80},
        {"empty text", 1, 0, "", {}, 16, 55},
        {"trailing carriage return", 1, 0, "ab\r", {{16, 30, "ab"}}, 16, 80},
        {"carriage return mid-line", 1, 0, "ab\rcd", {{16, 30, "ab"}, {16, 55, "cd"}}, 16, 80},
        {"tilde is a double quote", 1, 0, "say ~hi~", {{16, 30, "say \"hi\""}}, 16, 55},
        {"code 255 is no break", 1, 6, "ab cd" + chr(255) + "ef", {{16, 30, "ab"}, {16, 55, "cd"}, {48, 55, " "},
                                                                   {64, 55, "ef"}}, 16, 80},
        // A word wider than the line is cut at the width instead of looping.
        {"word wider than the line", 1, 4, "abcdefghij", {{16, 30, "abcd"}, {16, 55, "efgh"}, {16, 80, "ij"}}, 16, 105},
        {"long word after a short one", 1, 4, "xx abcdefghij",
         {{16, 30, "xx"}, {16, 55, "abcd"}, {16, 80, "efgh"}, {16, 105, "ij"}}, 16, 130},
        {"long word of 255s", 1, 3, chr(255) + chr(255) + chr(255) + chr(255),
         {{16, 30, " "}, {32, 30, " "}, {48, 30, " "}, {16, 55, " "}}, 16, 80},
    };
    // Code 255 is drawn as a blank, each as its own run, but it never breaks. So "cd", 255, "ef"
    // is one five-cell word, which does not fit after "ab " in width 6 and moves whole.
    for (const WrapCase& c : cases) expectWrap(c);
}

// Text between carets is drawn one character per cell, in a smaller font, right after its word.
// The word and its exponent wrap as one unit, so "bbbb" at the last column of width 8 moves down.
// An exponent too long to follow its word is wrapped on its own.
TEST_F(WordWrap, ExponentsFollowTheirWord) {
    const WrapCase cases[] = {
        {"small raised digit in the next cell", 1, 0, "x^2^", {{16, 30, "x"}, {32, 30, "2"}}, 16, 55},
        {"word ending at the last column moves with its exponent", 1, 8, "aaa bbbb^2^",
         {{16, 30, "aaa"}, {16, 55, "bbbb"}, {80, 55, "2"}}, 16, 80},
        {"exponent that does not fit goes alone", 1, 7, "aaa bb^234^",
         {{16, 30, "aaa bb"}, {16, 55, "2"}, {32, 55, "3"}, {48, 55, "4"}}, 16, 80},
        {"odd caret: the rest is exponent", 1, 0, "a^bc", {{16, 30, "a"}, {32, 30, "b"}, {48, 30, "c"}}, 16, 55},
    };
    for (const WrapCase& c : cases) expectWrap(c);
    // Font sizes: the base word at 20, the raised digit at 14, and the panel back at 20
    // afterwards.
    panel().clearOps();
    geo::Locate(3, 1);
    geo::PrintWrapped("x^2^");
    auto texts = panel().textOps();
    EXPECT_EQ(texts.at(0).font.size, 20);
    EXPECT_EQ(texts.at(1).font.size, 14);
    EXPECT_EQ(panel().font().size, 20);
}

// A backslash and a letter switch the colour of what follows; upper and lower case give the same
// colour. `\z` returns to white. After any text, the panel's fore colour is back to the lesson's.
TEST_F(WordWrap, ColourEscapes) {
    const auto red = platform::RGB(255, 0, 0), white = platform::colours::White;
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, platform::Colour>> expected;
    };
    const Case cases[] = {
        {"\\rA\\zB", {{"A", red}, {"B", white}}},
        {"x \\RTRUE\\z y", {{"x ", white}, {"TRUE", red}, {" y", white}}},
        {"\\gA\\bB\\cC\\kD\\mE\\wF\\yG",
         {{"A", platform::RGB(0, 255, 0)}, {"B", platform::RGB(0, 0, 255)}, {"C", platform::RGB(0, 255, 255)},
          {"D", platform::RGB(0, 0, 0)}, {"E", platform::RGB(255, 0, 255)}, {"F", white},
          {"G", platform::RGB(255, 255, 0)}}},
        // An escape with nothing after its letter, or a lone final backslash, does nothing.
        {"A\\r", {{"A", white}}},
        {"A\\", {{"A", white}}},
        {"A\\\\", {{"A", white}}},
    };
    for (const Case& c : cases) {
        panel().clearOps();
        geo::Locate(3, 1);
        geo::PrintWrapped(c.text);
        std::vector<std::pair<std::string, platform::Colour>> got;
        for (const auto& op : panel().textOps()) got.emplace_back(op.text, op.colour);
        EXPECT_EQ(got, c.expected) << c.text;
        EXPECT_EQ(panel().foreColor(), G.gLessonForeColor) << c.text;
    }
}

// Thirty alternating escapes give thirty runs, each one cell to the right of the last, with no
// limit on segments.
TEST_F(WordWrap, AnyNumberOfColourSegments) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += (i % 2 ? "\\r" : "\\g") + std::string(1, static_cast<char>('a' + i % 26));
    geo::Locate(3, 1);
    geo::PrintWrapped(text);
    auto texts = panel().textOps();
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[29].colour, platform::RGB(255, 0, 0));
    EXPECT_EQ(texts[29].x, 16 + 29 * 16);
}

// An unknown escape letter, even one after a doubled backslash, ends the program. The message
// names the calling printer: the lesson printer anywhere in the message, the explanation printer
// at its start.
TEST_F(WordWrap, UnknownColourLetterEndsTheProgramNamingThePrinter) {
    for (std::string text : {"a\\qb", "\\\\x", "a\\1bc"}) {
        try {
            geo::Locate(3, 1);
            geo::PrintWrapped(text);
            ADD_FAILURE() << text;
        } catch (const platform::ProgramEnded& e) {
            EXPECT_NE(std::string(e.what()).find("PrintWrapped"), std::string::npos) << e.what();
        }
        // Clears whatever the ended print left set, so the next text starts clean.
        geo::resetProgramState();
    }
    G.gExpCurX = 8;
    G.gExpCurY = 29;
    try {
        geo::ExpPrintWrapped("a\\qb");
        ADD_FAILURE();
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(std::string(e.what()).rfind("ExpPrintWrapped", 0), 0u) << e.what();
    }
}

// With indent 5 and width 12, every line after the first starts at column 5 (x = 80). That leaves
// columns 5 to 12, eight cells, too few for "cccc dddd". Both indent and width override are off
// again afterwards.
TEST_F(WordWrap, HangingIndentStartsLaterLinesAtTheIndent) {
    geo::Locate(3, 1);
    geo::PrintWrappedIndentedWidth("aaaa bbbb cccc dddd", 5, 12);
    EXPECT_EQ(runs(panel()), (std::vector<Drawn>{{16, 30, "aaaa bbbb"}, {80, 55, "cccc"}, {80, 80, "dddd"}}));
    EXPECT_EQ(G.gCurX, 16);
    EXPECT_EQ(G.gCurY, 105);
    EXPECT_EQ(G.gIndentOn, 0);
    EXPECT_EQ(G.gWidthOverrideOn, 0);
}

// Without the closing newline, the cursor stays on row 3, five cells after column 1.
TEST_F(WordWrap, InlineLeavesTheCursorAfterTheText) {
    geo::Locate(3, 1);
    geo::PrintWrappedInline("ab cd");
    EXPECT_EQ(G.gCurX, 16 + 5 * 16);
    EXPECT_EQ(G.gCurY, 30);
    EXPECT_EQ(G.gNoNewline, 0);
}

// Counting rows runs the wrap without drawing and puts the cursor back where it was. In "a\rb\r",
// each carriage return ends a row, which gives 3. The narrow printer then moves down exactly as
// many rows as it counted (3 × 25 pixels).
TEST_F(WordWrap, CountRowsNarrowMeasuresWithoutDrawing) {
    struct Case {
        double col;
        std::string text;
        float rows;
    };
    const std::string para = "The sum of the angles of a triangle is 180" + chr(216) +
                             " and the exterior angle equals the sum of the two remote interior angles.";
    for (Case c : {Case{1, "short", 1}, Case{30, "fits here", 1}, Case{1, para, 3}, Case{1, "a\rb\r", 3}}) {
        panel().clearOps();
        geo::Locate(4, c.col);
        const auto x = G.gCurX, y = G.gCurY;
        EXPECT_FLOAT_EQ(geo::CountRowsNarrow(c.text), c.rows) << c.text;
        EXPECT_TRUE(runs(panel()).empty()) << c.text;
        EXPECT_EQ(G.gCurX, x);
        EXPECT_EQ(G.gCurY, y);
        EXPECT_EQ(G.gMeasureOnly, 0);
    }
    geo::Locate(4, 1);
    const auto y0 = G.gCurY;
    geo::PrintWrappedNarrow(para);
    EXPECT_EQ(G.gCurY - y0, 3 * 25);
}

class ExpWordWrap : public texttest::TextSurfaceTest {
protected:
    // The explanation cursor starts at x = 8, y = 29, the point every expected run below is
    // reckoned from.
    void SetUp() override {
        TextSurfaceTest::SetUp();
        G.gExpCurX = 8;
        G.gExpCurY = 29;
    }
};

// `gMaxLineChars` sets this family's width: "aaaa bbbb" is 9 of 10 cells, and "cccc" wraps. "\r"
// here is the red escape, not a line break, so X follows "cccc" on the same row at 8 + 4·16 = 72.
TEST_F(ExpWordWrap, TheExplanationFamilyWrapsAtItsOwnWidthAndGrid) {
    G.gMaxLineChars = 10;
    geo::ExpPrintWrapped("aaaa bbbb cccc\\rX^2^");
    EXPECT_EQ(runs(exp()), (std::vector<Drawn>{{8, 29, "aaaa bbbb"}, {8, 54, "cccc"}, {72, 54, "X"}, {88, 54, "2"}}));
    EXPECT_EQ(exp().textOps().at(2).colour, platform::RGB(255, 0, 0));
    EXPECT_EQ(exp().textOps().at(3).font.size, 14);
    EXPECT_EQ(exp().foreColor(), G.gExpForeColor);
    EXPECT_EQ(G.gExpCurX, 8);
    EXPECT_EQ(G.gExpCurY, 79);
    EXPECT_TRUE(runs(panel()).empty());  // the lesson cursor and panel are untouched
}

TEST_F(ExpWordWrap, IndentedWidthAndFontSize) {
    geo::ExpPrintWrappedIndentedWidth("aaaa bbbb cccc", 3, 9);
    // Indent 3 puts the second line at 8 + 2·16 = 40. Afterwards the cursor returns to the
    // explanation left margin, and the size set by `ExpSetFontSize` is undone by
    // `ExpResetFontSize`, back to 20.
    EXPECT_EQ(runs(exp()), (std::vector<Drawn>{{8, 29, "aaaa bbbb"}, {40, 54, "cccc"}}));
    EXPECT_EQ(G.gExpCurX, G.gExpLeftMargin);
    EXPECT_EQ(G.gExpIndentOn, 0);
    EXPECT_EQ(G.gExpWidthOverrideOn, 0);
    geo::ExpSetFontSize(12);
    EXPECT_EQ(exp().font().size, 12);
    geo::ExpResetFontSize();
    EXPECT_EQ(exp().font().size, 20);
}

}  // namespace
