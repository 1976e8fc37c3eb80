#pragma once
#include "lessons/angles/MODGE09.h"
#include "lessons/angles/MODGE11.h"

#include <string>

// Independent checks of a generated problem, for the tests and the sweep. Each
// returns an empty text when the problem is sound, else what is wrong with it.
namespace geo::angles {

// Types 8 and 9: reads the figure back from what was drawn on the scratch surface
// (rays or points, arcs or bars, the four labels), solves the givens of the
// question for the asked quantity and checks the boxes against it.
std::string checkAdditionProblem(const ge09::Problem& p, platform::Surface& scratch);

// How a statement about the numbered angles of the conclusions figure can hold,
// given angle 1 = angle 2 and angle 3 = angle 4.
enum class Truth { Must, Cannot, Open };
// The statement as a box shows it or as the table stores it.
Truth statementTruth(const std::string& statement);

// Types 10 and 11: exactly the boxes whose statement MUST (CANNOT) be true are
// right; at most one may be, and the correct letter names it, or "E".
std::string checkConclusionProblem(const ge11::Problem& p);

}  // namespace geo::angles
