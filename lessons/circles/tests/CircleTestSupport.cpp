/*
 * Each ExplanationOnForm clears the platform and program state when built and unloads the problem
 * form when destroyed. run() shows one lesson's explanation through the same calls the problem
 * form makes, and copies the explanation window's text runs while they are on screen. joinedText
 * then turns those lines into one paragraph, so that tests can search a sentence however it
 * wrapped.
 */
#include "lessons/circles/tests/CircleTestSupport.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/LessonInterface.h"

namespace circletest {

// The reset comes first so that a fixture never sees the display or the globals that an earlier
// test left behind.
ExplanationOnForm::ExplanationOnForm() {
    testsupport::resetPlatform();
    geo::resetProgramState();
}

ExplanationOnForm::~ExplanationOnForm() { geo::unloadFrmKW(); }

geo::lessons::ExplanationRecord ExplanationOnForm::run(geo::lessons::Lesson& lesson, const geo::lessons::Problem& p,
                                                       const std::function<void()>& whileShown) {
    using namespace geo;
    G.gProblemType = p.type;
    ClearProblemDisplay();
    lessons::showFigure(lesson, p);
    // The window's maxLineChars is stored in G before the second clear and before the explanation
    // prints, so that text wraps to this problem type's width.
    const auto window = lesson.explanationWindow(p.type);
    G.gMaxLineChars = static_cast<std::int16_t>(window.maxLineChars);
    ClearProblemDisplay();
    PrintExpHeading(p.type);
    SetUpExpWindow(window.layout, window.scrollLines, window.headingLines);
    lesson.showExplanation(p);
    lessons::ExplanationRecord shown;
    // The text is read before whileShown runs and before HideExpWindow, so the record holds what
    // was printed even if the callback scrolls or redraws.
    for (const auto& op : frmKW().picExpWindowScrolling->surface().textOps()) shown.lines.push_back(op.text);
    if (whileShown) whileShown();
    HideExpWindow();
    return shown;
}

std::string joinedText(const geo::lessons::ExplanationRecord& shown) {
    std::string text;
    // Each line gets a trailing blank. A blank is kept only when it follows a non-blank, so {"a
    // b", "c"} builds "a b c " and the loop below trims it to "a b c".
    for (const auto& line : shown.lines)
        for (char c : line + " ")
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace circletest
