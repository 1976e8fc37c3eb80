// A small lesson run through the whole practice dialogue by a scripted student:
// question, answer boxes, result dialog, retry, explanation, and the way out.
#include "presentation/FrmCorrect.h"
#include "presentation/LessonInterface.h"
#include "platform/Cp1252.h"
#include "platform/Desktop.h"
#include "platform/testsupport/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using geo::G;
using platform::chr;

// A lesson of one fixed problem (the right answer is in box A), following the
// order every lesson keeps; it records which screens it showed.
struct DummyLesson {
    // Screen names in the order they were shown; the test compares them with the path the
    // student's clicks should produce.
    std::vector<std::string> screens;

    void question() {
        // Clearing comes first because it blanks the surfaces and hides the boxes; anything drawn
        // before it would be lost.
        geo::ClearProblemDisplay();
        geo::PrintProblemHeading(0, 8, 0);
        geo::Locate(4, 1);
        geo::PrintLine("In the figure, " + chr(217) + "1 and " + chr(217) + "2");
        geo::PrintLine("are supplementary.");
        geo::PrintLine("If m" + chr(217) + "1 = 65" + chr(216) + ", find m" + chr(217) + "2.");
        // The figure is placed before it is drawn on, since placing again erases it. It stays
        // hidden until the show() call below.
        geo::PlaceGraph(4, 27, 11, 8);
        auto& fig = geo::frmKW().picGraph->surface();
        fig.setScale(-10, 10, 10, -10);
        fig.setForeColor(platform::colours::Black);
        fig.line(-9, -3, 9, -3);
        fig.line(-4, 8, 2, -3);
        // Labels use the user coordinates that setScale set up, not pixels.
        geo::PrintOnGraph(-2.5, -0.5, "1");
        geo::PrintOnGraph(2.5, -0.5, "2");
        geo::frmKW().picGraph->show();

        // Five choices: four printed through the exponent routine, and a fifth that holds a
        // sentence.
        G.gChoiceCount = 5;
        geo::picAnswerSetParameters(2, 16.5, 1, 21, 0, 16, 50, 27);
        geo::SetUpAnswerBoxes();
        G.gAnswerYOffset = 0;
        const std::string choices[] = {"115" + chr(216), "25" + chr(216), "x^2^ + 65", "65" + chr(216)};
        for (int k = 1; k <= 4; ++k) {
            geo::SetAnswerPosition(k, 12, 55);
            geo::isPrintExponentExpression(k, choices[k - 1], 14);
        }
        geo::SetAnswerPosition(5, 12, 55);
        // Box 5 gets its own font for the sentence; ResetAnswerFont then undoes that setting for
        // box 5.
        geo::SetAnswerFont(5, "Times New Roman", true, 18);
        geo::PrintAnswerText(5, "None of the above");
        geo::ResetAnswerFont(5);
        screens.push_back("question");
    }

    std::string waitForAnswer() {
        // Mode -1 makes clicks post letters. "0" acts as a sentinel: a letter never equals it, so
        // any click ends the wait. The student's "answer" step runs inside this wait.
        G.gAnswerLabelMode = -1;
        G.gUserResponse = "0";
        platform::waitUntil("answer", [] { return G.gUserResponse != "0"; });
        return G.gUserResponse;
    }

