/*
 * Checks how forms look: the window decorations each form asks for, whether the session-results
 * title sits in the middle of its bordered box, and whether the picture viewer's range labels fit
 * their text. Each test builds its forms directly. The pixel check grabs the label's rendered
 * picture and scans it row by row for ink.
 */
#include "platform/testsupport/TestSupport.h"
#include "presentation/ProgramState.h"
#include "shell/InfoForms.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/TestMenu.h"
#include "shell/TestResults.h"

#include <QImage>
#include <QLabel>
#include <memory>
#include <gtest/gtest.h>

using namespace geo;

namespace {

// What the window manager is asked to draw around a form.
TEST(FormLooks, WindowsCarryOnlyTheDecorationsTheirFormsHave) {
    // A factory for one form, plus what it should carry: a title bar, a close box, and whether it
    // is a plain top-level window that shows in the task bar.
    struct Case {
        std::function<QWidget*()> make;
        bool titleBar, closeBox, taskBar;
    };
    const Case cases[] = {
        {[] { return new FrmMainMenu; }, true, true, true},
        {[] { return new FrmLogo; }, false, false, true},
        {[] { return new FrmPracticeMenu; }, true, false, true},
        {[] { return new FrmTestMenu; }, true, false, false},
        {[] { return new FrmTestMnu2; }, true, false, false},
        {[] { return new FrmTestResults; }, true, false, true},
        {[] { return new FrmSessionResults; }, true, false, false},
        {[] { return new FrmHelp; }, true, false, false},
        {[] { return new FrmTechSupport; }, true, false, false},
        {[] { return new FrmAbout; }, true, false, false},
        {[] { return new FrmDPIAlert; }, true, true, true},
        {[] { return new FrmViewpicGalleryImages; }, true, true, true},
    };
    // Every form in the table is built from the same starting program state.
    resetProgramState();
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> form(c.make());
        const Qt::WindowFlags f = form->windowFlags();
        const std::string name = form->objectName().toStdString();
        // Qt honours the individual title and button hints only when this hint is set; without it,
        // the window manager's default decorations would apply.
        EXPECT_TRUE(f & Qt::CustomizeWindowHint) << name;
        EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << name;
        EXPECT_EQ(bool(f & Qt::WindowTitleHint), c.titleBar) << name;
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), c.closeBox) << name;
        // The task-bar flag holds only when the window type is exactly Qt::Window, so a Dialog or
        // Tool type counts as false.
        EXPECT_EQ(form->windowType() == Qt::Window, c.taskBar) << name;
        EXPECT_NE(form->windowTitle(), "Form1") << name;
    }
}

// The rows of a label's picture that hold ink, inside its one-pixel border.
std::pair<int, int> inkRows(QLabel* label) {
    const QImage img = label->grab().toImage();
    // The background is sampled from the middle column at row 2, just inside the border, so that
    // row must hold no ink.
    const QRgb back = img.pixel(img.width() / 2, 2);
    int first = -1, last = -1;
    // Rows 0 and height-1 are the border and are skipped. The first differing pixel marks its row
    // as inked, and the scan breaks to the next row. If no row differs, first stays -1.
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (img.pixel(x, y) != back) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    // In the label's own pixels, whatever the screen's scale.
    const double scale = img.devicePixelRatio();
    // Image rows are divided back to label pixels: at a ratio of 2, ink at image row 20 is label
    // row 10.
    return {int(first / scale), int(last / scale)};
}

TEST(FormLooks, SessionResultsTitleStandsInTheMiddleOfItsBox) {
    FrmSessionResults form;
    form.show();
    auto [first, last] = inkRows(form.Label2);
    ASSERT_GE(first, 0);
    // "above" counts the clear rows between the top border row and the first ink row. "below"
    // removes the bottom border row and the last ink row from the height. For example, with height
    // 30, first 8 and last 19, above is 7 and below is 9; they differ by 2, which passes.
    const int above = first - 1, below = form.Label2->height() - 2 - last;
    EXPECT_GE(above, 3);
    EXPECT_GE(below, 3);
    EXPECT_LE(std::abs(above - below), 2);
}

TEST(FormLooks, PictureViewerRangesFitTheirBoxes) {
    FrmViewpicGalleryImages viewer;
    viewer.Form_Load();
    for (QLabel* range : {viewer.lblpicGalleryCt, viewer.lblpicExpCt, viewer.lblpicHdgCt}) {
        // The indent plus the text's advance must be strictly less than the contents width.
        const QString text = range->text();
        // A pixel stays clear on either side of the text.
        EXPECT_LT(range->indent() + range->fontMetrics().horizontalAdvance(text), range->contentsRect().width())
            << text.toStdString();
    }
    EXPECT_EQ(viewer.lblpicGalleryCt->text(), "picGallery() 1 to 26");
}

}  // namespace
