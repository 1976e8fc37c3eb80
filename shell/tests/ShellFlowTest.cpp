/*
 * Drives the program's shell end to end under GoogleTest: start-up through the logo, the settings
 * file that picks the record-keeping mode, the DPI warning, practice and test runs, and the
 * session records. Each test gets a fresh program state from the Shell fixture, which points the
 * program folder at a temporary directory, fixes the clock and replaces the program starter with a
 * recorder, and undoes these in TearDown. Modal forms are answered by a
 * testsupport::ScriptedStudent whose queued steps run in order as forms come up, and the steps
 * find their forms with shown() by object name. Lesson bodies are swapped for stubs with
 * overrideLessonProcedure, so a run sets the global counters in G directly and the assertions read
 * those counters, list widgets and the text drawn into picture boxes.
 */
#include "lessons/LessonRegistry.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "shell/InfoForms.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/TestMenu.h"
#include "shell/TestResults.h"

#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include "ShownForm.h"

#include <gtest/gtest.h>
#include <set>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace geo;

namespace {

// Wraps platform::DefaultRandom and counts only the calls to seedFromClock, through a counter the
// test owns, so a test can check how often start-up seeds the generator; next and reseed pass
// straight through uncounted.
class CountingRandom final : public platform::RandomSource {
public:
    // The pointer is kept, not the int: the counter it points at must stay alive as long as this
    // source is in use.
    explicit CountingRandom(int* seeds) : seeds_(seeds) {}
    float next() override { return inner_.next(); }
    void reseed(double x) override { inner_.reseed(x); }
    // Each clock seeding adds one to the caller's counter before seeding the wrapped generator.
    void seedFromClock(double s) override {
        ++*seeds_;
        inner_.seedFromClock(s);
    }

private:
    int* seeds_;
    platform::DefaultRandom inner_;
};

// Copies the text of each row of a list widget, top to bottom, so whole pages of results can be
// compared as plain vectors; an empty list gives an empty vector.
std::vector<std::string> listLines(QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

// Reads back what was printed: of the operations recorded on the box's drawing surface it keeps
// only the text ones, in drawing order, and drops their positions.
std::vector<std::string> printed(platform::PictureBox* box) {
    std::vector<std::string> texts;
    for (const auto& op : box->surface().ops())
        if (op.kind == platform::DrawKind::Text) texts.push_back(op.text);
    return texts;
}

class Shell : public ::testing::Test {
protected:
    // Every hook set here is cleared again in TearDown, so no clock, starter or folder override
    // carries into the next test.
    void SetUp() override {
        resetProgramState();
        // A temporary directory that could not be created leaves no folder to point the program
        // at, so the test stops here.
        ASSERT_TRUE(folder.isValid());
        overrideProgramFolder(folder.path().toStdString());
        platform::setClock(&clock);
        // The starter records each path the program asks to launch instead of launching it, and
        // returns false to the caller.
        platform::setProgramStarter([this](const std::string& path) {
            started.push_back(path);
            return false;
        });
    }
    void TearDown() override {
        // The test-menu backdrop is deleted only if a test left it loaded; the main menu and the
        // lesson form are unloaded through their own calls.
        if (frmTestMenuLoaded()) delete frmTestMenuLoaded();
        unloadFrmKW();
        unloadFrmMainMenu();
        // Lesson stubs, the folder override, the clock and the starter are set back to empty
        // values.
        clearLessonOverrides();
        overrideProgramFolder({});
        platform::setClock(nullptr);
        platform::setProgramStarter({});
    }

    // Start-up in mode 1 through the logo.
    FrmMainMenu& start() {
        // The single step answers the logo by clicking Command1; finished() then confirms that the
        // logo was the one form the student met during startUp.
        testsupport::ScriptedStudent student;
        student.then([](std::string_view what) {
            ASSERT_EQ(what, "frmLogo");
            shown<FrmLogo>("frmLogo")->Command1->click();
        });
        startUp();
        EXPECT_TRUE(student.finished());
        return frmMainMenu();
    }

    QTemporaryDir folder;
    // A fixed clock that moves only when a test calls advance(), so the timings written into
    // session records are exact.
    platform::FixedClock clock{QDate(2024, 12, 11), 36000};
    // Paths handed to the program starter, in call order.
    std::vector<std::string> started;
};

// Runs start-up with a counting random source installed; the logo step checks the logo's labels
// and that the main menu is still hidden while the logo waits. Afterwards the main menu must be up
// in mode 1 with the student-records items disabled and the session items enabled, the data path
// the temporary folder plus a slash, and the catalogue loaded: 33 types, ProblemIndex mapping area
// and position to a type number, 0 past an area's last entry, and an empty title at index 0.
TEST_F(Shell, StartUpInModeOneShowsTheLogoLoadsTheCatalogueAndSeeds) {
    int seeds = 0;
    platform::setRandomSource(std::make_unique<CountingRandom>(&seeds));
    testsupport::ScriptedStudent student;
    student.then([](std::string_view what) {
        ASSERT_EQ(what, "frmLogo");
        FrmLogo* logo = shown<FrmLogo>("frmLogo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->lblProgramName->text(), "Geometry");
        EXPECT_EQ(logo->Label2[0]->text(), "LARKMOOR SERIES");
        EXPECT_EQ(logo->Label1->text(), "Release 5.0");
        EXPECT_FALSE(frmMainMenu().isVisible());  // the menu shows only after the logo
        logo->Command1->click();
    });
    startUp();
    FrmMainMenu& menu = frmMainMenu();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.windowTitle(), "Zephvale Software Series");
    EXPECT_EQ(menu.Label1[1]->text(), "Geometry");
    EXPECT_EQ(menu.Label1[2]->text(), "Larkmoor Series");
    EXPECT_EQ(menu.mnuHelpAbout->text(), "&About Zephvale Geometry");
    EXPECT_FALSE(menu.mnuRecordsStudents->isEnabled());
    EXPECT_FALSE(menu.mnuRecordsRecords->isEnabled());
    EXPECT_TRUE(menu.mnuRecordsSessionSee->isEnabled());
    EXPECT_TRUE(menu.mnuRecordsSessionClear->isEnabled());
    EXPECT_EQ(G.gRecordMode, 1);
    EXPECT_EQ(G.gDataPath, folder.path().toStdString() + "/");
    EXPECT_EQ(G.gLessonLineWidth, 40);
    EXPECT_EQ(G.NumProblemTypes, 33);
    EXPECT_EQ(G.ProblemIndex[2][1], 4);
    EXPECT_EQ(G.ProblemIndex[5][7], 33);
    EXPECT_EQ(G.ProblemIndex[1][4], 0);
    EXPECT_EQ(G.ProblemTypeTitle[0], "");
    EXPECT_EQ(G.ProblemTypeTitle[28], "Arcs/angles (triangle in a circle)");
    // Exactly one clock seeding per start-up.
    EXPECT_EQ(seeds, 1);
    EXPECT_TRUE(G.gMenuActivated);
}

// The logo's close box is refused: the main menu stays hidden until "Click to Continue".
TEST_F(Shell, TheLogoOutlastsItsCloseBox) {
    // Set inside the close-box callback: true only if, after the close was pressed, the logo is
    // still visible and the main menu not yet.
    bool menuHiddenAfterClose = false;
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view what) {
        ASSERT_EQ(what, "frmLogo");
        FrmLogo* logo = shown<FrmLogo>("frmLogo");
        // pressCloseBoxThen presses the logo's close box and then runs the callback, which is what
        // finally answers the logo with Command1.
        testsupport::pressCloseBoxThen(logo, [&, logo] {
            menuHiddenAfterClose = !frmMainMenu().isVisible() && logo->isVisible();
            logo->Command1->click();
        });
    });
    startUp();
    EXPECT_TRUE(menuHiddenAfterClose);
    EXPECT_TRUE(student.finished());
    EXPECT_TRUE(frmMainMenu().isVisible());
}

