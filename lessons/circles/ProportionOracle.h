#pragma once
#include "lessons/framework/Checks.h"

// Independent checks of a proportion problem, from the printed question: a ratio
// of measures of dimension i scales as the length ratio to the power i.
namespace geo::proportion {

lessons::Verdict checkRatio(const lessons::Problem& p, const platform::Surface* figure);
// The box showing the ratio the explanation's last statement gives, when that
// statement names the asked measure in the order the question asks for it.
lessons::Verdict explainedRatio(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace geo::proportion
