#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <optional>
#include <string>

// Independent checks of the angle-calculation figure's problems: the figure's
// points and lines are its fixed facts; the givens, the asked angle or triangle
// and the labels' places are read from what the student is shown.
namespace geo::triangles {

// The angle that label `text` marks in the recorded figure, as "V:P-Q": the
// vertex and the points its two rays run towards, counter-clockwise (U and L are
// the far ends of the upper and the lower side); nothing when it marks none.
std::optional<std::string> markedAngle(const platform::Surface& figure, const std::string& text);

// Type 16: solves the printed givens with the figure's straight lines and
// triangles for angle 4 and finds the box that shows it ("E" when none does).
lessons::Verdict checkAngleCalculation(const lessons::Problem& p, const platform::Surface* figure);

// Type 19: the side of the asked triangle opposite its largest, smallest or
// middle angle; "None of the above" (box D) when equal angles leave no such side.
lessons::Verdict checkTriangleInequality(const lessons::Problem& p, const platform::Surface* figure);

}  // namespace geo::triangles
