/*
 * Runs one call of a lesson procedure as a loop of steps. LessonRun takes the problem type and
 * test mode from the shared G state. Drawing a new problem, showing it again and showing the
 * explanation each return the next step, chosen by the student's answer to the dialog in
 * G.gCorrectChoice. Each exit sets the hand-over code in G.gRndSeed or stores the test answer,
 * then releases the lesson object. The free functions show the figure in picGraph, show
 * explanation pictures, and wait for clicks by polling G.gUserResponse against the "0" it is reset
 * to.
 */
#include "lessons/framework/LessonDialogue.h"

#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "platform/Vb.h"
#include "platform/Wait.h"
#include "presentation/LessonInterface.h"

#include <cmath>

namespace geo::lessons {

namespace {

enum class Step { NewProblem, Redisplay, Explanation, PracticeMenu, MainMenu, TestAnswer };

// One call of a lesson procedure: the state its blocks share.
class LessonRun {
public:
    LessonRun(Lesson& lesson, std::string_view entryPoint)
        : lesson_(lesson), entryPoint_(entryPoint), template_(lesson.style()), draws_(template_) {}

    void run() {
        type_ = G.gProblemType;
        ClearProblemDisplay();
        // Flips the sign of the handed-over seed. newProblem then passes the signed value to Rnd
        // (Alg) and afterwards keeps only its absolute value, so later problems in the same call
        // see a positive seed.
        G.gRndSeed = -G.gRndSeed;
        // In a test, one answer ends the call through the TestAnswer step, and no result is shown.
        testMode_ = G.gTestProblemCount != 0 ? 1 : 0;
        if (!lesson_.serves(type_))
            platform::endProgram(std::string(entryPoint_) + ": problem type " + std::to_string(type_) +
                                 " is not served here");
        // Ge loads its tables once on entry; later reloads come through onDifferentProblem.
        if (template_ == Template::Ge) lesson_.loadTables(type_);

        // Only the three exit steps return; every other step names the one that follows it.
        Step step = Step::NewProblem;
        for (;;) {
            switch (step) {
            case Step::NewProblem: step = newProblem(); break;
            case Step::Redisplay: step = redisplay(); break;
            case Step::Explanation: step = explanation(); break;
            case Step::PracticeMenu:
                G.gRndSeed = exitCodePracticeMenu(template_);
                ReleaseLessonObject();
                return;
            case Step::MainMenu:
                G.gRndSeed = exitCodeMainMenu(template_);
                G.gBackToMainMenu = 1;
                ReleaseLessonObject();
                return;
            case Step::TestAnswer:
                storeTestAnswer(template_, chosen_, problem_.correctLetter, type_);
                ReleaseLessonObject();
                return;
            }
        }
    }

private:
    void showHeading() {
        ClearProblemDisplay();
        PrintProblemHeading(testMode_, type_, G.gTestProblemNumber);
    }

    Step newProblem() {
        window_ = lesson_.explanationWindow(type_);
        // The line width comes from the window of the current type and is set again for each new
        // problem.
        G.gMaxLineChars = static_cast<std::int16_t>(window_.maxLineChars);
        // Both templates end with a positive seed. Alg shows the heading before reseeding, while
        // Ge takes the absolute value first.
        if (template_ == Template::Alg) {
            showHeading();
            // A negative hand-over reseeds, so a seed gives its problem again.
            platform::Rnd(G.gRndSeed);
            G.gRndSeed = std::fabs(G.gRndSeed);
        } else {
            G.gRndSeed = std::fabs(G.gRndSeed);
            showHeading();
        }
        // problem_ is replaced only here. redisplay shows the same question, boxes and letter
        // again.
        problem_ = drawProblem(lesson_, type_);
        showQuestion();
        return presentChoices();
    }

    Step redisplay() {
        showHeading();
        showQuestion();
        return presentChoices();
    }

    void showQuestion() {
        for (const auto& line : problem_.question) {
            switch (line.printer) {
            case QuestionLine::Printer::Locate: Locate(line.row, line.col); break;
            case QuestionLine::Printer::Line: PrintLine(line.text); break;
            case QuestionLine::Printer::Wrapped: PrintWrappedNarrow(line.text); break;
            case QuestionLine::Printer::WrappedWidth: PrintWrappedWidth(line.text, line.width); break;
            case QuestionLine::Printer::NewLine: NewLines(); break;
            }
        }
        showFigure(lesson_, problem_);
    }

    void printChoices(const AnswerLayout& layout) {
        if (lesson_.printOwnChoices(problem_)) return;
        for (int k = 1; k <= 4; ++k) {
            const std::optional<BoxFont> font = lesson_.boxFont(problem_, k);
            // A font's textX of 0 means the layout's textX is used.
            SetAnswerPosition(k, layout.textY, font && font->textX ? font->textX : layout.textX);
            if (font) SetAnswerFont(k, font->name, font->bold, font->size);
            isPrintExponentExpression(k, problem_.box[k], 14);
            // The font is reset after each box, so the next box starts with its own default.
            if (font) ResetAnswerFont(k);
        }
        // With four boxes, box 5 is left unprinted.
        if (layout.choiceCount < 5) return;
        SetAnswerPosition(5, layout.textY, layout.textX);
        // In mode ALL, box 5 shows the fifth choice like the others. Otherwise it shows "None of
        // the above" in Times New Roman bold.
        if (problem_.mode == ChoiceMode::All) {
            isPrintExponentExpression(5, problem_.box[5], 14);
            return;
        }
        SetAnswerFont(5, "Times New Roman", true, layout.noneFontSize);
        PrintAnswerText(5, problem_.box[5]);
        ResetAnswerFont(5);
    }

