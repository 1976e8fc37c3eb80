/*
 * Checks the result dialog that follows each answer. It covers which choice each button returns,
 * the retry flag and the practice counters, and the verdict's picture, colour and layout. It also
 * covers the reduced choices after an explanation, and how the kept dialog behaves across showings
 * under Esc, close, drags, Enter and focus. ShowAnswerResult and ShowOptionsAfterExplanation wait
 * while the dialog is up; a scripted student step clicks a choice, and the outcome lands in
 * G.gCorrectChoice and the related globals.
 */
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/ResultDialog.h"
#include "platform/Desktop.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using geo::G;

class ResultDialogTest : public ::testing::Test {
protected:
    void SetUp() override { geo::resetProgramState(); }
    void TearDown() override { geo::unloadFrmKW(); }
};

// What the student saw in the dialog before choosing.
struct Seen {
    std::string verdict;
    bool verdictShown = false;
    std::vector<bool> enabled;
};

// One showing of the dialog, answered by clicking choice `choice` (1 to 5).
// `screenshot` names a picture of the dialog as the student saw it.
testsupport::ScriptedStudent& choose(testsupport::ScriptedStudent& student, int choice, Seen* seen = nullptr,
                                     std::string screenshot = {}) {
    // Captures by value because the step runs later, during the showing. The Seen that `seen`
    // points to must outlive that showing.
    return student.then([=](std::string_view what) {
        // A failing ASSERT leaves only this step, not the test.
        ASSERT_EQ(what, "frmCorrect");
        auto& d = geo::frmCorrect();
        if (!screenshot.empty()) testsupport::saveScreenshot(&d, screenshot);
        if (seen) {
            seen->verdict = d.lblInfo2->text().toStdString();
            seen->verdictShown = !d.lblInfo2->isHidden();
            seen->enabled.clear();
            for (auto* b : d.cmdOption) seen->enabled.push_back(b->isEnabled());
        }
        // Choices are numbered from 1 and the buttons from 0.
        d.cmdOption[choice - 1]->click();
    });
}

TEST_F(ResultDialogTest, EachButtonReturnsItsChoiceAndOnlyTheFirstMarksARetry) {
    for (int choice = 1; choice <= 5; ++choice) {
        testsupport::ScriptedStudent student;
        choose(student, choice);
        geo::ShowAnswerResult(false, 8);
        EXPECT_EQ(G.gCorrectChoice, choice);
        // Only choice 1 sets the retry flag; every other choice clears it to 0.
        EXPECT_EQ(G.gTryAgain, choice == 1 ? 1 : 0) << choice;
        EXPECT_FALSE(geo::frmCorrect().isVisible()) << "the choice hides the dialog";
    }
}

// The dialog is kept between answers: after the explanation's showing (verdict
// hidden, two choices off) the next answer shows it whole again.
TEST_F(ResultDialogTest, TheKeptDialogShowsWholeAgainAfterTheExplanationsShowing) {
    testsupport::ScriptedStudent student;
    choose(student, 2);
    // The first showing is the explanation's, answered with choice 2; the second follows a correct
    // answer.
    geo::ShowOptionsAfterExplanation(8);
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        EXPECT_FALSE(d.lblInfo1->isHidden());
        EXPECT_FALSE(d.lblInfo2->isHidden());
        EXPECT_EQ(d.lblInfo2->text(), "Correct");
        for (auto* b : d.cmdOption) EXPECT_TRUE(b->isEnabled());
        d.cmdOption[1]->click();
    });
    geo::ShowAnswerResult(true, 8);
    EXPECT_TRUE(student.finished());
}

