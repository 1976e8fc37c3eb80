#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <string>
#include <string_view>

namespace platform {
class Surface;
}

// Independent checks of the triangle lessons, for the tests and the sweep: each
// finds the right letter from what the student is shown, or names a fault.
namespace geo::triangles {

// Type 13: reads the three lines and the labels 1 to 3 back from the figure,
// takes each label's angle as the triangle's angle at that crossing or its
// supplement, and solves the triangle from the two printed sizes.
lessons::Verdict checkAnglesAboutTriangle(const lessons::Problem& p, const platform::Surface* figure);

// Types 12, 14 and 15: the box whose statement, with what the question gives and
// the figure's construction, forces the conclusion the question asks for.
// The figure is read back to check that its points stand as the construction says.
lessons::Verdict checkMostUseful(const lessons::Problem& p, const platform::Surface* figure);

// Types 12, 14 and 15: the box showing the fact the explanation starts its
// reasoning from ("If ..., then" or "...  Then by"). For types 12 and 14 each
// congruence it states must follow by the rule named for it ("Then by SAS:" over
// the lines after it, or "... by ASA." on its own line) from the question's
// given, that fact and the congruences stated before it.
lessons::Verdict explainsMostUseful(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

// Whether a statement about the figure of a type (12, 14, 15) forces the
// conclusion, given the question's own givens: found by placing many figures of
// the construction that satisfy the givens and the statement, and testing the
// conclusion in each. Impossible when no such figure was found.
enum class Leads { Yes, No, Impossible };
// given and statement: equalities as the boxes print them ("AC = BC", "∠ACB=35",
// "AD = BE = 4", "DE = CD/2", "DB and AE are medians."); conclusion: "CDE is
// isosceles", "triangle AEC is congruent to triangle BDC" or an equality of angles.
// Throws std::invalid_argument for a text it cannot read.
Leads statementLeads(int type, std::string_view given, std::string_view statement, std::string_view conclusion);

}  // namespace geo::triangles
