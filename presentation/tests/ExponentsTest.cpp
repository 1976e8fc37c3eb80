/*
 * Checks the lesson panel's special text printers. PrintSmallChars and its explanation twin draw
 * each character at a smaller font, one 16-pixel cell each. ExpisPrintExponentExpression prints
 * the text between caret pairs small. ExpPrintRadicalExpression draws a radical sign and bar over
 * the text between backquote pairs. PrintExponentText prints headings with shadow layers,
 * exponents or centring. Each test compares the recorded runs, fonts and drawing operations of
 * panel() or exp() and checks that font and cursor are put back. Refused input ends the program
 * with ProgramEnded, and in the cases checked nothing has been drawn.
 */
#include "TextTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/ExpLines.h"
#include "presentation/Exponents.h"
#include "presentation/Routines.h"

namespace {

using geo::G;
using platform::DrawKind;
using texttest::Drawn;
using texttest::runs;

class SmallChars : public texttest::TextSurfaceTest {};

TEST_F(SmallChars, EachSizeHasItsOffsetAndEveryCharacterOneCell) {
    struct Case {
        std::string text;
        int size;
        std::vector<Drawn> expected;
        double fontSize;
    };
    // Sizes 11 and 13 keep the current size of 20 with no offset, while the others shift some
    // characters. At 10 a '2' goes 1 right and 1 down, at 12 every character rises 8 pixels, and
    // at 15 both '2' and '.' rise 2.
    const Case cases[] = {
        {"23", 14, {{80, 30, "2"}, {96, 30, "3"}}, 14},
        {"p", 14, {{83, 30, "p"}}, 14},          // 3.2 pixels right
        {".", 14, {{81, 28, "."}}, 14},          // 27.5 to the even pixel
        {"2", 10, {{81, 31, "2"}}, 10},
        {".", 10, {{81, 28, "."}}, 10},
        {"2", 11, {{80, 30, "2"}}, 20},          // the current size, no offset
        {"2", 12, {{80, 22, "2"}}, 12},
        {"p", 12, {{83, 22, "p"}}, 12},
        {"2", 13, {{80, 30, "2"}}, 20},
        {"2", 15, {{80, 28, "2"}}, 15},
        {".", 15, {{80, 28, "."}}, 15},
    };
    for (const Case& c : cases) {
        panel().clearOps();
        geo::Locate(3, 5);  // (80, 30)
        geo::PrintSmallChars(c.text, c.size);
        EXPECT_EQ(runs(panel()), c.expected) << c.text << " at " << c.size;
        EXPECT_EQ(panel().textOps().at(0).font.size, c.fontSize) << c.text << " at " << c.size;
        // Every character advances 16 pixels whatever its size, and the row and the panel's size
        // of 20 are left as they were.
        EXPECT_EQ(G.gCurX, 80 + 16 * static_cast<int>(c.text.size())) << c.text << " at " << c.size;
        EXPECT_EQ(G.gCurY, 30);
        EXPECT_EQ(panel().font().size, 20);
    }
}

TEST_F(SmallChars, SizeIsCheckedBeforeAnythingElse) {
    geo::Locate(3, 5);
    geo::SetLessonFontSize(18);
    // With a valid size and empty text nothing is drawn, the cursor stays put and the font size of
    // 18 set just before is kept.
    geo::PrintSmallChars("", 14);
    EXPECT_TRUE(panel().ops().empty());
    EXPECT_EQ(G.gCurX, 80);
    EXPECT_EQ(panel().font().size, 18);
    // Sizes 9 and 16 end the program even with empty text, and the message starts with the name of
    // the function that refused them.
    for (int size : {9, 16}) {
        try {
            geo::PrintSmallChars("", size);
            ADD_FAILURE() << size;
        } catch (const platform::ProgramEnded& e) {
            EXPECT_EQ(std::string(e.what()).rfind("PrintSmallChars", 0), 0u) << e.what();
        }
        try {
            geo::ExpPrintSmallChars("2", size);
            ADD_FAILURE() << size;
        } catch (const platform::ProgramEnded& e) {
            EXPECT_EQ(std::string(e.what()).rfind("ExpPrintSmallChars", 0), 0u) << e.what();
        }
    }
}

TEST_F(SmallChars, ExplanationTwinUsesTheExplanationCursor) {
    geo::ExpLocate(2, 3);  // (40, 29)
    geo::ExpPrintSmallChars("p2", 14);
    // From (40, 29), 'p' is drawn 3 pixels into its cell as on the panel, and the '2' takes the
    // next cell at 56. The cursor ends two cells on, at 72, and the lesson panel stays untouched.
    EXPECT_EQ(runs(exp()), (std::vector<Drawn>{{43, 29, "p"}, {56, 29, "2"}}));
    EXPECT_EQ(G.gExpCurX, 72);
    EXPECT_EQ(exp().font().size, 20);
    EXPECT_TRUE(panel().ops().empty());
}

class ExponentExpression : public texttest::TextSurfaceTest {};

TEST_F(ExponentExpression, CaretPairsPrintSmallOneCellEach) {
    geo::ExpLocate(2, 1);
    geo::ExpisPrintExponentExpression("x^2^+1", 14);
    // Carets are not drawn and take no cell, so "x", "2", "+" and "1" sit in four consecutive
    // cells from x = 8.
    EXPECT_EQ(runs(exp()), (std::vector<Drawn>{{8, 29, "x"}, {24, 29, "2"}, {40, 29, "+"}, {56, 29, "1"}}));
    EXPECT_EQ(exp().textOps().at(1).font.size, 14);
    EXPECT_EQ(exp().textOps().at(2).font.size, 20);
}

TEST_F(ExponentExpression, AnOddCaretCountShowsTheMessageAndPrintsNothing) {
    geo::ExpLocate(2, 1);
    try {
        geo::ExpisPrintExponentExpression("x^2", 14);
        FAIL();
    } catch (const platform::ProgramEnded& e) {
        EXPECT_STREQ(e.what(),
                     "An incorrect number of ^ characters appears in the string \r\n"
                     "supplied to SUB ExpisPrintExponentExpression");
    }
    // The caret count is checked before any drawing, so nothing reaches the surface.
    EXPECT_TRUE(exp().ops().empty());
}

TEST_F(ExponentExpression, LongTextsAreNotCutShort) {
    G.gMaxLineChars = 38;
    std::string text;
    for (int i = 0; i < 150; ++i) text += "a^b^";
    geo::ExpLocate(2, 1);
    // 150 pieces of "a^b^" make 600 characters, far past the 38-character line. All 300 characters
    // left after the carets are removed are drawn.
    geo::ExpisPrintExponentExpression(text, 14);
    EXPECT_EQ(runs(exp()).size(), 300u);
}

class Radicals : public texttest::TextSurfaceTest {
protected:
    // The radical's bars are the black filled boxes.
    std::vector<platform::DrawOp> bars() const {
        std::vector<platform::DrawOp> out;
        for (const auto& op : exp().ops())
            if (op.kind == DrawKind::FilledBox && op.colour == platform::colours::Black) out.push_back(op);
        return out;
    }
    // The sign's strokes are the lines drawn with a 3-pixel pen.
    std::vector<platform::DrawOp> signStrokes() const {
        std::vector<platform::DrawOp> out;
        for (const auto& op : exp().ops())
            if (op.kind == DrawKind::Line && op.penWidth == 3) out.push_back(op);
        return out;
    }
};

TEST_F(Radicals, RadicandUnderTheSignAndItsBar) {
    geo::ExpLocate(2, 3);  // column 3: x = 40
    geo::ExpPrintRadicalExpression("diagonal divided by `2`.");
    auto got = runs(exp());
    // The runs are the 20 characters before the first backquote, then the radicand "2" and the
    // "."; the backquotes are not drawn. The text fills columns 3 to 22, the sign takes column 23,
    // the radicand 24 and the "." 25, and the cursor ends in column 26.
    ASSERT_EQ(got.size(), 22u);
    EXPECT_EQ(got[0], (Drawn{40, 29, "d"}));
    EXPECT_EQ(got[19], (Drawn{40 + 19 * 16, 29, " "}));
    EXPECT_EQ(got[20], (Drawn{(24 - 1) * 16 + 8, 29, "2"}));
    EXPECT_EQ(got[21], (Drawn{(25 - 1) * 16 + 8, 29, "."}));
    auto strokes = signStrokes();
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes.front().x, (23 - 1) * 16 + 8 + 1);  // the sign in column 23
    auto b = bars();
    ASSERT_EQ(b.size(), 1u);
    // The bar starts a tenth of a cell left of the sign's column and 1.1 rows above the row's top,
    // (2-1.1)*25+4 = 26.5, and it is 2 pixels thick.
    EXPECT_DOUBLE_EQ(b[0].x, (23 - 0.1) * 16 + 8);
    EXPECT_DOUBLE_EQ(b[0].x2, 24 * 16 + 8);  // right edge of the radicand's cell
    EXPECT_DOUBLE_EQ(b[0].y, (2 - 1.1) * 25 + 4);
    EXPECT_DOUBLE_EQ(b[0].y2 - b[0].y, 2);
    EXPECT_EQ(G.gExpCurX, (26 - 1) * 16 + 8);
    EXPECT_EQ(G.gExpCurY, 29);
}