    void explanation() {
        // Shows the explanation, then waits on Proceed, then restores the problem heading and
        // hides the window. Only after that does it offer the post-explanation options, whose
        // choice lands in G.gCorrectChoice.
        geo::ClearProblemDisplay();
        geo::PrintExpHeading(8);
        G.gMaxLineChars = 27;
        geo::SetUpExpWindow(2, 30, 0);
        geo::CopyFigureToExpWindow(1, 2, 28, 1);
        geo::ExpLocate(2, 1);
        geo::ExpPrintParagraph("Two angles are supplementary when their measures add up to 180" + chr(216) + ".");
        geo::ExpPrintLine();
        geo::ExpPrintParagraph("So m" + chr(217) + "2 = 180" + chr(216) + " - 65" + chr(216) + "\r   m" + chr(217) +
                               "2 = 115" + chr(216));
        geo::ExpDrawBox(6.4, 1, 7.6, 14, platform::RGB(255, 0, 0), 2);
        geo::ExpLocate(12, 1);
        // Eight step rows and a last row make the text longer than the window, so the scroll bar
        // has range; the test scrolls it to -255.
        for (int k = 1; k <= 8; ++k) geo::ExpPrintParagraph("Step " + std::to_string(k) + " of the work.");
        geo::ExpPrintParagraph("The last row of the explanation.");
        // Blocks until Proceed is clicked; the student's "proceed" step runs inside this call.
        geo::WaitForProceed();
        geo::ClearProblemDisplay();
        geo::PrintProblemHeading(0, 8, 0);
        geo::HideExpWindow();
        screens.push_back("explanation");
        geo::ShowOptionsAfterExplanation(8);
    }

    // Loops over answers until a choice leaves. For the first test: B is wrong and choice 1 asks
    // the question again; A is right and choice 3 shows the explanation; choice 2 gives a new
    // question; A is right again and choice 5 leaves.
    void run() {
        question();
        for (;;) {
            const std::string letter = waitForAnswer();
            geo::ShowAnswerResult(letter == "A", 8);
            int choice = G.gCorrectChoice;
            if (choice == 3) {
                explanation();
                // The explanation shows the dialog again, so the choice is read afresh.
                choice = G.gCorrectChoice;
            }
            if (choice == 1 || choice == 2) {
                question();
                continue;
            }
            // Only choice 5 asks for the main menu; choice 4 leaves the lesson without it.
            if (choice == 5) G.gBackToMainMenu = 1;
            geo::ReleaseLessonObject();
            return;
        }
    }
};

class LessonDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        geo::resetProgramState();
        // The form is shown so that screenshots and grabs have something on screen.
        geo::frmKW().show();
    }
    void TearDown() override { geo::unloadFrmKW(); }
};

std::vector<bool> enabledChoices() {
    std::vector<bool> r;
    // Enabled state of the dialog's five choices, in button order.
    for (auto* b : geo::frmCorrect().cmdOption) r.push_back(b->isEnabled());
    return r;
}

