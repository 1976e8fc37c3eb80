/*
 * Lists each sweep problem type with how it is produced and checked: types 1 to 3 carry only a
 * function that draws a problem from a seed and records its faults, while types 4 to 11 carry a
 * lesson factory and an oracle. The table is a function-local static, built once on the first call
 * and then shared by reference.
 */
#include "lessons/angles/AnglesOracle.h"
#include "lessons/angles/MODGE09.h"
#include "lessons/angles/MODGE11.h"
#include "lessons/fundamentals/ArithmeticOracles.h"
#include "lessons/fundamentals/MODALG04.h"
#include "lessons/fundamentals/MODALG06.h"
#include "lessons/fundamentals/MODALG13.h"
#include "lessons/fundamentals/StatementChecks.h"
#include "lessons/sweep/Sweep.h"

namespace geo::lessons {

namespace {
// Each call of the returned factory allocates a new L, so rows that share a lesson class (types 5
// and 6, 8 and 9, 10 and 11) never share an instance.
template <class L>
std::function<std::unique_ptr<Lesson>()> maker() {
    return [] { return std::unique_ptr<Lesson>(new L); };
}

std::function<Problem(long, std::vector<std::string>&)> statementRow(int type) {
    // The type is captured by value, so the closure stays valid after the call; the seed and the
    // fault list pass straight through.
    return [type](long seed, std::vector<std::string>& faults) {
        return fundamentals::SweepStatementProblem(type, seed, faults);
    };
}
}  // namespace

// One row per problem type: its lesson and the oracle that checks it (types 1
// to 3: their own draw and checks).
const std::vector<SweepEntry>& sweepTable() {
    static const std::vector<SweepEntry> table = {
        {1, nullptr, nullptr, statementRow(1)},
        {2, nullptr, nullptr, statementRow(2)},
        {3, nullptr, nullptr, statementRow(3)},
        {4, maker<Alg13Lesson>(), checkEquation, nullptr},
        {5, maker<Alg04Lesson>(), checkFractionComparison, nullptr},
        {6, maker<Alg04Lesson>(), checkFractionQualitative, nullptr},
        {7, maker<Alg06Lesson>(), checkArithmeticComparison, nullptr},
        {8, maker<Ge09Lesson>(), angles::checkAddition, nullptr},
        {9, maker<Ge09Lesson>(), angles::checkAddition, nullptr},
        {10, maker<Ge11Lesson>(), angles::checkConclusions, nullptr},
        {11, maker<Ge11Lesson>(), angles::checkConclusions, nullptr},
    };
    return table;
}

}  // namespace geo::lessons