TEST_F(ResultDialogTest, CountersFollowTheAnswersButNotARetry) {
    struct Step {
        bool correct;
        int choice;
        const char* verdict;
        int attempted, right;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the last case, two retries leave the counts at 1 and 0, and the correct retry answer
    // still adds nothing. Only the answer after "new problem" counts, giving 2 and 1.
    const Case cases[] = {
        {"first answer correct", {{true, 2, "Correct", 1, 1}}},
        {"wrong, retry, right", {{false, 1, "Incorrect", 1, 0}, {true, 2, "Correct", 1, 0}}},
        {"wrong, new problem, wrong", {{false, 2, "Incorrect", 1, 0}, {false, 4, "Incorrect", 2, 0}}},
        {"retry twice then a new problem counts again",
         {{false, 1, "Incorrect", 1, 0}, {false, 1, "Incorrect", 1, 0}, {true, 2, "Correct", 1, 0},
          {true, 5, "Correct", 2, 1}}},
    };
    for (const auto& c : cases) {
        // Each case starts with counters at zero.
        geo::resetProgramState();
        for (const auto& step : c.steps) {
            testsupport::ScriptedStudent student;
            Seen seen;
            choose(student, step.choice, &seen);
            geo::ShowAnswerResult(step.correct, 8);
            EXPECT_EQ(seen.verdict, step.verdict) << c.name;
            EXPECT_EQ(seen.enabled, std::vector<bool>(5, true)) << c.name;
            EXPECT_EQ(G.gPracticeAttempted, step.attempted) << c.name;
            EXPECT_EQ(G.gPracticeCorrect, step.right) << c.name;
        }
        const auto& last = c.steps.back();
        // The label's caption is built from the final counts.
        EXPECT_EQ(geo::frmKW().lblPracticeResults->text().toStdString(),
                  " Practice Probs Attempted: " + std::to_string(last.attempted) +
                      "  Correct: " + std::to_string(last.right) + " ")
            << c.name;
    }
}

// The first and last columns of the verdict's box that hold more than the background.
std::pair<int, int> inkColumns(const geo::FrmCorrect& d) {
    const QImage img = d.picResult->grab().toImage();
    // The top-left pixel is taken as the background.
    const QRgb back = img.pixel(0, 0);
    // With no ink anywhere, first stays at the width and last stays at -1.
    int first = img.width(), last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != back) {
                first = std::min(first, x);
                last = x;
                break;
            }
    // In the widget's own pixels, whatever the screen's scale.
    const double scale = img.devicePixelRatio();
    // On a screen with a ratio of 2, column 10 of the grab is widget column 5.
    return {int(first / scale), int(last / scale)};
}

// The sign stands clear of the dialog's left edge and of the box's right edge,
// beyond which the verdict's text begins.
void expectSignInsideItsBox(const geo::FrmCorrect& d) {
    auto [first, last] = inkColumns(d);
    // The sign keeps at least 3 pixels clear on the left and 4 on the right, and the box ends
    // before lblInfo1 starts.
    EXPECT_GE(first, 3);
    EXPECT_LE(last, d.picResult->width() - 4);
    EXPECT_LT(d.picResult->geometry().right(), d.lblInfo1->x());
}

TEST_F(ResultDialogTest, VerdictShowsItsPictureAndColour) {
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        // The last draw op names the picture that was drawn.
        EXPECT_EQ(d.picResult->surface().ops().back().source, "picCorrect");
        EXPECT_EQ(d.lblInfo2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        expectSignInsideItsBox(d);
        testsupport::saveScreenshot(&d, "frmCorrect-correct");
        d.cmdOption[1]->click();
    });
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        EXPECT_EQ(d.picResult->surface().ops().back().source, "picIncorrect");
        EXPECT_EQ(d.lblInfo2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        expectSignInsideItsBox(d);
        testsupport::saveScreenshot(&d, "frmCorrect-incorrect");
        d.cmdOption[1]->click();
    });
    // Two showings in a row, each answered with choice 2.
    geo::ShowAnswerResult(true, 3);
    geo::ShowAnswerResult(false, 3);
}

TEST_F(ResultDialogTest, AfterAnExplanationOnlyANewProblemOrTheReturnsAreOffered) {
    // The flag is set first so the test can see the options clear it.
    G.gTryAgain = 1;
    testsupport::ScriptedStudent student;
    Seen seen;
    choose(student, 2, &seen, "frmCorrect-after-explanation");
    geo::ShowOptionsAfterExplanation(8);
    EXPECT_FALSE(seen.verdictShown);
    // Retry and explanation are off; a new problem and both returns stay on.
    EXPECT_EQ(seen.enabled, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(G.gCorrectChoice, 2);
    EXPECT_EQ(G.gTryAgain, 0);
    EXPECT_EQ(G.gPracticeAttempted, 0) << "the options alone count nothing";
}

TEST_F(ResultDialogTest, AfterAnExplanationTheEarlierVerdictsPictureIsGone) {
    testsupport::ScriptedStudent student;
    choose(student, 3);  // a wrong answer, then its explanation
    int marked = -1;
    student.then([&](std::string_view) {
        auto& d = geo::frmCorrect();
        // Counts the pixels that differ from the top-left one; any leftover mark makes the count
        // non-zero.
        const QImage& shown = d.picResult->surface().image();
        marked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) marked += shown.pixel(x, y) != shown.pixel(0, 0);
        d.cmdOption[1]->click();
    });
    geo::ShowAnswerResult(false, 8);
    geo::ShowOptionsAfterExplanation(8);
    EXPECT_EQ(marked, 0) << "the box shows nothing";
}

