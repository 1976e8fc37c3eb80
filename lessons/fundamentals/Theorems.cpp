/*
 * Runs problem type 2. newProblem refills the theorem table and draws a matching problem whose
 * list must fit the panel. display prints the question, the bulleted list and four boxes. explain
 * shows the four offered pairs and then, if the student asks for it, pages through the whole
 * table. DoProblemGE02 hands a fresh lesson to RunStatementLesson.
 */
#include "lessons/fundamentals/Theorems.h"

#include "presentation/LessonInterface.h"

namespace geo {

using namespace fundamentals;

namespace {

// Both explanation titles stand in Arial bold 18 at the top of the window.
void PrintExplanationTitle(std::string text) {
    double x = 8, y = 10;
    WordWrapPrintFont(frmKW().picExpWindowScrolling, text, x, y, 8, 8, 25, 0, 0, 0x000000, "Arial", true, 18);
}

}  // namespace

float CountListRows(std::string_view text) {
    // Counting starts at row 6.5 because display prints the list from there, so the measured rows
    // match the rows the list will take.
    Locate(6.5, 1);
    return CountRowsNarrow(text);
}

void TheoremsLesson::newProblem() {
    // The heading is printed by the display alone.
    FillTheoremTable(mTheoremTable);
    // CountListRows is the RowCounter that TheoremListFits uses to reject lists needing more than
    // 10.51 rows.
    problem = DrawTheoremsProblem(mTheoremTable, draws, CountListRows);
}

void TheoremsLesson::display() {
    ShowProblemHeading();
    Locate(3.7, 1);
    std::string question = kMatchingQuestion;
    double x = -1, y = -1;
    WordWrapPrintFont(frmKW().pnlLesson, question, x, y, 16, 16, 25, 0, 0, 0xFFFFFF, "Arial", true, 18);
    Locate(6.5, 1);
    // Only the listed slots' partners are printed, in the drawn listing order; slot 5's partner is
    // included and u's is left out.
    for (int s : problem.listedSlots()) {
        PrintWrappedIndentedWidth(Bulleted(problem.partner[s]), 3, 38);
        NewLines(0.5);
    }

    G.gChoiceCount = 4;
    picAnswerSetParameters(1, 17.5, 1, 21, 0, 40, 38, 10, "TNR", 15);
    SetUpAnswerBoxes();
    G.gAnswerYOffset = -4;
    for (int k = 1; k <= 4; ++k) {
        SetAnswerPosition(k, 12, 50);
        PrintAnswerText(k, WithSuperscriptTwo(problem.offered[k]));
    }
}

void TheoremsLesson::explain() {
    SetUpExplanation();
    G.gMaxLineChars = 38;
    PrintExplanationTitle("The following formulas, theorems, or postulates were used in the previous problem:");
    ExpLocate(4, 1);
    ExpDrawBar(3, 1, 38, 0xFF, 3);
    for (int i = 1; i <= 4; ++i) {
        ExpPrintWrappedIndentedWidth(
            GlyphsToCaretMarkup(std::string(1, static_cast<char>(64 + i)) + ")" + problem.offered[i]), 3, 38);
        ExpPrintWrappedIndentedWidth(GlyphsToCaretMarkup("  " + problem.partner[i]), 3, 38);
        G.gExpCurY += 8;
    }
    WaitForProceed();

    if (!OfferWholeTable(2)) return;
    PageThroughTable(kTheoremPairCount, 3, true, [this](int first, int last) {
        G.gMaxLineChars = 38;
        PrintExplanationTitle("The following formulas, theorems, and postulates are contained in this problem type:");
        ExpDrawBar(3, 1, 38, 0xFF, 3);
        ExpLocate(5, 1);
        for (int p = first; p <= last; ++p) {
            ExpPrintWrapped(GlyphsToCaretMarkup(mTheoremTable[2 * p - 1]));
            ExpPrintWrapped(GlyphsToCaretMarkup(mTheoremTable[2 * p]));
            ExpPrintWrapped("");
        }
    });
}

void DoProblemGE02() {
    TheoremsLesson lesson;
    RunStatementLesson(lesson);
}

}  // namespace geo