TEST_F(LessonDialogueTest, AStudentAnswersRetriesReadsTheExplanationAndLeaves) {
    auto& f = geo::frmKW();
    // Emitting the signal stands for a click on answer box k.
    auto clickBox = [&](int k) { emit f.picAnswer[k]->clicked(); };
    auto verdict = [] { return geo::frmCorrect().lblInfo2->text().toStdString(); };
    auto counters = [] { return std::pair<int, int>(G.gPracticeAttempted, G.gPracticeCorrect); };
    // After an explanation, choices 1 and 3 (retry and explanation) are off.
    const std::vector<bool> all(5, true), afterExplanation{false, true, false, true, true};

    // Each then() step runs at the lesson's next wait, in order, and receives that wait's name.
    // The whole script runs inside lesson.run() below.
    testsupport::ScriptedStudent student;
    student
        .then([&](std::string_view what) {
            EXPECT_EQ(what, "answer");
            EXPECT_FALSE(f.lblSelectBest->isHidden());
            testsupport::saveScreenshot(&f, "frmKW-problem");
            // Box 2 is B, a wrong answer.
            clickBox(2);
        })
        .then([&](std::string_view what) {
            EXPECT_EQ(what, "frmCorrect");
            EXPECT_EQ(G.gUserResponse, "B");
            EXPECT_EQ(verdict(), "Incorrect");
            EXPECT_EQ(counters(), std::make_pair(1, 0));
            geo::frmCorrect().cmdOption[0]->click();  // try again
        })
        .then([&](std::string_view) { clickBox(1); })
        .then([&](std::string_view) {
            EXPECT_EQ(verdict(), "Correct");
            EXPECT_EQ(counters(), std::make_pair(1, 0)) << "a retry is not counted";
            EXPECT_EQ(enabledChoices(), all);
            geo::frmCorrect().cmdOption[2]->click();  // the explanation
        })
        .then([&](std::string_view what) {
            EXPECT_EQ(what, "proceed");
            EXPECT_FALSE(f.cmdProceed->isHidden());
            EXPECT_FALSE(f.vScrollExpWindow->isHidden());
            testsupport::saveScreenshot(&f, "frmKW-explanation");
            // Scrolling to the end moves the scrolling picture up by 255 pixels.
            f.vScrollExpWindow->setValue(f.vScrollExpWindow->maximum());
            EXPECT_EQ(f.picExpWindowScrolling->y(), -255);
            testsupport::saveScreenshot(&f, "frmKW-explanation-scrolled");
            f.cmdProceed->click();
        })
        .then([&](std::string_view what) {
            EXPECT_EQ(what, "frmCorrect");
            EXPECT_TRUE(f.picExpWindowMain->isHidden());
            EXPECT_EQ(enabledChoices(), afterExplanation);
            EXPECT_TRUE(geo::frmCorrect().lblInfo2->isHidden());
            geo::frmCorrect().cmdOption[1]->click();  // a different problem
        })
        .then([&](std::string_view) {
            // Asking for a different problem clears the retry flag, so the next answer counts,
            // giving counters of 2 and 1.
            EXPECT_EQ(G.gTryAgain, 0);
            clickBox(1);
        })
        .then([&](std::string_view) {
            EXPECT_EQ(verdict(), "Correct");
            EXPECT_EQ(counters(), std::make_pair(2, 1));
            geo::frmCorrect().cmdOption[4]->click();  // the main menu
        });

    DummyLesson lesson;
    lesson.run();
    // Finished means that every scripted step ran.
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(lesson.screens, (std::vector<std::string>{"question", "question", "explanation", "question"}));
    EXPECT_EQ(G.gCorrectChoice, 5);
    EXPECT_EQ(G.gBackToMainMenu, 1);
    EXPECT_EQ(f.lblPracticeResults->text().toStdString(), " Practice Probs Attempted: 2  Correct: 1 ");
}

// Minimised, the form comes back (it has no minimise button, so the program
// restores it, as the student would) showing what it showed: the question,
// figure and answer boxes while the student answers, the heading and the
// explanation while they read.
TEST_F(LessonDialogueTest, AFormRestoredAfterAMinimiseShowsWhatItShowed) {
    // Called before any minimise, so the platform restores windows that lack a minimise button.
    platform::restoreWindowsMinimisedWithoutAButton();
    auto& f = geo::frmKW();
    auto minimiseAndRestore = [&](const std::string& when) {
        // Waiting lets pending painting finish before the picture to compare against is taken.
        QTest::qWait(10);
        const QImage before = f.grab().toImage();
        // Any drawing that the restore triggers on the panel would show up as extra ops.
        const size_t panelOps = f.pnlLesson->surface().ops().size();
        f.setWindowState(f.windowState() | Qt::WindowMinimized);
        QTest::qWait(20);
        EXPECT_FALSE(f.isMinimized()) << when;
        ASSERT_TRUE(f.isVisible()) << when;
        EXPECT_EQ(f.pnlLesson->surface().ops().size(), panelOps) << when << ": the panel was drawn on";
        const QImage after = f.grab().toImage();
        EXPECT_TRUE(after == before) << when << ": the form looks otherwise";
        testsupport::saveScreenshot(after, "frmKW-restored-" + when);
    };
    testsupport::ScriptedStudent student;
    student
        .then([&](std::string_view) {
            minimiseAndRestore("problem");
            // Box 1 is A, the right answer. The script then picks the explanation, Proceed, and
            // choice 4, which leaves without the main menu.
            emit f.picAnswer[1]->clicked();
        })
        .then([](std::string_view) { geo::frmCorrect().cmdOption[2]->click(); })
        .then([&](std::string_view what) {
            ASSERT_EQ(what, "proceed");
            minimiseAndRestore("explanation");
            f.cmdProceed->click();
        })
        .then([](std::string_view) { geo::frmCorrect().cmdOption[3]->click(); });
    DummyLesson lesson;
    lesson.run();
    EXPECT_TRUE(student.finished());
}

}  // namespace
