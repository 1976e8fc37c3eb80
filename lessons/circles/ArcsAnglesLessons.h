#pragma once
#include "lessons/circles/CircleLessons.h"

#include <string>

namespace geo {

// Type 28: a triangle ABC inscribed in a circle with centre O (equilateral,
// right-angled with AC a diameter, or isosceles with apex angle BAC = a); one
// of seven arcs and angles is asked.
class InscribedTriangleLesson : public circles::CircleLesson {
public:
    bool serves(int type) const override { return type == 28; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = 25, .headingLines = 4, .maxLineChars = 37};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::string valueText(double v) const override;
    void showExplanation(const lessons::Problem& p) override;
};

// Type 29: a triangle DEF circumscribed about a circle with centre O, touching
// it at A, B and C (equilateral, DE = DF with angle D given, or right-angled at D
// with angle E given); one of six arcs and angles is asked.
class CircumscribedTriangleLesson : public circles::CircleLesson {
public:
    bool serves(int type) const override { return type == 29; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = 26, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::string valueText(double v) const override;
    void showExplanation(const lessons::Problem& p) override;

private:
    bool degrees_ = false;  // the equilateral triangle's measures carry their unit
};

namespace arcs {

// The drawn kind of triangle (1 equilateral, 2 and 3 as each lesson says), the
// asked quantity and the given angle (0 for the equilateral triangle).
struct Drawn {
    int kind = 1, asked = 1, angle = 0;
};

}  // namespace arcs
}  // namespace geo
