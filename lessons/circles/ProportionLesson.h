#pragma once
#include "lessons/circles/CircleLessons.h"

#include <string>

namespace geo {

// Type 27: two similar figures; one ratio of a length, an area or a volume is
// given, another is asked.
class ProportionLesson : public circles::CircleLesson {
public:
    bool serves(int type) const override { return type == 27; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 2, .scrollLines = 30, .headingLines = 0, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::string valueText(double v) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace proportion {

// What the explanation works from.
struct Drawn {
    int figure = 1;          // 1 sphere, 2 cube, 3 square, 4 circle, 5 pentagon
    int ratio = 2;           // the given ratio r
    int given = 1, asked = 2;  // measures: 1 length, 2 area, 3 volume
    bool secondFirst = false;  // the question names the second figure first
};

// The explanation's paragraphs (carriage returns split them into lines).
std::vector<std::string> explanationParagraphs(const Drawn& d);

}  // namespace proportion
}  // namespace geo