    // Presents the boxes, waits for a letter, judges it; the slots, separation
    // and letter were fixed when the problem was drawn, so showing it again
    // gives the same boxes and the same letter.
    Step presentChoices() {
        const AnswerLayout layout = lesson_.answerLayout(problem_);
        // The layout is fetched on each presentation, so the choice count follows the current
        // problem.
        G.gChoiceCount = static_cast<std::int16_t>(layout.choiceCount);
        picAnswerSetParameters(layout.style, layout.row, layout.col1, layout.col2, layout.col3, layout.widthCols,
                               layout.heightPx, layout.gapPx, layout.fontName, layout.fontSize);
        SetUpAnswerBoxes();
        G.gAnswerYOffset = layout.yOffset;
        printChoices(layout);

        std::string response;
        for (;;) {
            response = WaitForAnswer();
            if (lesson_.acceptsResponse(response, problem_)) break;
            // The lesson's hook gets the run's own Draws, which draws from the same platform::Rnd
            // sequence as the problem draws.
            lesson_.onRejectedResponse(draws_);
        }
        // An empty response becomes ' ', which never equals a correct letter, since those run from
        // 'A' to 'E'.
        chosen_ = response.empty() ? ' ' : response[0];
        if (testMode_ == 1) return Step::TestAnswer;

        ShowAnswerResult(chosen_ == problem_.correctLetter, type_);
        // The result dialog leaves the student's choice here: 1 tries the same problem, 2 draws a
        // different one, 3 explains, 5 goes to the main menu, and anything else returns to the
        // practice menu.
        switch (G.gCorrectChoice) {
        case 1: return Step::Redisplay;
        case 2:
            if (template_ == Template::Ge) lesson_.onDifferentProblem(type_);
            return Step::NewProblem;
        case 3: return Step::Explanation;
        case 5: return Step::MainMenu;
        default: return Step::PracticeMenu;
        }
    }

    Step explanation() {
        ClearProblemDisplay();
        PrintExpHeading(type_);
        SetUpExpWindow(window_.layout, window_.scrollLines, window_.headingLines);
        lesson_.showExplanation(problem_);
        WaitForProceed();
        // Alg prints the problem heading again under the window before hiding it; Ge lets the
        // lesson empty its explanation lines.
        if (template_ == Template::Alg) {
            showHeading();
        } else {
            lesson_.onExplanationClosed();
        }
        HideExpWindow();
        ShowOptionsAfterExplanation(type_);
        // After an explanation there is no retry of the same problem; choice 1 falls to the
        // practice menu.
        switch (G.gCorrectChoice) {
        case 2: return Step::NewProblem;
        case 3: return Step::Explanation;
        case 5: return Step::MainMenu;
        default: return Step::PracticeMenu;
        }
    }

    Lesson& lesson_;
    const std::string_view entryPoint_;
    const Template template_;
    Draws draws_;
    int type_ = 0;
    int testMode_ = 0;
    ExplanationWindow window_;
    Problem problem_;
    char chosen_ = ' ';
};

}  // namespace

// A fresh LessonRun per call, so no problem, draws or test state carries over between calls.
void runLesson(Lesson& lesson, std::string_view entryPoint) { LessonRun(lesson, entryPoint).run(); }

// The stored pictures are shown first. The figure appears only when the lesson names a box, which
// is placed before the lesson draws into it.
void showFigure(const Lesson& lesson, const Problem& p) {
    lesson.showPictures(p);
    const std::optional<FigureBox> box = lesson.figureBox(p);
    if (!box) return;
    auto* graph = frmKW().picGraph;
    PlaceGraph(box->row, box->col, box->widthCols, box->heightRows);
    lesson.drawFigure(p, graph->surface());
    graph->refresh();
    graph->setVisible(true);
}

void showHeadingPicture(int heading) {
    auto& form = frmKW();
    form.picExpWindowHeading->setPicture(resources::picture(resources::Holder::ExpHeading, heading),
                                         "picHdg(" + std::to_string(heading) + ")");
    form.picExpWindowHeading->refresh();
}

void showPictureExplanation(int heading, int page) {
    showHeadingPicture(heading);
    frmKW().picExpWindowScrolling->setPicture(resources::picture(resources::Holder::ExpPage, page),
                                              "picExp(" + std::to_string(page) + ")");
}

std::string WaitForAnswer() {
    G.gAnswerLabelMode = -1;
    // "0" is the empty response. Resetting it before the wait keeps an earlier click from ending
    // this wait.
    G.gUserResponse = "0";
    platform::waitUntil("answer", [] { return G.gUserResponse != "0"; });
    return G.gUserResponse;
}

std::string WaitForPageChoice() {
    // Only the two buttons post while this wait runs; anything else is ignored
    // rather than taken as a reason to end the program.
    FitExpScrollBar();
    for (;;) {
        // The reset on each round keeps an ignored response from ending the next wait at once.
        G.gUserResponse = "0";
        platform::waitUntil("page", [] { return G.gUserResponse != "0"; });
        if (G.gUserResponse == "E1" || G.gUserResponse == "E2") return G.gUserResponse;
    }
}

}  // namespace geo::lessons
