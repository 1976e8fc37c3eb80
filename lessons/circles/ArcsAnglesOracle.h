#pragma once
#include "lessons/framework/Checks.h"

// Independent checks of the two arcs-and-angles lessons: the oracle builds the
// triangle the question describes on its circle and measures the asked arc or
// angle. A two-letter arc is the minor arc, "major arc XY" the other one, and a
// three-letter arc runs from its first to its last point through the middle one.
namespace geo::arcs {

// Type 28: ABC inscribed in a circle of radius 1 with centre O.
lessons::Verdict checkInscribed(const lessons::Problem& p, const platform::Surface* figure);
// Type 29: DEF circumscribed about a circle with centre O, touching DE at A, EF at B, DF at C.
// A figure that draws an angle of DEF acute, right or obtuse against the question,
// or two of them in the wrong order of size, is a fault.
lessons::Verdict checkCircumscribed(const lessons::Problem& p, const platform::Surface* figure);

}  // namespace geo::arcs
