#pragma once
#include "lessons/circles/CircleLessons.h"

#include <array>
#include <string>

namespace platform {
class Surface;
}

namespace geo {

// Type 32: two secants from A, the tangent BC and two crossing chords; four arcs
// are given and one of thirteen angles, marked 1 in the figure, is asked.
class TangentsLesson : public circles::CircleLesson {
public:
    bool serves(int type) const override { return type == 32; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = 39, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace tangents {

struct Drawn {
    int ec = 0, de = 0, df = 0, fc = 0;  // the arcs in degrees
    std::array<int, 5> angle{};          // the four drawn angle numbers, 1 to 13; [1] is asked
};

// The name of angle n (1 to 13) as the question prints it after the angle sign.
const char* angleName(int n);
// Marks angle n with its "1" in the surface's fore colour.
void drawMark(platform::Surface& s, int n);

}  // namespace tangents
}  // namespace geo
