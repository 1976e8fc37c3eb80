#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <functional>
#include <string>

// What the tests of this area share.
namespace circletest {

// Runs a lesson's explanation on the offscreen problem form, as the dialogue
// opens it, and reads back the text runs of the explanation window.
class ExplanationOnForm {
public:
    ExplanationOnForm();
    ~ExplanationOnForm();
    // `whileShown` looks at the form before the window is hidden again.
    geo::lessons::ExplanationRecord run(geo::lessons::Lesson& lesson, const geo::lessons::Problem& p,
                                        const std::function<void()>& whileShown = {});
};

// The explanation's text lines as one paragraph: joined by blanks, runs of blanks
// squeezed to one, so that a sentence reads the same wherever it wrapped.
std::string joinedText(const geo::lessons::ExplanationRecord& shown);

}  // namespace circletest
