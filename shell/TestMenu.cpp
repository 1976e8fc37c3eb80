/*
 * Runs test mode. A backdrop form kept off the task bar opens the modal setup dialog from its
 * timer once loaded; the dialog leaves its choice in the shared state (scope, count per area,
 * total, or the flag to go back). The backdrop then shows the main menu, or builds a list of
 * two-digit type numbers, runs each type's lesson in turn, shows the results as often as asked,
 * stores one test record, and deletes itself.
 */
#include "shell/TestMenu.h"

#include "lessons/LessonRegistry.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Wait.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "shell/MainMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/SessionRecords.h"
#include "shell/TestResults.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace geo {

using kit::Twips;
using platform::RGB;

namespace {
// The test menu loadFrmTestMenu last made, or null once that one has finished.
FrmTestMenu* backdrop = nullptr;
const char* const kTestTitle = "Geometry Test";

std::string twoDigits(int type) {
    // Adding 100 pads to two digits: type 7 gives "107" and so "07", so RunTest can slice the list
    // two characters at a time.
    const std::string s = std::to_string(type + 100);
    return s.substr(s.size() - 2);
}
}  // namespace

// Rounds what vb::Val reads to a whole number (halves to even under the default rounding mode, so
// "2.5" gives 2). A result not finite or beyond 1e15 becomes 10^12, above every limit
// cmdStart_Click checks, so it is refused as out of range instead of reaching the cast.
long long entryNumber(const std::string& text) {
    const double v = std::nearbyint(vb::Val(text));
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 1000000000000LL;
    return static_cast<long long>(v);
}