TEST_F(Radicals, ShiftEmptyRadicandsAndManyRadicands) {
    geo::ExpLocate(2, 5);
    // A shift of 1.0 moves the sign one cell left, from column 5 to 4, while the bar still ends at
    // column 7's right edge, after "ab".
    geo::ExpPrintRadicalExpression("`ab`", 1.0);
    ASSERT_EQ(bars().size(), 1u);
    EXPECT_EQ(signStrokes().front().x, (4 - 1) * 16 + 8 + 1);  // one cell further left
    EXPECT_DOUBLE_EQ(bars()[0].x2, (5 + 2) * 16 + 8);

    exp().clearOps();
    geo::ExpLocate(2, 1);
    // An empty radicand draws no sign, so only "a" and "b" are printed.
    geo::ExpPrintRadicalExpression("a``b");
    EXPECT_TRUE(signStrokes().empty());
    EXPECT_EQ(runs(exp()).size(), 2u);

    exp().clearOps();
    geo::ExpLocate(2, 1);
    geo::ExpPrintRadicalExpression("`1` `2` `3` `4` `5` `6` `x^2^`");
    EXPECT_EQ(bars().size(), 7u);
    // Seven radicals give seven bars. The last bar covers "x" and "2" plus the tenth of a cell
    // before them.
    EXPECT_DOUBLE_EQ(bars().back().x2 - bars().back().x, (2 + 0.1) * 16);  // the caret pair is not counted
}

