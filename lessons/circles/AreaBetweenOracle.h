#pragma once
#include "lessons/framework/Checks.h"

// Independent checks of an area-between-two-figures problem: the oracle sizes
// both figures from the printed sentences (a square inscribed in a circle has
// the circle's diameter as its diagonal; a circle inscribed in a square has the
// square's side as its diameter; the triangle has a side of the square as its
// base and the opposite side's midpoint as its apex) and takes the difference
// of the areas, with pi itself.
namespace geo::areas {

lessons::Verdict checkArea(const lessons::Problem& p, const platform::Surface* figure);
// The box showing the area the explanation's last line gives.
lessons::Verdict explainedArea(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace geo::areas
