#pragma once
#include "lessons/angles/AngleLessons.h"

#include <array>

namespace geo {

// Type 13: three lines cross and form a triangle; each crossing carries four
// numbered angles. Two angles at different crossings are given as angles 1 and 2,
// a third is asked as angle 3. Its boxes and explanation window are those of the
// angle lessons (five boxes, a stored page under a heading picture).
class AnglesAboutTriangleLesson : public angles::AngleLesson {
public:
    AnglesAboutTriangleLesson() : AngleLesson(18, 55) {}
    bool serves(int type) const override { return type == 13; }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace aboutTriangle {

// The sizes of angles 1 to 12 (index 0 unused) for the draws r1 (0 to 28) and r2 (0 to r1 - 1).
std::array<int, 13> angleSizes(int r1, int r2);

// The figure's numbers of the angles labelled 1, 2 and 3 (index 0 unused).
using LabelledAngles = std::array<int, 4>;

}  // namespace aboutTriangle
}  // namespace geo
