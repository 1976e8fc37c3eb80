// Each lesson of this area run end to end through its table row, as the practice
// menu and the test driver run it: a practice run with try again, the
// explanation and both exits, and one test problem.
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

// The lesson types run end to end; each value becomes one test instance per test below.
constexpr int kTypes[] = {27, 28, 29, 30, 32, 33};

// SetUp resets the platform and program state so each type starts from the same globals; TearDown
// unloads both forms so the next run builds them again.
class CircleLessonRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        testsupport::resetPlatform();
        resetProgramState();
    }
    void TearDown() override {
        unloadFrmCorrect();
        unloadFrmKW();
    }
};

// The problem a run shows first after Rnd(seed).
lessons::Problem drawnAfter(double seed, int type) {
    auto lesson = lessonRow(type)->make();
    platform::Rnd(seed);
    return lessons::drawProblem(*lesson, type);
}

// Joins the lesson panel's printed text one op per line, so a heading can be searched for wherever
// it was printed.
std::string panelText() {
    std::string text;
    for (const auto& op : frmKW().pnlLesson->surface().textOps()) text += op.text + "\n";
    return text;
}

// Slot 0 stays empty so that index k is answer box k (1 to 5); each box's text ops are joined
// without separators.
std::array<std::string, 6> boxTexts() {
    std::array<std::string, 6> boxes;
    for (int k = 1; k <= 5; ++k)
        for (const auto& op : frmKW().picAnswer[k]->surface().textOps()) boxes[k] += op.text;
    return boxes;
}

// Any letter other than the right one serves, so A or B is enough.
char wrongLetter(char right) { return right == 'A' ? 'B' : 'A'; }

TEST_P(CircleLessonRun, PracticeRunWithTryAgainAndExplanation) {
    const int type = GetParam();
    G.gProblemType = type;
    const auto expected = drawnAfter(-77, type);
    const std::string name = "circles-type" + std::to_string(type);
    std::array<std::string, 6> boxes;
    testsupport::ScriptedStudent student;
    lessontest::answer(student, expected.correctLetter, [&] {
        EXPECT_NE(panelText().find("PROBLEM TYPE " + std::to_string(type)), std::string::npos);
        boxes = boxTexts();
        testsupport::saveScreenshot(&frmKW(), name + "-problem");
        if (!frmKW().picGraph->isHidden()) {
            const QImage& figure = frmKW().picGraph->surface().image();
            testsupport::saveScreenshot(figure.scaled(figure.size() * 2), name + "-figure");
        }
    });
    lessontest::choose(student, 1);  // the same problem again
    // The retry must show exactly the boxes of the first showing, so trying again redraws nothing.
    lessontest::answer(student, wrongLetter(expected.correctLetter), [&] { EXPECT_EQ(boxTexts(), boxes); });
    lessontest::choose(student, 3);  // the explanation
    lessontest::proceed(student, [&] { testsupport::saveScreenshot(&frmKW(), name + "-explanation"); });
    lessontest::choose(student, 2);  // a different problem
    lessontest::answer(student, 'E');
    lessontest::choose(student, 5);  // the main menu
    // Reseeding with -77 here is what makes the first problem equal to expected, whose correct
    // letter the script answers first.
    platform::Rnd(-77);
    lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gRndSeed, -3);
    EXPECT_EQ(G.gBackToMainMenu, 1);
    EXPECT_EQ(G.gPracticeAttempted, 2);
    EXPECT_GE(G.gPracticeCorrect, 1);  // the first; "E" may be right for the second
    EXPECT_LE(G.gPracticeCorrect, 2);
}

TEST_P(CircleLessonRun, TestProblemStoresBothLettersAndHandsTheSeedOver) {
    const int type = GetParam();
    G.gProblemType = type;
    G.gTestProblemCount = 3;
    G.gTestProblemNumber = 2;
    G.gTestAnswerCount = 1;
    G.gRndSeed = -1234;
    const auto expected = drawnAfter(-99, type);
    testsupport::ScriptedStudent student;
    // C is answered whatever the right letter is, since only the storing of both letters is
    // checked.
    lessontest::answer(student, 'C', [&] { EXPECT_NE(panelText().find("TEST PROBLEM NUMBER 2"), std::string::npos); });
    platform::Rnd(-99);
    lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gTestAnswerCount, 2);
    EXPECT_EQ(G.gTestStudentAnswer[2], "C");
    EXPECT_EQ(G.gTestCorrectAnswer[2], std::string(1, expected.correctLetter));
    EXPECT_EQ(G.gTestProblemType[2], std::to_string(type));
    EXPECT_EQ(G.gTestProblemNumber, 3);
    // The next seed is derived from the previous one, -1234, as floor(|sin(1234)| x 29500 + 500),
    // so it lies between 500 and 30000.
    EXPECT_EQ(G.gRndSeed, std::floor(std::abs(std::sin(1234.0)) * 29500 + 500));
}

// Names each instance by its type, as in Type27.
INSTANTIATE_TEST_SUITE_P(Types, CircleLessonRun, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

}  // namespace
