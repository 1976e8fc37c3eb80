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

#include <set>

using namespace geo;

namespace {

// The shell with its real lessons, driven as a student would.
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
    const int type = 8;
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

// A test of all 33 types asks each once, through the lessons themselves.
TEST_F(WithRealLessons, ATestOfEveryType) {
    frmMainMenu().cmdTest->click();
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) {
        auto* dialog = shown<FrmTestMnu2>("frmTestMnu2");
        dialog->txtNumProbs[1]->setText("33");
        dialog->cmdStart->click();
    });
    const std::string letters = "ABCD";
    for (int i = 0; i < 33; ++i) lessontest::answer(student, letters[i % 4]);
    student.then([](std::string_view what) {
        ASSERT_EQ(what, "frmTestResults");
        auto* results = shown<FrmTestResults>("frmTestResults");
        results->cmdProceed->click();
        results->cmdMainMenu->click();
    });
    frmTestMenuLoaded()->Timer1_Timer();
    EXPECT_TRUE(student.finished());
    ASSERT_EQ(G.gTestAnswerCount, 33);
    std::set<std::string> types;
    for (int i = 1; i <= 33; ++i) {
        EXPECT_EQ(G.gTestStudentAnswer[i], std::string(1, letters[(i - 1) % 4])) << i;
        types.insert(G.gTestProblemType[i]);
    }
    for (int t = 1; t <= 33; ++t) EXPECT_TRUE(types.count(std::to_string(t))) << t;
    ASSERT_EQ(G.gSessionRecordCount, 1);
    EXPECT_EQ(G.gSessionRecords[0].substr(12, 7), "9800033");
}

}  // namespace
