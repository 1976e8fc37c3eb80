/*
 * Parameterised tests drive whole lesson runs for several quadrilateral problem types through a
 * scripted student. Each test seeds the generator and draws the expected problem on its own. It
 * then queues the student's answers and menu choices, with callbacks that inspect the lesson form
 * while it shows. Only after that does it reseed with the same value and call the type's lesson
 * procedure, which plays the script. The last step checks the global counters and seed left in G.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Random.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QImage>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace geo;

namespace {

// Each type of this area runs in practice (answer, try again, explanation, a
// new problem, back to the menu) and as one test problem.
class QuadrilateralRun : public ::testing::TestWithParam<int> {
protected:
    // Resetting both platform and program state gives every parameter the same starting globals,
    // whatever an earlier type left behind.
    void SetUp() override {
        testsupport::resetPlatform();
        resetProgramState();
        // The tests dereference lessonRow(GetParam()) without a null check, so a type with no
        // registry row has to be skipped here.
        if (!lessonRow(GetParam())) GTEST_SKIP() << "no lesson for type " << GetParam();
    }
    // Unloading both forms lets the next test build them fresh.
    void TearDown() override {
        unloadFrmCorrect();
        unloadFrmKW();
    }

    // The generator is seeded before the lesson is made and drawn. The test reseeds with the same
    // value just before the lesson procedure, so the procedure shows this same problem.
    lessons::Problem drawnAfter(double seed) {
        platform::Rnd(seed);
        auto lesson = lessonRow(GetParam())->make();
        return lessons::drawProblem(*lesson, GetParam());
    }
};

// True when any printed text run of the lesson panel contains the text as a substring.
bool panelShows(const std::string& text) {
    for (const auto& op : frmKW().pnlLesson->surface().textOps())
        if (op.text.find(text) != std::string::npos) return true;
    return false;
}

// The text runs of box k; the symbols (angle, radical) are drawn, not printed.
std::string boxText(int k) {
    std::string text;
    for (const auto& op : frmKW().picAnswer[k]->surface().textOps()) text += op.text;
    return text;
}
// Drops the two byte values that the boxes draw rather than print. This lets an expected box
// string compare equal to what boxText collects.
std::string withoutSymbols(const std::string& s) {
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) != 217 && static_cast<unsigned char>(c) != 133) out += c;
    return out;
}

std::vector<std::string> figureTexts() {
    std::vector<std::string> out;
    for (const auto& op : frmKW().picGraph->surface().textOps()) out.push_back(op.text);
    return out;
}

// Saves the whole form and the figure alone, scaled three times, under names built from the type.
void saveProblem(int type, const std::string& what) {
    const std::string name = "quadrilaterals-type" + std::to_string(type) + "-" + what;
    testsupport::saveScreenshot(&frmKW(), name);
    const QImage& figure = frmKW().picGraph->surface().image();
    testsupport::saveScreenshot(figure.scaled(figure.size() * 3), name + "-figure");
}

TEST_P(QuadrilateralRun, PracticeRunWithRetryExplanationAndNewProblem) {
    const int type = GetParam();
    G.gProblemType = type;
    // Seed -77 is the one reseeded before the lesson procedure runs.
    const auto expected = drawnAfter(-77);
    std::vector<std::string> labels;
    testsupport::ScriptedStudent student;
    lessontest::answer(student, expected.correctLetter, [&] {
        EXPECT_TRUE(panelShows("PROBLEM TYPE " + std::to_string(type)));
        EXPECT_FALSE(frmKW().picGraph->isHidden());
        labels = figureTexts();
        for (const auto& l : expected.figureLabels)
            EXPECT_NE(std::find(labels.begin(), labels.end(), l), labels.end()) << "label " << l;
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(boxText(k), withoutSymbols(expected.box[k])) << k;
        saveProblem(type, "problem");
    });
    lessontest::choose(student, 1);  // try the problem again
    // The wrong letter is B when A is correct, otherwise A. Retrying must show the same labels and
    // boxes as the first showing.
    lessontest::answer(student, expected.correctLetter == 'A' ? 'B' : 'A', [&] {
        EXPECT_EQ(figureTexts(), labels);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(boxText(k), withoutSymbols(expected.box[k])) << k;
    });
    lessontest::choose(student, 3);  // the explanation
    lessontest::proceed(student, [&] {
        EXPECT_TRUE(panelShows("EXPLANATION: PROBLEM TYPE " + std::to_string(type)));
        EXPECT_FALSE(frmKW().picGraphExp->isHidden());
        EXPECT_FALSE(frmKW().picExpWindowScrolling->surface().textOps().empty());
        testsupport::saveScreenshot(&frmKW(), "quadrilaterals-type" + std::to_string(type) + "-explanation");
    });
    lessontest::choose(student, 2);  // a different problem
    // Answer E on the new problem is only a vehicle for the checks. The explanation figure must be
    // hidden again.
    lessontest::answer(student, 'E', [&] {
        EXPECT_TRUE(frmKW().picGraphExp->isHidden());
        EXPECT_FALSE(frmKW().picGraph->isHidden());
        // The figure names what the question refers to, after an explanation too
        // (the mark 1 of type 25 among them); whether x shows depends on the problem.
        const auto again = figureTexts();
        for (const auto& l : expected.figureLabels)
            if (l != "x") EXPECT_NE(std::find(again.begin(), again.end(), l), again.end()) << "label " << l;
    });
    lessontest::choose(student, 4);  // back to the practice menu
    platform::Rnd(-77);
    lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    // Two problems were attempted: the first one with its retry, and the new one.
    EXPECT_EQ(G.gRndSeed, -1);
    EXPECT_EQ(G.gBackToMainMenu, 0);
    EXPECT_EQ(G.gPracticeAttempted, 2);
}

TEST_P(QuadrilateralRun, TestProblemStoresBothLettersAndHandsTheSeedOver) {
    const int type = GetParam();
    G.gProblemType = type;
    G.gTestProblemCount = 3;
    G.gTestProblemNumber = 2;
    G.gTestAnswerCount = 1;
    // The negative seed becomes the input of the seed formula checked at the end.
    G.gRndSeed = -1234;
    const auto expected = drawnAfter(-99);
    platform::Surface figure;
    const auto lesson = lessonRow(type)->make();
    // The oracle judges the recorded figure. Its letter, not the problem's own key, becomes the
    // expected stored correct answer, and only after it reports no fault.
    lessons::recordFigure(*lesson, expected, figure);
    const auto verdict = lessonRow(type)->oracle(expected, &figure);
    ASSERT_EQ(verdict.fault, "");
    testsupport::ScriptedStudent student;
    lessontest::answer(student, 'C', [&] { EXPECT_TRUE(panelShows("TEST PROBLEM NUMBER 2")); });
    // Reseeding with -99 makes the lesson draw the problem judged above.
    platform::Rnd(-99);
    lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gTestAnswerCount, 2);
    EXPECT_EQ(G.gTestStudentAnswer[2], "C");
    EXPECT_EQ(G.gTestCorrectAnswer[2], std::string(1, verdict.letter));
    EXPECT_EQ(G.gTestProblemType[2], std::to_string(type));
    EXPECT_EQ(G.gTestProblemNumber, 3);
    // With gRndSeed -1234 the expected value is floor(|sin(1234)| * 29500 + 500), which always
    // lies between 500 and 30000.
    EXPECT_EQ(G.gRndSeed, std::floor(std::abs(std::sin(1234.0)) * 29500 + 500));
}

// Each listed type runs both tests, and unregistered ones are skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Types, QuadrilateralRun, ::testing::Values(24, 25, 26, 31));

}  // namespace
