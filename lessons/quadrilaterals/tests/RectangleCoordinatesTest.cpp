/*
 * Checks the rectangle-coordinates lesson (problem type 23) against its oracles by scripting every
 * random draw. draw turns a Combination into the values the lesson will draw, in the order it
 * draws them, and returns the problem. The first test runs every combination through
 * checkRectangleCoordinates. The second checks the question text and the keyed box of a few named
 * draws. The third renders the explanation into the explanation window and reads its text back for
 * checkCoordinatesExplanation.
 */
#include "lessons/quadrilaterals/RectangleCoordinates.h"

#include "lessons/framework/tests/ScriptedRandom.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/LessonInterface.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

// One scripted draw: asked and form are 1-based, xD, yD, b1 and b2 are 0-based draws among four,
// and none asks for a problem whose answer is None of the above.
struct Combination {
    int asked, xD, yD, b1, b2, form;
    bool none;
    int order = 0;  // one of four box orders
};

lessons::Problem draw(const Combination& c) {
    // Each row gives, 1-based, the three box draws of one order.
    static constexpr int kOrders[4][3] = {{1, 2, 3}, {4, 3, 2}, {2, 4, 1}, {3, 1, 4}};
    lessontest::ScriptedRandomScope scope;
    auto& r = *scope.rnd;
    r.pick(5, c.asked - 1).pick(4, c.xD).pick(4, c.yD).pick(4, c.b1).pick(4, c.b2).pick(2, c.form - 1);
    // A draw of 0 among 8 leaves no box right and 5 keeps one, as the first test's check on E
    // confirms.
    r.pick(8, c.none ? 0 : 5);
    for (int v : kOrders[c.order]) r.pick(4, v - 1);
    RectangleCoordinatesLesson lesson;
    return lessons::drawProblem(lesson, 23);
}

TEST(RectangleCoordinates, EveryCombinationIsKeyedAsTheCoordinatesGive) {
    int count = 0;
    for (int asked = 1; asked <= 5; ++asked)
        for (int xD = 0; xD < 4; ++xD)
            for (int yD = 0; yD < 4; ++yD)
                for (int b1 = 0; b1 < 4; ++b1)
                    for (int b2 = 0; b2 < 4; ++b2)
                        for (int form = 1; form <= 2; ++form)
                            for (bool none : {false, true}) {
                                // count % 4 cycles the box order, so all four orders are met
                                // across the sweep.
                                const Combination c{asked, xD, yD, b1, b2, form, none, count % 4};
                                const auto p = draw(c);
                                const auto v = quadrilaterals::checkRectangleCoordinates(p, nullptr);
                                ASSERT_EQ(v.fault, "") << count;
                                ASSERT_EQ(v.letter, p.correctLetter) << count;
                                // E is keyed exactly when no box was meant to be right.
                                ASSERT_EQ(p.correctLetter == 'E', none) << count;
                                ++count;
                            }
    // 5 asked points x 4^4 offsets and boxes x 2 forms x 2 none settings = 5120.
    EXPECT_EQ(count, 5120);
}

TEST(RectangleCoordinates, QuestionAndBoxesOfNamedCases) {
    const struct {
        Combination c;
        const char* given;    // the line after D's
        const char* asked;
        const char* answer;   // the right box, or the unshifted answer when none is right
    } cases[] = {
        {{4, 2, 1, 2, 1, 1, false}, "The coordinates of B are ", "the midpoint of BC.", "(7,3.5)"},
        {{3, 3, 0, 3, 3, 2, false}, "The length of DA is 8", "the point E.", "(7,4)"},
        {{5, 0, 0, 3, 3, 2, false}, "The length of DA is 8", "the midpoint of AB.", "(4,8)"},
        {{1, 1, 2, 0, 1, 1, true}, "The coordinates of B are ", "the point A.", "(1,6)"},
    };
    for (const auto& k : cases) {
        const auto p = draw(k.c);
        SCOPED_TRACE(p.questionText());
        EXPECT_NE(p.questionText().find(k.given), std::string::npos);
        EXPECT_NE(p.questionText().find(k.asked), std::string::npos);
        if (p.correctLetter == 'E') {
            for (int b = 1; b <= 4; ++b) EXPECT_NE(p.box[b], k.answer);
        } else {
            // Letters map to boxes from 1, so A is box[1].
            EXPECT_EQ(p.box[p.correctLetter - 'A' + 1], k.answer);
        }
    }
    // Coordinates print without trailing zeros or spaces.
    EXPECT_EQ(quadrilaterals::coordinateText(4.5, 5), "(4.5,5)");
    EXPECT_EQ(quadrilaterals::coordinateText(0, 11), "(0,11)");
}

// The explanation arrives at the asked point in every case of asked point, given
// form and "None of the above"; what it states is read back from the window.
TEST(RectangleCoordinates, ExplanationStatesTheAnswer) {
    testsupport::resetPlatform();
    resetProgramState();
    for (int asked = 1; asked <= 5; ++asked)
        for (int form = 1; form <= 2; ++form)
            for (bool none : {false, true}) {
                const auto p = draw({asked, 1, 2, 3, 0, form, none});
                RectangleCoordinatesLesson lesson;
                ClearProblemDisplay();
                // Layout 2 with 30 scrolling lines and no heading lines, then lines cut at 37
                // characters, before the explanation is shown.
                SetUpExpWindow(2, 30, 0);
                G.gMaxLineChars = 37;
                lesson.showExplanation(p);
                lessons::ExplanationRecord shown;
                // Every text run drawn on the scrolling window becomes one line of the record the
                // checker reads.
                for (const auto& op : frmKW().picExpWindowScrolling->surface().textOps()) shown.lines.push_back(op.text);
                const auto v = quadrilaterals::checkCoordinatesExplanation(p, shown);
                EXPECT_EQ(v.fault, "");
                EXPECT_EQ(v.letter, p.correctLetter) << asked << " " << form << " " << none;
                EXPECT_EQ(G.gExpNoBackground, 0);
            }
    unloadFrmKW();
}

}  // namespace
