/*
 * Runs the four angle lessons, types 8 to 11, through their whole procedures, with a scripted
 * student clicking the forms. Before each procedure the generator is reseeded, and the screen is
 * compared with the problem that drawnAfter draws from the same seed, so both see identical draws.
 * The practice test goes through a correct answer, a retry, the explanation and the way out. The
 * test-problem test checks the answer records a test problem stores in the global state and the
 * seed it leaves for the next problem. Screenshots are saved along the way so the screens can be
 * looked at.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/angles/AngleAddition.h"
#include "lessons/angles/AnglesOracle.h"
#include "lessons/angles/Conclusions.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/Random.h"
#include "platform/Vb.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QImage>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace geo;
using platform::DrawKind;

namespace {

class AngleLessonRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh platform, a fresh program state and a fixed seed keep each test from depending
        // on the ones run before it.
        testsupport::resetPlatform();
        resetProgramState();
        platform::Rnd(-4711);
    }
    void TearDown() override {
        unloadFrmCorrect();
        unloadFrmKW();
    }
};

// 'A' maps to 1, the index of the first picAnswer box.
int letterIndex(char letter) { return letter - 'A' + 1; }

bool panelShows(const std::string& text) {
    for (const auto& op : frmKW().pnlLesson->surface().textOps())
        if (op.text.find(text) != std::string::npos) return true;
    return false;
}

// Gives the source of the first picture drawn, or an empty text when none was drawn.
std::string pictureOn(const platform::Surface& s) {
    for (const auto& op : s.ops())
        if (op.kind == DrawKind::Picture) return op.source;
    return {};
}

// The text runs of box k; the angle sign is drawn as a figure, not as text.
std::string boxText(int k) {
    std::string text;
    for (const auto& op : frmKW().picAnswer[k]->surface().textOps()) text += op.text;
    return text;
}
std::string withoutAngleSigns(const std::string& s) { return vb::Replace(s, platform::chr(217), ""); }

// The problem the lesson draws from the generator's state after Rnd(seed).
lessons::Problem drawnAfter(double seed, int type) {
    platform::Rnd(seed);
    // Types up to 9 belong to the addition lesson, 10 and 11 to the conclusions lesson.
    if (type <= 9) {
        AngleAdditionLesson lesson;
        return lessons::drawProblem(lesson, type);
    }
    ConclusionsLesson lesson;
    return lessons::drawProblem(lesson, type);
}

TEST_F(AngleLessonRun, PracticeRunsEachTypeWithFigureRetryAndExplanation) {
    const int pages[] = {32, 33, 34, 35};
    for (int type = 8; type <= 11; ++type) {
        SCOPED_TRACE(type);
        resetProgramState();
        G.gProblemType = type;
        // The procedure below is reseeded with the same −77, so this predicts its problem and
        // correct letter.
        const auto expected = drawnAfter(-77, type);
        const bool toMainMenu = type >= 10;  // the other way out for half of them
        int figureOps = 0;
        std::array<std::string, 6> boxes;
        testsupport::ScriptedStudent student;
        student
            .then([&](std::string_view) {
                EXPECT_TRUE(panelShows("PROBLEM TYPE " + std::to_string(type)));
                EXPECT_FALSE(frmKW().picGraph->isHidden());
                figureOps = static_cast<int>(frmKW().picGraph->surface().ops().size());
                for (int k = 1; k <= 5; ++k) boxes[k] = boxText(k);
                EXPECT_EQ(boxes[5], "None of the above");
                EXPECT_EQ(G.gChoiceCount, 5);
                EXPECT_EQ(G.gAnswerYOffset, -5);
                testsupport::saveScreenshot(&frmKW(), "angles-type" + std::to_string(type) + "-problem");
                // The figure's labels are small: an enlarged copy to look at.
                const QImage& figure = frmKW().picGraph->surface().image();
                testsupport::saveScreenshot(figure.scaled(figure.size() * 3), "angles-type" + std::to_string(type) + "-figure");
                // Answers correctly on the first attempt.
                frmKW().picAnswer_Click(letterIndex(expected.correctLetter));
            })
            .then([&](std::string_view) { frmCorrect().cmdOption_Click(0); })  // try the problem again
            .then([&](std::string_view) {
                // The same figure and boxes again, drawn anew.
                EXPECT_EQ(static_cast<int>(frmKW().picGraph->surface().ops().size()), figureOps);
                for (int k = 1; k <= 5; ++k) EXPECT_EQ(boxText(k), boxes[k]) << k;
                // The second answer, to box B, leaves the counts checked below at one attempt and
                // one correct, so the retry is not counted.
                frmKW().picAnswer_Click(2);
            })
            .then([&](std::string_view) { frmCorrect().cmdOption_Click(2); })  // the explanation
            .then([&](std::string_view) {
                EXPECT_EQ(pictureOn(frmKW().picExpWindowScrolling->surface()),
                          "picExp(" + std::to_string(pages[type - 8]) + ")");
                EXPECT_EQ(pictureOn(frmKW().picExpWindowHeading->surface()), "picHdg(4)");
                testsupport::saveScreenshot(&frmKW(), "angles-type" + std::to_string(type) + "-explanation");
                frmKW().cmdProceed_Click();
            })
            .then([&](std::string_view) { frmCorrect().cmdOption_Click(toMainMenu ? 4 : 3); });
        platform::Rnd(-77);
        lessonProcedureFor(type)();
        EXPECT_TRUE(student.finished());
        // Going back to the main menu and ending the practice leave different seeds, −3 and −1.
        EXPECT_EQ(G.gRndSeed, toMainMenu ? -3 : -1);
        EXPECT_EQ(G.gBackToMainMenu, toMainMenu ? 1 : 0);
        EXPECT_EQ(G.gPracticeAttempted, 1);
        EXPECT_EQ(G.gPracticeCorrect, 1);
        unloadFrmCorrect();
        unloadFrmKW();
    }
}

TEST_F(AngleLessonRun, TestProblemStoresBothLettersAndHandsTheSeedOver) {
    for (int type = 8; type <= 11; ++type) {
        SCOPED_TRACE(type);
        resetProgramState();
        G.gProblemType = type;
        G.gTestProblemCount = 3;
        G.gTestProblemNumber = 2;
        G.gTestAnswerCount = 1;
        G.gRndSeed = -1234;
        const auto expected = drawnAfter(-99, type);
        platform::Surface figure;
        const auto lesson = lessonRow(type)->make();
        lessons::recordFigure(*lesson, expected, figure);
        // The oracle judges the problem from its recorded figure, and its letter is the correct
        // answer the lesson must store.
        const auto verdict = lessonRow(type)->oracle(expected, &figure);
        ASSERT_EQ(verdict.fault, "");
        testsupport::ScriptedStudent student;
        student.then([&](std::string_view) {
            EXPECT_TRUE(panelShows("TEST PROBLEM NUMBER 2"));
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(boxText(k), withoutAngleSigns(expected.box[k])) << k;
            frmKW().picAnswer_Click(3);
        });
        platform::Rnd(-99);
        lessonProcedureFor(type)();
        EXPECT_TRUE(student.finished());
        EXPECT_EQ(G.gTestAnswerCount, 2);
        EXPECT_EQ(G.gTestStudentAnswer[2], "C");
        EXPECT_EQ(G.gTestCorrectAnswer[2], std::string(1, verdict.letter));
        EXPECT_EQ(G.gTestProblemType[2], std::to_string(type));
        EXPECT_EQ(G.gTestProblemNumber, 3);
        // The next seed is derived from the old one, −1234, as floor(|sin 1234| × 29500 + 500),
        // which always lies between 500 and 30000.
        EXPECT_EQ(G.gRndSeed, std::floor(std::abs(std::sin(1234.0)) * 29500 + 500));
        unloadFrmKW();
    }
}

}  // namespace
