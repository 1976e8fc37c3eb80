#pragma once
#include "lessons/framework/Checks.h"

// Independent checks of a historical-summary problem: the oracle knows its own
// dates of the people and discoveries, and reads the eras from the box labels.
namespace geo::history {

// The box whose era (as its label reads) holds the date of the printed event.
lessons::Verdict checkEra(const lessons::Problem& p, const platform::Surface* figure);
// The box whose era holds the date the explanation gives for the printed event.
lessons::Verdict explainedEra(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace geo::history
