#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

// Independent checks of the problems on trapezoids, midpoints and rectangles:
// each finds the right letter from what the student is shown, or names a fault.
namespace geo::quadrilaterals {

// Type 24: the lengths the figure shows, by the segment each label sits at; the
// right triangles solved by the Pythagorean theorem (every side whole), then the
// asked side, perimeter or median.
lessons::Verdict checkTrapezoid(const lessons::Problem& p, const platform::Surface* figure);

// Type 25: the given angles, the angle the mark "1" sits in (read from the
// figure), measured in a triangle built to the givens.
lessons::Verdict checkMidpointAngles(const lessons::Problem& p, const platform::Surface* figure);

// Type 31: the printed sides, the altitude checked against Heron's formula (cut
// after the tenths), the asked length, perimeter or area of the midpoint figure.
lessons::Verdict checkMidpointAreas(const lessons::Problem& p, const platform::Surface* figure);

// Type 26: the rectangle with CD = 1 built to the given fact; the asked angle,
// length or area measured in it and looked for among the box texts.
lessons::Verdict checkRectangle(const lessons::Problem& p, const platform::Surface* figure);

// The value a box of type 26 shows: "60 degrees", "2", radicals and fractions
// ("\x85" "2 /2", "1/4"); false when the text is none of these.
bool rectangleBoxValue(const std::string& text, double& value, bool& degrees);

}  // namespace geo::quadrilaterals