FrmTestMenu::FrmTestMenu() : kit::Form("frmTestMenu", kit::OffTaskBar) {
    kit::setBackground(this, RGB(192, 255, 255));
    Timer1.setInterval(250);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void FrmTestMenu::Form_Load() {
    setOuterTwips(13380, 10635);
    CenterForm(this);
    setWindowTitle("Geometry");
    // The timer fires from the event loop after Form_Load has returned, so the caller finishes
    // loading before the setup dialog runs.
    Timer1.start();
}

void FrmTestMenu::Timer1_Timer() {
    // Stopped first because the timer repeats and could fire again while the modal dialog runs.
    Timer1.stop();
    {
        // The dialog lives only in this block, so it is destroyed before the test starts.
        FrmTestMnu2 dialog;
        dialog.Form_Load();
        platform::runModal(&dialog, "frmTestMnu2");
    }
    // Form_Load set gTestNumProbs to 0 and only a passed Start changes it; that, or the Return
    // button's flag, leads back to the main menu.
    if (G.gTestNumProbs < 1 || G.gBackToMainMenu == 1) {
        G.gBackToMainMenu = 0;
        frmMainMenu().show();
    } else {
        G.gTestMode = true;
        RunTest();
        G.gTestMode = false;
        if (frmKWLoaded()) frmKW().lblPracticeResults->setVisible(true);
    }
    // Cleared only if it still names this form, so a test menu loaded since stays recorded;
    // deleteLater frees the form once control is back in the event loop.
    if (backdrop == this) backdrop = nullptr;
    hide();
    deleteLater();
}

void FrmTestMenu::RunTest() {
    BuildTestList();
    G.gTestAnswerCount = 0;
    G.gTestProblemCount = G.gTestNumProbs;
    // Taken once, so the stored record's minutes span the whole test.
    G.gStartTime = wholeSecondsNow();
    for (int n = 1; n <= G.gTestProblemCount; ++n) {
        G.gTestProblemNumber = n;
        // Each problem takes its two characters of the list: with "0412", problem 1 is type 4 and
        // problem 2 is type 12.
        G.gProblemType = std::stoi(mTestList.substr(2 * (n - 1), 2));
        frmKW().show();
        G.gTryAgain = 0;
        G.gPracticeAttempted = 0;
        G.gPracticeCorrect = 0;
        dispatchLesson("RunTest", G.gProblemType);
        unloadFrmKW();
    }
    // Shown at least once, then again while gShowResultsAgain comes back as 1.
    do {
        // Only the results' own buttons ask for another showing.
        G.gShowResultsAgain = 0;
        FrmTestResults results;
        results.Form_Load();
        platform::runModal(&results, "frmTestResults");
    } while (G.gShowResultsAgain == 1);
    // The test's totals go through the practice counters into one record of the test kind with
    // problem type 0.
    G.gPracticeAttempted = G.gTestNumAttempted;
    G.gPracticeCorrect = G.gTestNumCorrect;
    StoreSessionRecord(kTestKind, 0, G.gPracticeAttempted, G.gPracticeCorrect);
    G.gTestProblemCount = 0;
    frmMainMenu().show();
}

// Scope 1 draws gSectionProblemCount[1] types from all types; scope 2 draws positions within each
// area with a count above 0 and maps them through ProblemIndex to type numbers. RandRoutine's
// picks are read from gRandList from index 1: area 2 with count 2 and picks 3, 1 adds types 6 and
// 4, giving "0604".
void FrmTestMenu::BuildTestList() {
    if (G.gTestScope == 1) {
        RandRoutine(G.gSectionProblemCount[1], G.NumProblemTypes);
        mTestList.clear();
        for (int i = 1; i <= G.gSectionProblemCount[1]; ++i) mTestList += twoDigits(G.gRandList[i]);
    } else if (G.gTestScope == 2) {
        mTestList.clear();
        for (int a = 1; a <= 5; ++a) {
            if (G.gSectionProblemCount[a] <= 0) continue;
            RandRoutine(G.gSectionProblemCount[a], G.SectionSize[a]);
            for (int j = 1; j <= G.gSectionProblemCount[a]; ++j) mTestList += twoDigits(G.ProblemIndex[a][G.gRandList[j]]);
        }
    }
}

void FrmTestMenu::AppendRecordToFile(const std::string& record) { geo::AppendRecordToFile(record); }

FrmTestMenu& loadFrmTestMenu() {
    // Made on the heap; Timer1_Timer later deletes it with deleteLater.
    backdrop = new FrmTestMenu();
    backdrop->Form_Load();
    return *backdrop;
}

FrmTestMenu* frmTestMenuLoaded() { return backdrop; }

FrmTestMnu2::FrmTestMnu2() : kit::Form("frmTestMnu2", kit::OffTaskBar) {
    setWindowTitle("Test Menu");
    kit::setBackground(this, RGB(255, 255, 192));
    setClientTwips(9405, 7125);
    const platform::FontSpec small{"MS Sans Serif", 9.75, true};
    const platform::FontSpec big{"MS Sans Serif", 12, true};
    Frame1 = kit::frame(this, "Frame1", "Type of Test", Twips{1920, 390, 5175, 1695}, small);
    optTest[1] = kit::option(Frame1, "optTest(1)", "Do problems randomly selected from all problem set areas",
                             Twips{360, 360, 4335, 495}, small);
    optTest[2] = kit::option(Frame1, "optTest(2)", "Do problems randomly selected from specific problem set areas",
                             Twips{360, 960, 4455, 495}, small);
    for (int i = 1; i <= 2; ++i) {
        optTest[i]->setStyleSheet("QRadioButton { spacing: 6px; }");
        // Only the button turning on calls optTest_Click, so a switch between the two is handled
        // once, not also for the one turning off.
        connect(optTest[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optTest_Click(i);
        });
    }
    Frame2 = kit::frame(this, "Frame2", "Number of Problems in Test", Twips{1200, 2400, 6615, 3015}, small);
    static const char* const desc[7] = {"",
                                        "From: All problem set areas",
                                        "Fundamental Material",
                                        "Straight Line Figures, Arith. Review",
                                        "Figures Involving Triangles",
                                        "Figures Involving Parallels",
                                        "Figures involving circles, polygons"};
    for (int i = 1; i <= 6; ++i) {
        const std::string n = "(" + std::to_string(i) + ")";
        lblProbSetDesc[i] = kit::label(Frame2, ("lblProbSetDesc" + n).c_str(), desc[i], Twips{0, 0, 100, 100}, small);
        lblProbSetDesc[i]->setWordWrap(false);
        txtNumProbs[i] = kit::textBox(Frame2, "txtNumProbs" + n, Twips{0, 0, 100, 100}, small);
        lblNumProbsMax[i] = kit::label(Frame2, ("lblNumProbsMax" + n).c_str(), "", Twips{0, 0, 100, 100}, small);
    }
    cmdStart = kit::button(this, "cmdStart", "Start Test", Twips{1920, 5880, 1575, 735}, big, RGB(128, 255, 255));
    cmdMenu = kit::button(this, "cmdMenu", "Return to Main Menu", Twips{5280, 5880, 1695, 735}, big,
                          RGB(255, 192, 192));
    defaultButton = cmdStart;
    cancelButton = cmdMenu;
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdMenu, &QPushButton::clicked, this, [this] { cmdMenu_Click(); });
}

