/*
 * Runs the practice and test dialogue shared by types 1 to 3 and supplies the paging helpers their
 * explanations use. RunStatementLesson loops through display, answer and result dialog, and the
 * dialog's choice picks retry, a new problem, the explanation or an exit. In test mode a single
 * answer is stored and the procedure returns.
 */
#include "lessons/fundamentals/StatementDialogue.h"

#include "lessons/framework/Lesson.h"
#include "lessons/framework/LessonDialogue.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Wait.h"
#include "presentation/LessonInterface.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace geo::fundamentals {

namespace {
// Test mode is any nonzero test problem count.
bool inTestMode() { return G.gTestProblemCount != 0; }
}  // namespace

void ShowProblemHeading() {
    ClearProblemDisplay();
    // The heading gets 1 in test mode and 0 in practice.
    PrintProblemHeading(inTestMode() ? 1 : 0, G.gProblemType, G.gTestProblemNumber);
}

void SetUpExplanation() {
    ClearProblemDisplay();
    PrintExpHeading(G.gProblemType);
    SetUpExpWindow(1, 38, 4);
}

std::string WaitForPageChoice() {
    auto& form = frmKW();
    form.lblPracticeResults->hide();
    // The two navigation buttons are shown only while waiting and are hidden again before
    // returning.
    form.cmdExpNavigate[1]->show();
    form.cmdExpNavigate[2]->show();
    form.picExpWindowScrolling->refresh();
    form.picGraphExp->refresh();
    // Any response but "See More" and "Stop" is ignored, not a reason to end.
    std::string choice = lessons::WaitForPageChoice();
    form.cmdExpNavigate[1]->hide();
    form.cmdExpNavigate[2]->hide();
    return choice;
}

bool OfferWholeTable(int type) {
    frmKW().lblPracticeResults->hide();
    return platform::MsgBox("Would you like to see a complete set of terms used in this problem?", platform::vbYesNo,
                            "Explanation: Problem Type " + std::to_string(type)) == platform::vbYes;
}

bool PageThroughTable(int n, int perPage, bool endsExplanation, const std::function<void(int, int)>& printPage) {
    // Example: n = 10 and perPage = 4 give pages 1–4, 5–8 and 9–10.
    int first = 1, last = std::min(n, perPage);
    for (;;) {
        SetUpExplanation();
        printPage(first, last);
        // When the last page ends the explanation it waits for Proceed, not for a page choice.
        // Otherwise the last page returns true unless Stop was chosen.
        if (endsExplanation && last == n) {
            WaitForProceed();
            return true;
        }
        if (WaitForPageChoice() == "E2") return false;
        if (last == n) return true;
        first += perPage;
        last = std::min(last + perPage, n);
    }
}

void RunStatementLesson(StatementLesson& lesson) {
    using lessons::Template;
    const int type = G.gProblemType;
    ClearProblemDisplay();
    // The seed is negated on entry. newProblem takes its absolute value before every draw, so
    // lesson.newProblem always sees it positive.
    G.gRndSeed = -G.gRndSeed;
    const bool testMode = inTestMode();

    // Leaving overwrites the seed with the exit code, sets the main-menu flag only for that exit,
    // and releases the lesson object.
    auto leave = [&](double exitCode, bool toMainMenu) {
        G.gRndSeed = exitCode;
        if (toMainMenu) G.gBackToMainMenu = 1;
        ReleaseLessonObject();
    };
    auto newProblem = [&] {
        G.gMaxLineChars = 38;
        G.gRndSeed = std::fabs(G.gRndSeed);
        lesson.newProblem();
    };

    newProblem();
    for (;;) {
        // The dispatch table sends only the served type here.
        if (type != lesson.servedType())
            platform::endProgram("DoProblemGE0" + std::to_string(lesson.servedType()) + ": problem type " +
                                 std::to_string(type) + " is not served here");
        lesson.display();
        const std::string chosen = lessons::WaitForAnswer();
        const char correct = lesson.correctLetter();
        if (testMode) {
            // An empty answer is stored as a blank letter.
            lessons::storeTestAnswer(Template::Ge, chosen.empty() ? ' ' : chosen[0], correct, type);
            ReleaseLessonObject();
            return;
        }
        ShowAnswerResult(chosen == std::string(1, correct), type);
        // Choice 1 redisplays the current problem without drawing. Choice 2 draws a new one first.
        switch (G.gCorrectChoice) {
        case 1:
            continue;  // the same problem again
        case 2:
            newProblem();
            continue;
        case 4:
            return leave(lessons::exitCodePracticeMenu(Template::Ge), false);
        case 5:
            return leave(lessons::exitCodeMainMenu(Template::Ge), true);
        default:
            break;  // 3 and anything else: the explanation
        }
        lesson.explain();
        HideExpWindow();
        ShowOptionsAfterExplanation(type);
        // After the explanation only 4 and 5 leave; any other choice goes on to a new problem.
        if (G.gCorrectChoice == 4) return leave(lessons::exitCodePracticeMenu(Template::Ge), false);
        if (G.gCorrectChoice == 5) return leave(lessons::exitCodeMainMenu(Template::Ge), true);
        newProblem();
    }
}

}  // namespace geo::fundamentals