TEST_F(Radicals, OddBackquotesEndTheProgramBeforePrinting) {
    geo::ExpLocate(2, 1);
    try {
        geo::ExpPrintRadicalExpression("a`b`c`");
        FAIL();
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(std::string(e.what()).rfind("ExpPrintRadicalExpression", 0), 0u) << e.what();
    }
    // The backquote count is checked before any drawing, so the surface stays empty.
    EXPECT_TRUE(exp().ops().empty());
}

class HeadingText : public texttest::TextSurfaceTest {};

TEST_F(HeadingText, ShadowLayersStepLeftAndDown) {
    const auto c1 = platform::RGB(0, 255, 255), c2 = platform::colours::White;
    geo::PrintExponentText(0, "ABC", 2, 3, "Arial", true, false, 24, c1, c2, 2, 0);
    auto texts = panel().textOps();
    ASSERT_EQ(texts.size(), 3u);
    // Row 2, column 3 is (48, 5), and each layer after the first moves one pixel left and one
    // down. The earlier layers use the second colour and the last one the first colour.
    EXPECT_EQ((Drawn{static_cast<int>(texts[0].x), static_cast<int>(texts[0].y), texts[0].text}), (Drawn{48, 5, "ABC"}));
    EXPECT_EQ(texts[1].x, 47);
    EXPECT_EQ(texts[1].y, 6);
    EXPECT_EQ(texts[2].x, 46);
    EXPECT_EQ(texts[2].y, 7);
    EXPECT_EQ(texts[0].colour, c2);
    EXPECT_EQ(texts[1].colour, c2);
    EXPECT_EQ(texts[2].colour, c1);
    EXPECT_EQ(texts[2].font, (platform::FontSpec{"Arial", 24, true}));
    // Afterwards the lesson font is back.
    EXPECT_EQ(panel().font(), (platform::FontSpec{"Courier New", 20, true}));
    EXPECT_EQ(panel().foreColor(), platform::colours::White);
}

