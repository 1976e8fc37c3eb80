#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"
#include "platform/Surface.h"

namespace geo {

// Type 23: rectangle ABCD with sides along the axes, D and either B or the side
// lengths given; the coordinates of a corner, of E where the diagonals cross, or
// of the midpoint of BC or AB are asked.
class RectangleCoordinatesLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Alg; }
    bool serves(int type) const override { return type == 23; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 2, .scrollLines = 30, .headingLines = 0, .maxLineChars = 37};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void onRejectedResponse(lessons::Draws& draws) override { draws.random(4, 3); }
    void showExplanation(const lessons::Problem& p) override;
};

namespace quadrilaterals {

// "(x,y)" with each number in its shortest decimal form.
std::string coordinateText(double x, double y);

// Works the asked point out from the printed coordinates of D and of B (or the
// side lengths DA and DC) and finds the box that shows it.
lessons::Verdict checkRectangleCoordinates(const lessons::Problem& p, const platform::Surface* figure);
// The point the explanation arrives at (the last pair it prints), and its box.
lessons::Verdict checkCoordinatesExplanation(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace quadrilaterals
}  // namespace geo
