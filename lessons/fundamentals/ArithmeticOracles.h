#pragma once
#include "lessons/framework/Checks.h"

// Independent checks of types 4 to 7 from the printed question and boxes.
namespace geo::lessons {

Verdict checkEquation(const Problem& p);             // type 4: solve the printed equation
Verdict checkFractionComparison(const Problem& p);   // type 5: rank the printed fractions
Verdict checkFractionQualitative(const Problem& p);  // type 6: a*d/b
Verdict checkArithmeticComparison(const Problem& p); // type 7: count the printed values

}  // namespace geo::lessons