TEST_F(HeadingText, ExponentsAtProportionalSizesSideBySide) {
    geo::PrintExponentText(0, "x^2.5^", 3, 1, "", false, false, 20, platform::colours::White,
                           platform::colours::White, 0, 1);
    auto texts = panel().textOps();
    ASSERT_EQ(texts.size(), 4u);
    // An empty font name gives Times New Roman. The exponent digits '2' and '5' are at 13 and the
    // '.' between them at 16, all on row 3's y, with x rising from 16.
    const double sizes[] = {20, 13, 16, 13};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].font.size, sizes[i]) << i;
        EXPECT_EQ(texts[i].font.name, "Times New Roman");
        EXPECT_EQ(texts[i].y, 30);
        if (i > 0) { EXPECT_GT(texts[i].x, texts[i - 1].x); }
    }
    EXPECT_EQ(texts[0].x, 16);
    EXPECT_EQ(texts[0].text + texts[1].text + texts[2].text + texts[3].text, "x2.5");
}

TEST_F(HeadingText, CentringMeasuresTheTextWithoutCarets) {
    geo::PrintExponentText(0, "AREA", 2, -1, "Arial", true, false, 24, 0, 0, 0, 1);
    const double plain = panel().textWidth("AREA");
    // Column -1 centres the text: x is half of the panel's width left over after the plain text,
    // rounded.
    EXPECT_EQ(panel().textOps().at(0).x, std::nearbyint((panel().width() - plain) / 2));
    panel().clearOps();
    geo::PrintExponentText(0, "AREA^2^", 2, -1, "Arial", true, false, 24, 0, 0, 0, 1);
    // The call restores the lesson font, so size 24 is set again before "AREA2" is measured. With
    // the exponent, the text starts 16 pixels right of that centred position.
    panel().setFontSize(24);
    EXPECT_EQ(panel().textOps().at(0).x, std::nearbyint((panel().width() - panel().textWidth("AREA2")) / 2) + 16);
}

TEST_F(HeadingText, BadColumnOrLayersEndBeforeTheFontIsTouched) {
    struct Case {
        float col;
        int layers;
    };
    // Columns 0, 41 and -2 and layer counts 4 and -1 are refused. After each, the lesson font is
    // unchanged, and no case has drawn anything.
    for (Case c : {Case{0, 0}, Case{41, 0}, Case{-2, 0}, Case{1, 4}, Case{1, -1}}) {
        EXPECT_THROW(geo::PrintExponentText(0, "A", 2, c.col, "Arial", true, false, 24, 0, 0, c.layers, 0),
                     platform::ProgramEnded)
            << c.col << "/" << c.layers;
        EXPECT_EQ(panel().font(), (platform::FontSpec{"Courier New", 20, true}));
    }
    EXPECT_TRUE(panel().ops().empty());
}

}  // namespace
