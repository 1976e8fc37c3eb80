/*
 * Runs the type-3 converse lesson. newProblem refills the statement table and draws a problem from
 * it. display prints that problem's question and four answer boxes, and explain pages through the
 * table, true group first, then false group. explain reads mConverseTable, so newProblem must run
 * before it.
 */
#include "lessons/fundamentals/Converses.h"

#include "presentation/LessonInterface.h"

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
    auto group = [this](const char* title, int offset) {
        return [this, title, offset](int first, int last) {
            G.gMaxLineChars = 38;
            ExpLocate(1, 1);
            ExpPrintWrapped(title);
            ExpDrawBar(3, 1, 38, 255, 3);
            ExpLocate(5, 1);
            for (int n = first; n <= last; ++n) {
                // The offset places the false group after the true rows. With offset
                // kConverseTrueRowCount, row 1 of that group reads the first false-converse
                // statement.
                ExpPrintWrapped(GlyphsToCaretMarkup(mConverseTable[offset + n]));
                ExpPrintWrapped("");
            }
        };
    };
    // The false group is paged only when paging the true group returns true. The two calls differ
    // in their third argument, which is true only for the last group.
    if (!PageThroughTable(kConverseTrueRowCount, 3, false,
                          group("The following are statements with \\rTRUE\\z converses:", 0)))
        return;
    PageThroughTable(kConverseRowCount - kConverseTrueRowCount, 3, true,
                     group("The following are statements with \\rFALSE\\z converses:", kConverseTrueRowCount));
}

void DoProblemGE03() {
    ConversesLesson lesson;
    RunStatementLesson(lesson);
}

}  // namespace geo
