/*
 * Tests the answer-box layout routines: conversion of rows and columns to twips, the five box
 * rectangles of each layout style, setting up and showing the boxes, their fonts and positions,
 * and the ways misuse ends the program. Each test starts from reset program state with the form
 * created. endingOf turns a program ending into its message so the cases can compare texts.
 */
#include "presentation/AnswerBoxes.h"
#include "presentation/AnswerText.h"
#include "presentation/ExpWindow.h"
#include "presentation/FigureBoxes.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/testsupport/TestSupport.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace {

using geo::G;

// The message with which the call ends the program ("" when it does not end it).
std::string endingOf(const std::function<void()>& call) {
    // An empty result means the call returned normally; any exception other than ProgramEnded
    // passes through and fails the test.
    try {
        call();
    } catch (const platform::ProgramEnded& e) {
        return e.what();
    }
    return "";
}

class AnswerBoxesTest : public ::testing::Test {
protected:
    // The globals are reset first so that no test sees choice counts, offsets or fonts left by
    // another; TearDown unloads the form so the next test starts with a fresh one.
    void SetUp() override {
        geo::resetProgramState();
        geo::frmKW();
    }
    void TearDown() override { geo::unloadFrmKW(); }
};

// Columns start at 1740 twips and step by 240, so column 21 is 1740 + 20 * 240 = 6540 and column
// 13.5 is 1740 + 12.5 * 240. Rows step by 375, so row 16.5 is 135 + 14.5 * 375 = 5572.5. The
// selector is accepted in either case.
TEST_F(AnswerBoxesTest, RowsAndColumnsInTwips) {
    struct Case {
        const char* selector;
        double value, twips;
    } cases[] = {
        {"C", 1, 1500 + 16 * 15}, {"c", 1, 1740},      {"C", 21, 6540},
        {"R", 2, 60 + 5 * 15},    {"r", 16.5, 5572.5}, {"C", 13.5, 1740 + 12.5 * 240},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(geo::RowOrColumnInTwips(c.selector, c.value), c.twips) << c.selector << c.value;
}

TEST_F(AnswerBoxesTest, ASelectorOtherThanRowOrColumnEndsTheProgramWithItsMessage) {
    EXPECT_EQ(endingOf([] { geo::RowOrColumnInTwips("X", 1); }), "Function RowOrColumnInTwips: Improper parameter");
}

// Widths are columns times 240 and heights pixels times 15, so 16 columns give 3840 and 50 pixels
// give 750. Rows of boxes lie one height plus the gap apart: 750 + 27 * 15 = 1155 for two columns.
// Three columns at 1, 14 and 27 sit at 1740, 4860 and 7980, and style 3 moves box 5 to column
// 13.5.
TEST_F(AnswerBoxesTest, BoxPositionsOfEachStyle) {
    struct Case {
        const char* name;
        int style;
        double row, col1, col2, col3, width, height, gap;
        QPointF corners[5];
        double w, h;
    } cases[] = {
        {"two columns", 2, 16.5, 1, 21, 0, 16, 50, 27,
         {{1740, 5572.5}, {6540, 5572.5}, {1740, 6727.5}, {6540, 6727.5}, {1740, 7882.5}}, 3840, 750},
        {"one column", 1, 7, 1, 0, 0, 38, 100, 15,
         {{1740, 2010}, {1740, 3735}, {1740, 5460}, {1740, 7185}, {1740, 8910}}, 9120, 1500},
        {"box 5 centred", 3, 16.5, 1, 21, 0, 15, 50, 27,
         {{1740, 5572.5}, {6540, 5572.5}, {1740, 6727.5}, {6540, 6727.5}, {1740 + 12.5 * 240, 7882.5}}, 3600, 750},
        {"three columns", 4, 16, 1, 14, 27, 12, 40, 10,
         {{1740, 5385}, {4860, 5385}, {7980, 5385}, {1740, 6135}, {4860, 6135}}, 2880, 600},
    };
    for (const auto& c : cases) {
        geo::picAnswerSetParameters(c.style, c.row, c.col1, c.col2, c.col3, c.width, c.height, c.gap);
        for (int k = 1; k <= 5; ++k) {
            QRectF r = geo::AnswerBoxTwips(k);
            EXPECT_DOUBLE_EQ(r.left(), c.corners[k - 1].x()) << c.name << " box " << k;
            EXPECT_DOUBLE_EQ(r.top(), c.corners[k - 1].y()) << c.name << " box " << k;
            EXPECT_DOUBLE_EQ(r.width(), c.w) << c.name;
            EXPECT_DOUBLE_EQ(r.height(), c.h) << c.name;
        }
    }
}

// Geometry is in pixels, twips divided by 15: 1740 gives 116, and 7882.5 gives 525.5, which rounds
// to 526. With four choices, box 5 is moved with the rest but stays hidden and keeps the text
// printed on it beforehand.
TEST_F(AnswerBoxesTest, SetUpMovesAllFiveButPreparesOnlyTheChoicesInUse) {
    auto& f = geo::frmKW();
    f.picAnswer[5]->surface().print("left from before");
    G.gChoiceCount = 4;
    geo::picAnswerSetParameters(2, 16.5, 1, 21, 0, 16, 50, 27);
    geo::SetUpAnswerBoxes();
    EXPECT_EQ(f.picAnswer[1]->geometry(), QRect(116, 372, 256, 50));  // 5572.5 twips: 371.5 px, halves to even
    EXPECT_EQ(f.picAnswer[5]->geometry(), QRect(116, 526, 256, 50));
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(f.picAnswer[k]->isHidden()) << k;
    EXPECT_TRUE(f.picAnswer[5]->isHidden());
    EXPECT_EQ(f.picAnswer[5]->surface().textOps().size(), 1u) << "box 5 is not cleared";
    EXPECT_FALSE(f.lblSelectBest->isHidden());
}

// The letter disc is a 34-pixel blit at x 5, centred on the box's inner height, and the last
// operation on the box is a filled box.
TEST_F(AnswerBoxesTest, TheLetterDiscMovesToTheLeftEdgeCentred) {
    auto& f = geo::frmKW();
    G.gChoiceCount = 5;
    geo::picAnswerSetParameters(2, 16.5, 1, 21, 0, 16, 50, 27);
    geo::SetUpAnswerBoxes();
    const auto& ops = f.picAnswer[3]->surface().ops();
    auto blit = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
        return op.kind == platform::DrawKind::Blit && op.x == 5;
    });
    ASSERT_NE(blit, ops.end());
    const int inner = f.picAnswer[3]->surface().height();
    EXPECT_EQ(blit->y, (inner - 34) / 2);
    EXPECT_EQ(blit->x2 - blit->x, 34);
    const auto& fill = ops.back();
    EXPECT_EQ(fill.kind, platform::DrawKind::FilledBox);
    EXPECT_EQ(fill.colour, platform::RGB(128, 255, 255));
    EXPECT_EQ(fill.ux, 100);
}

