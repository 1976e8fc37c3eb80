/*
 * Five lesson types are checked with twenty seeds each. Each problem's explanation is shown on the
 * form, and while the window is up the test measures the ink rectangle of every non-blank text
 * run. Each run must end at least 3 px before the window's right edge, and before the worked
 * figure's left edge when it sits beside the figure.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/framework/Checks.h"
#include "lessons/sweep/Sweep.h"
#include "platform/PictureBox.h"
#include "presentation/FrmKW.h"

#include <gtest/gtest.h>

#include <QRectF>

using namespace geo;

namespace {

// Every text line of the explanations ends at least 3 px before the scroll bar
// and, beside the worked figure, before the figure.
TEST(CircleExplanations, TextStaysClearOfTheScrollBarAndTheFigure) {
    constexpr double kClear = 3;
    circletest::ExplanationOnForm form;
    for (int type : {28, 29, 30, 32, 33}) {
        auto lesson = lessonRow(type)->make();
        for (long seed = 1; seed <= 20; ++seed) {
            const auto p = lessons::drawSeeded(*lesson, type, seed);
            form.run(*lesson, p, [&] {
                auto& f = frmKW();
                const auto& window = f.picExpWindowScrolling->surface();
                const bool figure = !f.picGraphExp->isHidden();
                const QRect box = f.picGraphExp->geometry();
                for (const auto& op : window.textOps()) {
                    // Runs that are all blanks leave no ink, so they have no extent to check.
                    if (op.text.find_first_not_of(' ') == std::string::npos) continue;
                    const QRectF ink = lessons::inkRect(op);
                    EXPECT_GE(window.width() - ink.right(), kClear) << "type " << type << ": " << op.text;
                    // Only runs that overlap the figure box vertically and start left of it are
                    // held to its left edge; runs above or below the figure may use the full
                    // width.
                    if (figure && ink.bottom() > box.top() && ink.top() < box.bottom() && ink.left() < box.left()) {
                        EXPECT_GE(box.left() - ink.right(), kClear) << "type " << type << ": " << op.text;
                    }
                }
            });
        }
    }
}

}  // namespace
