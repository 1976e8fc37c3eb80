/*
 * Checks that figure labels stay inside the drawing box and never overlap. For lesson types 24,
 * 25, 26 and 31, it draws 2000 seeded problems and records each figure onto one reused surface. It
 * then builds a rectangle for every text op from its print position and measured size, and tests
 * that rectangle against the surface's scale box and against every earlier label of the same
 * figure.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Surface.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace geo;

namespace {

struct Rect {
    double left, right, bottom, top;
};

// Every label of a figure lies inside its box and clear of the others, over many
// problems (the trapezoid's lengths run to four digits).
TEST(QuadrilateralFigures, LabelsStayInsideTheBoxAndApart) {
    for (int type : {24, 25, 26, 31}) {
        SCOPED_TRACE(type);
        const LessonRow* row = lessonRow(type);
        ASSERT_NE(row, nullptr);
        auto lesson = row->make();
        platform::Surface figure;
        for (long seed = 1; seed <= 2000; ++seed) {
            const auto p = lessons::drawSeeded(*lesson, type, seed);
            ASSERT_TRUE(lessons::recordFigure(*lesson, p, figure));
            // Scale width or height may be negative, so the bounds check orders each pair with min
            // and max.
            const double x0 = figure.scaleLeft(), x1 = x0 + figure.scaleWidth();
            const double y0 = figure.scaleTop(), y1 = y0 + figure.scaleHeight();
            const double height = std::fabs(figure.textHeight());
            std::vector<std::pair<std::string, Rect>> labels;
            for (const auto& op : figure.ops()) {
                if (op.kind != platform::DrawKind::Text) continue;
                // The rectangle runs from the print point by the text's width, and spans one text
                // height between uy minus the height and uy.
                const Rect r{op.ux, op.ux + figure.textWidth(op.text), op.uy - height, op.uy};
                EXPECT_TRUE(r.left >= std::min(x0, x1) && r.right <= std::max(x0, x1) && r.bottom >= std::min(y0, y1) &&
                            r.top <= std::max(y0, y1))
                    << "seed " << seed << ": \"" << op.text << "\" leaves the box";
                // The comparisons are strict, so labels that only touch edges do not count as
                // covering each other.
                for (const auto& [text, o] : labels)
                    EXPECT_FALSE(r.left < o.right && o.left < r.right && r.bottom < o.top && o.bottom < r.top)
                        << "seed " << seed << ": \"" << op.text << "\" covers \"" << text << "\"";
                labels.emplace_back(op.text, r);
            }
            // The test stops at the first seed with a failure, so one fault does not repeat across
            // the remaining seeds.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
