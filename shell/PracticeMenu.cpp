/*
 * The practice-mode menu: five group boxes hold one check box per problem type, and at most one
 * stays checked as the choice. "Do Problem" runs that type's lesson over the KW form, stores a
 * practice session record, then shows this menu again or, when the flag is set, the main menu. The
 * form is loaded by its first reference and kept, and closing it ends the program.
 */
#include "shell/PracticeMenu.h"

#include "lessons/LessonRegistry.h"
#include "platform/LoadedForm.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "shell/MainMenu.h"
#include "shell/SessionRecords.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace geo {

using kit::Twips;
using platform::RGB;

namespace {
// Loaded on the first frmPracticeMenu() call and dropped by unloadFrmPracticeMenu().
platform::LoadedForm<FrmPracticeMenu> practiceMenu;

// Indexed by type number, with an empty entry 0, so kCaptions[k] labels chkProblem[k].
const char* const kCaptions[34] = {
    "", "(1) Definitions", "(2) Theorems and Formulas", "(3) Converses", "(4) Solving an Algebraic Equation",
    "(5) Fractions: Comparisons", "(6) Fractions: Qualitative", "(7) Arithmetic Comparisons",
    "(8) Angles: Addition and Subtraction", "(9) Line Segments: Addition and Subtr.",
    "(10) Angles: Correct Conclusions", "(11) Angles: False Conclusions", "(12) Isosceles Triangles",
    "(13) Angles About a Triangle", "(14) Congruent Triangles", "(15) Congruent Angles",
    "(16) Angle Calculations", "(17) Parallel Lines", "(18) Indirect Proof",
    "(19) Inequalities in a Triangle", "(20) Quadrilaterals", "(21) Angle Comparisons",
    "(22) Parallelograms", "(23) Coordinates in a Rectangle", "(24) Trapezoids, Right Triangles",
    "(25) Triangles and Midpoints", "(26) Angles in a Rectangle", "(27) Proportion (length, area, volume)",
    "(28) Arcs and Angles I", "(29) Arcs and Angles II", "(30) Area Between Two Figures",
    "(31) Triangles, Midpoints, Areas", "(32) Tangents and Secants", "(33) Historical Summary"};

struct FrameSpec {
    Twips at;
    const char* caption;
    int first, last;
};
// Entry 0 has the empty range 0 to -1 and is never built; entries 1..5 hold 3, 8, 8, 7 and 7
// types, the area sizes LoadPackageData sets.
const FrameSpec kFrames[6] = {
    {{0, 0, 0, 0}, "", 0, -1},
    {{2250, 960, 4965, 1695}, "Fundamental Material", 1, 3},
    {{2280, 2925, 4965, 3525}, "Arithmetic Review, Angles, Segments", 4, 11},
    {{2280, 6655, 4965, 3375}, "Figures Involving Triangles", 12, 19},
    {{7680, 960, 4965, 3300}, "Figures Involving Parallels", 20, 26},
    {{7680, 4680, 4965, 3180}, "Figures Involving Circles and Polygons", 27, 33},
};
}  // namespace