// "Click to Continue" leaves the logo on screen until the main menu is up over it,
// so that no bare desktop shows between the two; then the logo goes and the main
// menu takes the keyboard.
TEST_F(Shell, TheLogoLeavesOnceTheMainMenuIsUpOverIt) {
    // Application-wide event filter that, when the main menu receives its Show event, notes
    // whether the logo is still a visible top-level window; it returns false so every event still
    // reaches its target.
    struct ShowWatcher : QObject {
        bool logoUpWhenMenuShown = false;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Show && watched->objectName() == "frmMainMenu")
                logoUpWhenMenuShown = shown<FrmLogo>("frmLogo") != nullptr;
            return false;
        }
    } watcher;
    // The filter sees only the events sent between install and remove, which bracket the whole
    // start-up.
    qApp->installEventFilter(&watcher);
    FrmMainMenu& menu = start();
    qApp->removeEventFilter(&watcher);
    EXPECT_TRUE(watcher.logoUpWhenMenuShown);
    // By the time start() returns, the logo is gone.
    EXPECT_EQ(shown<FrmLogo>("frmLogo"), nullptr);
    EXPECT_TRUE(menu.isVisible());
    // A window manager hands the focus on in its own time.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&menu));
}

// While the logo waits for its click, the main menu is built behind it (its
// window and the image it is painted into) but stays hidden: the click only
// has it shown.
TEST_F(Shell, TheMainMenuIsBuiltWhileTheLogoWaits) {
    // Three facts sampled while the logo still waits: the menu is hidden, its native window
    // exists, and its backing store is already sized to it.
    bool hidden = false, created = false, imageReady = false;
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view what) {
        ASSERT_EQ(what, "frmLogo");
        FrmLogo* logo = shown<FrmLogo>("frmLogo");
        // Waits until the logo is really exposed, plus a short pause, so the event loop has had
        // time to build the menu before it is sampled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(logo));
        QTest::qWait(50);  // the student reads the logo
        FrmMainMenu& menu = frmMainMenu();
        hidden = !menu.isVisible();
        created = menu.testAttribute(Qt::WA_WState_Created);
        imageReady = menu.backingStore() && menu.backingStore()->size() == menu.size();
        logo->Command1->click();
    });
    startUp();
    EXPECT_TRUE(student.finished());
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(created);
    EXPECT_TRUE(imageReady);
    EXPECT_TRUE(frmMainMenu().isVisible());
    EXPECT_EQ(shown<FrmLogo>("frmLogo"), nullptr);
}

