#include "lessons/LessonRegistry.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "platform/Clock.h"
#include "presentation/ProgramState.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/TestMenu.h"
#include "shell/TestResults.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ShownForm.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

// The shell with the lessons that have landed, driven as a student would.
class WithRealLessons : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        platform::setClock(&clock);  // the start-up seeds from it: the same problems every run
        overrideProgramFolder(folder.path().toStdString());
        testsupport::ScriptedStudent logo;
        logo.then([](std::string_view) { shown<FrmLogo>("frmLogo")->Command1->click(); });
        startUp();
    }
    void TearDown() override {
        if (frmTestMenuLoaded()) delete frmTestMenuLoaded();
        unloadFrmMainMenu();
        overrideProgramFolder({});
        platform::setClock(nullptr);
    }
    QTemporaryDir folder;
    platform::FixedClock clock{QDate(2024, 12, 11), 36000};
};

TEST_F(WithRealLessons, APracticeRunLeftForTheMainMenu) {
    int type = 0;
    for (int t = 1; t <= 33 && !type; ++t)
        if (lessonExists(t)) type = t;
    if (!type) GTEST_SKIP() << "no lesson yet";
    frmMainMenu().cmdPractice->click();
    frmPracticeMenu().chkProblem[type]->click();
    testsupport::ScriptedStudent student;
    lessontest::answer(student, 'A');
    lessontest::choose(student, 5);
    frmPracticeMenu().cmdDoProblem->click();
    EXPECT_TRUE(student.finished());
    ASSERT_EQ(G.gSessionRecordCount, 1);
    EXPECT_EQ(G.gSessionRecords[0].substr(12, 7), "99" + std::string(type < 10 ? "0" : "") + std::to_string(type) + "001");
    EXPECT_TRUE(frmMainMenu().isVisible());
    EXPECT_EQ(G.gBackToMainMenu, 0);
}

TEST_F(WithRealLessons, ATestOfTwoProblems) {
    if (availableTypes(0).size() < 2) GTEST_SKIP() << "fewer than two lessons yet";
    frmMainMenu().cmdTest->click();
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) {
        auto* dialog = shown<FrmTestMnu2>("frmTestMnu2");
        dialog->txtNumProbs[1]->setText("2");
        dialog->cmdStart->click();
    });
    lessontest::answer(student, 'B');
    lessontest::answer(student, 'C');
    student.then([](std::string_view what) {
        ASSERT_EQ(what, "frmTestResults");
        auto* results = shown<FrmTestResults>("frmTestResults");
        results->cmdProceed->click();
        results->cmdMainMenu->click();
    });
    frmTestMenuLoaded()->Timer1_Timer();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gTestAnswerCount, 2);
    EXPECT_EQ(G.gTestStudentAnswer[1], "B");
    EXPECT_EQ(G.gTestStudentAnswer[2], "C");
    ASSERT_EQ(G.gSessionRecordCount, 1);
    EXPECT_EQ(G.gSessionRecords[0].substr(12, 7), "9800002");
}

}  // namespace
