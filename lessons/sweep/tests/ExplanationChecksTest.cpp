/*
 * Tests checkExplanation by running the example straight-angle lesson with its explanation
 * replaced by a scripted body. Each case expects either no fault or exactly one fault that
 * contains a given phrase. Every case starts from a reset program state and draws the problem of
 * seed 5, so settings one body changes do not carry into the next case. A second test calls type
 * 4's explains function directly with a stored page number.
 */
#include "lessons/framework/tests/ExampleLesson.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Random.h"
#include "presentation/ExpLines.h"
#include "presentation/ExpWindow.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace geo;
using lessons::ExplanationRecord;
using lessons::Problem;
using Drawn = ::example::StraightAngleLesson::Drawn;

namespace {

// The example lesson with its explanation replaced.
class Explained : public ::example::StraightAngleLesson {
public:
    // showExplanation does only what the body does, so each case decides every line and figure the
    // explanation shows.
    explicit Explained(std::function<void(const Problem&)> body) : body_(std::move(body)) {}
    void showExplanation(const Problem& p) override { body_(p); }

private:
    std::function<void(const Problem&)> body_;
};

int angle1(const Problem& p) { return p.data<Drawn>("test").angle1; }

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

TEST(ExplanationChecks, FindWhatNoExplanationMayShow) {
    struct Case {
        const char* name;
        std::function<void(const Problem&)> body;
        const char* fault;  // a part of the one fault expected, "" for none
    } cases[] = {
        {"the example's own", [](const Problem& p) { ::example::StraightAngleLesson().showExplanation(p); }, ""},
        {"a wrong answer stated",
         [](const Problem& p) { ExpPrintParagraph("So angle 2 = " + std::to_string(angle1(p)) + "."); },
         "states the answer of box"},
        {"nothing at all", [](const Problem&) {}, "shows nothing"},
        {"a line wider than the window",
         [](const Problem& p) {
             // A 60-character limit lets this paragraph of about 55 characters print as a single
             // line, which the window cannot hold.
             G.gMaxLineChars = 60;
             ExpPrintParagraph("Angles 1 and 2 make a straight angle, so angle 2 = " + std::to_string(180 - angle1(p)) + ".");
         },
         "wider than the explanation window"},
        {"a line below the window's end",
         [](const Problem& p) {
             ExpLocate(40, 1);
             ExpPrintParagraph("So angle 2 = " + std::to_string(180 - angle1(p)) + ".");
         },
         "below the end"},
        {"a line running to the frame, where a scroll bar may stand",
         [](const Problem& p) {
             ::example::StraightAngleLesson().showExplanation(p);
             ExpLocate(12, 1);
             // Starting 16 pixels before that end, even one character reaches the strip where a
             // scroll bar may stand.
             G.gExpCurX = 612;  // the frame's inside ends at 628
             ExpPrintLine("W");
         },
         "wider than the explanation window"},
        {"a line running into the figure copied beside it",
         [](const Problem& p) {
             ::example::StraightAngleLesson().showExplanation(p);
             // The example's explanation has already copied the figure; with a 30-character limit
             // this line on row 4 prints unwrapped and runs toward the copy.
             G.gMaxLineChars = 30;
             ExpLocate(4, 1);
             ExpPrintLine("A straight angle is 180.");
         },
         "px from the figure"},
        {"another problem's figure copied",
         [](const Problem& p) {
             Problem other = p;
             // Angle 1 becomes 40 or 90, whichever the problem does not have, so the copied figure
             // differs from the problem's own while the stated answer stays right.
             other.setData(Drawn{angle1(p) == 90 ? 40 : 90});
             frmKW().picGraph->surface().cls();
             ::example::StraightAngleLesson().drawFigure(other, frmKW().picGraph->surface());
             CopyFigureToExpWindow(1, 2, 24, 1);
             ExpPrintParagraph("So angle 2 = " + std::to_string(180 - angle1(p)) + ".");
         },
         "not the problem's own figure"},
    };
    const LessonRow row = ::example::exampleRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        Explained lesson(c.body);
        const Problem p = lessons::drawSeeded(lesson, row.type, 5);
        ExplanationRecord shown;
        const auto faults = lessons::checkExplanation(row, lesson, p, shown);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << joined(faults);
            // The example's own explanation copies its figure, so a sound case must record that
            // copy.
            EXPECT_TRUE(shown.figureCopied);
        } else {
            // ASSERT ends the case on a wrong count, before faults[0] is read.
            ASSERT_EQ(faults.size(), 1u) << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

// A stored page is checked against the page the problem calls for.
TEST(ExplanationChecks, StoredPageMustBeTheOneTheProblemCallsFor) {
    const auto pageOfType4 = lessonRow(4)->explains;
    Problem p;
    p.printLine("Solve for Y when X = 3.");
    ExplanationRecord shown;
    shown.page = 10;
    // Only the question line is set; page 10 is accepted for it and page 11 draws a fault.
    EXPECT_EQ(pageOfType4(p, shown).fault, "");
    shown.page = 11;
    EXPECT_NE(pageOfType4(p, shown).fault, "");
}

}  // namespace
