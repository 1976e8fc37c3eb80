/*
 * Sets up fonts and grid metrics for the problem form and clears it between problems.
 * InitProblemWindowFonts writes the cell size in pixels to G, which the figure placement and text
 * positioning read. ClearProblemDisplay blanks the panels and defers hiding boxes, then puts the
 * cursor below the heading row. That row is where PrintProblemHeading prints a centred heading.
 */
#include "KW_Routines.h"

#include "FrmKW.h"
#include "ProgramState.h"
#include "Exponents.h"
#include "Routines.h"
#include "platform/Vb.h"
#include "platform/Wait.h"

namespace geo {

// Starts from the target's current font, so only name, bold and size change and italic, underline
// and strikethrough are always cleared.
void SetObjectFont(const std::string& fontName, bool bold, int size, platform::PictureBox* target) {
    platform::FontSpec f = target->surface().font();
    f.name = fontName;
    f.bold = bold;
    f.size = size;
    f.italic = f.underline = f.strikethrough = false;
    target->surface().setFont(f);
}

void SetObjectFont(const std::string& fontName, bool bold, int size, QWidget* target) {
    // Picture boxes take the font on their drawing surface; any other widget gets a control font.
    if (auto* box = qobject_cast<platform::PictureBox*>(target)) return SetObjectFont(fontName, bold, size, box);
    platform::setControlFont(target, platform::FontSpec{fontName, static_cast<double>(size), bold});
}

void InitProblemWindowFonts() {
    SetLessonFont("Courier New", true, 20);
    // A 16 × 25 pixel text cell; gridLeftTwips and gridTopTwips in the figure code read these
    // values.
    G.gColWidth = 16;
    G.gLeftMargin = 16;
    G.gTopMargin = 5;
    G.gRowHeight = 25;
    G.gBackToMainMenu = 0;
    for (int k = 1; k <= 5; ++k) SetObjectFont("Courier New", true, 18, frmKW().picAnswerBox[k]);
}

void ClearProblemDisplay() {
    auto& f = frmKW();
    f.pnlLesson->surface().cls();
    f.pnlLesson->refresh();
    ResetLessonFont();
    for (platform::PictureBox* box : {f.picExpWindowMain, f.picExpWindowHeading, f.picExpWindowScrolling}) {
        box->surface().cls();
        box->refresh();
    }
    for (int k = 1; k <= 5; ++k) {
        platform::hideUnlessShownAgain(f.picAnswer[k]);
        platform::hideUnlessShownAgain(f.picGraph2D[k]);
    }
    for (int k = 1; k <= 2; ++k) platform::hideUnlessShownAgain(f.picGalleryImage[k]);
    platform::hideUnlessShownAgain(f.picGraph);
    platform::hideUnlessShownAgain(f.picGraphExp);
    // No events run here: the cleared surfaces are painted together with what
    // the lesson draws next, so the student never sees a blank frame first; the
    // boxes the next screen has no use for go when the student gets to see it.
    Locate(3, 1);
}

void PrintProblemHeading(double testMode, double problemType, double testNumber) {
    // Only a testMode of exactly 1 gives the test heading; any other value gives the problem type.
    std::string text = testMode == 1 ? "TEST PROBLEM NUMBER " + vb::numberText(testNumber)
                                     : "PROBLEM TYPE " + vb::numberText(problemType);
    PrintExponentText(0, text, 2, -1, "Arial", true, false, 24, platform::RGB(0, 255, 255), platform::colours::White,
                      0, 0);
}

void SetAnswerBoxFonts(int shrink) {
    // shrink 0 gives 20 points and shrink 4 gives 16, so a shrink below 2 leaves the boxes larger
    // than the 18 points set at load.
    for (int k = 1; k <= 5; ++k) SetObjectFont("Courier New", true, 20 - shrink, frmKW().picAnswerBox[k]);
}

int GetProblemTypeGroup(double problemType) {
    switch (static_cast<int>(problemType)) {
        case 2: case 3: case 6: case 12: case 14: case 30: case 31: case 32: case 33: case 34:
            // Only whole types in the listed cases are group 2: 3 gives 2, but 3.5 truncates to
            // case 3 and fails the equality, giving 1.
            return problemType == static_cast<int>(problemType) ? 2 : 1;
        default: return 1;
    }
}

}  // namespace geo
