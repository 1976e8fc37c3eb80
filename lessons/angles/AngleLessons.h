#pragma once
#include "lessons/framework/Lesson.h"
#include "platform/Surface.h"

#include <functional>

// What the two lessons of this area share on the problem form.
namespace geo::angles {

// Five boxes, two by two with "None of the above" under box 1, 45 pixels high.
lessons::AnswerLayout answerBoxes(double widthCols, int textX);

// Both lessons follow the GE template, explain with a stored page under a heading
// picture, and lay their boxes out alike.
class AngleLesson : public lessons::Lesson {
public:
    AngleLesson(double boxWidthCols, int boxTextX) : boxWidthCols_(boxWidthCols), boxTextX_(boxTextX) {}
    lessons::Template style() const override { return lessons::Template::Ge; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 5, .scrollLines = 18, .headingLines = 4, .maxLineChars = 38};
    }
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override {
        return answerBoxes(boxWidthCols_, boxTextX_);
    }

private:
    double boxWidthCols_;
    int boxTextX_;
};

}  // namespace geo::angles
