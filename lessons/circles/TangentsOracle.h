#pragma once
#include "lessons/framework/Checks.h"

// Independent check of a tangents-and-secants problem: the oracle builds the
// figure from the printed arcs (D, E, C and F in turn round the circle, A where
// the secants DE and FC meet, B where DE meets the tangent at C, G where the
// chords DC and FE cross) and measures the asked angle in it. It reads the
// figure's mark "1" back and checks that it plainly marks that angle.
namespace geo::tangents {

lessons::Verdict checkAngle(const lessons::Problem& p, const platform::Surface* figure);

}  // namespace geo::tangents
