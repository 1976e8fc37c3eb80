#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

// What the tests of this area share.
namespace circletest {

// Runs a lesson's explanation on the offscreen problem form, as the dialogue
// opens it, and reads back the text runs of the explanation window.
class ExplanationOnForm {
public:
    ExplanationOnForm();
    ~ExplanationOnForm();
    geo::lessons::ExplanationRecord run(geo::lessons::Lesson& lesson, const geo::lessons::Problem& p);
};

// The explanation's text lines as one paragraph: joined by blanks, runs of blanks
// squeezed to one, so that a sentence reads the same wherever it wrapped.
std::string joinedText(const geo::lessons::ExplanationRecord& shown);

}  // namespace circletest
