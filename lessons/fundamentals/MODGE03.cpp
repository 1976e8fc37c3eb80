/*
 * Runs the converse lesson (type 3) on the shared statement dialogue. newProblem refills the table
 * and draws a problem, display prints the question and four boxes, and explain pages through the
 * whole table, true group first.
 */
#include "lessons/fundamentals/MODGE03.h"

#include "presentation/LessonInterface.h"

#include <algorithm>

namespace geo {

using namespace fundamentals;

void ConversesLesson::newProblem() {
    FillConverseTable(mConverseTable);
    ShowProblemHeading();
    problem = DrawConverseProblem(mConverseTable, draws);
}

void ConversesLesson::display() {
    ShowProblemHeading();
    Locate(4, 1);
    G.gChoiceCount = 4;
    picAnswerSetParameters(1, 7, 1, 1, 1, 38, 100, 15, "TNR", 15);
    SetUpAnswerBoxes();
    PrintWrappedNarrow(problem.question());
    for (int k = 1; k <= 4; ++k) {
        std::string text = problem.boxText(k);
        WordWrapPrint(frmKW().picAnswer[k], text, 55, 0, 15, 55, 20, -1, 0);
    }
}

void ConversesLesson::explain() {
    // Three statements a page: first the true group, then the false group.
    struct Group {
        const char* title;
        int offset, size;
    };
    const Group groups[] = {
        {"The following are statements with \\rTRUE\\z converses:", 0, kConverseTrueRowCount},
        {"The following are statements with \\rFALSE\\z converses:", kConverseTrueRowCount,
         kConverseRowCount - kConverseTrueRowCount},
    };
    for (const Group& g : groups) {
        const bool lastGroup = &g == &groups[1];
        // Pages hold three rows each. The false group of 50 rows pages as 1–3, 4–6, …, 46–48,
        // 49–50, with min cutting the last page short.
        int first = 1, last = std::min(3, g.size);
        for (;;) {
            SetUpExplanation();
            G.gMaxLineChars = 38;
            ExpLocate(1, 1);
            ExpPrintWrapped(g.title);
            ExpDrawBar(3, 1, 38, 255, 3);
            ExpLocate(5, 1);
            for (int n = first; n <= last; ++n) {
                // g.offset turns a row number within the group into a table row, so false row n is
                // table row 54 + n.
                ExpPrintWrapped(GlyphsToCaretMarkup(mConverseTable[g.offset + n]));
                ExpPrintWrapped("");
            }
            // Only the false group's last page ends with Click to Proceed. Stop (E2) on any other
            // page ends the whole explanation.
            if (lastGroup && last == g.size) {
                WaitForProceed();
                return;
            }
            if (WaitForPageChoice() == "E2") return;
            if (last == g.size) break;  // on to the false group
            first += 3;
            last = std::min(last + 3, g.size);
        }
    }
}

void DoProblemGE03() {
    ConversesLesson lesson;
    RunStatementLesson(lesson);
}

}  // namespace geo