FrmPracticeMenu::FrmPracticeMenu() : kit::Form("frmPracticeMenu") {
    kit::setBackground(this, RGB(192, 255, 255));
    Label1 = kit::label(this, "Label1", "Practice Mode Menu", Twips{5160, 240, 4215, 495}, {"Arial", 20.25, true});
    kit::setTextColour(Label1, RGB(0, 0, 255));
    picDesc = new QWidget(this);
    picDesc->setObjectName("picDesc");
    kit::setBackground(picDesc, RGB(255, 255, 192));
    platform::placeTwips(picDesc, 120, 2000, 1905, 2775);
    lblDesc = kit::label(picDesc, "lblDesc",
                         "To do practice problems, click the check box next to the problem type.  Then click    "
                         "\"Do Problem\".",
                         Twips{90, 325, 1845, 2295}, {"Arial", 12, true});
    kit::setTextColour(lblDesc, RGB(255, 0, 0));
    cmdDoProblem = kit::button(this, "cmdDoProblem", "Do Problem", Twips{240, 5280, 1575, 1575},
                               {"MS Sans Serif", 13.5, true}, RGB(1, 216, 255));
    cmdMainMenu = kit::button(this, "cmdMainMenu", " Return to Main Menu", Twips{240, 8160, 1575, 855},
                              {"Arial", 12, true}, platform::colours::White);
    defaultButton = cmdDoProblem;
    cancelButton = cmdMainMenu;
    connect(cmdDoProblem, &QPushButton::clicked, this, [this] { cmdDoProblem_Click(); });
    connect(cmdMainMenu, &QPushButton::clicked, this, [this] { cmdMainMenu_Click(); });

    const platform::FontSpec boxFont{"MS Sans Serif", 9.75, true};
    for (int f = 1; f <= 5; ++f) {
        const FrameSpec& area = kFrames[f];
        Frame[f] = kit::frame(this, ("Frame" + std::to_string(f)).c_str(), area.caption, area.at,
                              {"MS Sans Serif", 12, true});
        Frame[f]->setStyleSheet("QGroupBox { color: #0000c0; }");
        for (int k = area.first; k <= area.last; ++k) {
            const int j = k - area.first + 1;
            // j is the box's place within its frame, each 360 twips below the last from 480: type
            // 13, second in frame 3, sits at 840. Type 13 alone is 4650 wide.
            chkProblem[k] = kit::checkBox(Frame[f], "chkProblem(" + std::to_string(k) + ")", kCaptions[k],
                                          Twips{200, 480.0 + 360 * (j - 1), k == 13 ? 4650.0 : 4500.0, 240}, boxFont);
            // toggled fires on checking and unchecking alike, also for the setChecked calls
            // chkProblem_Click makes itself, which mInClick keeps from running again.
            connect(chkProblem[k], &QCheckBox::toggled, this, [this, k] { chkProblem_Click(k); });
        }
    }
}

void FrmPracticeMenu::Form_Load() {
    setOuterTwips(13380, 10635);
    CenterForm(this);
    setWindowTitle("Geometry");
    // -1 means nothing chosen; cmdDoProblem_Click refuses any type below 1.
    mSelectedType = -1;
}

void FrmPracticeMenu::chkProblem_Click(int index) {
    // With 5 chosen, a click on 12 unchecks box 5 and checks box 12; the toggled signals those
    // calls raise come back here and stop at this guard. A click on the chosen box unchecks it,
    // and the steps below check it again, so a choice cannot be cleared.
    if (mInClick) return;
    mInClick = true;
    if (mSelectedType != -1) chkProblem[mSelectedType]->setChecked(false);
    chkProblem[index]->setChecked(true);
    mInClick = false;
    mSelectedType = static_cast<std::int16_t>(index);
}

void dispatchLesson(const char* caller, int type) {
    auto procedure = lessonProcedureFor(type);
    // A type with no registered procedure ends the program with a message naming the caller and
    // the type.
    if (!procedure) platform::endProgram(std::string(caller) + ": no lesson for problem type " + std::to_string(type));
    procedure();
}

void FrmPracticeMenu::cmdDoProblem_Click() {
    G.gProblemType = mSelectedType;
    if (G.gProblemType < 1) {
        platform::MsgBox("You must select a problem", platform::vbOKOnly, "");
        return;
    }
    frmKW().show();
    hide();
    // The start time and counters are reset so that the record stored after the lesson covers this
    // run alone; StoreSessionRecord measures minutes from gStartTime.
    G.gStartTime = wholeSecondsNow();
    G.gTryAgain = 0;
    G.gPracticeAttempted = 0;
    G.gPracticeCorrect = 0;
    G.gChoiceCount = 0;
    dispatchLesson("cmdDoProblem_Click", G.gProblemType);
    StoreSessionRecord(kPracticeKind, G.gProblemType, G.gPracticeAttempted, G.gPracticeCorrect);
    show();
    unloadFrmKW();
    // When gBackToMainMenu was set during the lesson, it is cleared before leaving so that it does
    // not carry into the next run.
    if (G.gBackToMainMenu == 1) {
        G.gBackToMainMenu = 0;
        ReturnToMainMenu();
    }
}

void FrmPracticeMenu::ReturnToMainMenu() {
    frmMainMenu().show();
    hide();
}

// Closing this window ends the whole program instead of returning to the main menu.
void FrmPracticeMenu::onClose() { platform::endProgram(); }

FrmPracticeMenu& frmPracticeMenu() { return practiceMenu.get(); }

void unloadFrmPracticeMenu() { practiceMenu.unload(); }

}  // namespace geo