// tnr names Times New Roman. Size 15 bold reaches only the four shown boxes, while hidden box 5
// keeps Courier New. Parameters given without a font leave the boxes' fonts as they were.
TEST_F(AnswerBoxesTest, TheLayoutFontIsGivenToTheShownBoxesOnly) {
    auto& f = geo::frmKW();
    G.gChoiceCount = 4;
    geo::picAnswerSetParameters(1, 7, 1, 0, 0, 38, 60, 10, std::string("tnr"), 15.0);
    EXPECT_EQ(G.gAnswerFontName, "Times New Roman");
    geo::SetUpAnswerBoxes();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.picAnswer[k]->surface().font(), (platform::FontSpec{"Times New Roman", 15, true}));
    EXPECT_EQ(f.picAnswer[5]->surface().font().name, "Courier New");

    geo::picAnswerSetParameters(1, 7, 1, 0, 0, 38, 60, 10);  // default font: the boxes keep theirs
    geo::SetUpAnswerBoxes();
    EXPECT_EQ(f.picAnswer[1]->surface().font().name, "Times New Roman");
}

// The boxes are moved before the choice count is checked, so box 5 already stands at 526 when the
// program ends. Style 5 ends the program before any move, so the top stays at the 526 from the
// earlier call.
TEST_F(AnswerBoxesTest, MisuseEndsTheProgram) {
    auto& f = geo::frmKW();
    geo::picAnswerSetParameters(2, 16.5, 1, 21, 0, 16, 50, 27);
    G.gChoiceCount = 0;
    EXPECT_EQ(endingOf(geo::SetUpAnswerBoxes), "gChoiceCount% hasn't been set!");
    EXPECT_EQ(f.picAnswer[5]->geometry().top(), 526) << "the boxes were moved first";

    G.gChoiceCount = 5;
    geo::picAnswerSetParameters(5, 3, 1, 21, 0, 16, 50, 27);
    EXPECT_THROW(geo::SetUpAnswerBoxes(), platform::ProgramEnded);
    EXPECT_EQ(f.picAnswer[5]->geometry().top(), 526) << "a bad style moves nothing";
}

