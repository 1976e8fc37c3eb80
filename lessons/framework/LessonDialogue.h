#pragma once
#include "lessons/framework/Lesson.h"

#include <string>
#include <string_view>

namespace geo::lessons {

// Runs the lesson procedure: entry, problems until the student leaves (practice)
// or one answer is stored (test), exits with the template's codes.
// entryPoint names the procedure in the messages of its guards.
void runLesson(Lesson& lesson, std::string_view entryPoint);

// Shows the lesson's stored pictures; places picGraph where the lesson's figure
// goes, has the lesson draw into it and shows it (nothing for a lesson without a figure).
void showFigure(const Lesson& lesson, const Problem& p);

// The body of a picture explanation: heading picture h over the page e.
void showPictureExplanation(int heading, int page);
// The heading picture h alone, over an explanation the lesson types itself.
void showHeadingPicture(int heading);

// Waits for a click on an answer box and returns what it posted ("A" to "E").
std::string WaitForAnswer();

// Waits for "See More" ("E1") or "Stop" ("E2"); any other response is ignored.
std::string WaitForPageChoice();

}  // namespace geo::lessons
