/*
 * Drives the shell end to end with scripted answers and saves a screenshot of each main form for a
 * person to look at. Lesson procedures 1 to 33 are replaced, so a test run fills the answer arrays
 * without showing any lesson. A scripted student takes each modal form in turn (logo, test menu,
 * results, session list), so each handler must be queued before the step that opens its form.
 * Afterwards the info forms are opened, shot and deleted one by one, and the overrides and program
 * folder are reset.
 */
#include "lessons/LessonRegistry.h"
#include "platform/Clock.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/ProgramState.h"
#include "shell/InfoForms.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/TestMenu.h"
#include "shell/TestResults.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "ShownForm.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

// Pictures of the shell's main forms for a person to look at.
TEST(ShellScreens, MainMenuPracticeMenuTestMenuAndResults) {
    resetProgramState();
    QTemporaryDir folder;
    overrideProgramFolder(folder.path().toStdString());
    for (int t = 1; t <= 33; ++t)
        overrideLessonProcedure(t, [] {
            // Pre-increment: answers are stored from index 1.
            const int i = ++G.gTestAnswerCount;
            // Problem types divisible by 3 answer "C" against the correct "B", so the results show
            // both right and wrong answers.
            G.gTestStudentAnswer[i] = G.gProblemType % 3 ? "B" : "C";
            G.gTestCorrectAnswer[i] = "B";
            G.gTestProblemType[i] = std::to_string(G.gProblemType);
        });
    testsupport::ScriptedStudent student;
    // Queued before startUp, which shows the logo.
    student.then([](std::string_view) {
        auto* logo = shown<FrmLogo>("frmLogo");
        testsupport::saveScreenshot(logo, "shell-logo");
        logo->Command1->click();
    });
    startUp();
    FrmMainMenu& menu = frmMainMenu();
    testsupport::saveScreenshot(&menu, "shell-main-menu");

    menu.cmdPractice->click();
    frmPracticeMenu().chkProblem[13]->click();
    testsupport::saveScreenshot(&frmPracticeMenu(), "shell-practice-menu");
    frmPracticeMenu().cmdMainMenu->click();

    menu.cmdTest->click();
    student.then([](std::string_view) {
        auto* dialog = shown<FrmTestMnu2>("frmTestMnu2");
        dialog->optTest[2]->click();
        // Indexed by problem kind: the loop fills only indices 2 to 6, so the first two entries
        // are never read.
        const char* entries[] = {"", "", "2", "3", "2", "1", "2"};
        for (int i = 2; i <= 6; ++i) dialog->txtNumProbs[i]->setText(entries[i]);
        testsupport::saveScreenshot(dialog, "shell-test-menu");
        dialog->cmdStart->click();
    });
    student.then([](std::string_view) {
        auto* results = shown<FrmTestResults>("frmTestResults");
        testsupport::saveScreenshot(results, "shell-test-results-1");
        results->cmdProceed->click();
        testsupport::saveScreenshot(results, "shell-test-results-2");
        results->cmdMainMenu->click();
    });
    student.then([](std::string_view) {
        auto* list = shown<FrmSessionResults>("frmSessionResults");
        testsupport::saveScreenshot(list, "shell-session-records");
        list->cmdMainMenu->click();
    });
    // This timer step starts the test, which runs the three handlers queued above in order.
    frmTestMenuLoaded()->Timer1_Timer();
    menu.mnuRecordsSessionSee->trigger();
    EXPECT_TRUE(student.finished());

    G.gWindowsVersion = "VISTA";
    FrmDPIAlert alert;
    alert.Form_Load();
    alert.show();
    testsupport::saveScreenshot(&alert, "shell-dpi-warning");
    alert.hide();
    for (auto* form : std::initializer_list<kit::Form*>{new FrmHelp, new FrmTechSupport, new FrmAbout,
                                                        new FrmViewpicGalleryImages}) {
        // qobject_cast yields null for the other forms, so each Form_Load runs only on its own
        // form.
        if (auto* f = qobject_cast<FrmHelp*>(form)) f->Form_Load();
        if (auto* f = qobject_cast<FrmAbout*>(form)) f->Form_Load();
        if (auto* f = qobject_cast<FrmViewpicGalleryImages*>(form)) {
            f->Form_Load();
            f->txtImageNumber->setText("9");
            f->cmdDisplay->click();
        }
        form->show();
        testsupport::saveScreenshot(form, "shell-" + form->objectName().toStdString());
        delete form;
    }
    unloadFrmMainMenu();
    clearLessonOverrides();
    overrideProgramFolder({});
}

}  // namespace
