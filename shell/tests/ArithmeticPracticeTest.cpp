// Types 4 to 7 from the practice menu to the explanation and back, as a student runs them.
#include "lessons/framework/tests/LessonStudent.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Clock.h"
#include "platform/Process.h"
#include "presentation/ProgramState.h"
#include "shell/InfoForms.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "ShownForm.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace geo;

// Runs the program from start-up through the logo and the main menu, then checks that each of
// types 4 to 7, run from the practice menu, ends back there with one new session record.
TEST(ArithmeticPractice, EachTypeRunsFromThePracticeMenuAndBack) {
    resetProgramState();
    QTemporaryDir folder;
    // Data files go to a temporary folder, and a fixed clock gives fixed dates.
    overrideProgramFolder(folder.path().toStdString());
    platform::FixedClock clock{QDate(2024, 12, 11), 36000};
    platform::setClock(&clock);
    // Every attempt to start another program returns false.
    platform::setProgramStarter([](const std::string&) { return false; });

    testsupport::ScriptedStudent student;
    student.then([](std::string_view what) {
        ASSERT_EQ(what, "frmLogo");
        shown<FrmLogo>("frmLogo")->Command1->click();
    });
    startUp();
    frmMainMenu().cmdPractice->click();
    FrmPracticeMenu& practice = frmPracticeMenu();

    for (int type = 4; type <= 7; ++type) {
        G.gRndSeed = 21;  // the lesson reseeds with -21
        auto lesson = geo::lessonRow(type)->make();
        // Drawing the same seeded problem beforehand gives the letter the lesson will accept, so
        // the scripted answer is right.
        const char letter = lessons::drawSeeded(*lesson, type, 21).correctLetter;
        // These scripted replies queue up before the click that starts the lesson, which then
        // consumes them in order.
        lessontest::answer(student, letter);
        lessontest::choose(student, 3);
        lessontest::proceed(student);
        lessontest::choose(student, 4);
        practice.chkProblem[type]->click();
        practice.cmdDoProblem->click();
        EXPECT_TRUE(student.finished()) << type;
        EXPECT_TRUE(practice.isVisible()) << type;
        // Each pass adds one record, so after type t there are t−3 records.
        ASSERT_EQ(G.gSessionRecordCount, type - 3);
        // One problem attempted and answered correctly, recorded for this type.
        EXPECT_EQ(G.gSessionRecords[type - 4].substr(12, 4), "990" + std::to_string(type));
        EXPECT_EQ(G.gSessionRecords[type - 4].substr(16, 6), "001001");
        EXPECT_EQ(G.gRndSeed, -3);
    }

    // Restores the globals changed above, so that later tests start clean.
    unloadFrmKW();
    unloadFrmMainMenu();
    overrideProgramFolder({});
    platform::setClock(nullptr);
    platform::setProgramStarter({});
}