TEST_F(ResultDialogTest, NeitherEscNorClosingLeavesWithoutAChoice) {
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Esc is sent straight to the dialog, then close() is tried; neither one hides it.
        QApplication::sendEvent(&d, &esc);
        d.close();
        EXPECT_TRUE(d.isVisible());
        // Only a choice ends the showing, here choice 4.
        d.cmdOption[3]->click();
    });
    geo::ShowAnswerResult(true, 1);
    EXPECT_EQ(G.gCorrectChoice, 4);
}

// Dragged aside at one showing, the kept dialog is centred again at the next,
// the explanation's showing included.
TEST_F(ResultDialogTest, EachShowingIsCentredEvenAfterADrag) {
    QPoint centred;
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) {
        auto& d = geo::frmCorrect();
        centred = d.pos();
        d.move(d.pos() + QPoint(170, 120));  // the student drags it over the answer boxes
        // Choice 3 leads to the explanation's showing, the second one.
        d.cmdOption[2]->click();
    });
    for (int showing = 0; showing < 2; ++showing)
        student.then([&centred, showing](std::string_view) {
            auto& d = geo::frmCorrect();
            EXPECT_EQ(d.pos(), centred) << "showing " << showing + 2;
            // Dragging again makes each later showing prove it re-centres.
            d.move(d.pos() - QPoint(100, 80));
            d.cmdOption[1]->click();
        });
    geo::ShowAnswerResult(false, 8);
    geo::ShowOptionsAfterExplanation(8);
    geo::ShowAnswerResult(true, 8);
    EXPECT_TRUE(student.finished());
}

// Enter presses the choice that has the focus, as Space does.
TEST_F(ResultDialogTest, EnterPressesTheFocusedChoice) {
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        d.cmdOption[3]->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter goes to the focused button, choice 4.
        QApplication::sendEvent(d.focusWidget(), &enter);
    });
    geo::ShowAnswerResult(true, 1);
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gCorrectChoice, 4);
}

// Each showing starts with the focus on the first choice offered, wherever the
// student left it at the last; a minimise and restore within a showing keeps it.
TEST_F(ResultDialogTest, EachShowingFocusesTheFirstChoiceOffered) {
    platform::restoreWindowsMinimisedWithoutAButton();
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        EXPECT_EQ(d.focusWidget(), d.cmdOption[0]) << "first showing";
        d.cmdOption[2]->setFocus(Qt::TabFocusReason);
        // Minimised here; the platform restores it because it has no minimise button.
        d.setWindowState(Qt::WindowMinimized);
        QTest::qWait(20);
        EXPECT_FALSE(d.isMinimized());
        EXPECT_EQ(d.focusWidget(), d.cmdOption[2]) << "restored";
        d.cmdOption[2]->click();
    });
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        // Choice 1 is off after an explanation, so the focus goes to choice 2, the first one
        // offered.
        EXPECT_EQ(d.focusWidget(), d.cmdOption[1]) << "after the explanation";
        d.cmdOption[4]->setFocus(Qt::TabFocusReason);
        d.cmdOption[1]->click();
    });
    student.then([](std::string_view) {
        auto& d = geo::frmCorrect();
        // Back on choice 1 even though the student left the focus on choice 5.
        EXPECT_EQ(d.focusWidget(), d.cmdOption[0]) << "next answer";
        d.cmdOption[3]->click();
    });
    geo::ShowAnswerResult(false, 8);
    geo::ShowOptionsAfterExplanation(8);
    geo::ShowAnswerResult(true, 8);
    EXPECT_TRUE(student.finished());
}

TEST_F(ResultDialogTest, ClosingTheDialogClearsTheLessonPanelAndHidesTheHint) {
    auto& f = geo::frmKW();
    // Text on the panel lets the test see the clearing.
    f.pnlLesson->surface().print("question");
    f.lblSelectBest->show();
    testsupport::ScriptedStudent student;
    choose(student, 2);
    geo::ShowAnswerResult(true, 1);
    // The text is gone as soon as the showing returns; the hint is hidden once events have run.
    EXPECT_TRUE(f.pnlLesson->surface().textOps().empty());
    platform::DoEvents();  // by the time the student sees the next screen
    EXPECT_TRUE(f.lblSelectBest->isHidden());
}

TEST_F(ResultDialogTest, CaptionsKeepTheirBlanks) {
    auto& d = geo::frmCorrect();
    // Runs of blanks inside the captions are kept as they are.
    EXPECT_EQ(d.cmdOption[1]->text(), "Try a Different   Problem");
    EXPECT_EQ(d.cmdOption[4]->text(), "        Return to          MAIN MENU");
    // The fixture unloads only the main form, so this test unloads the dialog itself.
    geo::unloadFrmCorrect();
}

}  // namespace
