/*
 * Checks the main lesson form on its own. It covers the panel's place and the caption after a
 * load, the practice counters label and its sizing, and the codes that answer boxes and buttons
 * post into G.gUserResponse. It also covers the scroll bar's link to the scrolling picture and the
 * problem type grouping. The state is reset before each test and the form unloaded after it, so
 * each test sees a fresh load.
 */
#include "presentation/FrmKW.h"
#include "presentation/KW_Routines.h"
#include "presentation/ProgramState.h"
#include "platform/testsupport/TestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class FrmKWTest : public ::testing::Test {
protected:
    void SetUp() override { geo::resetProgramState(); }
    void TearDown() override { geo::unloadFrmKW(); }
};

TEST_F(FrmKWTest, LoadPlacesTheLessonPanelOnTheGrid) {
    auto& f = geo::frmKW();
    EXPECT_EQ(f.pnlLesson->geometry(), QRect(100, 4, 672, 589));
    EXPECT_EQ(f.windowTitle(), "Geometry");
    EXPECT_EQ(f.lblPracticeResults->text(), " Practice Probs Attempted: 0  Correct: 0 ");
    EXPECT_FALSE(f.lblPracticeResults->isHidden());
    // All five answer boxes start hidden; a lesson shows them only when it sets up its choices.
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(f.picAnswer[k]->isHidden());
    testsupport::saveScreenshot(&f, "frmKW-empty");
}

TEST_F(FrmKWTest, PracticeCountersLabelFitsEveryCaption) {
    auto& f = geo::frmKW();
    auto fits = [&](const char* when) {
        // The label must equal its size hint after every change, both wider and narrower, so no
        // caption is clipped or padded.
        EXPECT_EQ(f.lblPracticeResults->size(), f.lblPracticeResults->sizeHint()) << when;
    };
    fits("loaded");
    const char* captions[] = {
        " Practice Probs Attempted: 1  Correct: 1 ",    // same width as the first
        " Practice Probs Attempted: 9  Correct: 8 ",    // other digits
        " Practice Probs Attempted: 10  Correct: 8 ",   // wider
        " Practice Probs Attempted: 100  Correct: 99 ",
        " Practice Probs Attempted: 0  Correct: 0 ",    // narrower again
    };
    for (const char* caption : captions) {
        f.setPracticeResultsCaption(caption);
        fits(caption);
    }
    // Loading places the label afresh before it sets a caption it had before.
    f.Form_Load();
    // A stale size left over from the earlier, wider caption would fail here.
    fits("loaded again");
}

TEST_F(FrmKWTest, PracticeCountersStayHiddenDuringATest) {
    // The flag is set before the form is first loaded, so the load is what hides the counters.
    geo::G.gTestMode = true;
    EXPECT_TRUE(geo::frmKW().lblPracticeResults->isHidden());
}

TEST_F(FrmKWTest, AnswerClicksPostLettersOnlyWhileALessonWaits) {
    auto& f = geo::frmKW();
    f.picAnswer_Click(3);
    EXPECT_EQ(geo::G.gUserResponse, "3");  // no lesson has run: the mode holds nothing
    // With mode -1 a click posts the box's letter instead of its number: box 3 gives C and box 5
    // gives E.
    geo::G.gAnswerLabelMode = -1;
    f.picAnswer_Click(3);
    EXPECT_EQ(geo::G.gUserResponse, "C");
    f.picAnswer_Click(5);  // two clicks before anyone looks: the later one stands
    EXPECT_EQ(geo::G.gUserResponse, "E");
}

TEST_F(FrmKWTest, ButtonsPostTheirCodes) {
    auto& f = geo::frmKW();
    // Proceed posts "1"; each navigate button posts "E" followed by its index.
    f.cmdProceed_Click();
    EXPECT_EQ(geo::G.gUserResponse, "1");
    f.cmdExpNavigate_Click(1);
    EXPECT_EQ(geo::G.gUserResponse, "E1");
    f.cmdExpNavigate_Click(2);
    EXPECT_EQ(geo::G.gUserResponse, "E2");
}

TEST_F(FrmKWTest, ScrollBarMovesTheScrollingPicture) {
    auto& f = geo::frmKW();
    // The picture moves up by the bar's value, so a value of 250 puts its top at -250.
    f.vScrollExpWindow_Change(250);
    EXPECT_EQ(f.picExpWindowScrolling->y(), -250);
}

TEST(ProblemTypeGroup, TwoForTheListedTypesOnly) {
    // Only the listed types give group 2; the sampled others, zero included, give 1.
    for (int t : {2, 3, 6, 12, 14, 30, 31, 32, 33, 34}) EXPECT_EQ(geo::GetProblemTypeGroup(t), 2) << t;
    for (int t : {1, 4, 5, 29, 35, 0}) EXPECT_EQ(geo::GetProblemTypeGroup(t), 1) << t;
}

}  // namespace
