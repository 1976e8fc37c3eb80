/*
 * Runs the type-1 definitions lesson. newProblem refills the definition table and draws a matching
 * problem, display lists the problem's definitions and four offered terms, and explain first shows
 * the correct definition for each offered term. It then offers to page through every pair in the
 * table, four to a page.
 */
#include "lessons/fundamentals/Definitions.h"

#include "presentation/LessonInterface.h"

namespace geo {

using namespace fundamentals;

void DefinitionsLesson::newProblem() {
    FillDefinitionTable(mDefinitionTable);
    ShowProblemHeading();
    problem = DrawDefinitionsProblem(mDefinitionTable, draws);
}

void DefinitionsLesson::display() {
    ShowProblemHeading();
    Locate(4, 1);
    PrintWrappedNarrow(kMatchingQuestion);
    PrintLine("");
    for (int s : problem.listedSlots()) {
        PrintWrappedIndentedWidth(Bulleted(problem.partner[s]), 3, 38);
        PrintLine("");
    }

    G.gChoiceCount = 4;
    picAnswerSetParameters(2, 20.5, 1, 21, 0, 19.8, 45, 18, "TNR", 15);
    SetUpAnswerBoxes();
    G.gAnswerYOffset = 0;
    for (int k = 1; k <= 4; ++k) {
        SetAnswerPosition(k, 12, 42);
        PrintAnswerText(k, problem.offered[k]);
    }
}

void DefinitionsLesson::explain() {
    SetUpExplanation();
    ExpLocate(1, 1);
    G.gMaxLineChars = 37;
    ExpPrintParagraph("The following terms were used in the previous problem.  The correct definitions are given.");
    ExpPrintLine("");
    ExpDrawBar(4, 1, 38, 0xFF, 3);
    for (int i = 1; i <= 4; ++i) {
        // 64 + i turns choices 1 to 4 into the letters A to D, because 'A' has the ASCII code 65.
        ExpPrintParagraph(std::string(1, static_cast<char>(64 + i)) + ") " + problem.offered[i] + ": ");
        ExpPrintHangingIndent("   " + problem.partner[i], 3);
        ExpPrintLine("");
    }
    WaitForProceed();

    // The full list is paged only when OfferWholeTable returns true; otherwise explain ends after
    // the four answers.
    if (!OfferWholeTable(1)) return;
    PageThroughTable(kDefinitionPairCount, 4, true, [this](int first, int last) {
        ExpLocate(1, 1);
        G.gMaxLineChars = 37;
        ExpPrintParagraph("The following definitions are contained in this problem area:");
        ExpPrintLine("");
        ExpDrawBar(3, 1, 38, 0xFF, 3);
        for (int p = first; p <= last; ++p) {
            // Pair p is read from slots 2p-1 and 2p, matching how FillDefinitionTable lays out the
            // table.
            ExpPrintParagraph(mDefinitionTable[2 * p - 1] + ":");
            ExpPrintParagraph(mDefinitionTable[2 * p] + ".");
            G.gExpCurY += 15;  // a gap before the next pair
        }
    });
}

void DoProblemGE01() {
    DefinitionsLesson lesson;
    RunStatementLesson(lesson);
}

}  // namespace geo