// An index outside its control array or table is never read: the program ends
// with a message that names the routine.
TEST_F(AnswerBoxesTest, AnIndexOutsideItsArrayEndsTheProgramNamingTheRoutine) {
    // The paragraph table has two entries, so a count of 2 is out of range, while 1 is accepted
    // and stored in count.
    geo::picAnswerSetParameters(2, 16.5, 1, 21, 0, 16, 50, 27);
    const std::string paras[2] = {"", "one paragraph"};
    int count = 0;
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { G.gChoiceCount = 6; geo::SetUpAnswerBoxes(); }, "SetUpAnswerBoxes: gChoiceCount% 6 is not 1 to 5"},
        {[] { geo::SetAnswerPosition(6, 12, 55); }, "SetAnswerPosition: box 6 is not 1 to 5"},
        {[] { geo::SetAnswerPosition(0, 12, 55); }, "SetAnswerPosition: box 0 is not 1 to 5"},
        {[] { geo::SetAnswerFontSize(-1, 12); }, "SetAnswerFontSize: box -1 is not 1 to 5"},
        {[] { geo::PrintAnswerText(6, "x"); }, "PrintAnswerText: box 6 is not 1 to 5"},
        {[] { geo::isPrintExponentExpression(7, "x^2^", 14); }, "isPrintExponentExpression: box 7 is not 1 to 5"},
        {[] { geo::PrintAnswerExponent(0, "2", 14); }, "PrintAnswerExponent: box 0 is not 1 to 5"},
        {[&] { geo::SplitProblemLines(paras, count, 2); }, "SplitProblemLines: paragraph count 2 is not 0 to 1"},
        {[] { geo::PlaceGraphBox(6, 1, 1, 4, 4); }, "PlaceGraphBox: box 6 is not 1 to 5"},
        {[] { geo::PrintOnGraphBox(0, 1, 1, "A"); }, "PrintOnGraphBox: box 0 is not 1 to 5"},
        {[] { geo::PlaceGalleryPicture(3, 1, 1, 1, 0); }, "PlaceGalleryPicture: picture 3 is not 1 to 2"},
        {[] { geo::ShowGalleryPicture(0); }, "ShowGalleryPicture: picture 0 is not 1 to 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(endingOf(c.call), c.message);
    geo::SplitProblemLines(paras, count, 1);
    EXPECT_EQ(count, 1) << "the last paragraph of the table is in range";
}

// The offset is added to the given row: 12 + (-5) = 7, written both to gAnswerY and to the box's
// current y. Changing the size keeps the font name, and the resets give size 20 and then Courier
// New 20 bold.
TEST_F(AnswerBoxesTest, PositionsTakeTheOffsetAndFontsReset) {
    auto& f = geo::frmKW();
    G.gAnswerYOffset = -5;
    geo::SetAnswerPosition(3, 12, 55);
    EXPECT_EQ(G.gAnswerX[3], 55);
    EXPECT_EQ(G.gAnswerY[3], 7);
    EXPECT_EQ(f.picAnswer[3]->surface().currentY, 7);

    geo::SetAnswerFont(5, "TNR", true, 18);
    EXPECT_EQ(f.picAnswer[5]->surface().font(), (platform::FontSpec{"Times New Roman", 18, true}));
    geo::SetAnswerFontSize(5, 12);
    EXPECT_EQ(f.picAnswer[5]->surface().font().name, "Times New Roman");
    geo::ResetAnswerFontSize(5);
    EXPECT_EQ(f.picAnswer[5]->surface().font().size, 20);
    geo::ResetAnswerFont(5);
    EXPECT_EQ(f.picAnswer[5]->surface().font(), (platform::FontSpec{"Courier New", 20, true}));
}

}  // namespace
