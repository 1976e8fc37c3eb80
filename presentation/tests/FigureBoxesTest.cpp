/*
 * Checks where figure boxes and gallery pictures land on the lesson panel, that placing a box
 * again wipes what was drawn in it, that labels follow the figure's own scale, and that a frame
 * value other than 0 or 1 ends the program. Each test resets program state, then loads the form,
 * and unloads it afterwards, so no geometry or drawing carries from one test to the next.
 */
#include "presentation/FigureBoxes.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "platform/EndProgram.h"
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class FigureBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is reset before frmKW() is first called, so the form is set up from fresh
        // globals.
        geo::resetProgramState();
        geo::frmKW();
    }
    void TearDown() override { geo::unloadFrmKW(); }
};

// Positions relative to the lesson panel's top left corner, in pixels.
QRect onPanel(const QWidget* w) {
    // Subtracting the panel's corner turns the widget's geometry into panel pixels; this holds
    // only while the widget and the panel share a parent.
    const QRect panel = geo::frmKW().pnlLesson->geometry();
    return w->geometry().translated(-panel.topLeft());
}

// Every case fits x = 16*(col+1), y = 25*row-45, w = 16*widthCols, h = 25*heightRows. For example,
// row 5.5, col 29 gives x 480, y 92.5 rounded to 92, and h 212.5 rounded to 212. Text of column c
// starts at x 16*c (ProblemDisplayTest's Locate(7,3) puts the cursor at 48), so a figure sits one
// column to its right.
TEST_F(FigureBoxesTest, FiguresSitOneColumnRightOfTextOfTheSameColumn) {
    struct Case {
        double row, col, widthCols, heightRows;
        QRect expected;
    } cases[] = {
        {2, 1, 10, 8, {32, 5, 160, 200}},
        {5.5, 29, 11, 8.5, {480, 92, 176, 212}},  // 92.5 and 212.5 pixels: halves to even
        {3, 0, 1, 1, {16, 30, 16, 25}},
    };
    auto& f = geo::frmKW();
    for (const auto& c : cases) {
        geo::PlaceGraph(c.row, c.col, c.widthCols, c.heightRows);
        EXPECT_EQ(onPanel(f.picGraph), c.expected) << c.row << "," << c.col;
        // Box 1 of the array must land exactly where the single figure does for the same
        // arguments.
        geo::PlaceGraphBox(1, c.row, c.col, c.widthCols, c.heightRows);
        EXPECT_EQ(onPanel(f.picGraph2D[1]), c.expected) << c.row << "," << c.col;
    }
    EXPECT_TRUE(f.picGraph->isHidden()) << "placing does not show";
}

TEST_F(FigureBoxesTest, PlacingAgainErasesTheFigure) {
    auto& f = geo::frmKW();
    geo::PlaceGraph(2, 1, 10, 8);
    // The scale and the line give the surface draw ops that the second placing must discard.
    f.picGraph->surface().setScale(-10, 10, 10, -10);
    f.picGraph->surface().line(-10, -10, 10, 10);
    geo::PrintOnGraph(-9, 9, "A");
    // Text ops record the user coordinates they were given, as well as the pixel position.
    EXPECT_EQ(f.picGraph->surface().textOps().at(0).ux, -9);
    geo::PlaceGraph(2, 1, 10, 8);
    // The only op left is the Clear from placing again; the line and the label are gone.
    EXPECT_EQ(f.picGraph->surface().ops().size(), 1u);
    EXPECT_EQ(f.picGraph->surface().ops()[0].kind, platform::DrawKind::Clear);
}

TEST_F(FigureBoxesTest, LabelsGoWhereTheFigureScaleSays) {
    auto& f = geo::frmKW();
    geo::PlaceGraphBox(1, 4, 2, 5, 2);
    f.picGraph2D[1]->surface().setScale(0, 10, 10, 0);
    geo::PrintOnGraphBox(1, 5, 5, "x");
    const auto t = f.picGraph2D[1]->surface().textOps().at(0);
    EXPECT_EQ(t.text, "x");
    EXPECT_EQ(t.ux, 5);
    EXPECT_EQ(t.uy, 5);
    // With the scale running 0 to 10 across, user x 5 falls at half the width; a tolerance of 1
    // absorbs pixel rounding.
    EXPECT_NEAR(t.x, f.picGraph2D[1]->surface().width() / 2.0, 1);
}

TEST_F(FigureBoxesTest, GalleryPictureTakesItsSizeAndStaysHiddenUntilShown) {
    auto& f = geo::frmKW();
    geo::PlaceGalleryPicture(2, 21, 5, 27, 0);
    auto* box = f.picGalleryImage[2];
    // The rectangle follows the figure grid with 5 as row and 27 as column: x = 16*28 = 448, y =
    // 25*5-45 = 80. The size 182 by 191 is not derived from any argument.
    EXPECT_EQ(onPanel(box), QRect(448, 80, 182, 191));
    EXPECT_EQ(box->borderStyle(), 0);
    EXPECT_TRUE(box->isHidden());
    geo::ShowGalleryPicture(2);
    EXPECT_FALSE(box->isHidden());

    // Frame 1 draws a border, which makes the box four pixels wider and four pixels taller than it
    // is with frame 0.
    geo::PlaceGalleryPicture(1, 24, 5, 2, 1);
    EXPECT_EQ(f.picGalleryImage[1]->size(), QSize(182 + 4, 191 + 4)) << "a border goes round the picture";
}

TEST_F(FigureBoxesTest, AFrameOtherThanZeroOrOneEndsTheProgram) {
    // Ending the program shows up as a thrown ProgramEnded, so the test can catch it instead of
    // exiting.
    EXPECT_THROW(geo::PlaceGalleryPicture(1, 21, 5, 2, 2), platform::ProgramEnded);
}

}  // namespace
