#pragma once
#include "lessons/framework/Lesson.h"
#include "lessons/framework/Checks.h"

#include <string>

// Independent checks of a drawn problem, for the tests and the sweep: each finds
// the right letter from what the student is shown, or names a fault.
namespace geo::angles {

// Types 8 and 9: reads the figure back from what was drawn (rays or points, arcs
// or bars, the four labels), solves the printed givens for the asked quantity and
// looks for it in the boxes.
lessons::Verdict checkAddition(const lessons::Problem& p, const platform::Surface* figure);

// How a statement about the numbered angles of the conclusions figure can hold,
// given angle 1 = angle 2 and angle 3 = angle 4.
enum class Truth { Must, Cannot, Open };
// The statement as a box shows it or as the table stores it.
Truth statementTruth(const std::string& statement);

// Types 10 and 11: the box whose statement MUST (CANNOT) be true, as the question
// asks; none of them gives "E".
lessons::Verdict checkConclusions(const lessons::Problem& p);

}  // namespace geo::angles
