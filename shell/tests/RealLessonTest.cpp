#include "lessons/framework/tests/LessonStudent.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "presentation/ProgramState.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/TestMenu.h"
#include "shell/TestResults.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ShownForm.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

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

// A key as the student types it into the window they look at: to the control
// that has the focus there. It is sent there directly, as when and whether the
// window system activates a window is its own affair, not the program's.
void press(QWidget* window, Qt::Key key) {
    ASSERT_TRUE(window->isVisible() && !window->isMinimized());
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The keyboard alone goes on from an explanation to the next problem: each
// showing of the result dialog gives the focus to its first choice offered,
// so after an explanation Enter asks for a different problem.
TEST_F(WithRealLessons, EnterAfterAnExplanationGoesOnToTheNextProblem) {
    for (int type : {1, 4, 6}) {
        frmMainMenu().cmdPractice->click();
        frmPracticeMenu().chkProblem[type]->click();
        testsupport::answerMessageBoxes({platform::vbNo});  // type 1 offers its whole table
        // A showing of the result dialog: the choice that has the focus when
        // the student looks at it, and the keys they then type.
        auto resultDialog = [type](int focused, std::vector<Qt::Key> keys) {
            return [=](std::string_view what) {
                ASSERT_EQ(what, "frmCorrect");
                auto& d = frmCorrect();
                EXPECT_EQ(d.focusWidget(), d.cmdOption[focused]) << type;
                for (Qt::Key key : keys) press(&d, key);
            };
        };
        testsupport::ScriptedStudent student;
        lessontest::answer(student, 'A');
        // Tab, Tab, Enter: "See Explanation of Problem".
        student.then(resultDialog(0, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}));
        student.then([](std::string_view what) {
            ASSERT_EQ(what, "proceed");
            press(&frmKW(), Qt::Key_Return);
        });
        student.then(resultDialog(1, {Qt::Key_Return}));
        lessontest::answer(student, 'A', [type] {
            EXPECT_FALSE(frmCorrect().isVisible()) << type;
            EXPECT_TRUE(frmKW().picAnswer[1]->isVisible()) << type << ": the next problem's answers show";
        });
        lessontest::choose(student, 5);
        const int records = G.gSessionRecordCount;
        frmPracticeMenu().cmdDoProblem->click();
        EXPECT_TRUE(student.finished()) << "type " << type << ": the run ended after the explanation";
        EXPECT_EQ(G.gSessionRecordCount, records + 1) << type;
    }
}

}  // namespace