void FrmTestMnu2::Form_Load() {
    CenterForm(this);
    // Auto-exclusive radio buttons cannot be unchecked by setChecked, so exclusivity is lifted to
    // clear both. With both clear, checking optTest[1] below always emits toggled, so
    // ShowTestTypeControls runs and row 1 shows on every load.
    optTest[1]->setAutoExclusive(false);
    optTest[2]->setAutoExclusive(false);
    optTest[1]->setChecked(false);
    optTest[2]->setChecked(false);
    optTest[1]->setAutoExclusive(true);
    optTest[2]->setAutoExclusive(true);
    platform::placeTwips(lblProbSetDesc[1], 520, 1000, 3000, 250);
    platform::placeTwips(txtNumProbs[1], 3800, 975, 500, 300);
    platform::placeTwips(lblNumProbsMax[1], 4700, 1000, 1200, 250);
    for (int i = 2; i <= 6; ++i) {
        // Rows 2..6 step down 425 twips from 500: row 4 sits at 1350, its text box 25 twips
        // higher.
        const double dy = 425.0 * (i - 2);
        platform::placeTwips(lblProbSetDesc[i], 250, 500 + dy, 4000, 250);
        platform::placeTwips(txtNumProbs[i], 4200, 475 + dy, 500, 300);
        platform::placeTwips(lblNumProbsMax[i], 4800, 500 + dy, 1200, 250);
    }
    for (int i = 1; i <= 6; ++i) {
        lblProbSetDesc[i]->hide();
        txtNumProbs[i]->hide();
        lblNumProbsMax[i]->hide();
    }
    // The limits shown are the ones cmdStart applies.
    for (int i = 1; i <= 6; ++i)
        lblNumProbsMax[i]->setText(QString("(Max: %1)").arg(i == 1 ? G.NumProblemTypes : G.SectionSize[i - 1]));
    optTest[1]->setChecked(true);
    txtNumProbs[1]->setFocus();
    // Reset so that, unless Start passes or Return sets the flag, Timer1_Timer finds no test
    // chosen.
    G.gTestNumProbs = 0;
    G.gBackToMainMenu = 0;
}

void FrmTestMnu2::optTest_Click(int) { ShowTestTypeControls(); }

void FrmTestMnu2::ShowTestTypeControls() {
    const bool all = optTest[1]->isChecked();
    for (int i = 1; i <= 6; ++i) {
        // Row 1 is shown for a test over all areas, rows 2..6 for a test by area.
        const bool shown = (i == 1) == all;
        lblProbSetDesc[i]->setVisible(shown);
        txtNumProbs[i]->setVisible(shown);
        lblNumProbsMax[i]->setVisible(shown);
    }
}

void FrmTestMnu2::cmdStart_Click() {
    auto numberOf = [this](int i) { return entryNumber(platform::toCp1252(txtNumProbs[i]->text())); };
    const long long allLimit = G.NumProblemTypes;
    const std::string rangeMessage = "The number of problems in the test must be between 1 and " +
                                     std::to_string(allLimit);
    // Scope 1 needs 1 to NumProblemTypes (33) in row 1. Scope 2 needs 0 up to its area's size in
    // each of rows 2..6, and a total of 1 to 33: counts 3, 0, 2, 0, 0 give 5. Any refusal leaves
    // the dialog open.
    G.gTestScope = optTest[2]->isChecked() ? 2 : 1;
    long long total = 0;
    if (G.gTestScope == 1) {
        total = numberOf(1);
        if (total < 1 || total > allLimit) {
            platform::MsgBox(rangeMessage, platform::vbOKOnly, kTestTitle);
            return;
        }
        G.gSectionProblemCount[1] = static_cast<std::int16_t>(total);
    } else {
        std::array<long long, 6> counts{};
        bool valid = true;
        for (int a = 1; a <= 5; ++a) {
            counts[a] = numberOf(a + 1);
            if (counts[a] < 0 || counts[a] > G.SectionSize[a]) valid = false;
        }
        if (!valid) {
            platform::MsgBox("An invalid number of problems was entered for one or more problem set areas",
                             platform::vbOKOnly, kTestTitle);
            return;
        }
        for (int a = 1; a <= 5; ++a) {
            G.gSectionProblemCount[a] = static_cast<std::int16_t>(counts[a]);
            total += counts[a];
        }
        if (total < 1 || total > allLimit) {
            platform::MsgBox(rangeMessage, platform::vbOKOnly, kTestTitle);
            return;
        }
    }
    // gTestNumProbs is set only here, once every check passes; unload closes the modal dialog.
    G.gTestNumProbs = static_cast<std::int16_t>(total);
    unload();
}

void FrmTestMnu2::cmdMenu_Click() {
    // Read by Timer1_Timer, which then goes back to the main menu.
    G.gBackToMainMenu = 1;
    unload();
}

}  // namespace geo
