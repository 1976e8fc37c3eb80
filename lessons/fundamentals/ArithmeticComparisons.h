/*
 * Declares the type 7 arithmetic-comparison lesson on the Alg template. Its explanation window
 * uses layout 3, with 20 scroll lines, 4 heading lines and 38 characters per line.
 */
#pragma once
#include "lessons/framework/Lesson.h"

namespace geo {

// Type 7: arithmetic comparisons (how many listed values exceed a quantity).
class ArithmeticComparisonsLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Alg; }
    bool serves(int type) const override { return type == 7; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = 20, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    void showExplanation(const lessons::Problem& p) override;
};


}  // namespace geo