// Only a missing file means mode 1 without a word; a file that names no mode,
// or two, gives mode 1 with the problem named.
TEST_F(Shell, RecordModeComesFromTheSettingsFileBesideTheProgram) {
    // Each case writes geometry.ini, or none, reads the setting and checks mode and problem text.
    // The table shows what the reader accepts: a leading BOM, CRLF line ends, a section header or
    // key in any case, blanks around the equals sign, a repeated line with the same value and no
    // final newline. A value outside 1 to 3, an empty value, a trailing comment, no RecordMode
    // line or two different values each give mode 1 with a problem.
    const std::string ini = folder.filePath("geometry.ini").toStdString();
    struct {
        const char* content;
        int mode;
        std::string problem;
    } cases[] = {
        {nullptr, 1, ""},
        {"RecordMode=2\n", 2, ""},
        {"[geometry]\nRecordMode = 3\n", 3, ""},
        {"\xEF\xBB\xBF[Geometry]\r\nrecordmode=2\r\n", 2, ""},  // as Notepad saves it
        {"RecordMode=2\nRecordMode=2\n", 2, ""},
        {"RecordMode=1", 1, ""},
        {"RecordMode=7\n", 1,
         ini + ": line 1, \"RecordMode=7\", names no record-keeping mode. RecordMode must be 1, 2 or 3."},
        {"RecordMode=\n", 1, ini + ": line 1, \"RecordMode=\", names no record-keeping mode."},
        {"RecordMode=2 ; the lab\n", 1, ini + ": line 1, \"RecordMode=2 ; the lab\", names no record-keeping mode."},
        {"", 1, ini + " names no record-keeping mode: it has no RecordMode line. RecordMode must be 1, 2 or 3."},
        {"[Geometry]\nRecordMode=3\nRecordMode=2\n", 1,
         ini + " names two record-keeping modes: line 2, \"RecordMode=3\", and line 3, \"RecordMode=2\". RecordMode "
               "must be 1, 2 or 3, given once."},
    };
    for (const auto& c : cases) {
        // Labels any failure with the file content, or with "no file".
        SCOPED_TRACE(c.content ? c.content : "no file");
        // Each case starts with no file, so an earlier case's file cannot leak into the "no file"
        // case.
        QFile::remove(folder.filePath("geometry.ini"));
        if (c.content) {
            QFile f(folder.filePath("geometry.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const RecordModeSetting setting = readRecordMode(folder.path().toStdString());
        EXPECT_EQ(setting.mode, c.mode);
        // find(...) == 0 checks only a prefix, so the reader may add more text after the fixed
        // part.
        if (c.problem.empty())
            EXPECT_EQ(setting.problem, "");
        else
            EXPECT_EQ(setting.problem.find(c.problem), 0u) << setting.problem;
    }
    // A pipe in the place of the file would hang the start-up: it is not read.
    QFile::remove(folder.filePath("geometry.ini"));
    // mkfifo creates a named pipe at the settings path; opening it for reading would block until a
    // writer appears.
    ASSERT_EQ(::mkfifo(folder.filePath("geometry.ini").toLocal8Bit().constData(), 0666), 0);
    // The read runs on its own thread so that a hang can be timed out after five seconds.
    auto mode = std::async(std::launch::async, [&] { return readRecordMode(folder.path().toStdString()); });
    // Opening the pipe for writing without blocking and closing it at once gives a waiting reader
    // end-of-file, which releases the hung read.
    if (mode.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the hung read end, so that the test fails rather than hangs.
        ::close(::open(folder.filePath("geometry.ini").toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK));
        // FAIL returns from the test; the future from std::async then waits in its destructor for
        // the read just released.
        FAIL() << "reading a pipe named geometry.ini did not return";
    }
    const RecordModeSetting fromPipe = mode.get();
    EXPECT_EQ(fromPipe.mode, 1);
    EXPECT_EQ(fromPipe.problem, "Cannot read " + ini + ": it is not a regular file.");
    QFile::remove(folder.filePath("geometry.ini"));
    // dataPathFor puts the data one folder above the program in mode 3 and in the program folder
    // itself in mode 2, both ending with a slash.
    EXPECT_EQ(dataPathFor("/opt/App/Geo", 3), "/opt/App/Geo/../");
    EXPECT_EQ(dataPathFor("/opt/App/Geo", 2), "/opt/App/Geo/");
}

// A geometry.ini that is there but names no mode is told before the logo, with
// what is wrong and that this run keeps no results; the run goes on in mode 1.
TEST_F(Shell, ASettingsFileThatNamesNoModeIsToldAtStartUp) {
    // Each case prepares the path, runs a full start-up and checks that at most one message box
    // appeared, all of them before the logo, holding the problem, a blank line and a fixed note on
    // mode 1.
    const QString ini = folder.filePath("geometry.ini");
    struct {
        const char* what;
        std::function<void()> make;
        std::string says;  // empty: no message
    } cases[] = {
        {"no file", [] {}, ""},
        {"mode 1", [&] {
             QFile f(ini);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("RecordMode=1\n");
         },
         ""},
        {"a value that is no mode", [&] {
             QFile f(ini);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("RecordMode=4\n");
         },
         ini.toStdString() + ": line 1, \"RecordMode=4\", names no record-keeping mode. RecordMode must be 1, 2 or 3."},
        {"a folder", [&] { QDir().mkdir(ini); }, "Cannot read " + ini.toStdString() + ": it is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // State and the message-box log are cleared per case, and both a file and a folder at the
        // path are removed, since the previous case may have left either.
        resetProgramState();
        platform::clearShownMessageBoxes();
        QFile::remove(ini);
        QDir().rmdir(ini);
        // Prepares this case's file or folder; the "no file" case does nothing.
        c.make();
        std::size_t boxesBeforeLogo = 0;
        testsupport::ScriptedStudent student;
        student.then([&](std::string_view what) {
            ASSERT_EQ(what, "frmLogo");
            boxesBeforeLogo = platform::shownMessageBoxes().size();
            shown<FrmLogo>("frmLogo")->Command1->click();
        });
        startUp();
        EXPECT_TRUE(student.finished());
        EXPECT_EQ(G.gRecordMode, 1);
        const auto& boxes = platform::shownMessageBoxes();
        ASSERT_EQ(boxes.size(), c.says.empty() ? 0u : 1u);
        // Counting boxes when the logo comes up and comparing with the final count shows none
        // appeared after the logo.
        EXPECT_EQ(boxesBeforeLogo, boxes.size());
        if (!c.says.empty()) {
            EXPECT_EQ(boxes[0].prompt, c.says + "\r\n\r\nThis run of the program keeps no student results: it goes on "
                                                "in record-keeping mode 1, without a login, until geometry.ini names "
                                                "the mode.");
            EXPECT_EQ(boxes[0].style, platform::vbExclamation);
        }
        // The main menu is unloaded so the next case's startUp builds it again.
        unloadFrmMainMenu();
    }
    QDir().rmdir(ini);
}

// Start-up runs at four DPI values with OS version 6.1; only 101 and 120, above 100, must bring up
// frmDPIAlert after the logo has gone, with the option and instruction for index 3. Each run then
// goes to practice and back, where the student has no step left for a second alert.
TEST_F(Shell, DisplayWarningOnlyAboveOneHundredDpiAndOnlyOnce) {
    for (int dpi : {96, 100, 101, 120}) {
        SCOPED_TRACE(dpi);
        resetProgramState();
        platform::overrideScreenDpi(dpi);
        platform::overrideOsVersion("Windows 6.1.7601");
        testsupport::ScriptedStudent student;
        // The first step answers the logo whatever name it is handed; the alert step is queued
        // only when the DPI is above 100.
        student.then([](std::string_view) { shown<FrmLogo>("frmLogo")->Command1->click(); });
        if (dpi > 100)
            student.then([](std::string_view what) {
                ASSERT_EQ(what, "frmDPIAlert");
                EXPECT_EQ(shown<FrmLogo>("frmLogo"), nullptr);  // the warning shows alone
                auto* alert = shown<FrmDPIAlert>("frmDPIAlert");
                EXPECT_TRUE(alert->optWinVersion[3]->isChecked());
                EXPECT_EQ(alert->lblTop->text().toStdString(), dpiInstructionText(3));
                alert->cmdClose->click();
            });
        startUp();
        EXPECT_TRUE(student.finished());
        // Version 6.1 maps to gWindowsVersion "7" at every DPI.
        EXPECT_EQ(G.gWindowsVersion, "7");
        // Back from practice: no second warning (an unanswered modal would throw).
        frmMainMenu().cmdPractice->click();
        frmPracticeMenu().cmdMainMenu->click();
        EXPECT_TRUE(frmMainMenu().isVisible());
        unloadFrmMainMenu();
    }
}

// After the Exit click under expectProgramEnds, this process's recorder still holds no launch;
// calling cmdExit_Click directly throws ProgramEnded here and leaves one launch recorded: the
// series menu in the folder above the program's.
TEST_F(Shell, ExitStartsTheSeriesMenuAndEnds) {
    FrmMainMenu& menu = start();
    testsupport::expectProgramEnds([&] { menu.cmdExit->click(); });
    EXPECT_TRUE(started.empty());  // what the child process started stays there
    EXPECT_THROW(menu.cmdExit_Click(), platform::ProgramEnded);
    ASSERT_EQ(started.size(), 1u);
    // The path is the program folder plus "/../", not resolved.
    EXPECT_EQ(started[0], folder.path().toStdString() + "/../ZephvaleMenu.exe");
}

// Do Problem with nothing ticked gives the one message. Ticking 5 and then 12 leaves only 12, and
// clicking 12 again leaves it ticked, so exactly one of the 33 boxes is checked and mSelectedType
// follows it.
TEST_F(Shell, PracticeMenuKeepsExactlyOneChoice) {
    overrideLessonProcedure(5, [] {});
    overrideLessonProcedure(12, [] {});
    FrmMainMenu& menu = start();
    menu.cmdPractice->click();
    FrmPracticeMenu& practice = frmPracticeMenu();
    EXPECT_TRUE(practice.isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(practice.windowTitle(), "Geometry");
    practice.cmdDoProblem->click();
    ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::shownMessageBoxes()[0].prompt, "You must select a problem");

    practice.chkProblem[5]->click();
    practice.chkProblem[12]->click();
    EXPECT_FALSE(practice.chkProblem[5]->isChecked());
    EXPECT_TRUE(practice.chkProblem[12]->isChecked());
    practice.chkProblem[12]->click();
    EXPECT_TRUE(practice.chkProblem[12]->isChecked());
    EXPECT_EQ(practice.mSelectedType, 12);
    int ticked = 0;
    for (int k = 1; k <= 33; ++k) ticked += practice.chkProblem[k]->isChecked();
    EXPECT_EQ(ticked, 1);
}

// The stub lesson checks what a practice run must set up: the lesson form loaded and shown, the
// practice menu hidden and both counters zeroed. It then spends 75 s on the fixed clock and
// reports 3 attempted and 2 correct; with toMainMenu set it also asks to go back to the main menu.
TEST_F(Shell, APracticeRunIsTimedRecordedAndReturns) {
    int calls = 0;
    bool toMainMenu = false;
    auto lesson = [&] {
        ++calls;
        EXPECT_TRUE(frmKWLoaded());
        EXPECT_TRUE(frmKW().isVisible());
        EXPECT_FALSE(frmPracticeMenu().isVisible());
        EXPECT_EQ(G.gPracticeAttempted, 0);
        EXPECT_EQ(G.gTestProblemCount, 0);
        clock.advance(75);
        G.gPracticeAttempted = 3;
        G.gPracticeCorrect = 2;
        if (toMainMenu) G.gBackToMainMenu = 1;
    };
    overrideLessonProcedure(5, lesson);
    overrideLessonProcedure(6, lesson);
    FrmMainMenu& menu = start();
    menu.cmdPractice->click();
    FrmPracticeMenu& practice = frmPracticeMenu();
    practice.chkProblem[6]->click();
    practice.cmdDoProblem->click();
    // After one run the chosen type is in gProblemType, the practice menu is back, the lesson form
    // unloaded and one session record added.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(G.gProblemType, 6);
    EXPECT_TRUE(practice.isVisible());
    EXPECT_FALSE(frmKWLoaded());
    ASSERT_EQ(G.gSessionRecordCount, 1);
    // At the offsets the test run checks below, this record holds 9906 at 12, then 003 attempted
    // at 16 and 002 correct at 19, the stub's counts.
    EXPECT_EQ(G.gSessionRecords[0], "K3000012112499060030020" "02");

    // Leaving for the main menu: the record is stored, then the main menu returns.
    toMainMenu = true;
    // With toMainMenu set, the second run still stores its record, clears gBackToMainMenu and
    // lands on the main menu instead of the practice menu.
    practice.chkProblem[5]->click();
    practice.cmdDoProblem->click();
    EXPECT_EQ(G.gSessionRecordCount, 2);
    EXPECT_EQ(G.gBackToMainMenu, 0);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(practice.isVisible());
    // The practice menu kept the last choice; Enter starts it again, Esc returns.
    menu.cmdPractice->click();
    // Reopening practice keeps the previous tick, so Enter on the ticked box reruns type 5 as the
    // third lesson call and leaves the practice menu up; Esc goes back to the main menu.
    EXPECT_TRUE(practice.chkProblem[5]->isChecked());
    toMainMenu = false;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(practice.chkProblem[5], &enter);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(practice.isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    QApplication::sendEvent(practice.chkProblem[5], &esc);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(practice.isVisible());
    // Enter presses the main menu's focused button.
    menu.cmdPractice->setFocus();
    // A Return sent to the focused main-menu button acts like its click.
    QKeyEvent enterOnMenu(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(menu.cmdPractice, &enterOnMenu);
    EXPECT_TRUE(practice.isVisible());
    EXPECT_FALSE(menu.isVisible());
}

// Type 40 has no lesson; dispatch must end the program with ProgramEnded whose message contains
// the routine name passed in.
TEST_F(Shell, ATypeWithoutALessonEndsTheProgramNamingTheRoutine) {
    try {
        dispatchLesson("RunTest", 40);
        FAIL();
    } catch (const platform::ProgramEnded& e) {
        EXPECT_NE(std::string(e.what()).find("RunTest"), std::string::npos);
    }
}

// A stub lesson in test mode: answers A; the correct answer is A for odd types.
void stubTestLesson() {
    // Answers are stored from index 1, the count being incremented before use; the type is kept as
    // decimal text for the results to read back.
    EXPECT_NE(G.gTestProblemCount, 0);
    const int i = ++G.gTestAnswerCount;
    G.gTestStudentAnswer[i] = "A";
    G.gTestCorrectAnswer[i] = G.gProblemType % 2 ? "A" : "B";
    G.gTestProblemType[i] = std::to_string(G.gProblemType);
}

// The backdrop starts a 250 ms timer; instead of waiting, the test calls Timer1_Timer itself, and
// the whole modal sequence of test dialog, results, Show Again and results again runs inside that
// call, driven by the three steps queued below.
TEST_F(Shell, AWholeTestWithResultsSkillAnalysisAndShowAgain) {
    for (int t = 1; t <= 33; ++t) overrideLessonProcedure(t, stubTestLesson);
    FrmMainMenu& menu = start();
    menu.cmdTest->click();
    FrmTestMenu* backdrop = frmTestMenuLoaded();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->Timer1.isActive());
    EXPECT_EQ(backdrop->Timer1.interval(), 250);
    EXPECT_FALSE(menu.isVisible());

    testsupport::ScriptedStudent student;
    student.then([](std::string_view what) {
        ASSERT_EQ(what, "frmTestMnu2");
        auto* dialog = shown<FrmTestMnu2>("frmTestMnu2");
        EXPECT_TRUE(dialog->txtNumProbs[1]->isVisible());
        // Choosing by area hides the single total box and shows the five area boxes, indices 2 to
        // 6.
        dialog->optTest[2]->click();
        EXPECT_FALSE(dialog->txtNumProbs[1]->isVisible());
        EXPECT_TRUE(dialog->txtNumProbs[6]->isVisible());
        // By box index: 3 for area 1, blank for areas 2 and 4, 0 for area 3 and 1 for area 5,
        // giving 4 problems; a blank box counts as none, and slots 0 and 1 are unused.
        const char* entries[] = {"", "", "3", "", "0", "", "1"};
        for (int i = 2; i <= 6; ++i) dialog->txtNumProbs[i]->setText(entries[i]);
        dialog->cmdStart->click();
    });
    std::vector<std::string> firstShowing;
    student.then([&](std::string_view what) {
        ASSERT_EQ(what, "frmTestResults");
        auto* results = shown<FrmTestResults>("frmTestResults");
        firstShowing = listLines(results->List1);
        // Types 1 to 3 and one of 27 to 33: the odd types are answered correctly.
        const int c = 2 + (std::stoi(G.gTestProblemType[4]) % 2);
        // Worked: with types 1, 2, 3 and one from 27 to 33, types 1 and 3 score, plus the fourth
        // if odd, so c is 2 or 3 and the percent 25*c is 50 or 75.
        EXPECT_EQ(G.gTestNumAttempted, 4);
        EXPECT_EQ(G.gTestNumCorrect, c);
        EXPECT_EQ(printed(results->picSummary),
                  (std::vector<std::string>{" Number of problems:   4", " Number correct:       " + std::to_string(c),
                                            " Percent correct:     " + std::to_string(25 * c)}));
        // Proceed turns to the skill page: the list hides and Show Again appears.
        results->cmdProceed->click();
        EXPECT_FALSE(results->List1->isVisible());
        EXPECT_TRUE(results->cmdShowAgain->isVisible());
        auto rows = printed(results->picSkillResults);
        // The skill table prints 28 texts, read as row*4 + column; row 1, column 1 reads 3 for
        // types 1 to 3, and row 2, column 3 shows "----" for an area with no problems.
        ASSERT_EQ(rows.size(), 28u);
        EXPECT_EQ(rows[0], "Arithmetic skills");
        EXPECT_EQ(rows[4 * 1 + 1], "3");     // reading comprehension: types 1 to 3
        EXPECT_EQ(rows[4 * 2 + 3], "----");  // no triangles in this test
        // The lists of problem types in the legend start in one column, whatever the name before them.
        std::set<double> listColumns;
        // Collects the x of each legend text that starts with "Problem Types"; seven lists at a
        // single x means they line up.
        int lists = 0;
        for (const auto& op : results->picSkillSummary->surface().ops())
            if (op.kind == platform::DrawKind::Text && op.text.rfind("Problem Types", 0) == 0) {
                listColumns.insert(op.x);
                ++lists;
            }
        EXPECT_EQ(lists, 7);
        EXPECT_EQ(listColumns.size(), 1u);
        results->cmdShowAgain->click();
    });
    student.then([&](std::string_view what) {
        ASSERT_EQ(what, "frmTestResults");
        auto* results = shown<FrmTestResults>("frmTestResults");
        // Show Again reopens the results on the list page with the same four lines.
        EXPECT_TRUE(results->List1->isVisible());  // opens on page 1 again
        EXPECT_EQ(listLines(results->List1), firstShowing);
        // 130 s pass before leaving, so the record's time field below is known.
        clock.advance(130);
        results->cmdProceed->click();
        results->cmdMainMenu->click();
    });
    // Runs the whole test synchronously through the scripted steps.
    backdrop->Timer1_Timer();
    EXPECT_TRUE(student.finished());

    ASSERT_EQ(firstShowing.size(), 4u);
    std::vector<int> types;
    for (int i = 1; i <= 4; ++i) types.push_back(std::stoi(G.gTestProblemType[i]));
    // The first three drawn types are area 1's three in some order, the fourth one of area 5's.
    EXPECT_EQ(std::set<int>(types.begin(), types.begin() + 3), (std::set<int>{1, 2, 3}));
    EXPECT_GE(types[3], 27);
    EXPECT_LE(types[3], 33);
    // After returning: test counters cleared, test mode off, backdrop unloaded, main menu visible
    // and one record stored.
    EXPECT_EQ(G.gTestProblemCount, 0);
    EXPECT_FALSE(G.gTestMode);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(frmTestMenuLoaded(), nullptr);
    ASSERT_EQ(G.gSessionRecordCount, 1);
    const std::string& record = G.gSessionRecords[0];
    // As the session list also shows, 98 at offset 12 marks a test record where a practice record
    // has 99 and the type; attempted follows at 16, correct at 19 and time at 22.
    EXPECT_EQ(record.substr(12, 4), "9800");
    EXPECT_EQ(record.substr(16, 3), "004");
    EXPECT_EQ(std::stoi(record.substr(19, 3)), G.gTestNumCorrect);
    EXPECT_EQ(record.substr(22, 3), "003");  // 130 s spent on the results
}

// Each case fills a fresh dialog, presses Start and expects either one "Geometry Test" message
// with the dialog still open, or no message, the dialog closed and gTestNumProbs set.
TEST_F(Shell, TestMenuEntriesAndTheirMessages) {
    for (int t = 1; t <= 33; ++t) overrideLessonProcedure(t, stubTestLesson);
    start();
    const std::string range = "The number of problems in the test must be between 1 and 33";
    const std::string areas = "An invalid number of problems was entered for one or more problem set areas";
    struct {
        std::vector<const char*> entries;  // one entry: all areas; five: by area
        std::string message;
        int problems;
    } cases[] = {
        {{"0"}, range, 0},
        {{"34"}, range, 0},
        {{""}, range, 0},
        {{"70000"}, range, 0},  // beyond a 16-bit integer: out of range, never wrapped
        {{"33"}, "", 33},
        {{"2.5"}, "", 2},
        {{"3.5"}, "", 4},
        {{"5 apples"}, "", 5},
        {{"0", "0", "0", "0", "0"}, range, 0},
        {{"4", "0", "0", "0", "0"}, areas, 0},
        {{"1", "-1", "0", "0", "0"}, areas, 0},
        {{"1", "0", "0", "0", "99999"}, areas, 0},
        {{"3", "8", "8", "7", "7"}, "", 33},
    };
    // The total must be 1 to 33; a half is rounded to the even number, 2.5 to 2 and 3.5 to 4;
    // leading digits are read before trailing text; 70000 is refused. By area, a box over its
    // maximum or below zero gives the areas message, while all zeros fail the range rule.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries[0]);
        platform::clearShownMessageBoxes();
        FrmTestMnu2 dialog;
        dialog.Form_Load();
        // One entry fills the total box; five switch to by-area first and fill boxes 2 to 6.
        if (c.entries.size() == 1) {
            dialog.txtNumProbs[1]->setText(c.entries[0]);
        } else {
            dialog.optTest[2]->click();
            for (int i = 0; i < 5; ++i) dialog.txtNumProbs[i + 2]->setText(c.entries[i]);
        }
        // Shown before Start, so isVisible afterwards tells whether Start closed it.
        dialog.show();
        dialog.cmdStart->click();
        if (c.message.empty()) {
            EXPECT_TRUE(platform::shownMessageBoxes().empty());
            EXPECT_EQ(G.gTestNumProbs, c.problems);
            EXPECT_FALSE(dialog.isVisible());
        } else {
            ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
            EXPECT_EQ(platform::shownMessageBoxes()[0].prompt, c.message);
            EXPECT_EQ(platform::shownMessageBoxes()[0].title, "Geometry Test");
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}

// Every type can be chosen for practice, and the test menu shows the limits it applies.
TEST_F(Shell, EveryTypeIsOfferedAndTheLimitsShown) {
    // All 33 practice boxes are enabled, and the dialog's max labels read 33 in total and 3, 8, 8,
    // 7, 7 by area, which add up to 33.
    FrmMainMenu& menu = start();
    menu.cmdPractice->click();
    for (int k = 1; k <= 33; ++k) EXPECT_TRUE(frmPracticeMenu().chkProblem[k]->isEnabled()) << k;
    FrmTestMnu2 dialog;
    dialog.Form_Load();
    std::vector<std::string> limits;
    for (int i = 1; i <= 6; ++i) limits.push_back(dialog.lblNumProbsMax[i]->text().toStdString());
    EXPECT_EQ(limits, (std::vector<std::string>{"(Max: 33)", "(Max: 3)", "(Max: 8)", "(Max: 8)", "(Max: 7)", "(Max: 7)"}));
}

// By keys alone: the number box has the focus, Enter starts the test; each page
// of the results opens with its way on focused, not the list: Enter or Esc on
// the first page turns to the analysis (never the hidden "Return to Main
// Menu"), and Enter or Esc on the second returns to the main menu.
TEST_F(Shell, ATestByTheKeyboard) {
    for (int t = 1; t <= 33; ++t) overrideLessonProcedure(t, stubTestLesson);
    FrmMainMenu& menu = start();
    // Sends a bare key press straight to a widget, with no text attached.
    auto press = [](QWidget* target, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    // The whole sequence runs once with Return and once with Escape, each time opening the test
    // menu afresh from the main menu.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        menu.cmdTest->click();
        testsupport::ScriptedStudent student;
        student.then([&](std::string_view what) {
            ASSERT_EQ(what, "frmTestMnu2");
            auto* dialog = shown<FrmTestMnu2>("frmTestMnu2");
            // The total box must hold focus when the dialog opens, so typing a count and pressing
            // Return starts the test.
            ASSERT_EQ(dialog->focusWidget(), dialog->txtNumProbs[1]);
            dialog->txtNumProbs[1]->setText("2");
            press(dialog->txtNumProbs[1], Qt::Key_Return);
        });
        bool turnedToTheAnalysis = false;
        student.then([&](std::string_view what) {
            ASSERT_EQ(what, "frmTestResults");
            auto* results = shown<FrmTestResults>("frmTestResults");
            // Proceed is focused on the first page, so the key turns to the analysis; then Main
            // Menu must hold focus, so the second key leaves.
            ASSERT_EQ(results->focusWidget(), results->cmdProceed);
            press(results->focusWidget(), key);
            turnedToTheAnalysis = results->isVisible() && results->Label3->isVisible() && results->List1->isHidden();
            ASSERT_EQ(results->focusWidget(), results->cmdMainMenu);
            press(results->focusWidget(), key);
        });
        // Runs the test directly through the timer slot.
        frmTestMenuLoaded()->Timer1_Timer();
        EXPECT_TRUE(student.finished()) << key;
        EXPECT_TRUE(turnedToTheAnalysis) << key;
        // Leaving from the analysis must not leave the show-again flag set.
        EXPECT_EQ(G.gShowResultsAgain, 0) << key;
        EXPECT_EQ(G.gTestNumAttempted, 2) << key;
        EXPECT_TRUE(menu.isVisible()) << key;
    }
}

// For each case BuildTestList fills mTestList; no type may repeat, scope 1 must draw counts[1]
// types, and scope 2 must draw counts[a] types from area a's range in area order. counts[0] is
// unused.
TEST_F(Shell, TestListDrawsDistinctTypesPerArea) {
    for (int t = 1; t <= 33; ++t) overrideLessonProcedure(t, stubTestLesson);
    start();
    struct {
        int scope;
        std::array<int, 6> counts;
    } cases[] = {{1, {0, 33}}, {1, {0, 5}}, {2, {0, 3, 0, 0, 0, 1}}, {2, {0, 1, 8, 2, 7, 3}}};
    for (const auto& c : cases) {
        FrmTestMenu backdrop;
        G.gTestScope = c.scope;
        for (int a = 1; a <= 5; ++a) G.gSectionProblemCount[a] = c.counts[a];
        backdrop.BuildTestList();
        std::vector<int> types;
        // Two characters per type, so a list of n types is 2n long.
        for (std::size_t i = 0; i < backdrop.mTestList.size(); i += 2) types.push_back(std::stoi(backdrop.mTestList.substr(i, 2)));
        EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), types.size()) << backdrop.mTestList;
        if (c.scope == 1) {
            EXPECT_EQ(static_cast<int>(types.size()), c.counts[1]);
            continue;
        }
        // By area, area 1 first.
        std::size_t k = 0;
        for (int a = 1; a <= 5; ++a)
            for (int j = 0; j < c.counts[a]; ++j, ++k) {
                ASSERT_LT(k, types.size());
                // Area a's types are taken to run from its first to its last ProblemIndex entry.
                EXPECT_GE(types[k], G.ProblemIndex[a][1]);
                EXPECT_LE(types[k], G.ProblemIndex[a][G.SectionSize[a]]);
            }
        // Every drawn type is accounted for by the areas, with none left over.
        EXPECT_EQ(k, types.size());
    }
}

// Menu on the test dialog goes straight back: main menu visible, the back flag cleared and no
// session record written.
TEST_F(Shell, ReturnToMainMenuFromTheTestMenu) {
    FrmMainMenu& menu = start();
    menu.cmdTest->click();
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) { shown<FrmTestMnu2>("frmTestMnu2")->cmdMenu->click(); });
    frmTestMenuLoaded()->Timer1_Timer();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(G.gBackToMainMenu, 0);
    EXPECT_EQ(G.gSessionRecordCount, 0);
}

TEST_F(Shell, SessionRecordsListAndClear) {
    FrmMainMenu& menu = start();
    // Opens the session list through the menu action, copies its lines and closes it with Main
    // Menu.
    auto see = [&] {
        std::vector<std::string> lines;
        testsupport::ScriptedStudent student;
        student.then([&](std::string_view what) {
            ASSERT_EQ(what, "frmSessionResults");
            auto* list = shown<FrmSessionResults>("frmSessionResults");
            EXPECT_EQ(list->windowTitle(), "Geometry");
            lines = listLines(list->lstSessionResults);
            list->cmdMainMenu->click();
        });
        menu.mnuRecordsSessionSee->trigger();
        return lines;
    };
    EXPECT_EQ(see(), std::vector<std::string>{"There are no records"});
    // Two records put straight into the globals: a practice record for type 5 and a test record.
    G.gSessionRecords = {"K3000012112499050120090" "14", "K3000012112498000030020" "05"};
    G.gSessionRecordCount = 2;
    const auto lines = see();
    ASSERT_EQ(lines.size(), 2u);
    // Description padded to 32, then fields of 3 after two and three blanks.
    EXPECT_EQ(lines[0], std::string("  05  Fractions: Comparisons    ") + "  " + " 12" + "   " + "  9" + "   " + " 75");
    // 2 of 3 shows 66, so the percentage is cut, not rounded; 9 of 12 above gives 75.
    EXPECT_EQ(lines[1], std::string("Test  Various problem types     ") + "  " + "  3" + "   " + "  2" + "   " + " 66");

    // A record with nothing attempted shows no percentage instead of dividing by zero.
    EXPECT_EQ(sessionResultLine("K3000012112499070000000" "01"),
              std::string("  07  Arithmetic Comparisons    ") + "  " + "  0" + "   " + "  0" + "   " + "   ");
    // A title that fills the description is cut at 32 characters.
    EXPECT_EQ(sessionResultLine("K3000012112499270030010" "01").substr(0, 34),
              "  27  Proportion (length,area,vo  ");

    // The queued vbNo answers the next box, so both records remain; the box offers Yes, No and
    // Cancel with the second button as default.
    testsupport::answerMessageBoxes({platform::vbNo});
    menu.mnuRecordsSessionClear->trigger();
    EXPECT_EQ(G.gSessionRecordCount, 2);
    EXPECT_EQ(platform::shownMessageBoxes().back().prompt, "Are you sure you want to clear this session's records?");
    EXPECT_EQ(platform::shownMessageBoxes().back().title, "Clear Session Records");
    EXPECT_EQ(platform::shownMessageBoxes().back().style, platform::vbYesNoCancel | platform::vbDefaultButton2);
    {
        // The real box, answered by Enter and then by Esc, keeps them.
        testsupport::KeysAtMessageBoxes keys({Qt::Key_Return, Qt::Key_Escape});
        // Real boxes answered by keys: Return takes the default, No, and Escape gives Cancel, and
        // neither clears.
        menu.mnuRecordsSessionClear->trigger();
        menu.mnuRecordsSessionClear->trigger();
        EXPECT_EQ(G.gSessionRecordCount, 2);
        ASSERT_EQ(keys.answered().size(), 2u);
        EXPECT_EQ(keys.answered()[0].pressed, "No");
        EXPECT_EQ(keys.answered()[1].pressed, "Cancel");
    }
    // Only Yes clears: the count drops to 0 and the list again reads "There are no records".
    testsupport::answerMessageBoxes({platform::vbYes});
    menu.mnuRecordsSessionClear->trigger();
    EXPECT_EQ(G.gSessionRecordCount, 0);
    EXPECT_EQ(see(), std::vector<std::string>{"There are no records"});
}

}  // namespace
